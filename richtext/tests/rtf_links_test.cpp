// Links as their HYPERLINK fields make them (target, \l fragment, \o tool tip, the field's escapes),
// and the text and fonts that the round-trip fuzz target found changing at a save.
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/tests/DocText.h"

#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

using richtext::RtfReader;
using richtext::RtfWriter;

namespace {

// The first link of a document: its href and its tool tip, "href | tooltip".
QString firstLink(const QTextDocument& doc) {
    // Walks the blocks and then each block's fragments in document order, and returns at the first
    // fragment whose format is an anchor. A link with no tool tip therefore gives "href | " with a
    // trailing space, which is why most expected values end that way.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat f = it.fragment().charFormat(); f.isAnchor())
                return f.anchorHref() + u" | "_s + f.toolTip();
    // The rows whose field makes no link ("no target", "another field") expect this value, so the
    // function must not return it for any real link.
    return u"<no link>"_s;
}

// Wraps an instruction in a fixed document whose text is "see ", the field result "here", then "
// now", so every row reads as "see here now". \ansicpg1251 makes the rows' \' escapes decode
// through code page 1251. In the C++ literals, "\\\\" is two backslashes in the RTF bytes, which
// the RTF layer reads as one backslash inside the instruction, so "\\\\l" reaches the field as its
// \l switch.
QByteArray field(const char* instruction) {
    return QByteArray("{\\rtf1\\ansi\\ansicpg1251\\uc1 see {\\field{\\*\\fldinst ") + instruction +
           "}{\\fldrslt here}} now\\par}";
}

// Returns an empty array when the file can't be opened; fuzzFinding_readsBackAfterASave checks for
// that, so a missing file fails its row instead of reading an empty input.
QByteArray findingFile(const char* name) {
    QFile f(QStringLiteral(TARUMINA_SOURCE_DIR "/fuzz/findings/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Reads RTF into a QTextDocument and, in the save tests, writes it with RtfWriter::toRtf and reads
// it again to compare.
class RtfLinksTest final : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a field instruction and the "href | tooltip" that firstLink must report for
    // it.
    void link_readsAsTheFieldSays_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("link");
        QTest::newRow("target") << field("HYPERLINK \"https://example.org/a\"")
                                << u"https://example.org/a | "_s;
        // The \l argument is joined to the target after a '#'.
        QTest::newRow("target with \\l fragment")
            << field("HYPERLINK \"https://example.org/a\" \\\\l \"part 2\"")
            << u"https://example.org/a#part 2 | "_s;
        // With no target, the href is only '#' and the fragment.
        QTest::newRow("\\l fragment alone") << field("HYPERLINK \\\\l \"_Toc1\"") << u"#_Toc1 | "_s;
        QTest::newRow("\\o tool tip")
            << field("HYPERLINK \"http://x/\" \\\\o \"\\'d1\\'ee\\'e2\\'e5\\'f2\"") << u"http://x/ | Совет"_s;
        QTest::newRow("field's \\\\ is one backslash")
            << field("HYPERLINK \"C:\\\\\\\\Docs\\\\\\\\a.doc\"") << u"C:\\Docs\\a.doc | "_s;
        // By the same levels, \\\\\" in C++ becomes \" in the instruction, which the field reads
        // as a literal quote inside a quoted argument.
        QTest::newRow("field's \\\" is a quote")
            << field("HYPERLINK \"http://x/?q=\\\\\"a\\\\\"\" \\\\o \"say \\\\\"hi\\\\\"\"")
            << u"http://x/?q=\"a\" | say \"hi\""_s;
        // RTF's \- optional hyphen stays in the href as U+00AD.
        QTest::newRow("soft hyphen in the target")
            << field("HYPERLINK \"http://x/Fone\\-tika\"") << u"http://x/Fone\u00ADtika | "_s;
        QTest::newRow("unquoted target") << field("HYPERLINK http://x/b") << u"http://x/b | "_s;
        QTest::newRow("name in any case") << field("hyperlink \"http://x/c\"") << u"http://x/c | "_s;
        // The \t and \h switches and their arguments are passed over, and the first free argument
        // is taken as the target.
        QTest::newRow("other switches before the target")
            << field("HYPERLINK \\\\t \"_blank\" \\\\h \"http://x/d\"") << u"http://x/d | "_s;
        // A HYPERLINK with only a tool tip makes no link at all.
        QTest::newRow("no target") << field("HYPERLINK \\\\o \"tip\"") << u"<no link>"_s;
        QTest::newRow("another field") << field("PAGE \\\\* MERGEFORMAT") << u"<no link>"_s;
    }

    // The plain-text check shows that the field result stays as ordinary text whether or not a
    // link was made.
    void link_readsAsTheFieldSays() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, link);
        QTextDocument doc;
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &doc), RtfReader::Status::Ok);
        QCOMPARE(firstLink(doc), link);
        QCOMPARE(doc.toPlainText(), u"see here now"_s);
    }

    // A save writes the field as it was read: the same link when read back, and the instruction
    // with its fragment, tool tip, escapes and other switches.
    void link_saveWritesTheFieldBack_data() {
        // Each "written" value only has to appear somewhere in the saved RTF. A trailing "}" in a
        // row pins that nothing follows the instruction before its group closes.
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("\\l fragment after a target")
            << field("HYPERLINK \"https://example.org/a\" \\\\l \"part 2\"")
            << QByteArray("HYPERLINK \"https://example.org/a\" \\\\l \"part 2\"");
        // A '#' already in the target is written as it is and not split into a \l switch.
        QTest::newRow("# in the target stays in it") << field("HYPERLINK \"https://example.org/a#b\"")
                                                     << QByteArray("HYPERLINK \"https://example.org/a#b\"}");
        QTest::newRow("\\l fragment alone")
            << field("HYPERLINK \\\\l \"_Toc1\"") << QByteArray("HYPERLINK \\\\l \"_Toc1\"");
        QTest::newRow("\\o tool tip in cp1251")
            << field("HYPERLINK \"http://x/\" \\\\o \"\\'d1\\'ee\\'e2\\'e5\\'f2\"")
            << QByteArray("HYPERLINK \"http://x/\" \\\\o \"\\'d1\\'ee\\'e2\\'e5\\'f2\"");
        QTest::newRow("backslashes and quotes escaped twice")
            << field("HYPERLINK \"C:\\\\\\\\a \\\\\"b\\\\\".doc\"")
            << QByteArray("HYPERLINK \"C:\\\\\\\\a \\\\\"b\\\\\".doc\"");
        QTest::newRow("soft hyphen") << field("HYPERLINK \"http://x/Fone\\-tika\"")
                                     << QByteArray("HYPERLINK \"http://x/Fone\\-tika\"");
        QTest::newRow("target outside ASCII")
            << field("HYPERLINK \"http://ru.wikipedia.org/wiki/\\'d4\\'ee\\'ed\\'e5\\'f2\\'e8\\'ea\\'e0\"")
            << QByteArray(
                   "HYPERLINK \"http://ru.wikipedia.org/wiki/\\'d4\\'ee\\'ed\\'e5\\'f2\\'e8\\'ea\\'e0\"");
        // The saved instruction puts \l "tar" before the loose argument e, and it keeps the empty
        // quoted target.
        QTest::newRow("a fragment alone with other arguments")
            << field("HYPERLINK \"\" e \\\\l \"tar\"") << QByteArray("HYPERLINK \"\" \\\\l \"tar\" e}");
        QTest::newRow("other switches kept") << field("HYPERLINK \"http://x/\" \\\\t \"_blank\" \\\\m")
                                             << QByteArray("HYPERLINK \"http://x/\" \\\\t \"_blank\" \\\\m}");
    }

    // The saved bytes are printed when the substring is missing, and the reread must give the same
    // link and the same doctext::describe as the first read.
    void link_saveWritesTheFieldBack() {
        QFETCH(QByteArray, rtf);
        QFETCH(QByteArray, written);
        QTextDocument doc;
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &doc), RtfReader::Status::Ok);
        const QByteArray saved = RtfWriter::toRtf(doc);
        QVERIFY2(saved.contains(written), saved.constData());
        QTextDocument again;
        QCOMPARE(RtfReader::read(QByteArrayView(saved), &again), RtfReader::Status::Ok);
        QCOMPARE(firstLink(again), firstLink(doc));
        QCOMPARE(doctext::describe(again), doctext::describe(doc));
    }

    // Whatever a link holds, a save reads back to the same link (also what no file wrote this way).
    void linkMadeInTheDocument_survivesASave_data() {
        // Rows for links built through QTextCursor, so the writer has to escape text that no read
        // file supplied.
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("quotes and backslashes") << u"C:\\a \"b\"\\"_s << u"\"\\"_s;
        QTest::newRow("outside cp1251") << u"http://x/ѣ€"_s << u"ѣ"_s;
        QTest::newRow("braces and a tab") << u"a{b}\tc"_s << QString();
        QTest::newRow("blanks at the ends") << u" a b "_s << u" "_s;
        QTest::newRow("switch-like text") << u"\\l \"x\""_s << QString();
    }

    void linkMadeInTheDocument_survivesASave() {
        QFETCH(QString, href);
        QFETCH(QString, tooltip);
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(href);
        // An empty tool tip is left unset, so firstLink reads an empty toolTip and the expected
        // "href | " matches.
        if (!tooltip.isEmpty())
            link.setToolTip(tooltip);
        c.insertText(u"here"_s, link);
        QTextDocument again;
        // The save must survive quotes, backslashes, braces, a tab, blanks at the ends, characters
        // outside cp1251, and text that looks like a switch.
        QCOMPARE(RtfReader::read(QByteArrayView(RtfWriter::toRtf(doc)), &again), RtfReader::Status::Ok);
        QCOMPARE(firstLink(again), href + u" | "_s + tooltip);
    }

    // The inputs of fuzz/findings/: each reads back after its first save as it was read.
    void fuzzFinding_readsBackAfterASave_data() {
        // The findings come from files and the inline rows are built by hand. All must read Ok,
        // and must read the same after one save.
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("lone surrogate after a change of font") << findingFile("roundtrip-lone-surrogate.rtf");
        QTest::newRow("lone surrogate then another \\u")
            << QByteArray("{\\rtf1{\\fonttbl{\\f1 A;}} a\\f1\\u-10179?\\u-910?b}");
        // The \b group splits the pair, so each half is read on its own.
        QTest::newRow("surrogate pair split by a format")
            << QByteArray("{\\rtf1 a\\u-10179?{\\b\\u-8704?}b}");
        QTest::newRow("font name with a control character")
            << findingFile("roundtrip-font-name-control-character.rtf");
        QTest::newRow("font name with a soft hyphen") << findingFile("roundtrip-font-name-soft-hyphen.rtf");
        // The font name holds an escaped semicolon and escaped braces, characters that the font
        // table otherwise uses to end a name or a group.
        QTest::newRow("font name with a semicolon and braces")
            << QByteArray("{\\rtf1{\\fonttbl{\\f1 A\\'3bB\\{C\\};}}\\f1 x}");
        QTest::newRow("file that ends inside a footnote")
            << findingFile("roundtrip-file-ends-inside-a-footnote.rtf");
        QTest::newRow("table in a footnote") << findingFile("roundtrip-table-in-a-footnote.rtf");
        QTest::newRow("footnote in a kept field") << findingFile("roundtrip-footnote-in-a-kept-field.rtf");
        QTest::newRow("colour table with text right after its word")
            << findingFile("roundtrip-colour-table-text-after-its-word.rtf");
        QTest::newRow("picture inside a picture") << findingFile("roundtrip-picture-inside-a-picture.rtf");
        // Two the reader target found (the sanitizer builds fail on them without their fixes).
        QTest::newRow("list whose paragraph a cell's end took out")
            << findingFile("reader-list-left-by-a-cell.rtf");
        QTest::newRow("row edges billions of twips apart") << findingFile("reader-table-edges-overflow.rtf");
    }

    // toRawText keeps characters that toPlainText would change, so the comparison also covers
    // separators and replacement characters.
    void fuzzFinding_readsBackAfterASave() {
        QFETCH(QByteArray, rtf);
        QVERIFY(!rtf.isEmpty());
        QTextDocument doc;
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &doc), RtfReader::Status::Ok);
        QTextDocument again;
        QCOMPARE(RtfReader::read(QByteArrayView(RtfWriter::toRtf(doc)), &again), RtfReader::Status::Ok);
        QCOMPARE(again.toRawText(), doc.toRawText());
        QCOMPARE(doctext::describe(again), doctext::describe(doc));
    }

    void unpairedSurrogate_readsAsReplacementCharacter() {
        QTextDocument doc;
        RtfReader::read(QByteArrayView("{\\rtf1{\\fonttbl{\\f1 A;}}a\\f1\\u-10179?\\u-910?b}"), &doc);
        QCOMPARE(doc.toPlainText(), u"a\uFFFD\uFC72b"_s);
    }

    void fontNameControlCharacter_isLeftOut() {
        QTextDocument doc;
        // The control character is dropped from the font name, so the fonts at "a" and at "b" both
        // report "Times".
        RtfReader::read(QByteArrayView(findingFile("roundtrip-font-name-control-character.rtf")), &doc);
        QCOMPARE(doctext::formatAt(doc, u"a"_s), u"f=Times"_s);
        QCOMPARE(doctext::formatAt(doc, u"b"_s), u"f=Times"_s);
    }
};

// Runs the test under a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(RtfLinksTest)
#include "rtf_links_test.moc"
