// The shared RTF corpus: every real file loads, its text matches the hand-checked text or (after a
// documented normalisation) LibreOffice's, and load-save-load keeps text and formats; the sections of
// the course do too.
#include "richtext/Codepage.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/tests/DocText.h"
#include "testsupport/SharedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

using richtext::RtfReader;
using richtext::RtfWriter;

namespace {

QString corpus() {
    return QStringLiteral(TARUMINA_SHARED_DIR "/rtf-corpus/");
}

QStringList realFiles() {
    return QDir(corpus() + u"real"_s).entryList({u"*.rtf"_s}, QDir::Files, QDir::Name);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The files that are not RTF at all: the editor reads them as plain text instead.
bool isNotRtf(const QString& name) {
    return name == u"rtfpipe_fail_empty.rtf"_s || name == u"rtfpipe_fail_not_rtf.rtf"_s;
}

struct KnownDifference {
    const char* file;
    const char16_t* lines; ///< a pattern for the normalised lines (of both texts) that differ
    const char* reason;
};

// Where our text and LibreOffice 7.4's still differ after normalisation, and why. The lines that match
// an entry's pattern are set aside in both texts; each entry must match as many lines in ours as in
// LibreOffice's, and at least one.
constexpr KnownDifference KnownDifferences[] = {
    {"rtfpipe_issue46_object_lists.rtf", u"five flood resistant hammer drills” \\(J?\\) in Hungarian",
     "a SYMBOL field whose stored result is empty: LibreOffice evaluates the field (J), we show the stored "
     "result"},
    {"rtfpipe_rtf2xml_fields.rtf",
     u"^Text:.* \\((comments|filename|keywords|ref|subject|template|title), (upper case|lower case|first "
     u"cap|title case) switch\\):text$",
     "document-property, FILENAME, TEMPLATE and REF fields: LibreOffice recomputes them from its own "
     "document "
     "(its file name, no template, a missing bookmark), we show the result the file holds"},
    {"rtfpipe_rtf2xml_footnote.rtf",
     u"^:strikethrough: :double strikethrough: :emboss: :engrave: :(hidden)?::all caps:",
     "hidden text (\\v): LibreOffice's text export keeps it, the editor does not show it"},
};

// Sets aside, in place, the lines of `file` that a known difference covers; returns how many each
// entry matched.
QList<int> setAsideKnownDifferences(const QString& file, QStringList& lines) {
    QList<int> matched;
    for (const KnownDifference& d : KnownDifferences) {
        if (QLatin1String(d.file) != file)
            continue;
        const QRegularExpression pattern(QString::fromUtf16(d.lines));
        const qsizetype before = lines.size();
        lines.removeIf([&pattern](const QString& line) { return pattern.match(line).hasMatch(); });
        matched.append(int(before - lines.size()));
    }
    return matched;
}

QString load(const QString& path, QTextDocument* doc) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return u"cannot open"_s;
    return RtfReader::read(&f, doc) == RtfReader::Status::Ok ? QString() : u"not rtf"_s;
}

} // namespace

class RtfCorpusTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!QFileInfo::exists(corpus() + u"real"_s))
            TARUMINA_SKIP_OR_FAIL("the shared RTF corpus is not beside the project");
    }

    void realFile_loads_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : realFiles())
            QTest::newRow(qPrintable(name)) << name;
    }

    void realFile_loads() {
        QFETCH(QString, name);
        QTextDocument doc;
        const QString error = load(corpus() + u"real/"_s + name, &doc);
        if (isNotRtf(name))
            QCOMPARE(error, u"not rtf"_s);
        else
            QCOMPARE(error, QString());
    }

    // The hand-checked text of the generated files, exactly (each paragraph a line).
    void realFile_matchesExpectedText_data() {
        QTest::addColumn<QString>("name");
        for (const QString& expected :
             QDir(corpus() + u"expected"_s).entryList({u"*.expected.txt"_s}, QDir::Files))
            QTest::newRow(qPrintable(expected)) << expected.chopped(int(sizeof(".expected.txt")) - 1);
    }

    void realFile_matchesExpectedText() {
        QFETCH(QString, name);
        QTextDocument doc;
        QCOMPARE(load(corpus() + u"real/"_s + name + u".rtf"_s, &doc), QString());
        const QString expected =
            QString::fromUtf8(readAll(corpus() + u"expected/"_s + name + u".expected.txt"_s));
        QCOMPARE(doctext::text(doc) + u'\n', expected);
    }

    // LibreOffice's text, after the normalisation of doctext::normalisedLines; what still differs is
    // listed in KnownDifferences with its reason, and every listed difference must still be there.
    void realFile_matchesLibreOffice_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : realFiles())
            if (QFileInfo::exists(corpus() + u"libreoffice/"_s + QFileInfo(name).completeBaseName() +
                                  u".txt"_s))
                QTest::newRow(qPrintable(name)) << name;
    }

    void realFile_matchesLibreOffice() {
        QFETCH(QString, name);
        const QString path = corpus() + u"real/"_s + name;
        QTextDocument doc;
        QString text;
        if (load(path, &doc).isEmpty())
            text = doctext::textWithoutNotes(doc); // LibreOffice's text leaves the notes out
        else // not RTF: the editor shows the bytes as plain cp1251 text, and so does LibreOffice
            text = richtext::fromCp1251(readAll(path));
        QStringList theirs = doctext::normalisedLines(QString::fromUtf8(
            readAll(corpus() + u"libreoffice/"_s + QFileInfo(name).completeBaseName() + u".txt"_s)));
        QStringList ours = doctext::normalisedLines(text);
        const QList<int> theirsSetAside = setAsideKnownDifferences(name, theirs);
        const QList<int> oursSetAside = setAsideKnownDifferences(name, ours);
        QCOMPARE(ours, theirs);
        QCOMPARE(oursSetAside, theirsSetAside);
        for (int n : oursSetAside)
            QVERIFY2(n > 0, "a known difference that no longer occurs: remove it from the table");
    }

    // Load, save, load: the same text and formats (and a second save gives the same bytes).
    void realFile_roundTrips_data() {
        QTest::addColumn<QString>("path");
        for (const QString& name : realFiles())
            if (!isNotRtf(name))
                QTest::newRow(qPrintable(name)) << corpus() + u"real/"_s + name;
    }

    void realFile_roundTrips() {
        QFETCH(QString, path);
        QTextDocument doc;
        QCOMPARE(load(path, &doc), QString());
        const QByteArray rtf = RtfWriter::toRtf(doc);
        QTextDocument again;
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &again), RtfReader::Status::Ok);
        QCOMPARE(doctext::describe(again), doctext::describe(doc));
        QCOMPARE(RtfWriter::toRtf(again), rtf);
    }

    // The course's own sections, whichever exist now.
    void section_roundTrips_data() {
        QTest::addColumn<QString>("path");
        const QDir sections(QStringLiteral(TARUMINA_SOURCE_DIR "/RTF"));
        for (const QString& name : sections.entryList({u"punkt*.rtf"_s}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << sections.filePath(name);
        if (sections.entryList({u"punkt*.rtf"_s}, QDir::Files).isEmpty())
            QTest::newRow("no sections yet") << QString();
    }

    void section_roundTrips() {
        QFETCH(QString, path);
        if (path.isEmpty())
            TARUMINA_SKIP_OR_FAIL("RTF/ holds no punkt*.rtf");
        realFile_roundTrips();
    }
};

QTEST_MAIN(RtfCorpusTest)
#include "rtf_corpus_test.moc"
