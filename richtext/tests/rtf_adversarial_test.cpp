// Damaged and hostile RTF: every file finishes (ctest's TIMEOUT bounds the run), memory stays bounded,
// and the readable text is kept.
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/tests/DocText.h"
#include "testsupport/SharedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

using richtext::RtfReader;

namespace {

QString adversarial() {
    return QStringLiteral(TARUMINA_SHARED_DIR "/rtf-corpus/adversarial/");
}

// The peak resident size of this process so far, in MiB.
double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

class RtfAdversarialTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!QFileInfo::exists(adversarial()))
            TARUMINA_SKIP_OR_FAIL("the shared RTF corpus is not beside the project");
    }

    void hostileFile_finishesAndKeepsText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text"); // the document's text must contain this

        QTest::newRow("deep 1000") << u"deep_nesting_1000.rtf"_s << u"Привет"_s;
        QTest::newRow("deep 100000") << u"deep_nesting_100000.rtf"_s << u"Привет"_s;
        QTest::newRow("deep 1000000") << u"deep_nesting_1000000.rtf"_s << u"Привет"_s;
        QTest::newRow("unclosed 100000") << u"unclosed_nesting_100000.rtf"_s << u"а"_s;
        // The \bin data runs to the end of the file, so only the text before it is left.
        QTest::newRow("bin huge") << u"bin_huge.rtf"_s << u"а"_s;
        QTest::newRow("bin overflow") << u"bin_overflow.rtf"_s << u"а"_s;
        QTest::newRow("bin negative") << u"bin_negative.rtf"_s << u"аб"_s;
        QTest::newRow("long control word") << u"long_control_word.rtf"_s << u"а"_s;
        QTest::newRow("long parameter") << u"long_param.rtf"_s << u"а"_s;
        QTest::newRow("hex truncated") << u"hex_truncated.rtf"_s << u"zzа"_s;
        QTest::newRow("dbcs lead before brace") << u"dbcs_lead_before_brace.rtf"_s << u"あ"_s;
        QTest::newRow("charset switches") << u"many_fonts_charset_switch.rtf"_s << u"Пあаé"_s;
        QTest::newRow("star and unknown") << u"star_nonstar_unknown.rtf"_s << u"shown"_s;
        QTest::newRow("u out of range") << u"u_out_of_range.rtf"_s << u"\uFFFD\uFFFD\uFFFD😀а"_s;
        QTest::newRow("uc huge") << u"uc_huge.rtf"_s << u"Па"_s;
        QTest::newRow("uc negative") << u"uc_negative.rtf"_s << u"ППа"_s;
    }

    void hostileFile_finishesAndKeepsText() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFile in(adversarial() + name);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const qint64 size = in.size();
        const double before = peakRssMiB();
        QTextDocument doc;
        QCOMPARE(RtfReader::read(&in, &doc), RtfReader::Status::Ok);
        const double grew = peakRssMiB() - before;
        QVERIFY2(grew < 100, qPrintable(u"peak RSS grew by %1 MiB"_s.arg(grew)));
        QVERIFY(doc.characterCount() <= size + 1); // never more text than bytes
        const QString got = doctext::text(doc);
        QVERIFY2(got.contains(text), qPrintable(got.left(200)));
        QVERIFY(!got.contains(u"hidden"_s));
        QVERIFY(!got.contains(u"visible?"_s));
        // What was read can be written and read again.
        QTextDocument again;
        const QByteArray rtf = richtext::RtfWriter::toRtf(doc);
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &again), RtfReader::Status::Ok);
        QCOMPARE(doctext::text(again), got);
    }

    // Tables that ask for rows times columns cells, and nesting switched on and off, with few bytes.
    void hostileTables_stayLinear_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("20000 columns, then 20000 rows")
            << "{\\rtf1\\intbl " + QByteArray("\\cell ").repeated(20000) +
                   QByteArray("\\row\\cell ").repeated(20000) + "}";
        QTest::newRow("32 levels on and off")
            << "{\\rtf1 " + QByteArray("\\intbl\\itap32 x\\pard y").repeated(20000) + "}";
        QTest::newRow("a row per cell")
            << "{\\rtf1\\intbl " + QByteArray("a\\cell\\row ").repeated(50000) + "}";
        // Each table is made with the rows and columns a look ahead finds: tables in a row, and tables
        // whose ends the look cannot see (a paragraph without \par), cost one look at each byte.
        QTest::newRow("small tables in a row")
            << "{\\rtf1 " + QByteArray("\\intbl a\\cell\\row\\pard b\\par ").repeated(30000) + "}";
        QTest::newRow("tables ended by text alone")
            << "{\\rtf1 " + QByteArray("\\intbl a\\cell\\row\\pard b").repeated(30000) + "}";
    }

    void hostileTables_stayLinear() {
        QFETCH(QByteArray, rtf);
        QTextDocument doc;
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &doc), RtfReader::Status::Ok);
        QVERIFY(doc.characterCount() <= 16 * rtf.size() + 16384);
    }

    // Every prefix of a real file (a truncated download) and random damage to it read without harm.
    void damagedFile_readsWithoutHarm() {
        QFile in(QStringLiteral(TARUMINA_SHARED_DIR "/rtf-corpus/real/gen_richedit_cp1251.rtf"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        for (qsizetype n = 0; n <= bytes.size(); ++n) {
            QTextDocument doc;
            RtfReader::read(QByteArrayView(bytes.constData(), n), &doc);
        }
        QRandomGenerator random(20240601);
        for (int round = 0; round < 2000; ++round) {
            QByteArray damaged = bytes;
            for (int k = 0; k < 8; ++k)
                damaged[random.bounded(int(damaged.size()))] = static_cast<char>(random.bounded(256));
            QTextDocument doc;
            RtfReader::read(QByteArrayView(damaged), &doc);
            QVERIFY(doc.characterCount() <= damaged.size() + 1);
        }
    }
};

QTEST_MAIN(RtfAdversarialTest)
#include "rtf_adversarial_test.moc"
