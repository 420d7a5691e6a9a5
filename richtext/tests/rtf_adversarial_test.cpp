// Damaged and hostile RTF: every file finishes (ctest's TIMEOUT bounds the run), memory stays bounded,
// and the readable text is kept.
#include "richtext/tests/DocText.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#include <sys/resource.h>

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
            QSKIP("the shared RTF corpus is not beside the project");
    }

    void hostileFile_finishesAndKeepsText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text"); // the document's text must contain this

        QTest::newRow("deep 1000") << QStringLiteral("deep_nesting_1000.rtf") << QStringLiteral("Привет");
        QTest::newRow("deep 100000") << QStringLiteral("deep_nesting_100000.rtf") << QStringLiteral("Привет");
        QTest::newRow("deep 1000000") << QStringLiteral("deep_nesting_1000000.rtf") << QStringLiteral("Привет");
        QTest::newRow("unclosed 100000") << QStringLiteral("unclosed_nesting_100000.rtf") << QStringLiteral("а");
        // The \bin data runs to the end of the file, so only the text before it is left.
        QTest::newRow("bin huge") << QStringLiteral("bin_huge.rtf") << QStringLiteral("а");
        QTest::newRow("bin overflow") << QStringLiteral("bin_overflow.rtf") << QStringLiteral("а");
        QTest::newRow("bin negative") << QStringLiteral("bin_negative.rtf") << QStringLiteral("аб");
        QTest::newRow("long control word") << QStringLiteral("long_control_word.rtf") << QStringLiteral("а");
        QTest::newRow("long parameter") << QStringLiteral("long_param.rtf") << QStringLiteral("а");
        QTest::newRow("hex truncated") << QStringLiteral("hex_truncated.rtf") << QStringLiteral("zzа");
        QTest::newRow("dbcs lead before brace") << QStringLiteral("dbcs_lead_before_brace.rtf") << QStringLiteral("あ");
        QTest::newRow("charset switches") << QStringLiteral("many_fonts_charset_switch.rtf") << QStringLiteral("Пあаé");
        QTest::newRow("star and unknown") << QStringLiteral("star_nonstar_unknown.rtf") << QStringLiteral("shown");
        QTest::newRow("u out of range") << QStringLiteral("u_out_of_range.rtf") << QStringLiteral("\uFFFD\uFFFD\uFFFD😀а");
        QTest::newRow("uc huge") << QStringLiteral("uc_huge.rtf") << QStringLiteral("Па");
        QTest::newRow("uc negative") << QStringLiteral("uc_negative.rtf") << QStringLiteral("ППа");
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
        QVERIFY2(grew < 100, qPrintable(QStringLiteral("peak RSS grew by %1 MiB").arg(grew)));
        QVERIFY(doc.characterCount() <= size + 1); // never more text than bytes
        const QString got = doctext::text(doc);
        QVERIFY2(got.contains(text), qPrintable(got.left(200)));
        QVERIFY(!got.contains(QStringLiteral("hidden")));
        QVERIFY(!got.contains(QStringLiteral("visible?")));
        // What was read can be written and read again.
        QTextDocument again;
        const QByteArray rtf = richtext::RtfWriter::toRtf(doc);
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &again), RtfReader::Status::Ok);
        QCOMPARE(doctext::text(again), got);
    }

    // Tables that ask for rows times columns cells, and nesting switched on and off, with few bytes.
    void hostileTables_stayLinear_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("20000 columns, then 20000 rows") << "{\\rtf1\\intbl " + QByteArray("\\cell ").repeated(20000) +
                                                            QByteArray("\\row\\cell ").repeated(20000) + "}";
        QTest::newRow("32 levels on and off") << "{\\rtf1 " + QByteArray("\\intbl\\itap32 x\\pard y").repeated(20000) + "}";
        QTest::newRow("a row per cell") << "{\\rtf1\\intbl " + QByteArray("a\\cell\\row ").repeated(50000) + "}";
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
