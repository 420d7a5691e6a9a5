// Tables as their author made them: what each row's definition (\trowd ... \cellx) shows in the
// document, and that a save writes every row back with its own definition.
#include "richtext/RtfReader.h"
#include "richtext/RtfTables.h"
#include "richtext/RtfWriter.h"
#include "richtext/tests/DocText.h"

#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTextTableCellFormat>

using namespace Qt::StringLiterals;

using richtext::RtfReader;
using richtext::RtfWriter;

namespace {

// The colour table the fixtures use: 1 red, 2 green, 3 blue.
constexpr auto Colors =
    "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}";

QByteArray document(const QByteArray& body) {
    return "{\\rtf1\\ansi" + QByteArray(Colors) + body + "}";
}

// The first table of the document (nullptr if none).
QTextTable* firstTable(const QTextDocument& doc) {
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    return nullptr;
}

QTextTableCellFormat cellFormat(QTextTable* table, int row, int column) {
    return table->cellAt(row, column).format().toTableCellFormat();
}

bool read(const QByteArray& rtf, QTextDocument* doc) {
    return RtfReader::read(QByteArrayView(rtf), doc) == RtfReader::Status::Ok;
}

// The saved document's row definitions and row ends, one line each: what a reader of the saved file
// builds its rows from.
QByteArrayList rowLines(const QByteArray& rtf) {
    QByteArrayList lines;
    for (const QByteArray& line : rtf.split('\n'))
        if (line.startsWith("\\trowd") || line.startsWith("{\\*\\nesttableprops"))
            lines << line.trimmed();
    return lines;
}

} // namespace

class RtfTablesTest final : public QObject {
    Q_OBJECT

private slots:
    // Column widths come from each cell's right edge, the first from the row's left edge; the row with
    // the most sized cells sizes the table.
    void cellBoundaries_giveColumnWidths_data() {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QList<double>>("pixels");
        QTest::newRow("from the margin")
            << "\\trowd\\cellx1500\\cellx4500\\intbl a\\cell b\\cell\\row"_ba << QList<double>{100, 200};
        QTest::newRow("from a negative left edge")
            << "\\trowd\\trgaph108\\trleft-108\\cellx1392\\cellx3042\\intbl a\\cell b\\cell\\row"_ba
            << QList<double>{100, 110};
        QTest::newRow("the row with more cells sizes the table")
            << "\\trowd\\cellx3000\\intbl a\\cell\\row\\trowd\\cellx600\\cellx3000\\intbl b\\cell c\\cell\\row"_ba
            << QList<double>{40, 160};
    }
    void cellBoundaries_giveColumnWidths() {
        QFETCH(QByteArray, rows);
        QFETCH(QList<double>, pixels);
        QTextDocument doc;
        QVERIFY(read(document(rows), &doc));
        QTextTable* table = firstTable(doc);
        QVERIFY(table != nullptr);
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        QCOMPARE(widths.size(), pixels.size());
        for (qsizetype c = 0; c < widths.size(); ++c) {
            QCOMPARE(widths[c].type(), QTextLength::FixedLength);
            QCOMPARE(widths[c].rawValue(), pixels[c]);
        }
    }

    // Edges far past any page (a damaged file) are read as the longest length there is: the table
    // reads, its columns are left to Qt, and the definition is written back as the file had it.
    void farEdges_areReadAsTheLongestLength() {
        const QByteArray rows = "\\trowd\\trleft-2000000000\\cellx2000000000\\intbl a\\cell\\row"_ba;
        QTextDocument doc;
        QVERIFY(read(document(rows), &doc));
        QTextTable* table = firstTable(doc);
        QVERIFY(table != nullptr);
        QCOMPARE(table->format().columnWidthConstraints().value(0).type(), QTextLength::VariableLength);
        QVERIFY(RtfWriter::toRtf(doc).contains("\\trleft-2000000000\\cellx2000000000"));
    }

    // A table wider than the width its document is shown at keeps its columns' proportions within
    // that width (the reader's window has no horizontal scroll bar to reach what would stand past it).
    void wideTable_fitsTheWidthShown() {
        const QByteArray rtf = document("\\trowd\\cellx3000\\cellx15000\\intbl a\\cell b\\cell\\row");
        QTextDocument doc;
        doc.setTextWidth(400);
        QVERIFY(read(rtf, &doc));
        const QList<QTextLength> widths = firstTable(doc)->format().columnWidthConstraints();
        QCOMPARE(widths.size(), 2);
        QCOMPARE(widths[0].type(), QTextLength::PercentageLength);
        QCOMPARE(widths[0].rawValue(), 20.0);
        QCOMPARE(widths[1].rawValue(), 80.0);
        // One that fits keeps its widths.
        QTextDocument wide;
        wide.setTextWidth(1200);
        QVERIFY(read(rtf, &wide));
        QCOMPARE(firstTable(wide)->format().columnWidthConstraints().value(1).type(),
                 QTextLength::FixedLength);
    }

    // Each side of a cell has the border the file gives it: the cell's own, else the row's outer one at
    // the table's edge and its inner one between cells; a hairline shows as one pixel.
    void cellBorders_asAuthored_data() {
        QTest::addColumn<QByteArray>("definition");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<double>>("widths"); // top, left, bottom, right
        QTest::addColumn<QList<int>>("styles");
        QTest::addColumn<QColor>("leftColor");
        using S = QTextFrameFormat::BorderStyle;
        QTest::newRow("a cell's own sides")
            << "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrdb\\brdrw45\\brdrcf1\\clbrdrb\\brdrdot\\brdrw30"
               "\\clbrdrr\\brdrnone\\cellx1000\\cellx2000"_ba
            << 0 << 0 << QList<double>{1, 3, 2, 0}
            << QList<int>{S::BorderStyle_Solid, S::BorderStyle_Double, S::BorderStyle_Dotted,
                          S::BorderStyle_None}
            << QColor(255, 0, 0);
        QTest::newRow("the row's outer borders at the table's edge")
            << "\\trbrdrt\\brdrs\\brdrw15\\trbrdrl\\brdrs\\brdrw15\\brdrcf3\\trbrdrb\\brdrs\\brdrw15"
               "\\trbrdrr\\brdrs\\brdrw15\\cellx1000\\cellx2000"_ba
            << 0 << 0 << QList<double>{1, 1, 0, 0}
            << QList<int>{S::BorderStyle_Solid, S::BorderStyle_Solid, S::BorderStyle_None,
                          S::BorderStyle_None}
            << QColor(0, 0, 255);
        QTest::newRow("the row's inner borders between cells and rows")
            << "\\trbrdrh\\brdrdash\\brdrw30\\trbrdrv\\brdrs\\brdrw30\\cellx1000\\cellx2000"_ba << 1 << 1
            << QList<double>{2, 2, 0, 0}
            << QList<int>{S::BorderStyle_Dashed, S::BorderStyle_Solid, S::BorderStyle_None,
                          S::BorderStyle_None}
            << QColor(Qt::black);
    }
    void cellBorders_asAuthored() {
        QFETCH(QByteArray, definition);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QList<double>, widths);
        QFETCH(QList<int>, styles);
        QFETCH(QColor, leftColor);
        const QByteArray rowRtf = "\\trowd" + definition + "\\intbl a\\cell b\\cell\\row";
        QTextDocument doc;
        QVERIFY(read(document(rowRtf + rowRtf), &doc));
        QTextTable* table = firstTable(doc);
        QVERIFY(table != nullptr);
        QCOMPARE(table->rows(), 2);
        QVERIFY(table->format().borderCollapse());
        const QTextTableCellFormat f = cellFormat(table, row, column);
        QCOMPARE((QList<double>{f.topBorder(), f.leftBorder(), f.bottomBorder(), f.rightBorder()}), widths);
        QCOMPARE((QList<int>{f.topBorderStyle(), f.leftBorderStyle(), f.bottomBorderStyle(),
                             f.rightBorderStyle()}),
                 styles);
        QCOMPARE(f.leftBorderBrush().color(), leftColor);
    }

    // A cell's fill: its background colour, or a percentage of its pattern colour (black unless
    // given) over its background (white unless given); the row's for cells without their own.
    void cellShading_showsTheMix_data() {
        QTest::addColumn<QByteArray>("definition");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("background colour") << "\\clcbpat2\\cellx1000"_ba << QColor(0, 128, 0);
        QTest::newRow("a quarter of black over white")
            << "\\clshdng2500\\cellx1000"_ba << QColor(191, 191, 191);
        QTest::newRow("half blue over red")
            << "\\clcbpat1\\clcfpat3\\clshdng5000\\cellx1000"_ba << QColor(128, 0, 128);
        QTest::newRow("the row's") << "\\trcbpat3\\cellx1000"_ba << QColor(0, 0, 255);
    }
    void cellShading_showsTheMix() {
        QFETCH(QByteArray, definition);
        QFETCH(QColor, fill);
        QTextDocument doc;
        QVERIFY(read(document("\\trowd" + definition + "\\intbl a\\cell\\row"), &doc));
        QTextTable* table = firstTable(doc);
        QVERIFY(table != nullptr);
        QCOMPARE(cellFormat(table, 0, 0).background().color(), fill);
    }

    // Left and right padding from the half gap between cells, unless the row or the cell gives its
    // own in twips (unit 3); other units give none.
    void cellPadding_fromGapAndPaddingWords_data() {
        QTest::addColumn<QByteArray>("definition");
        QTest::addColumn<QList<double>>("padding"); // top, left, bottom, right
        QTest::newRow("half gap") << "\\trgaph150\\cellx1000"_ba << QList<double>{0, 10, 0, 10};
        QTest::newRow("row padding in twips")
            << "\\trgaph150\\trpaddl30\\trpaddfl3\\trpaddt45\\trpaddft3\\trpaddr60\\trpaddfr0\\cellx1000"_ba
            << QList<double>{3, 2, 0, 10};
        QTest::newRow("the cell's own")
            << "\\trgaph150\\trpaddl30\\trpaddfl3\\clpadl75\\clpadfl3\\clpadb15\\clpadfb3\\cellx1000"_ba
            << QList<double>{0, 5, 1, 10};
    }
    void cellPadding_fromGapAndPaddingWords() {
        QFETCH(QByteArray, definition);
        QFETCH(QList<double>, padding);
        QTextDocument doc;
        QVERIFY(read(document("\\trowd" + definition + "\\intbl a\\cell\\row"), &doc));
        QTextTable* table = firstTable(doc);
        QVERIFY(table != nullptr);
        const QTextTableCellFormat f = cellFormat(table, 0, 0);
        QCOMPARE((QList<double>{f.topPadding(), f.leftPadding(), f.bottomPadding(), f.rightPadding()}),
                 padding);
    }

    void verticalAlignment_ofEachCell() {
        QTextDocument doc;
        QVERIFY(read(document("\\trowd\\clvertalt\\cellx1000\\clvertalc\\cellx2000\\clvertalb\\cellx3000"
                              "\\intbl a\\cell b\\cell c\\cell\\row"),
                     &doc));
        QTextTable* table = firstTable(doc);
        QVERIFY(table != nullptr);
        QCOMPARE(cellFormat(table, 0, 0).verticalAlignment(), QTextCharFormat::AlignNormal);
        QCOMPARE(cellFormat(table, 0, 1).verticalAlignment(), QTextCharFormat::AlignMiddle);
        QCOMPARE(cellFormat(table, 0, 2).verticalAlignment(), QTextCharFormat::AlignBottom);
    }

    // Cells merged across (\clmgf, \clmrg) and down (\clvmgf, \clvmrg) are one cell, and a save keeps
    // them merged: the same spans and text after reading it again.
    void mergedCells_areMergedAndSavedMerged_data() {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<int>("rowSpan");
        QTest::addColumn<int>("columnSpan");
        QTest::addColumn<int>("rightStyle");
        QTest::addColumn<int>("bottomStyle");
        // The merged cell's right side is the last one's of its row, its bottom the last row's.
        QTest::newRow("across")
            << "\\trowd\\clmgf\\cellx1000\\clmrg\\clbrdrr\\brdrdb\\brdrw45\\cellx2000\\cellx3000"
               "\\intbl a\\cell\\cell c\\cell\\row"
               "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl d\\cell e\\cell f\\cell\\row"_ba
            << 1 << 2 << int(QTextFrameFormat::BorderStyle_Double) << int(QTextFrameFormat::BorderStyle_None);
        QTest::newRow("down") << "\\trowd\\clvmgf\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                                 "\\trowd\\clvmrg\\clbrdrb\\brdrdot\\brdrw15\\cellx1000\\cellx2000"
                                 "\\intbl\\cell d\\cell\\row"_ba
                              << 2 << 1 << int(QTextFrameFormat::BorderStyle_None)
                              << int(QTextFrameFormat::BorderStyle_Dotted);
    }
    void mergedCells_areMergedAndSavedMerged() {
        QFETCH(QByteArray, rows);
        QFETCH(int, rowSpan);
        QFETCH(int, columnSpan);
        QFETCH(int, rightStyle);
        QFETCH(int, bottomStyle);
        QTextDocument doc;
        QVERIFY(read(document(rows), &doc));
        QTextTable* table = firstTable(doc);
        QVERIFY(table != nullptr);
        QCOMPARE(table->cellAt(0, 0).rowSpan(), rowSpan);
        QCOMPARE(table->cellAt(0, 0).columnSpan(), columnSpan);
        QCOMPARE(int(cellFormat(table, 0, 0).rightBorderStyle()), rightStyle);
        QCOMPARE(int(cellFormat(table, 0, 0).bottomBorderStyle()), bottomStyle);
        const QByteArray saved = RtfWriter::toRtf(doc);
        QVERIFY(saved.contains(columnSpan > 1 ? "\\clmgf" : "\\clvmgf"));
        QVERIFY(saved.contains(columnSpan > 1 ? "\\clmrg" : "\\clvmrg"));
        QTextDocument again;
        QVERIFY(read(saved, &again));
        QCOMPARE(firstTable(again)->cellAt(0, 0).rowSpan(), rowSpan);
        QCOMPARE(firstTable(again)->cellAt(0, 0).columnSpan(), columnSpan);
        QCOMPARE(doctext::describe(again), doctext::describe(doc));
    }

    // A save writes each row with its own definition, every word of it, those the reader does not
    // know (row height, autofit, preferred widths, a header row) too; colours are named by the saved
    // file's own colour table. Word's copy of the definition before \row is one definition, and the
    // words of the cells' paragraphs are none.
    void save_writesEachRowsDefinitionWordForWord() {
        const QByteArray first =
            "\\trgaph108\\trleft-108\\trrh400\\trhdr\\trautofit1\\trftsWidth1"
            "\\clvertalc\\clcbpat3\\clbrdrt\\brdrs\\brdrw10\\brdrcf3\\clftsWidth3\\clwWidth1500"
            "\\cellx1392\\clNoWrap\\cellx4000";
        const QByteArray second = "\\trgaph108\\trleft-108\\trrh-600\\cellx2000\\cellx4000";
        const QByteArray rtf = document("\\pard\\plain Before\\par"
                                        "\\trowd" +
                                        first +
                                        "\\pard\\intbl\\b a\\cell b\\cell"
                                        "\\pard\\intbl{\\trowd" +
                                        first +
                                        "\\row}"
                                        "\\trowd" +
                                        second +
                                        "\\pard\\intbl\\brdrt\\brdrs c\\cell d\\cell\\row"
                                        "\\pard After\\par");
        QTextDocument doc;
        QVERIFY(read(rtf, &doc));
        const QByteArray saved = RtfWriter::toRtf(doc);
        // The file's colour table is saved as it stood, so the blue of \\clcbpat3 and \\brdrcf3 keeps its
        // number.
        QVERIFY2(saved.contains(Colors), saved.constData());
        QCOMPARE(rowLines(saved), (QByteArrayList{"\\trowd" + first, "\\trowd" + second}));
        // And the save of the save is the same.
        QTextDocument again;
        QVERIFY(read(saved, &again));
        QCOMPARE(RtfWriter::toRtf(again), saved);
    }

    // Text that breaks a definition (a damaged word, \\clvert`lt) ends it, but the cell words that
    // still come before a \\cellx are that cell's, as the \\cellx is: shown and saved with it. Those
    // after the last \\cellx, or after the cell's own formats, define no cell.
    void definitionBrokenByText_keepsTheCellWordsBeforeEachCellx() {
        QTextDocument doc;
        QVERIFY(read(document("\\trowd\\trrh876\\clvert`lt\\cellx2623\\clvertalb\\cellx2896\\clvertalc"
                              "\\cellx9864\\clvertalb\\pard\\intbl\\clvertalc a\\cell b\\cell c\\cell\\row"),
                     &doc));
        QTextTable* table = firstTable(doc);
        QVERIFY(table != nullptr);
        QCOMPARE(cellFormat(table, 0, 1).verticalAlignment(), QTextCharFormat::AlignBottom);
        QCOMPARE(cellFormat(table, 0, 2).verticalAlignment(), QTextCharFormat::AlignMiddle);
        const QByteArray saved = RtfWriter::toRtf(doc);
        QCOMPARE(rowLines(saved),
                 (QByteArrayList{
                     "\\trowd\\trrh876\\clvert\\cellx2623\\clvertalb\\cellx2896\\clvertalc\\cellx9864"}));
    }

    // A table whose rows bring no definition of their own (or whose last row has no \\row) shows as
    // the save will read back: with the definition the writer makes for such a row, equal columns
    // across 17 cm and no borders; a definition without \\cellx is written back without. The table's format
    // and its cells' are the same after a save, also where the table grew column by column while it was read.
    void rowsWithoutDefinition_readBackAsRead_data() {
        QTest::addColumn<QByteArray>("rows");
        QTest::newRow("no definition") << "\\intbl a\\cell b\\cell\\row\\intbl c\\cell d\\cell\\row"_ba;
        QTest::newRow("last row without its end")
            << "\\trowd\\clbrdrt\\brdrs\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row\\intbl c\\cell d"_ba;
        QTest::newRow("a definition without cell edges")
            << "\\trowd\\trgaph28\\trbrdrt\\brdrs\\intbl a\\cell b\\cell\\row"_ba;
        QTest::newRow("columns that come late")
            << "\\trowd\\cellx1000\\intbl a\\cell\\row\\trowd\\cellx1000\\cellx2000\\cellx3000"
               "\\intbl b\\cell c\\cell {\\*\\x \\cell}d\\cell\\row"_ba;
    }
    void rowsWithoutDefinition_readBackAsRead() {
        QFETCH(QByteArray, rows);
        QTextDocument doc;
        QVERIFY(read(document(rows), &doc));
        QTextDocument again;
        QVERIFY(read(RtfWriter::toRtf(doc), &again));
        QTextTable* table = firstTable(doc);
        QTextTable* tableAgain = firstTable(again);
        QVERIFY(table != nullptr && tableAgain != nullptr);
        QTextTableFormat format = table->format();
        QTextTableFormat formatAgain = tableAgain->format();
        format.clearProperty(QTextFormat::ObjectIndex);
        formatAgain.clearProperty(QTextFormat::ObjectIndex);
        QCOMPARE(formatAgain, format); // property by property, in order
        QCOMPARE(table->rows(), tableAgain->rows());
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                QTextCharFormat cell = table->cellAt(r, c).format();
                QTextCharFormat cellAgain = tableAgain->cellAt(r, c).format();
                cell.clearProperty(QTextFormat::ObjectIndex);
                cellAgain.clearProperty(QTextFormat::ObjectIndex);
                QCOMPARE(cellAgain.properties(), cell.properties());
            }
        QCOMPARE(doctext::describe(again), doctext::describe(doc));
    }

    // A row with fewer cells than the table has columns is written with its own cells, not the table's.
    void save_keepsEachRowsCellCount() {
        QTextDocument doc;
        QVERIFY(read(document("\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl a\\cell b\\cell c\\cell\\row"
                              "\\trowd\\cellx1000\\cellx2000\\intbl d\\cell e\\cell\\row"),
                     &doc));
        QCOMPARE(firstTable(doc)->columns(), 3);
        const QByteArray saved = RtfWriter::toRtf(doc);
        const qsizetype secondRow = saved.indexOf("\\trowd\\cellx1000\\cellx2000\r\n");
        QVERIFY(secondRow > 0);
        QCOMPARE(saved.mid(secondRow).count("\\cell "), 0);
        QCOMPARE(saved.mid(secondRow).count("\\cell\r\n"), 2);
        // Text typed into the third cell of that row is written, in a third cell.
        firstTable(doc)->cellAt(1, 2).firstCursorPosition().insertText(u"typed"_s);
        const QByteArray edited = RtfWriter::toRtf(doc);
        QCOMPARE(edited.mid(edited.indexOf("\\trowd\\cellx1000\\cellx2000\r\n")).count("\\cell\r\n"), 3);
    }

    // A nested table's rows are defined inside \nesttableprops: shown with their widths and borders,
    // and written back there, while the outer row keeps its own.
    void nestedTable_keepsItsOwnRowDefinition() {
        const QByteArray rtf =
            document("\\trowd\\trgaph0\\clbrdrl\\brdrs\\brdrw20\\cellx6000"
                     "\\pard\\intbl\\itap2 x\\nestcell y\\nestcell"
                     "{\\*\\nesttableprops\\trowd\\trgaph0\\clbrdrt\\brdrdb\\brdrw30"
                     "\\cellx1500\\cellx4500\\nestrow}{\\nonesttables\\par}"
                     "\\pard\\intbl\\itap1 after\\cell"
                     "\\pard\\intbl{\\trowd\\trgaph0\\clbrdrl\\brdrs\\brdrw20\\cellx6000\\row}");
        QTextDocument doc;
        QVERIFY(read(rtf, &doc));
        QTextTable* outer = firstTable(doc);
        QVERIFY(outer != nullptr);
        QCOMPARE(outer->format().columnWidthConstraints().value(0).rawValue(), 400.0);
        QCOMPARE(cellFormat(outer, 0, 0).leftBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
        QTextTable* nested = nullptr;
        for (QTextFrame* frame : outer->childFrames())
            nested = qobject_cast<QTextTable*>(frame);
        QVERIFY(nested != nullptr);
        QCOMPARE(nested->columns(), 2);
        QCOMPARE(nested->format().columnWidthConstraints().value(1).rawValue(), 200.0);
        QCOMPARE(cellFormat(nested, 0, 0).topBorderStyle(), QTextFrameFormat::BorderStyle_Double);
        QCOMPARE(cellFormat(nested, 0, 1).topBorderStyle(), QTextFrameFormat::BorderStyle_None);
        const QByteArray saved = RtfWriter::toRtf(doc);
        QCOMPARE(
            rowLines(saved),
            (QByteArrayList{
                "\\trowd\\trgaph0\\clbrdrl\\brdrs\\brdrw20\\cellx6000",
                "{\\*\\nesttableprops\\trowd\\itap2\\trgaph0\\clbrdrt\\brdrdb\\brdrw30\\cellx1500\\cellx4500"
                "\\nestrow}{\\nonesttables\\par}"}));
    }

    // A nested row's definition that names another depth than its row's (\\itap there moves the row
    // end): the save names the row's own depth, so what is read back is what was read, and a save of
    // the save is the same. (A fuzzer's input: the depth was kept with the definition and written back
    // beside the one the writer gives.)
    void nestedRowDefinition_depthIsTheRowsOwn() {
        const QByteArray rtf = "{\\rtf\\nesttableprops\\trowd\\itap\nl\\itap20|\\nestrow"_ba;
        QTextDocument doc;
        QVERIFY(read(rtf, &doc));
        const QByteArray saved = RtfWriter::toRtf(doc);
        QTextDocument again;
        QVERIFY(read(saved, &again));
        QCOMPARE(again.toPlainText(), doc.toPlainText());
        QCOMPARE(doctext::describe(again), doctext::describe(doc));
        QTextDocument third;
        const QByteArray savedAgain = RtfWriter::toRtf(again);
        QVERIFY(read(savedAgain, &third));
        QCOMPARE(RtfWriter::toRtf(third), savedAgain);
    }

    // One long definition in force for many rows: a save writes it back for as many rows as a budget
    // linear in the file pays for, the other rows with a definition of the writer's own; the save stays
    // a few times the file's size, however often the rows repeat the definition.
    void longDefinitionSharedByManyRows_saveStaysLinear() {
        QByteArray rtf = "{\\rtf1\\trowd";
        for (int i = 0; i < 20000; ++i)
            rtf += "\\trautofit1";
        rtf += "\\cellx1000";
        for (int r = 0; r < 3000; ++r)
            rtf += "\\intbl a\\cell\\row";
        rtf += "}";
        QTextDocument doc;
        QVERIFY(read(rtf, &doc));
        QCOMPARE(firstTable(doc)->rows(), 3000);
        const QByteArray saved = RtfWriter::toRtf(doc);
        QVERIFY2(saved.size() < 8 * rtf.size(), qPrintable(QString::number(saved.size())));
    }
};

QTEST_GUILESS_MAIN(RtfTablesTest)
#include "rtf_tables_test.moc"
