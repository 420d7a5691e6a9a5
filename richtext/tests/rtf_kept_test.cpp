// What the reader keeps of a file without showing it, and how the writer writes it back: the header's
// groups and page setup with the document, items in the text on the character they stand before,
// fields' instructions on their results, paragraph styles and language tags on the formats; and what
// a pupil's edit around them does to them.
#include "richtext/RtfKept.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

using namespace Qt::StringLiterals;

using richtext::RtfReader;
using richtext::RtfWriter;

namespace {

QByteArray write(const QTextDocument& doc) {
    return RtfWriter::toRtf(doc);
}

// The part of a save after the writer's own header: the kept header, then the text.
QByteArray afterTables(const QByteArray& rtf) {
    const qsizetype colors = rtf.indexOf("{\\colortbl");
    const qsizetype end = rtf.indexOf("}\r\n", colors);
    return rtf.mid(end + 3);
}

// The text as the writer writes it: between the writer's header and the document's closing brace.
QByteArray body(const QByteArray& rtf) {
    const QByteArray marker = "\\viewkind4\r\n";
    const qsizetype start = rtf.indexOf(marker) + marker.size();
    return rtf.mid(start, rtf.size() - start - 3);
}

// The document's text with line ends for paragraph ends; U+FFFC would show as itself.
QString plain(const QTextDocument& doc) {
    return doc.toPlainText();
}

// Each paragraph's space after it, the paragraph format a kept item could displace.
QList<double> spaceAfter(const QTextDocument& doc) {
    QList<double> spaces;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        spaces << b.blockFormat().bottomMargin();
    return spaces;
}

// A small PNG as the hex digits of a \\pict.
QByteArray pngHex() {
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

// The document's text, block by block (each ended by |), the result of a kept field in [ ].
QString fieldStretches(const QTextDocument& doc) {
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const bool field = it.fragment().charFormat().hasProperty(richtext::kept::Field);
            out += field ? u'[' + it.fragment().text() + u']' : it.fragment().text();
        }
        out += u'|';
    }
    return out.replace(u"]["_s, QString());
}

} // namespace

class RtfKeptTest final : public QObject {
    Q_OBJECT

private slots:
    // Each kind of kept item: where the save puts it (the kept header or the text, with what stands
    // around it), and that the text shows none of it.
    void keptItem_isWrittenBackWhereItStood_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QByteArrayList>("inHeader"); // each in the part before the text
        QTest::addColumn<QByteArrayList>("inBody");   // each in the text part
        QTest::addColumn<QString>("text");

        QTest::newRow("style sheet with the document, each paragraph's style on it")
            << "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}{\\s1\\keepn heading 1;}}"
               "\\pard\\s1 Title\\par\\pard Body\\par}"_ba
            << QByteArrayList{"{\\stylesheet{\\s0 Normal;}{\\s1\\keepn heading 1;}}"}
            << QByteArrayList{"\\pard\\s1 Title\\par", "\\pard Body\\par"} << u"Title\nBody"_s;
        QTest::newRow("page setup and \\info, in the order of the file")
            << "{\\rtf1{\\info{\\title T}{\\author A}}\\paperw11906\\paperh16838\\margl1134\\margr850"
               "\\margt1134\\margb1134\\sectd\\pgwsxn11906{\\*\\xmlnstbl x}\\pard a\\par}"_ba
            << QByteArrayList{"{\\info{\\title T}{\\author A}}\\paperw11906\\paperh16838\\margl1134\\margr850"
                              "\\margt1134\\margb1134\\sectd\\pgwsxn11906{\\*\\xmlnstbl x}"}
            << QByteArrayList{"\\pard a\\par"} << u"a"_s;
        // Laid out one word a line, the blanks before \paperw are text: the document's words after it
        // are still the document's.
        QTest::newRow("page setup after the first text: with the document")
            << "{\\rtf1{\\fonttbl{\\f0 Arial;}} \\paperw11900\\margl1440\\pard a\\par\\sect\\sectd\\pgwsxn9000 b\\par}"_ba
            << QByteArrayList{"\\paperw11900\\margl1440"} << QByteArrayList{"a\\par"} << u" a\nb"_s;
        QTest::newRow("headers and footers of the first section with the document")
            << "{\\rtf1\\sectd{\\header\\pard\\qc Head\\par}{\\footerf\\pard Foot\\par}\\pard Body\\par}"_ba
            << QByteArrayList{"\\sectd{\\header\\pard\\qc Head\\par}{\\footerf\\pard Foot\\par}"}
            << QByteArrayList{"\\pard Body\\par"} << u"Body"_s;
        QTest::newRow("bookmarks before the characters they stand before")
            << "{\\rtf1\\pard ab{\\*\\bkmkstart m}cd{\\*\\bkmkend m}e\\par}"_ba << QByteArrayList{}
            << QByteArrayList{"ab{\\*\\bkmkstart m}cd{\\*\\bkmkend m}e\\par"} << u"abcde"_s;
        QTest::newRow("a comment with its mark")
            << "{\\rtf1\\pard a{\\*\\atnid JS}{\\*\\atnauthor J S}\\chatn{\\*\\annotation{\\*\\atndate 1}"
               "\\pard note}b\\par}"_ba
            << QByteArrayList{}
            << QByteArrayList{"a{\\*\\atnid JS}{\\*\\atnauthor J S}\\chatn {\\*\\annotation{\\*\\atndate 1}"
                              "\\pard note}b\\par"}
            << u"ab"_s;
        QTest::newRow("an unknown destination, within a run of bold text")
            << "{\\rtf1\\pard {\\b x{\\*\\unknowndest 1 {2}}y}\\par}"_ba << QByteArrayList{}
            << QByteArrayList{"{\\b x}{\\*\\unknowndest 1 {2}}{\\b y}"} << u"xy"_s;
        QTest::newRow("at a paragraph's end: before the next paragraph's first character")
            << "{\\rtf1\\pard a{\\*\\bkmkstart e}\\par\\pard b\\par}"_ba << QByteArrayList{}
            << QByteArrayList{"\\pard a\\par", "\\pard {\\*\\bkmkstart e}b\\par"} << u"a\nb"_s;
        QTest::newRow("after the last character: at the end of the text")
            << "{\\rtf1\\pard a\\par{\\*\\bkmkend z}}"_ba << QByteArrayList{}
            << QByteArrayList{"\\pard a\\par\r\n{\\*\\bkmkend z}"} << u"a"_s;
        QTest::newRow("a field that is not a link: its result shown, its instruction kept")
            << "{\\rtf1\\pard Page {\\field\\fldlock{\\*\\fldinst { PAGE }}{\\fldrslt 7}} of 9\\par}"_ba
            << QByteArrayList{}
            << QByteArrayList{"\\pard Page {\\field\\fldlock{\\*\\fldinst { PAGE }}{\\fldrslt 7}} of 9\\par"}
            << u"Page 7 of 9"_s;
        QTest::newRow("a field that shows text before its instruction: the text once, the field not kept")
            << "{\\rtf1\\pard {\\field{x\\fldinst PAGE}{\\fldrslt 1}}\\par}"_ba << QByteArrayList{}
            << QByteArrayList{"\\pard x1\\par"} << u"x1"_s;
        QTest::newRow("a field whose instruction holds a font table: not kept (it would renumber the fonts)")
            << "{\\rtf1\\pard {\\field{\\*\\fldinst{\\fonttbl\\f0\\fcharset0 A;}}{\\fldrslt \\'ff}}\\par}"_ba
            << QByteArrayList{} << QByteArrayList{"\\pard \\u255y\\par"} << u"\u00FF"_s;
        QTest::newRow("a field whose result shows nothing: kept whole")
            << "{\\rtf1\\pard a{\\field{\\*\\fldinst TC \"x\"}{\\fldrslt }}b\\par}"_ba << QByteArrayList{}
            << QByteArrayList{"a{\\field{\\*\\fldinst TC \"x\"}{\\fldrslt }}b\\par"} << u"ab"_s;
        QTest::newRow("a field's result over two paragraphs stays one field")
            << "{\\rtf1\\pard{\\field{\\*\\fldinst TOC \\\\o}{\\fldrslt one\\par two}}\\par}"_ba
            << QByteArrayList{}
            << QByteArrayList{"\\pard {\\field{\\*\\fldinst TOC \\\\o}{\\fldrslt one\\par\r\n\\pard "
                              "two}}\\par"}
            << u"one\ntwo"_s;
        QTest::newRow("a field's result into a paragraph of another format: that format at its end")
            << "{\\rtf1\\pard\\sa180{\\field{\\*\\fldinst TOC}{\\fldrslt one\\par\\pard two\\par}}\\pard\\sa60 three\\par}"_ba
            << QByteArrayList{}
            << QByteArrayList{"\\pard\\sa180 {\\field{\\*\\fldinst TOC}{\\fldrslt one\\par\r\n\\pard "
                              "two}}\\pard \\par"}
            << u"one\ntwo\nthree"_s;
        QTest::newRow("a field's result a table cuts in two: each part the field")
            << "{\\rtf1\\pard {\\field{\\*\\fldinst PAGE}{\\fldrslt a\\par\\trowd\\cellx1000\\pard\\intbl b\\cell\\row\\pard c}}\\par}"_ba
            << QByteArrayList{}
            << QByteArrayList{"{\\field{\\*\\fldinst PAGE}{\\fldrslt a}}",
                              "{\\field{\\*\\fldinst PAGE}{\\fldrslt b}}",
                              "{\\field{\\*\\fldinst PAGE}{\\fldrslt c}}"}
            << u"a\nb\nc"_s;
        QTest::newRow("language tags on each run")
            << "{\\rtf1\\pard\\lang1049\\langfe1033 a{\\lang1033\\langnp1033 b}\\par}"_ba << QByteArrayList{}
            << QByteArrayList{"{\\lang1049\\langfe1033 a}{\\lang1033\\langfe1033\\langnp1033 b}"} << u"ab"_s;
        const QByteArray wmf =
            "{\\pict\\wmetafile8\\picw2646\\pich1323\\picwgoal1500\\pichgoal750 0100090000}";
        QTest::newRow("a metafile: a box in its place, its bytes kept")
            << "{\\rtf1\\pard a" + wmf + "b\\par}" << QByteArrayList{}
            << QByteArrayList{"\\pard a" + wmf + "b\\par"} << u"a\uFFFCb"_s;
        QTest::newRow("a bitmap of no size: kept unseen")
            << "{\\rtf1\\pard a{\\pict\\dibitmap0 2800}b\\par}"_ba << QByteArrayList{}
            << QByteArrayList{"\\pard a{\\pict\\dibitmap0 2800}b\\par"} << u"ab"_s;
        const QByteArray object =
            "{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}{\\result " + wmf + "}}";
        QTest::newRow("an object: its result picture's box carries the whole object")
            << "{\\rtf1\\pard a" + object + "b\\par}" << QByteArrayList{}
            << QByteArrayList{"\\pard a" + object + "b\\par"} << u"a\uFFFCb"_s;
        // \bin data is no RTF: a brace in it closes no group, and the object is kept whole all the same.
        const QByteArray binary =
            "{\\object\\objemb{\\*\\objclass PBrush}{\\result {\\pict\\wmetafile8\\picw6350"
            "\\pich6350\\picwgoal3600\\pichgoal3600 \\bin10 \xff\xff\xff\xff}\xff\xff\xff"
            "\xff\xff}}}"_ba;
        QTest::newRow("an object whose picture's \\bin data holds a brace: kept whole with its box")
            << "{\\rtf1\\pard a" + binary + "b\\par}" << QByteArrayList{}
            << QByteArrayList{"\\pard a" + binary + "b\\par"} << u"a\uFFFCb"_s;
        const QByteArray unclosed = "{\\object\\objemb{\\result " + wmf + "}\\tab x}";
        // As in a damaged file whose object lacks its "}" and takes in the text after it.
        QTest::newRow("an object that shows more than its picture: kept to its result's end on the picture")
            << "{\\rtf1\\pard a" + unclosed + "b\\par}" << QByteArrayList{}
            << QByteArrayList{"\\pard a{\\object\\objemb{\\result " + wmf + "}}\\tab xb\\par"}
            << u"a\uFFFC\txb"_s;
        const QByteArray twoPictures = "{\\object\\objemb{\\result " + wmf + wmf + "}\\tab x}";
        QTest::newRow("an object whose result shows two pictures: its pictures kept, not the object")
            << "{\\rtf1\\pard a" + twoPictures + "b\\par}" << QByteArrayList{}
            << QByteArrayList{"\\pard a" + wmf + wmf + "\\tab xb\\par"} << u"a\uFFFC\uFFFC\txb"_s;
        QTest::newRow("an object the file ends inside: its picture's box keeps the picture")
            << "{\\rtf1\\pard a{\\object\\objemb{\\result " + wmf + "}" << QByteArrayList{}
            << QByteArrayList{"\\pard a" + wmf} << u"a\uFFFC"_s;
        const QByteArray png = "{\\pict\\pngblip\\picwgoal60\\pichgoal30 " + pngHex() + "}";
        const QByteArray shape = "{\\*\\shppict" + png + "}{\\nonshppict" + wmf + "}";
        QTest::newRow("a shape's picture: shown, kept with its stand-in for readers that know less")
            << "{\\rtf1\\pard a" + shape + "b\\par}" << QByteArrayList{}
            << QByteArrayList{"\\pard a" + shape + "b\\par"} << u"a\uFFFCb"_s;
        const QByteArray drawing =
            "{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 1}}}{\\shprslt{\\*\\do\\dobxcolumn}}}";
        QTest::newRow("a shape with nothing to show: kept unseen")
            << "{\\rtf1\\pard a" + drawing + "b\\par}" << QByteArrayList{}
            << QByteArrayList{"\\pard a" + drawing + "b\\par"} << u"ab"_s;
        QTest::newRow("an object whose group a word skips to its end")
            << "{\\rtf1\\pard a{\\object\\objemb\\bkmkstart x}b{\\*\\bkmkend y}c\\par}"_ba << QByteArrayList{}
            << QByteArrayList{"\\pard a{\\object\\objemb\\bkmkstart x}b{\\*\\bkmkend y}c\\par"} << u"abc"_s;
        QTest::newRow("language tags on a picture")
            << "{\\rtf1\\pard a{\\lang1024\\langfe1024 " + wmf + "}b\\par}" << QByteArrayList{}
            << QByteArrayList{"\\pard a{\\lang1024\\langfe1024 " + wmf + "}b\\par"} << u"a\uFFFCb"_s;
        QTest::newRow("a kept group that runs to the end of a damaged file is dropped")
            << "{\\rtf1\\pard a{\\*\\bkmkstart m}b{\\*\\unclosed {x}"_ba << QByteArrayList{}
            << QByteArrayList{"\\pard a{\\*\\bkmkstart m}b\\par"} << u"ab"_s;
    }

    void keptItem_isWrittenBackWhereItStood() {
        QFETCH(QByteArray, rtf);
        QFETCH(QByteArrayList, inHeader);
        QFETCH(QByteArrayList, inBody);
        QFETCH(QString, text);
        QTextDocument doc;
        QCOMPARE(RtfReader::read(rtf, &doc), RtfReader::Status::Ok);
        QCOMPARE(plain(doc), text);
        const QByteArray saved = write(doc);
        const QByteArray header = afterTables(saved).left(afterTables(saved).indexOf("{\\*\\generator"));
        for (const QByteArray& piece : inHeader)
            QVERIFY2(header.contains(piece), header.constData());
        for (const QByteArray& piece : inBody)
            QVERIFY2(body(saved).contains(piece), body(saved).constData());
        if (inHeader.isEmpty())
            QVERIFY2(!header.contains('{'), header.constData());
        // Read back, the save is the same document: written again, nothing changes.
        QTextDocument again;
        QCOMPARE(RtfReader::read(saved, &again), RtfReader::Status::Ok);
        QCOMPARE(plain(again), text);
        QCOMPARE(spaceAfter(again), spaceAfter(doc));
        QCOMPARE(write(again), saved);
    }

    // What is kept names fonts and colours by the file's numbers: the save writes the file's font and
    // colour tables as they stood, numbers its own entries after them, and uses a font of the file's
    // for text where that font decodes cp1251 as the save's text does.
    void fontsAndColours_keepTheirNumbers() {
        const QByteArray fonts =
            "{\\f0\\froman\\fcharset0 Times New Roman;}{\\f3\\fswiss\\fcharset204 Arial;}";
        const QByteArray colors = ";\\red255\\green0\\blue0;\\red0\\green0\\blue255;";
        const QByteArray header = "{\\header\\pard\\f3\\cf2 Head\\par}";
        QTextDocument doc;
        RtfReader::read("{\\rtf1\\ansi\\deff0{\\fonttbl" + fonts + "}{\\colortbl" + colors + "}" + header +
                            "\\pard{\\f3\\cf2 cyr}{\\f0 lat}{\\cf1 red}\\par}",
                        &doc);
        QTextCursor lat = doc.find(u"lat"_s); // the pupil makes it green, a colour the file has not
        QTextCharFormat green;
        green.setForeground(QColor(0, 128, 0));
        lat.mergeCharFormat(green);
        const QByteArray saved = write(doc);
        // The file's fonts, then the default font and Times New Roman for cp1251 under the numbers the
        // file leaves free; the file's colours, then green.
        QVERIFY2(saved.contains("{\\fonttbl" + fonts + "{\\f1\\fnil\\fcharset204 "), saved.constData());
        QVERIFY2(saved.contains("{\\f2\\fnil\\fcharset204 Times New Roman;}}"), saved.constData());
        QVERIFY2(saved.contains("\\deff1"), saved.constData());
        QVERIFY2(saved.contains("{\\colortbl" + colors + "\\red0\\green128\\blue0;}"), saved.constData());
        QVERIFY2(saved.contains(header), saved.constData());
        QCOMPARE(body(saved), "\\pard {\\f3\\cf2 cyr}{\\f2\\cf3 lat}{\\cf1 red}\\par\r\n"_ba);
        QTextDocument again;
        RtfReader::read(saved, &again);
        QCOMPARE(write(again), saved);
    }

    // A damaged font table is kept only where its bytes stay one table when written back: a table
    // inside it is part of its bytes; one that ends inside an entry (the writer's entries would join it)
    // or holds a list (written once more at each save) is not kept. Either way the text reads back and
    // a second save writes the same bytes.
    void damagedFontTable_isKeptOnlyWhole_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QByteArray>("piece");
        QTest::addColumn<bool>("saved"); // whether the save holds the piece
        QTest::newRow("a table inside the table: kept whole")
            << "{\\rtf1{\\fonttbl{\\f0 A{\\fonttbl2\\fcharset0 B;}}}\\pard x\\par}"_ba
            << "{\\fonttbl{\\f0 A{\\fonttbl2\\fcharset0 B;}}{\\f"_ba << true;
        QTest::newRow("ends inside an entry: not kept") << "{\\rtf{\\fonttbl0e}\\pard x\\par}"_ba
                                                        << "{\\fonttbl{\\f0\\fnil\\fcharset204 "_ba << true;
        QTest::newRow("holds a list: not kept")
            << "{\\rtf{\\fonttbl{\\listtable\\listlevel}{\\f0 A;}}\\pard x\\par}"_ba
            << "{\\fonttbl{\\listtable"_ba << false;
    }

    void damagedFontTable_isKeptOnlyWhole() {
        QFETCH(QByteArray, rtf);
        QFETCH(QByteArray, piece);
        QFETCH(bool, saved);
        QTextDocument doc;
        RtfReader::read(rtf, &doc);
        const QByteArray written = write(doc);
        QVERIFY2(written.contains(piece) == saved, written.constData());
        QTextDocument again;
        RtfReader::read(written, &again);
        QCOMPARE(again.toPlainText(), u"x"_s);
        QCOMPARE(write(again), written);
    }

    // In a double-byte code page a character's second byte can be a brace: a font table whose bytes
    // are no group byte by byte is not kept (written back, it would swallow the text).
    void doubleByteTable_whoseBytesAreNoGroup_isNotKept() {
        QTextDocument doc;
        RtfReader::read(
            "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 \x82}x;}}\\pard\\f0 a\\par}"_ba, &doc);
        QCOMPARE(doc.toPlainText(), u"a"_s);
        const QByteArray saved = write(doc);
        QVERIFY2(!saved.contains("\x82}x"), saved.constData());
        QTextDocument again;
        RtfReader::read(saved, &again);
        QCOMPARE(again.toPlainText(), u"a"_s);
        QCOMPARE(write(again), saved);
    }

    // A font table that is not kept (here: one the file ends in) leaves the save its own numbering,
    // as the fonts it defined are not in the save's table; its text keeps its characters.
    void fontTableNotKept_leavesTheWritersNumbering() {
        QTextDocument doc;
        RtfReader::read("{\\rtf1{\\fonttbl{\\f2\\fcharset134 A;}}\\pard\\f2 x\\ldblquote y\\par"
                        "{\\fonttbl{\\f2\\fcharset204 A;}"_ba,
                        &doc);
        const QByteArray saved = write(doc);
        QVERIFY2(saved.contains("{\\fonttbl{\\f0\\fnil\\fcharset204 "), saved.constData());
        QTextDocument again;
        RtfReader::read(saved, &again);
        QCOMPARE(again.toPlainText(), doc.toPlainText());
        QCOMPARE(write(again), saved);
    }

    // A table inside a field's instruction: the field is not kept (read again, its table would
    // renumber the save's fonts), the file's font table neither, and saves do not grow.
    void tableInsideKeptField_isNotAddedAgain() {
        QTextDocument doc;
        RtfReader::read("{\\rtf1{\\fonttbl{\\f0\\fcharset204 A;}}\\pard "
                        "{\\field{\\*\\fldinst X {\\fonttbl{\\f1 B;}}}{\\fldrslt r}}\\par}"_ba,
                        &doc);
        const QByteArray saved = write(doc);
        QTextDocument again;
        RtfReader::read(saved, &again);
        QCOMPARE(write(again), saved);
        QVERIFY2(!saved.contains("fldinst") && !saved.contains(" B;"), saved.constData());
    }

    // A list table inside bytes that would be kept whole (a font table's entry, a field's instruction,
    // an object): those bytes are not kept, so that the save writes the lists once, in its own tables,
    // and saves do not grow.
    void listTableInsideKeptBytes_isWrittenOnce_data() {
        QTest::addColumn<QByteArray>("rtf");
        const QByteArray list = "{\\*\\listtable{\\list\\listtemplateid5{\\listlevel\\levelnfc23\\leveljc0"
                                "\\levelfollow0\\levelstartat1{\\leveltext\\'01\\'95;}{\\levelnumbers;}\\f0}"
                                "\\listid7}}";
        QTest::newRow("in a font table's entry")
            << "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1" + list + " Symbol;}}\\pard a\\par}";
        QTest::newRow("in a field's instruction")
            << "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard a{\\field{\\*\\fldinst X " + list +
                   "}{\\fldrslt r}}\\par}";
        QTest::newRow("in an object")
            << "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard a{\\object\\objemb{\\*\\objdata " + list +
                   "}{\\result r}}\\par}";
    }

    void listTableInsideKeptBytes_isWrittenOnce() {
        QFETCH(QByteArray, rtf);
        QTextDocument doc;
        QCOMPARE(RtfReader::read(rtf, &doc), RtfReader::Status::Ok);
        const QByteArray saved = write(doc);
        QVERIFY2(saved.count("\\listtemplateid") <= 1, saved.constData());
        QTextDocument again;
        QCOMPARE(RtfReader::read(saved, &again), RtfReader::Status::Ok);
        QCOMPARE(again.toPlainText(), doc.toPlainText());
        QCOMPARE(write(again), saved);
    }

    // A table whose kept entries begin with what would go on with the table's word (a damaged file's
    // \fonttbl7f0, read as \fonttbl with a number): the save ends the word first, so the table and
    // its entries read back as they were.
    void tableEntriesRightAfterTheWord_stayEntries_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("font table") << "{\\rtf1{\\fonttbl7f0\\fnil\\fcharset0 Verdana;}\\pard hello\\par}"_ba;
        QTest::newRow("colour table")
            << "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl x;\\red255\\green0\\blue0;}\\pard hello\\par}"_ba;
        // \uc0 among the kept entries holds for the writer's entries after them, in the same group.
        QTest::newRow("font table setting \\uc0")
            << "{\\rtf1{\\fonttbl\\f0\\fswiss\\uc0 A \\u-10240  b;}\\pard\\f0 hello\\par}"_ba;
    }

    void tableEntriesRightAfterTheWord_stayEntries() {
        QFETCH(QByteArray, rtf);
        QTextDocument doc;
        QCOMPARE(RtfReader::read(rtf, &doc), RtfReader::Status::Ok);
        const QByteArray saved = write(doc);
        QTextDocument again;
        QCOMPARE(RtfReader::read(saved, &again), RtfReader::Status::Ok);
        QCOMPARE(again.toPlainText(), u"hello"_s);
        QTextCursor read(&doc);
        QTextCursor readAgain(&again);
        read.setPosition(1);
        readAgain.setPosition(1);
        QCOMPARE(readAgain.charFormat().fontFamilies(), read.charFormat().fontFamilies());
        QCOMPARE(write(again), saved);
    }

    // The writer's own fonts take the numbers the file's table leaves free, whatever numbers it uses.
    void ownFonts_takeFreeNumbers() {
        QTextDocument doc;
        RtfReader::read(
            "{\\rtf1{\\fonttbl{\\f2147483647\\fcharset0 A;}{\\f0\\fcharset0 B;}}\\pard\\f2147483647 x\\par}"_ba,
            &doc);
        const QByteArray saved = write(doc);
        QVERIFY2(saved.contains("{\\f1\\fnil\\fcharset204 MS Sans Serif;}{\\f2\\fnil\\fcharset204 A;}}"),
                 saved.constData());
        QTextDocument again;
        RtfReader::read(saved, &again);
        QCOMPARE(write(again), saved);
    }

    // The authored paper and margins are the document's own, for a printout.
    void pageSetup_isTheDocumentsOwn() {
        QTextDocument doc;
        RtfReader::read("{\\rtf1\\paperw11906\\paperh16838\\margl1701\\margr850\\margt1134\\margb567 a}"_ba,
                        &doc);
        const std::optional<richtext::kept::PageSetup> page = richtext::kept::pageSetup(doc);
        QVERIFY(page.has_value());
        QCOMPARE(page->paperWidth, 11906);
        QCOMPARE(page->paperHeight, 16838);
        QCOMPARE(page->left, 1701);
        QCOMPARE(page->right, 850);
        QCOMPARE(page->top, 1134);
        QCOMPARE(page->bottom, 567);
        QTextDocument none;
        RtfReader::read("{\\rtf1 a}"_ba, &none);
        QVERIFY(!richtext::kept::pageSetup(none).has_value());
    }

    // Where a field's result goes on past an empty paragraph, a cell's end or a picture (a damaged
    // file's field group that does not close), each stretch of it is the field, and a save writes each
    // as the field: read again, the same stretches are the field's.
    void keptField_eachStretchOfItsResultSurvivesASave_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("stretches");
        const QByteArray field = "{\\field{\\*\\fldinst QUOTE \"a\"}{\\fldrslt ";
        QTest::newRow("over two paragraphs: one stretch")
            << "{\\rtf1\\pard" + field + "one\\par two}}\\par}" << u"[one]|[two]|"_s;
        QTest::newRow("past an empty paragraph")
            << "{\\rtf1\\pard" + field + "one\\par\\par two}}\\par}" << u"[one]||[two]|"_s;
        QTest::newRow("past a cell's end") << "{\\rtf1\\trowd\\cellx2000\\cellx4000\\pard\\intbl" + field +
                                                  "first\\cell second\\cell\\row}}\\pard after\\par}"
                                           << u"|[first]|[second]|after|"_s;
        QTest::newRow("past a picture shown as a box")
            << "{\\rtf1\\pard" + field +
                   "a{\\pict\\wmetafile8\\picw2646\\pich1323\\picwgoal1500\\pichgoal750 0100090000}b}}\\par}"
            << u"[a]\uFFFC[b]|"_s;
    }

    void keptField_eachStretchOfItsResultSurvivesASave() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, stretches);
        QTextDocument doc;
        QCOMPARE(RtfReader::read(rtf, &doc), RtfReader::Status::Ok);
        QCOMPARE(fieldStretches(doc), stretches);
        QTextDocument again;
        QCOMPARE(RtfReader::read(write(doc), &again), RtfReader::Status::Ok);
        QCOMPARE(fieldStretches(again), stretches);
    }

    // A pupil's edit around kept items: the edit stays as made, an item whose character was deleted
    // goes with it, every other item stays once where it stood.
    void pupilEdit_keepsItemsAtTheirPlace_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QByteArray>("paragraph"); // of the save, from \pard to \par

        // The document: "ab" [bookmark m] "cd" [bookmark n] "e".
        QTest::newRow("nothing changed")
            << u""_s << "\\pard ab{\\*\\bkmkstart m}cd{\\*\\bkmkstart n}e\\par"_ba;
        QTest::newRow("the character an item stands before deleted: the item goes")
            << u"delete 2"_s << "\\pard abd{\\*\\bkmkstart n}e\\par"_ba;
        QTest::newRow("typed after that character: the item stays before it, once")
            << u"type 3 XY"_s << "\\pard ab{\\*\\bkmkstart m}cXYd{\\*\\bkmkstart n}e\\par"_ba;
        QTest::newRow("typed before it: the typing comes before the item")
            << u"type 2 XY"_s << "\\pard abXY{\\*\\bkmkstart m}cd{\\*\\bkmkstart n}e\\par"_ba;
        QTest::newRow("that character copied to the end: the item stays once, where it stood")
            << u"copy 2"_s << "\\pard ab{\\*\\bkmkstart m}cd{\\*\\bkmkstart n}ec\\par"_ba;
        QTest::newRow("a new paragraph typed after that character: the item stays once")
            << u"paragraph 3 Z"_s
            << "\\pard ab{\\*\\bkmkstart m}c\\par\r\n\\pard Zd{\\*\\bkmkstart n}e\\par"_ba;
    }

    void pupilEdit_keepsItemsAtTheirPlace() {
        QFETCH(QString, edit);
        QFETCH(QByteArray, paragraph);
        QTextDocument doc;
        RtfReader::read("{\\rtf1\\pard ab{\\*\\bkmkstart m}cd{\\*\\bkmkstart n}e\\par}"_ba, &doc);
        const QStringList words = edit.split(u' ', Qt::SkipEmptyParts);
        QTextCursor cursor(&doc);
        if (!words.isEmpty()) {
            const int at = words.at(1).toInt();
            cursor.setPosition(at);
            if (words.at(0) == u"delete") {
                cursor.deleteChar();
            } else if (words.at(0) == u"type") {
                cursor.insertText(words.at(2)); // in the format of the character before, as typing does
            } else if (words.at(0) == u"copy") {
                cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
                const QTextDocumentFragment copied = cursor.selection();
                cursor.movePosition(QTextCursor::End);
                cursor.insertFragment(copied);
            } else if (words.at(0) == u"paragraph") {
                cursor.insertBlock();
                cursor.insertText(words.at(2));
            }
        }
        QCOMPARE(body(write(doc)), paragraph + "\r\n");
    }
};

QTEST_GUILESS_MAIN(RtfKeptTest)
#include "rtf_kept_test.moc"
