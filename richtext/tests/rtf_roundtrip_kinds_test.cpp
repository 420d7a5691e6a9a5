// What a pupil's save keeps of a file, kind by kind (page layout, styles, table geometry, lists,
// pictures, fields and more): each document is opened in the reader's editor, one letter is changed
// and the file saved, and a scanner of the tests' own compares the file before and after. The
// scanner itself is checked on small pieces of RTF.
#include "richtext/tests/PupilSave.h"
#include "richtext/tests/RtfKinds.h"
#include "testsupport/SharedFiles.h"

#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// A row for each document of the corpus and each section.
void addDocumentRows() {
    // One row per corpus document; the row name is the document's short name.
    QTest::addColumn<QString>("path");
    const QStringList paths = rtfkinds::documentsToSave();
    for (const QString& path : paths)
        QTest::newRow(qPrintable(rtfkinds::shortName(path))) << path;
    // With an empty corpus, the one row with an empty path makes the QVERIFY below fail, so no
    // documents does not pass as no rows.
    if (paths.isEmpty())
        QTest::newRow("no documents") << QString();
}

// Saves the row's file as a pupil does and fails on any kind it lost.
void checkPupilSave() {
    QFETCH(QString, path);
    // The corpus check comes before the path check, so a missing corpus is reported as such and
    // not as an empty path.
    TARUMINA_REQUIRE(QFileInfo::exists(QStringLiteral(TARUMINA_SHARED_DIR "/rtf-corpus/peers")),
                     "the shared RTF corpus is not beside the project");
    QVERIFY(!path.isEmpty());
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // Each row saves into its own temporary folder.
    const rtfkinds::PupilSave save = rtfkinds::saveAsPupil(path, scratch.filePath(u"saved.rtf"_s));
    QVERIFY2(save.error.isEmpty(), qPrintable(save.error));
    // Only kinds whose measure drops from the original's census to the save's are returned; with
    // no loss the row passes.
    const QList<rtfkinds::Loss> losses =
        rtfkinds::lost(rtfkinds::scan(save.original), rtfkinds::scan(save.saved));
    if (!losses.isEmpty())
        QFAIL(qPrintable(u"the save lost:\n"_s + rtfkinds::describe(losses)));
}

} // namespace

class RtfRoundTripKindsTest final : public QObject {
    Q_OBJECT

private slots:
    // Each kind in a small piece of RTF, and what must not be taken for one: \bin data, \'7b, the
    // definition tables, fallbacks and unknown destinations. The expected text is the whole census.
    void scanner_findsKinds_data() {
        // The census column is describe's output: kinds in table order joined by " | ", entries
        // sorted and joined by ", ", a repeated entry written with its count, as in "style x3".
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("census");

        // \margt0 is listed: a zero margin is still a value the page gives.
        QTest::newRow("page size and margins, 0 a size")
            << "{\\rtf1\\paperw11906\\paperh16838\\margl1134\\margr850\\margt0\\margb1134 a}"_ba
            << u"page size and margins: \\margb1134, \\margl1134, \\margr850, \\margt0, \\paperh16838, "
               u"\\paperw11906"_s;
        // The entries' own \keepn and \lang1049 are missing from the census: words inside the
        // style table are not the body's.
        QTest::newRow("style entries; their formats are not the body's")
            << "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\*\\cs10 Default Paragraph Font;}"
               "{\\s1\\keepn\\lang1049 heading 1;}}a}"_ba
            << u"named styles: style x3"_s;
        // Widths are right edge minus previous edge: 1000 - (-108) = 1108, 3000 - 1000 = 2000; the
        // copy of the definition in the group before \row adds nothing.
        QTest::newRow("row repeated before its \\row counts once; widths from \\trleft")
            << "{\\rtf1\\trowd\\trleft-108\\trrh400\\clbrdrt\\brdrs\\cellx1000\\cellx3000"
               "\\pard\\intbl a\\cell b\\cell"
               "\\pard\\intbl{\\trowd\\trleft-108\\trrh400\\clbrdrt\\brdrs\\cellx1000\\cellx3000\\row}}"_ba
            << u"column widths: 1108, 2000 | table and cell borders: \\clbrdrt | row heights: \\trrh"_s;
        // \trrh0 and \clshdng0 are absent values, so they give no entries; \clshdng1000 of the
        // first cell gives the one \clshdng.
        QTest::newRow("cell kinds, auto height and no shading are none")
            << "{\\rtf1\\trowd\\trrh0\\trbrdrl\\brdrs\\clcbpat2\\clshdng1000\\clvertalc\\clvmgf\\cellx1000"
               "\\clvmrg\\clmgf\\clmrg\\clbrdrb\\brdrs\\clshdng0\\clvertalb\\clcfpat3\\cellx2000"
               " a\\cell b\\cell\\row}"_ba
            << u"column widths: 1000 x2 | table and cell borders: \\clbrdrb, \\trbrdrl | cell shading: "
               u"\\clcbpat, \\clcfpat, \\clshdng | vertical alignment: \\clvertalb, \\clvertalc | "
               u"merged cells: \\clmgf, \\clmrg, \\clvmgf, \\clvmrg"_s;
        // The nested definition gives 1500 and 3000 - 1500 = 1500, while the outer row's 4000
        // stays, hence "1500 x2, 4000".
        QTest::newRow("nested row keeps the outer row's definition")
            << "{\\rtf1\\trowd\\cellx4000\\pard\\intbl\\itap2 x\\nestcell"
               "{\\*\\nesttableprops\\trowd\\cellx1500\\cellx3000\\nestrow}"
               "{\\nonesttables\\par}\\cell\\row}"_ba
            << u"column widths: 1500 x2, 4000"_s;
        // A tab kind word joins the \tx that follows it into one entry, as \tqr\tx9000; \tb stands
        // alone.
        QTest::newRow("tab stops with their kinds")
            << "{\\rtf1\\pard\\tx720\\tqr\\tx9000\\tqc\\tx4500\\tb360\\tqdec\\tx100 a}"_ba
            << u"tab stops: \\tb360, \\tqc\\tx4500, \\tqdec\\tx100, \\tqr\\tx9000, \\tx720"_s;
        // \ls9 inside the list table and \ls2 inside \pntext are not counted; the body's \ls1 and
        // the \pn group are.
        QTest::newRow("lists; the tables' own \\ls and \\pntext are not the body's")
            << "{\\rtf1{\\*\\listtable{\\list\\listid1{\\listlevel\\ls9}}}"
               "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\pard\\ls1 a\\par"
               "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb B}}{\\pntext\\ls2\\keepn x}b}"_ba
            << u"list definitions: \\listoverridetable, \\listtable, \\ls, \\pn"_s;
        QTest::newRow("headers and footers")
            << "{\\rtf1{\\header\\pard a\\par}{\\footerf\\pard b\\par}{\\headerl c}d}"_ba
            << u"headers and footers: \\footerf, \\header, \\headerl"_s;
        // The \nonshppict picture is not counted; \wmetafile comes from the last \shppict, and the
        // \pngblip picture is in neither kind shown.
        QTest::newRow("pictures by format; fallbacks are not counted")
            << "{\\rtf1{\\*\\shppict{\\pict\\pngblip 89}}{\\nonshppict{\\pict\\wmetafile8 01}}"
               "{\\pict\\emfblip 01}{\\pict\\dibitmap0 01}{\\pict\\macpict 01}"
               "{\\pict\\wbitmap0\\wbmbitspixel1 01}"
               "{\\*\\shppict{\\pict\\wmetafile8 01}}}"_ba
            << u"WMF/EMF/PICT/DIB pictures: \\dibitmap, \\emfblip, \\macpict, \\wbitmap, \\wmetafile | "
               u"shapes: \\shppict x2"_s;
        // The instruction's groups are joined before reading, so PA and GE give PAGE; switches are
        // dropped, toc is upper-cased, HYPERLINK is left out and an empty instruction shows as
        // (empty).
        QTest::newRow("fields by type, links left out, instruction split into groups")
            << "{\\rtf1{\\field{\\*\\fldinst {\\lang1033 PA}{GE \\\\* MERGEFORMAT}}{\\fldrslt 1}}"
               "{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt x}}"
               "{\\field{\\*\\fldinst  toc \\\\o}{\\fldrslt t}}"
               "{\\field{\\*\\fldinst}{\\fldrslt}}}"_ba
            << u"fields other than links: (empty), PAGE, TOC"_s;
        QTest::newRow("a field inside a fallback is not counted")
            << "{\\rtf1{\\shp{\\shprslt{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}}}"_ba << u"shapes: \\shp"_s;
        // The object's \result picture counts, the shape's \shprslt picture does not; \chftn,
        // \bkmkend, \atndate and \objclass give no entries.
        QTest::newRow("footnote, object with its picture, shape without its drawing, bookmark, comment")
            << "{\\rtf1 a{\\super\\chftn}{\\footnote\\pard\\plain b}{\\object\\objemb{\\*\\objclass Paint}"
               "{\\*\\objdata 0102}{\\result{\\pict\\wmetafile8 01}}}"
               "{\\shp{\\*\\shpinst{\\sp{\\sn x}{\\sv 1}}}{\\shprslt{\\pict\\wmetafile8 01}}}"
               "{\\*\\bkmkstart m}{\\*\\bkmkend m}{\\*\\atnid JS}"
               "{\\*\\annotation{\\*\\atndate 1}c}}"_ba
            << u"WMF/EMF/PICT/DIB pictures: \\wmetafile | footnotes: \\footnote | OLE objects: \\object | "
               u"shapes: \\shp | bookmarks: \\bkmkstart | comments: \\annotation, \\atnid | "
               u"raised/lowered text: \\super"_s;
        // The 0 forms switch a format off and add nothing; \lang1049 is set twice but counts once,
        // as a value.
        QTest::newRow("character formats, switched off with 0")
            << "{\\rtf1{\\v hidden}\\v0{\\scaps a}\\scaps0{\\expnd-2\\expndtw-10 b}\\expnd0{\\up6 c}{\\dn4 d}"
               "{\\super e}{\\sub f}\\up0\\lang1049\\langfe1033\\langnp1049\\lang1049 g}"_ba
            << u"hidden text: \\v | small caps: \\scaps | character spacing: \\expnd-2, \\expndtw-10 | "
               u"raised/lowered text: \\dn4, \\sub, \\super, \\up6 | language tags: \\lang1049, "
               u"\\langfe1033, \\langnp1049"_s;
        // \brdrs and \brdrw only describe a border and are no kind of their own; \keepn0, \pagebb0
        // and \shading0 add nothing.
        QTest::newRow("paragraph formats, switched off with 0")
            << "{\\rtf1\\pard\\keepn\\pagebb a\\page\\pard\\brdrt\\brdrs\\brdrw10\\brdrb\\brdrs\\box\\brdrs"
               "\\shading1000\\cbpat2 b\\par\\pard\\keepn0\\pagebb0\\shading0 c}"_ba
            << u"keep-with-next: \\keepn | page breaks: \\page, \\pagebb | "
               u"paragraph borders: \\box, \\brdrb, \\brdrt | paragraph shading: \\cbpat, \\shading"_s;
        // The 12 bytes of data close two groups, hold a control word and open a group, if read as RTF.
        QTest::newRow("\\bin data is skipped")
            << "{\\rtf1{\\pict\\pngblip\\bin12 }}\\lang1049{}\\keepn a}"_ba << u"keep-with-next: \\keepn"_s;
        // The six bytes after \bin6 and its space would close the group and give \page if read as
        // RTF; they are skipped, so \page is not counted.
        QTest::newRow("\\bin inside a destination set aside")
            << "{\\rtf1{\\*\\shprslt\\bin6 }\\page}\\keepn a}"_ba << u"keep-with-next: \\keepn"_s;
        // \'7b, \'7d, \{ and \} are escaped characters, so the groups stay balanced; \lang1033
        // inside \generator is not counted.
        QTest::newRow("\\'7b and \\{ are text, not groups")
            << "{\\rtf1\\'7b\\keepn\\'7d\\{{\\*\\generator x\\lang1033;}\\page\\}}"_ba
            << u"keep-with-next: \\keepn | page breaks: \\page"_s;
        // Font table, colour table, info and \* destinations are left out; a group opened by an
        // unknown word without \* still counts, so b's \keepn makes x2.
        QTest::newRow("nested groups count, definitions and unknown destinations do not")
            << "{\\rtf1{\\fonttbl{\\f0\\fswiss\\lang1049 Arial;}}{\\colortbl;\\red0;}"
               "{\\info{\\title\\keepn x}}{{{\\keepn a}}}\\par{\\*\\unknown{\\keepn}}{\\unknownword\\keepn b}}"_ba
            << u"keep-with-next: \\keepn x2"_s;
        // Words before the damage still count; open groups and a \bin longer than what is left end
        // the scan quietly.
        QTest::newRow("damaged: groups left open, \\bin past the end")
            << "{\\rtf1\\keepn a{\\page{\\lang1049 b\\bin999 ab"_ba
            << u"keep-with-next: \\keepn | page breaks: \\page | language tags: \\lang1049"_s;
        // \keepn twice in one paragraph counts once; \ls2 is cleared by the next \pard; the
        // footnote's paragraphs are counted apart from c; the last \ls3 has no paragraph.
        QTest::newRow("paragraph words once a paragraph, \\pard clears them, a note's paragraphs apart")
            << "{\\rtf1\\pard\\keepn\\ls1\\keepn\\ls1 a\\par\\pard\\ls2\\pard b\\par"
               "\\pard\\ls1 c{\\footnote\\chftn\\pard d\\par e}f\\par\\pard{{\\keepn "
               "g}}\\par\\pard\\keepn\\par"
               "\\pard\\ls3}"_ba
            << u"list definitions: \\ls x2 | footnotes: \\footnote | keep-with-next: \\keepn x3"_s;
        QTest::newRow("character values count where text stands in them, not in a shape's properties")
            << "{\\rtf1\\lang1081\\lang1031 a{\\super}{\\up6\\dn4 b}{\\lang1049\\plain c}"
               "\\v{\\pict\\wmetafile8 01}\\v0{\\lang1024{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv "
               "75}}}}}"
               "\\scaps\\tab\\scaps0\\expnd4\\u1072?\\super\\nosupersub d\\lang1033\\par}"_ba
            << u"WMF/EMF/PICT/DIB pictures: \\wmetafile | shapes: \\shp | small caps: \\scaps | "
               u"character spacing: \\expnd4 | raised/lowered text: \\dn4 | language tags: \\lang1031"_s;
        // A brace too many closes the document: what follows is no part of it, to a reader as here.
        QTest::newRow("damaged: what follows the document's last brace is not the document's")
            << "{\\rtf1\\keepn a{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv }}}}}\\par\\page{\\lang1049 b}}"_ba
            << u"shapes: \\shp | keep-with-next: \\keepn"_s;
        QTest::newRow("a word ends at the first non-letter, its space is its own")
            << "{\\rtf1\\lang1049x\\keepn1 \\up-3 y}"_ba
            << u"raised/lowered text: \\up-3 | keep-with-next: \\keepn | language tags: \\lang1049"_s;
    }

    void scanner_findsKinds() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, census);
        QCOMPARE(rtfkinds::describe(rtfkinds::scan(rtf)), census);
    }

    // What counts as lost follows each kind's measure.
    void lost_followsEachKindsMeasure_data() {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("losses");

        // Count kinds compare how often they occur: 2 -> 1.
        QTest::newRow("count: fewer is lost")
            << "{\\rtf1\\keepn a\\par\\keepn b}"_ba
            << "{\\rtf1\\keepn a\\par\\pard b}"_ba << u"keep-with-next: \\keepn (2 -> 1)"_s;
        QTest::newRow("count: more is kept") << "{\\rtf1\\keepn a}"_ba
                                             << "{\\rtf1\\keepn a\\keepn b}"_ba << QString();
        // Value kinds compare which values occur, not how often.
        QTest::newRow("values: a value written fewer times is kept")
            << "{\\rtf1\\lang1049 a\\lang1049 b}"_ba
            << "{\\rtf1\\lang1049 ab}"_ba << QString();
        QTest::newRow("values: a missing value is lost")
            << "{\\rtf1\\lang1049 a\\lang1033 b\\up6 c}"_ba
            << "{\\rtf1\\lang1049 ab\\up4 c}"_ba
            << u"raised/lowered text: \\up6 (1 -> 0)\nlanguage tags: \\lang1033 (1 -> 0)"_s;
        QTest::newRow("dimensions: a changed margin is lost")
            << "{\\rtf1\\margl1134 a}"_ba
            << "{\\rtf1\\margl1133 a}"_ba << u"page size and margins: \\margl1134 (1 -> 0)"_s;
        // Widths compare as a multiset: {1000, 2000, 1000, 2000} against {1000, 2000, 1500, 1500}
        // leaves one 1000 and one 2000 short.
        QTest::newRow("widths: a multiset over the rows")
            << "{\\rtf1\\trowd\\cellx1000\\cellx3000\\row\\trowd\\cellx1000\\cellx3000\\row}"_ba
            << "{\\rtf1\\trowd\\cellx1000\\cellx3000\\row\\trowd\\cellx1500\\cellx3000\\row}"_ba
            << u"column widths: 1000 (2 -> 1), 2000 (2 -> 1)"_s;
        // 1000 - (-108) = 1108 and 2000 - 1000 = 1000 on one side, 1108 and 2108 - 1108 = 1000 on
        // the other: the same widths.
        QTest::newRow("widths: the same cells from another left edge are kept")
            << "{\\rtf1\\trowd\\trleft-108\\cellx1000\\cellx2000\\row}"_ba
            << "{\\rtf1\\trowd\\cellx1108\\cellx2108\\row}"_ba << QString();
        // Row kinds count per row: the first file's second \row reuses the bordered definition
        // (2), the save's second row has a new one without it (1).
        QTest::newRow("row kinds: fewer rows with a border is lost")
            << "{\\rtf1\\trowd\\clbrdrt\\cellx10\\row\\row}"_ba
            << "{\\rtf1\\trowd\\clbrdrt\\cellx10\\row\\trowd\\cellx10\\row}"_ba
            << u"table and cell borders: \\clbrdrt (2 -> 1)"_s;
        // An empty save loses nothing because the original census is empty.
        QTest::newRow("nothing is lost from nothing") << "{\\rtf1 a}"_ba << QByteArray() << QString();
    }

    void lost_followsEachKindsMeasure() {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, saved);
        QFETCH(QString, losses);
        QCOMPARE(rtfkinds::describe(rtfkinds::lost(rtfkinds::scan(original), rtfkinds::scan(saved))), losses);
    }

    // The tables are data that grows: a kind named twice, or a word in two kinds, would be measured
    // under one of them only.
    void kindTable_namesEachKindAndWordOnce() {
        QSet<QByteArray> names;
        QSet<QByteArray> words;
        for (const rtfkinds::Kind& kind : rtfkinds::Kinds) {
            // Names and words are copied with an explicit size, so no terminating zero is needed.
            const QByteArray name(kind.name.data(), qsizetype(kind.name.size()));
            QVERIFY2(!names.contains(name), name.constData());
            names.insert(name);
            for (const QByteArray& word :
                 QByteArray(kind.words.data(), qsizetype(kind.words.size())).split(' ')) {
                // Words are split on single spaces: a doubled, leading or trailing space yields an
                // empty word and fails too; the message names the kind.
                QVERIFY2(!word.isEmpty() && !words.contains(word), name.constData());
                words.insert(word);
            }
        }
    }

    // Every kind, in every document: the save of each loses none of what the file held.
    void pupilSave_keepsEveryKind_data() { addDocumentRows(); }
    void pupilSave_keepsEveryKind() { checkPupilSave(); }
};

QTEST_MAIN(RtfRoundTripKindsTest)
#include "rtf_roundtrip_kinds_test.moc"
