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

// What a pupil's save keeps today: the check that always runs (pupilSave_keepsWhatItKeptBefore)
// guards these against a change that loses them again. Each row is a kind with the documents that have
// it and keep it, or EveryDocument. A row grows, and a new one comes, as the reader and writer learn a
// kind; `rtf_roundtrip_kinds_report --kept` lists what each kind is kept in. Which documents still lose
// what is told by the same report and by the gate (pupilSave_keepsEveryKind, run by ctest when the
// build is configured with TARUMINA_ROUNDTRIP_KINDS_GATE=ON). When every kind is kept in every document,
// the gate replaces this table.
struct Kept {
    std::string_view kind;
    std::string_view documents; ///< short names (rtfkinds::shortName), separated by spaces
};

constexpr std::string_view EveryDocument = "*";

constexpr Kept KeptToday[] = {
    // Each row is written back with its own definition (\trowd ... \cellx), every word of it.
    {"column widths", EveryDocument},
    {"table and cell borders", EveryDocument},
    {"cell shading", EveryDocument},
    {"row heights", EveryDocument},
    // Not in a file (a fuzzer's) that changes a row's definition inside the row.
    {"vertical alignment", "peers/libreoffice__fdo42109.rtf peers/libreoffice__fdo49655.rtf "
                           "peers/libreoffice__fdo62288.rtf peers/libreoffice__fdo65090.rtf "
                           "peers/libreoffice__fdo67365.rtf peers/libreoffice__fdo74229.rtf "
                           "peers/rtfjs__japanese-single-double-byte.rtf peers/rtfjs__sample.rtf "
                           "peers/rtfjs__wmf-and-emf.rtf peers/tika__testRTFTIKA_2899.rtf "
                           "peers/tika__testRTFVarious.rtf peers/tika__testRTF_npeFromWMFInTikaServer.rtf "
                           "real/gen_libreoffice74_ru_sample.rtf real/joshy_issue29_good_word_cp1251.rtf "
                           "real/joshy_libreoffice60_tables.rtf real/joshy_word_bin_jpeg.rtf "
                           "real/joshy_word_nested_table.rtf real/kota7_table_word.rtf "
                           "real/rtfpipe_issue46_object_lists.rtf real/rtfpipe_rtf2xml_list_in_table.rtf"},
    {"merged cells", EveryDocument},
    // Tab stops, with their kinds, leaders and bar tabs as written.
    {"tab stops",
     "peers/d0rianb-rtf-parser__RTF-test.rtf peers/d0rianb-rtf-parser__list-item.rtf "
     "peers/d0rianb-rtf-parser__test-file.rtf "
     "peers/libreoffice__fdo52052.rtf peers/libreoffice__fdo63428.rtf "
     "peers/libreoffice__fdo75735.rtf peers/libreoffice__fdo83464.rtf peers/pandoc__formatting.rtf "
     "peers/pandoc__list_simple.rtf peers/pandoc__writer.rtf peers/rtfjs__HOMEAUDIOMETER.RTF "
     "peers/rtfjs__import-image.rtf peers/rtfjs__japanese-single-double-byte.rtf "
     "peers/rtfjs__sample.rtf peers/rtfjs__superscript-subscript.rtf peers/rtfjs__wmf-and-emf.rtf "
     "peers/rtfjs__wmf.rtf peers/tika__testRTFEmbeddedFiles.rtf peers/tika__testRTFJapanese.rtf "
     "peers/tika__testRTFRegularImages.rtf peers/tika__testRTFVarious.rtf "
     "peers/tika__testRTFWord2010CzechCharacters.rtf peers/tika__testRTF_npeFromWMFInTikaServer.rtf "
     "real/joshy_aspose_broken_escapes.rtf real/joshy_issue29_good_word_cp1251.rtf "
     "real/joshy_tx_unbalanced.rtf real/joshy_word_bin_jpeg.rtf "
     "real/kota7_europe_cp932_fontcharset.rtf real/rtfpipe_issue39_unicode_pict.rtf "
     "real/rtfpipe_issue46_object_lists.rtf real/rtfpipe_riched20_issue53.rtf "
     "real/rtfpipe_rtf2xml_headers_footers.rtf real/rtfpipe_rtf2xml_list_in_table.rtf"},
    // Lists of the tables (those no paragraph uses too) and legacy lists, written back as the file
    // had them.
    {"list definitions",
     "peers/d0rianb-rtf-parser__file-sample_500kB.rtf peers/libreoffice__arabic-zero-numbering.rtf "
     "peers/libreoffice__fdo59638.rtf peers/libreoffice__fdo64656.rtf "
     "peers/libreoffice__fdo78502.rtf peers/libreoffice__i120928.rtf "
     "peers/node-unrtf__test-rtf-complex.rtf peers/pandoc__list_complex.rtf "
     "peers/pandoc__list_legacy.rtf peers/pandoc__list_multiparagraph.rtf "
     "peers/pandoc__list_simple.rtf peers/pandoc__writer.rtf peers/rtfjs__sample.rtf "
     "peers/rtfjs__wmf-and-emf.rtf peers/tika__testRTFCorruptListOverride.rtf "
     "peers/tika__testRTFJapanese.rtf peers/tika__testRTFListLibreOffice.rtf "
     "peers/tika__testRTFListMicrosoftWord.rtf peers/tika__testRTFListOverride.rtf "
     "peers/tika__testRTFTIKA_2899.rtf peers/tika__testRTFVarious.rtf real/joshy_word_bin_jpeg.rtf "
     "real/rtfpipe_issue46_object_lists.rtf real/rtfpipe_msftedit_1252_fcharset134.rtf "
     "real/rtfpipe_riched20_issue53.rtf real/rtfpipe_riched20_list.rtf "
     "real/rtfpipe_rtf2xml_list_in_table.rtf RTF/punkt1.rtf RTF/punkt2.rtf RTF/punkt3.rtf "
     "RTF/punkt4.rtf RTF/punkt5.rtf RTF/punkt6.rtf RTF/punkt7.rtf"},
    // \super and \sub, \up and \dn with their half points; footnote marks in superscript among them.
    {"raised/lowered text",
     "peers/libreoffice__copypaste-footnote.rtf peers/libreoffice__cp1000018.rtf "
     "peers/libreoffice__default-values.rtf peers/libreoffice__fdo43965.rtf "
     "peers/libreoffice__fdo47326.rtf peers/pandoc__footnote.rtf peers/pandoc__formatting.rtf "
     "peers/pandoc__writer.rtf peers/rtfjs__sample.rtf peers/rtfjs__superscript-subscript.rtf "
     "peers/rtfjs__wmf.rtf peers/tika__testRTFVarious.rtf real/rtfpipe_issue46_object_lists.rtf "
     "real/rtfpipe_rtf2xml_footnote.rtf"},
    {"keep-with-next",
     "peers/libreoffice__sf_2063317381c4a46d642c79a4b1817dc0-101375-minimized.rtf "
     "peers/pandoc__heading.rtf peers/rtfjs__japanese-single-double-byte.rtf "
     "peers/rtfjs__sample.rtf peers/rtfjs__wmf-and-emf.rtf peers/tika__testRTFTIKA_2899.rtf "
     "real/gen_libreoffice74_ru_sample.rtf real/rtfpipe_issue46_object_lists.rtf"},
    // \pagebb, and \page after the paragraph it ends or before the first one.
    {"page breaks", EveryDocument},
    // Paragraph border words as written.
    {"paragraph borders", EveryDocument},
    // Hidden text in the body and in the groups kept whole.
    {"hidden text", EveryDocument},
    {"paragraph shading", EveryDocument},
    {"small caps", EveryDocument},
    {"character spacing", EveryDocument},
    // Each footnote and endnote is written back as a \footnote at its mark.
    {"footnotes", EveryDocument},
    // What the reader keeps without showing it and the writer writes back (richtext/RtfKept.h):
    // \paperw, \margl and the rest, kept with the document as they stood in its header.
    {"page size and margins",
     "peers/d0rianb-rtf-parser__RTF-test.rtf peers/d0rianb-rtf-parser__file-sample_100kB.rtf "
     "peers/d0rianb-rtf-parser__file-sample_500kB.rtf peers/d0rianb-rtf-parser__list-item.rtf "
     "peers/d0rianb-rtf-parser__test-file.rtf peers/libreoffice__CVE-2005-2964.rtf "
     "peers/libreoffice__CVE-2010-3451-1.rtf peers/libreoffice__bin-skipping.rtf "
     "peers/libreoffice__cp1000018.rtf peers/libreoffice__fdo43965.rtf "
     "peers/libreoffice__fdo46966.rtf peers/libreoffice__fdo49501.rtf "
     "peers/libreoffice__fdo52052.rtf peers/libreoffice__fdo57678.rtf "
     "peers/libreoffice__fdo58076.rtf peers/libreoffice__fdo62288.rtf "
     "peers/libreoffice__fdo62805.rtf peers/libreoffice__fdo62977.rtf "
     "peers/libreoffice__fdo63428.rtf peers/libreoffice__fdo67365.rtf "
     "peers/libreoffice__fdo68076.rtf peers/libreoffice__fdo68779.rtf "
     "peers/libreoffice__fdo74709.rtf peers/libreoffice__fdo94835.rtf "
     "peers/libreoffice__hidden-linebreaks.rtf "
     "peers/libreoffice__sf_2063317381c4a46d642c79a4b1817dc0-101375-minimized.rtf "
     "peers/node-unrtf__test-rtf-complex.rtf peers/pandoc__formatting.rtf "
     "peers/pandoc__heading.rtf peers/pandoc__list_complex.rtf peers/pandoc__list_simple.rtf "
     "peers/rtfjs__japanese-single-double-byte.rtf peers/rtfjs__superscript-subscript.rtf "
     "peers/rtfjs__wmf-and-emf.rtf peers/textract__raw_text.rtf "
     "peers/textract__standardized_text.rtf peers/tika__testBinControlWord.rtf "
     "peers/tika__testComment.rtf peers/tika__testOptionalHyphen.rtf "
     "peers/tika__testRTF-ms932.rtf peers/tika__testRTF.rtf peers/tika__testRTFBoldItalic.rtf "
     "peers/tika__testRTFBoldPlain.rtf peers/tika__testRTFControls.rtf "
     "peers/tika__testRTFCorruptListOverride.rtf peers/tika__testRTFEmbeddedFiles.rtf "
     "peers/tika__testRTFEmbeddedLink.rtf peers/tika__testRTFHyperlinkAndStyles.rtf "
     "peers/tika__testRTFIgnoredControlWord.rtf peers/tika__testRTFJapanese.rtf "
     "peers/tika__testRTFListLibreOffice.rtf peers/tika__testRTFListMicrosoftWord.rtf "
     "peers/tika__testRTFListOverride.rtf peers/tika__testRTFNewlines.rtf "
     "peers/tika__testRTFRegularImages.rtf peers/tika__testRTFTIKA_2899.rtf "
     "peers/tika__testRTFVarious.rtf peers/tika__testRTFWithCurlyBraces.rtf "
     "peers/tika__testRTFWord2010CzechCharacters.rtf "
     "peers/tika__testRTF_annotation_spacing.rtf "
     "peers/tika__testRTF_npeFromWMFInTikaServer.rtf real/gen_libreoffice74_ru_sample.rtf "
     "real/joshy_ansicpg1250.rtf real/joshy_issue11_cp936.rtf "
     "real/joshy_issue29_good_word_cp1251.rtf real/joshy_libreoffice60_tables.rtf "
     "real/joshy_tx_unbalanced.rtf real/joshy_word_bin_jpeg.rtf "
     "real/joshy_word_nested_table.rtf real/kota7_brace_mismatch_1.rtf "
     "real/kota7_europe_cp932_fontcharset.rtf real/kota7_libreoffice.rtf "
     "real/kota7_msword_cp932.rtf real/kota7_table_libre.rtf real/kota7_table_word.rtf "
     "real/lo_bin-skipping.rtf real/rtfpipe_phprtflite_nested_tables.rtf "
     "real/rtfpipe_phprtflite_utf8_uc0.rtf"},
    // The style sheet, kept whole with the document, and each paragraph's \sN.
    {"named styles",
     "peers/d0rianb-rtf-parser__file-sample_100kB.rtf "
     "peers/d0rianb-rtf-parser__file-sample_500kB.rtf peers/libreoffice__CVE-2005-2964.rtf "
     "peers/libreoffice__CVE-2010-3451-1.rtf peers/libreoffice__bin-skipping.rtf "
     "peers/libreoffice__cp1000018.rtf peers/libreoffice__cs-bold.rtf "
     "peers/libreoffice__fdo46966.rtf peers/libreoffice__fdo54473.rtf "
     "peers/libreoffice__fdo62044.rtf peers/libreoffice__fdo62805.rtf "
     "peers/libreoffice__fdo77267.rtf peers/libreoffice__fdo82078.rtf "
     "peers/libreoffice__fdo83464.rtf peers/libreoffice__hidden-linebreaks.rtf "
     "peers/libreoffice__sf_2063317381c4a46d642c79a4b1817dc0-101375-minimized.rtf "
     "peers/node-unrtf__test-rtf-complex.rtf peers/pandoc__formatting.rtf "
     "peers/pandoc__heading.rtf peers/pandoc__list_complex.rtf "
     "peers/rtfjs__HOMEAUDIOMETER.RTF peers/rtfjs__import-image.rtf "
     "peers/rtfjs__japanese-single-double-byte.rtf peers/rtfjs__sample.rtf "
     "peers/rtfjs__wmf-and-emf.rtf peers/rtfjs__wmf.rtf peers/textract__raw_text.rtf "
     "peers/textract__standardized_text.rtf peers/tika__testBinControlWord.rtf "
     "peers/tika__testComment.rtf peers/tika__testOptionalHyphen.rtf "
     "peers/tika__testRTF-ms932.rtf peers/tika__testRTF.rtf peers/tika__testRTFBoldItalic.rtf "
     "peers/tika__testRTFBoldPlain.rtf peers/tika__testRTFControls.rtf "
     "peers/tika__testRTFCorruptListOverride.rtf peers/tika__testRTFEmbeddedFiles.rtf "
     "peers/tika__testRTFEmbeddedLink.rtf peers/tika__testRTFHyperlinkAndStyles.rtf "
     "peers/tika__testRTFIgnoredControlWord.rtf peers/tika__testRTFJapanese.rtf "
     "peers/tika__testRTFListLibreOffice.rtf peers/tika__testRTFListMicrosoftWord.rtf "
     "peers/tika__testRTFListOverride.rtf peers/tika__testRTFNewlines.rtf "
     "peers/tika__testRTFRegularImages.rtf peers/tika__testRTFTIKA_2899.rtf "
     "peers/tika__testRTFVarious.rtf peers/tika__testRTFWithCurlyBraces.rtf "
     "peers/tika__testRTFWord2010CzechCharacters.rtf "
     "peers/tika__testRTF_annotation_spacing.rtf "
     "peers/tika__testRTF_npeFromWMFInTikaServer.rtf real/gen_libreoffice74_ru_sample.rtf "
     "real/joshy_ansicpg1250.rtf real/joshy_issue11_cp936.rtf "
     "real/joshy_issue29_good_word_cp1251.rtf real/joshy_libreoffice60_tables.rtf "
     "real/joshy_tx_unbalanced.rtf real/joshy_word_bin_jpeg.rtf "
     "real/joshy_word_nested_table.rtf real/kota7_brace_mismatch_1.rtf "
     "real/kota7_europe_cp932_fontcharset.rtf real/kota7_libreoffice.rtf "
     "real/kota7_msword_cp932.rtf real/kota7_table_libre.rtf real/kota7_table_word.rtf "
     "real/lo_bin-skipping.rtf real/rtfpipe_issue39_unicode_pict.rtf "
     "real/rtfpipe_issue46_object_lists.rtf real/rtfpipe_rtf2xml_char_upper_ranges.rtf "
     "real/rtfpipe_rtf2xml_escaped_text.rtf real/rtfpipe_rtf2xml_fields.rtf "
     "real/rtfpipe_rtf2xml_footnote.rtf real/rtfpipe_rtf2xml_headers_footers.rtf "
     "real/rtfpipe_rtf2xml_list_in_table.rtf real/rtfpipe_rtf2xml_symbol.rtf"},
    // Kept whole where they stood.
    {"headers and footers", EveryDocument},
    // A box in the picture's place carries it; also inside a kept header, footer or comment.
    {"WMF/EMF/PICT/DIB pictures", EveryDocument},
    // The instruction kept on the result's text, or the whole field where its result shows nothing.
    {"fields other than links", EveryDocument},
    // Kept whole on the picture that shows them, or unseen.
    {"OLE objects", "peers/rtfjs__japanese-single-double-byte.rtf peers/rtfjs__wmf-and-emf.rtf "
                    "peers/rtfjs__wmf.rtf peers/tika__testRTFEmbeddedFiles.rtf "
                    "peers/tika__testRTFEmbeddedLink.rtf real/rtfpipe_issue46_object_lists.rtf "
                    "real/rtfpipe_riched20_object_pict.rtf"},
    // Kept whole on the picture that shows them, or unseen.
    {"shapes", "peers/d0rianb-rtf-parser__file-sample_500kB.rtf peers/libreoffice__fdo49666.rtf "
               "peers/libreoffice__fdo82859.rtf peers/libreoffice__fdo83464.rtf "
               "peers/node-unrtf__test-rtf-complex.rtf peers/rtfjs__japanese-single-double-byte.rtf "
               "peers/rtfjs__wmf-and-emf.rtf peers/tika__testRTFEmbeddedFiles.rtf "
               "peers/tika__testRTFEmbeddedLink.rtf peers/tika__testRTFRegularImages.rtf "
               "peers/tika__testRTFVarious.rtf real/joshy_word_bin_jpeg.rtf "
               "real/rtfpipe_issue39_unicode_pict.rtf real/rtfpipe_issue46_object_lists.rtf"},
    // Kept on the character they stand before.
    {"bookmarks", "peers/libreoffice__bookmark.rtf peers/pandoc__bookmark.rtf peers/rtfjs__wmf-and-emf.rtf "
                  "peers/rtfjs__wmf.rtf peers/tika__testRTFTIKA_2899.rtf real/joshy_word_bin_jpeg.rtf "
                  "real/joshy_word_nested_table.rtf"},
    // Kept on the character they stand before, with the comment's mark.
    {"comments", EveryDocument},
    // On each run's format.
    {"language tags",
     "peers/d0rianb-rtf-parser__file-sample_100kB.rtf "
     "peers/d0rianb-rtf-parser__file-sample_500kB.rtf peers/libreoffice__bin-skipping.rtf "
     "peers/libreoffice__cp1000018.rtf peers/libreoffice__cs-bold.rtf "
     "peers/libreoffice__fdo59638.rtf peers/libreoffice__fdo62805.rtf "
     "peers/libreoffice__fdo68076.rtf "
     "peers/libreoffice__sf_2063317381c4a46d642c79a4b1817dc0-101375-minimized.rtf "
     "peers/node-unrtf__test-rtf-complex.rtf peers/pandoc__formatting.rtf "
     "peers/pandoc__heading.rtf peers/pandoc__list_complex.rtf peers/rtfjs__hyperlink.rtf "
     "peers/rtfjs__infer-double-width.rtf peers/rtfjs__japanese-single-double-byte.rtf "
     "peers/rtfjs__paragraph-properties.rtf peers/rtfjs__pile-of-poo.rtf "
     "peers/rtfjs__sample.rtf peers/rtfjs__simplepict.rtf peers/rtfjs__wmf.rtf "
     "peers/textract__raw_text.rtf peers/textract__standardized_text.rtf "
     "peers/tika__testComment.rtf peers/tika__testOptionalHyphen.rtf "
     "peers/tika__testRTF-ms932.rtf peers/tika__testRTF.rtf peers/tika__testRTFBoldItalic.rtf "
     "peers/tika__testRTFBoldPlain.rtf peers/tika__testRTFControls.rtf "
     "peers/tika__testRTFCorruptListOverride.rtf peers/tika__testRTFEmbeddedFiles.rtf "
     "peers/tika__testRTFEmbeddedLink.rtf peers/tika__testRTFJapanese.rtf "
     "peers/tika__testRTFListMicrosoftWord.rtf peers/tika__testRTFListOverride.rtf "
     "peers/tika__testRTFNewlines.rtf peers/tika__testRTFRegularImages.rtf "
     "peers/tika__testRTFTIKA_2899.rtf peers/tika__testRTFTableCellSeparation.rtf "
     "peers/tika__testRTFTableCellSeparation2.rtf peers/tika__testRTFUmlautSpaces.rtf "
     "peers/tika__testRTFVarious.rtf peers/tika__testRTFWord2010CzechCharacters.rtf "
     "peers/tika__testRTF_annotation_spacing.rtf real/gen_richedit_cp1251.rtf "
     "real/joshy_aspose_broken_escapes.rtf real/joshy_issue11_cp936.rtf "
     "real/joshy_issue29_good_word_cp1251.rtf real/joshy_libreoffice60_tables.rtf "
     "real/joshy_word_bin_jpeg.rtf real/joshy_word_nested_table.rtf "
     "real/kota7_brace_mismatch_1.rtf real/kota7_europe_cp932_fontcharset.rtf "
     "real/kota7_libreoffice.rtf real/kota7_msword_cp932.rtf real/kota7_table_libre.rtf "
     "real/kota7_table_word.rtf real/lo_bin-skipping.rtf "
     "real/rtfpipe_msftedit_1252_fcharset134.rtf real/rtfpipe_riched20_list.rtf "
     "real/rtfpipe_riched20_object_pict.rtf real/rtfpipe_rtf2xml_char_upper_ranges.rtf "
     "real/rtfpipe_rtf2xml_escaped_text.rtf real/rtfpipe_rtf2xml_fields.rtf "
     "real/rtfpipe_rtf2xml_footnote.rtf real/rtfpipe_rtf2xml_headers_footers.rtf "
     "real/rtfpipe_rtf2xml_list_in_table.rtf real/rtfpipe_rtf2xml_symbol.rtf RTF/punkt1.rtf "
     "RTF/punkt2.rtf RTF/punkt3.rtf RTF/punkt4.rtf RTF/punkt5.rtf RTF/punkt6.rtf "
     "RTF/punkt7.rtf"},
};

QList<QByteArray> documentsOf(const Kept& kept) {
    return QByteArray(kept.documents.data(), qsizetype(kept.documents.size())).split(' ');
}

// The kinds the save of `document` (a short name) kept before, by index in rtfkinds::Kinds.
QSet<int> keptBefore(const QString& document) {
    QSet<int> kinds;
    for (const Kept& kept : KeptToday)
        if (kept.documents == EveryDocument || documentsOf(kept).contains(document.toUtf8()))
            kinds.insert(rtfkinds::kindIndex(kept.kind));
    return kinds;
}

// A row for each document that `take` accepts (by its short name).
void addDocumentRows(bool (*take)(const QString& document)) {
    QTest::addColumn<QString>("path");
    bool any = false;
    for (const QString& path : rtfkinds::documentsToSave()) {
        const QString name = rtfkinds::shortName(path);
        if (take(name)) {
            QTest::newRow(qPrintable(name)) << path;
            any = true;
        }
    }
    if (!any)
        QTest::newRow("no documents") << QString();
}

// Saves the row's file as a pupil does and fails on the kinds it lost among `checked` (all when empty).
void checkPupilSave(const QSet<int>& checked) {
    QFETCH(QString, path);
    TARUMINA_REQUIRE(QFileInfo::exists(QStringLiteral(TARUMINA_SHARED_DIR "/rtf-corpus/peers")),
                     "the shared RTF corpus is not beside the project");
    QVERIFY(!path.isEmpty());
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const rtfkinds::PupilSave save = rtfkinds::saveAsPupil(path, scratch.filePath(u"saved.rtf"_s));
    QVERIFY2(save.error.isEmpty(), qPrintable(save.error));
    QList<rtfkinds::Loss> losses = rtfkinds::lost(rtfkinds::scan(save.original), rtfkinds::scan(save.saved));
    if (!checked.isEmpty())
        losses.removeIf([&checked](const rtfkinds::Loss& loss) { return !checked.contains(loss.kind); });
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
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("census");

        QTest::newRow("page size and margins, 0 a size")
            << "{\\rtf1\\paperw11906\\paperh16838\\margl1134\\margr850\\margt0\\margb1134 a}"_ba
            << u"page size and margins: \\margb1134, \\margl1134, \\margr850, \\margt0, \\paperh16838, "
               u"\\paperw11906"_s;
        QTest::newRow("style entries; their formats are not the body's")
            << "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\*\\cs10 Default Paragraph Font;}"
               "{\\s1\\keepn\\lang1049 heading 1;}}a}"_ba
            << u"named styles: style x3"_s;
        QTest::newRow("row repeated before its \\row counts once; widths from \\trleft")
            << "{\\rtf1\\trowd\\trleft-108\\trrh400\\clbrdrt\\brdrs\\cellx1000\\cellx3000"
               "\\pard\\intbl a\\cell b\\cell"
               "\\pard\\intbl{\\trowd\\trleft-108\\trrh400\\clbrdrt\\brdrs\\cellx1000\\cellx3000\\row}}"_ba
            << u"column widths: 1108, 2000 | table and cell borders: \\clbrdrt | row heights: \\trrh"_s;
        QTest::newRow("cell kinds, auto height and no shading are none")
            << "{\\rtf1\\trowd\\trrh0\\trbrdrl\\brdrs\\clcbpat2\\clshdng1000\\clvertalc\\clvmgf\\cellx1000"
               "\\clvmrg\\clmgf\\clmrg\\clbrdrb\\brdrs\\clshdng0\\clvertalb\\clcfpat3\\cellx2000"
               " a\\cell b\\cell\\row}"_ba
            << u"column widths: 1000 x2 | table and cell borders: \\clbrdrb, \\trbrdrl | cell shading: "
               u"\\clcbpat, \\clcfpat, \\clshdng | vertical alignment: \\clvertalb, \\clvertalc | "
               u"merged cells: \\clmgf, \\clmrg, \\clvmgf, \\clvmrg"_s;
        QTest::newRow("nested row keeps the outer row's definition")
            << "{\\rtf1\\trowd\\cellx4000\\pard\\intbl\\itap2 x\\nestcell"
               "{\\*\\nesttableprops\\trowd\\cellx1500\\cellx3000\\nestrow}"
               "{\\nonesttables\\par}\\cell\\row}"_ba
            << u"column widths: 1500 x2, 4000"_s;
        QTest::newRow("tab stops with their kinds")
            << "{\\rtf1\\pard\\tx720\\tqr\\tx9000\\tqc\\tx4500\\tb360\\tqdec\\tx100 a}"_ba
            << u"tab stops: \\tb360, \\tqc\\tx4500, \\tqdec\\tx100, \\tqr\\tx9000, \\tx720"_s;
        QTest::newRow("lists; the tables' own \\ls and \\pntext are not the body's")
            << "{\\rtf1{\\*\\listtable{\\list\\listid1{\\listlevel\\ls9}}}"
               "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\pard\\ls1 a\\par"
               "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb B}}{\\pntext\\ls2\\keepn x}b}"_ba
            << u"list definitions: \\listoverridetable, \\listtable, \\ls, \\pn"_s;
        QTest::newRow("headers and footers")
            << "{\\rtf1{\\header\\pard a\\par}{\\footerf\\pard b\\par}{\\headerl c}d}"_ba
            << u"headers and footers: \\footerf, \\header, \\headerl"_s;
        QTest::newRow("pictures by format; fallbacks are not counted")
            << "{\\rtf1{\\*\\shppict{\\pict\\pngblip 89}}{\\nonshppict{\\pict\\wmetafile8 01}}"
               "{\\pict\\emfblip 01}{\\pict\\dibitmap0 01}{\\pict\\macpict 01}"
               "{\\pict\\wbitmap0\\wbmbitspixel1 01}"
               "{\\*\\shppict{\\pict\\wmetafile8 01}}}"_ba
            << u"WMF/EMF/PICT/DIB pictures: \\dibitmap, \\emfblip, \\macpict, \\wbitmap, \\wmetafile | "
               u"shapes: \\shppict x2"_s;
        QTest::newRow("fields by type, links left out, instruction split into groups")
            << "{\\rtf1{\\field{\\*\\fldinst {\\lang1033 PA}{GE \\\\* MERGEFORMAT}}{\\fldrslt 1}}"
               "{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt x}}"
               "{\\field{\\*\\fldinst  toc \\\\o}{\\fldrslt t}}"
               "{\\field{\\*\\fldinst}{\\fldrslt}}}"_ba
            << u"fields other than links: (empty), PAGE, TOC"_s;
        QTest::newRow("a field inside a fallback is not counted")
            << "{\\rtf1{\\shp{\\shprslt{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}}}"_ba << u"shapes: \\shp"_s;
        QTest::newRow("footnote, object with its picture, shape without its drawing, bookmark, comment")
            << "{\\rtf1 a{\\super\\chftn}{\\footnote\\pard\\plain b}{\\object\\objemb{\\*\\objclass Paint}"
               "{\\*\\objdata 0102}{\\result{\\pict\\wmetafile8 01}}}"
               "{\\shp{\\*\\shpinst{\\sp{\\sn x}{\\sv 1}}}{\\shprslt{\\pict\\wmetafile8 01}}}"
               "{\\*\\bkmkstart m}{\\*\\bkmkend m}{\\*\\atnid JS}"
               "{\\*\\annotation{\\*\\atndate 1}c}}"_ba
            << u"WMF/EMF/PICT/DIB pictures: \\wmetafile | footnotes: \\footnote | OLE objects: \\object | "
               u"shapes: \\shp | bookmarks: \\bkmkstart | comments: \\annotation, \\atnid | "
               u"raised/lowered text: \\super"_s;
        QTest::newRow("character formats, switched off with 0")
            << "{\\rtf1{\\v hidden}\\v0{\\scaps a}\\scaps0{\\expnd-2\\expndtw-10 b}\\expnd0{\\up6 c}{\\dn4 d}"
               "{\\super e}{\\sub f}\\up0\\lang1049\\langfe1033\\langnp1049\\lang1049 g}"_ba
            << u"hidden text: \\v | small caps: \\scaps | character spacing: \\expnd-2, \\expndtw-10 | "
               u"raised/lowered text: \\dn4, \\sub, \\super, \\up6 | language tags: \\lang1049, "
               u"\\langfe1033, \\langnp1049"_s;
        QTest::newRow("paragraph formats, switched off with 0")
            << "{\\rtf1\\pard\\keepn\\pagebb a\\page\\pard\\brdrt\\brdrs\\brdrw10\\brdrb\\brdrs\\box\\brdrs"
               "\\shading1000\\cbpat2 b\\par\\pard\\keepn0\\pagebb0\\shading0 c}"_ba
            << u"keep-with-next: \\keepn | page breaks: \\page, \\pagebb | "
               u"paragraph borders: \\box, \\brdrb, \\brdrt | paragraph shading: \\cbpat, \\shading"_s;
        // The 12 bytes of data close two groups, hold a control word and open a group, if read as RTF.
        QTest::newRow("\\bin data is skipped")
            << "{\\rtf1{\\pict\\pngblip\\bin12 }}\\lang1049{}\\keepn a}"_ba << u"keep-with-next: \\keepn"_s;
        QTest::newRow("\\bin inside a destination set aside")
            << "{\\rtf1{\\*\\shprslt\\bin6 }\\page}\\keepn a}"_ba << u"keep-with-next: \\keepn"_s;
        QTest::newRow("\\'7b and \\{ are text, not groups")
            << "{\\rtf1\\'7b\\keepn\\'7d\\{{\\*\\generator x\\lang1033;}\\page\\}}"_ba
            << u"keep-with-next: \\keepn | page breaks: \\page"_s;
        QTest::newRow("nested groups count, definitions and unknown destinations do not")
            << "{\\rtf1{\\fonttbl{\\f0\\fswiss\\lang1049 Arial;}}{\\colortbl;\\red0;}"
               "{\\info{\\title\\keepn x}}{{{\\keepn a}}}\\par{\\*\\unknown{\\keepn}}{\\unknownword\\keepn b}}"_ba
            << u"keep-with-next: \\keepn x2"_s;
        QTest::newRow("damaged: groups left open, \\bin past the end")
            << "{\\rtf1\\keepn a{\\page{\\lang1049 b\\bin999 ab"_ba
            << u"keep-with-next: \\keepn | page breaks: \\page | language tags: \\lang1049"_s;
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

        QTest::newRow("count: fewer is lost")
            << "{\\rtf1\\keepn a\\par\\keepn b}"_ba
            << "{\\rtf1\\keepn a\\par\\pard b}"_ba << u"keep-with-next: \\keepn (2 -> 1)"_s;
        QTest::newRow("count: more is kept") << "{\\rtf1\\keepn a}"_ba
                                             << "{\\rtf1\\keepn a\\keepn b}"_ba << QString();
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
        QTest::newRow("widths: a multiset over the rows")
            << "{\\rtf1\\trowd\\cellx1000\\cellx3000\\row\\trowd\\cellx1000\\cellx3000\\row}"_ba
            << "{\\rtf1\\trowd\\cellx1000\\cellx3000\\row\\trowd\\cellx1500\\cellx3000\\row}"_ba
            << u"column widths: 1000 (2 -> 1), 2000 (2 -> 1)"_s;
        QTest::newRow("widths: the same cells from another left edge are kept")
            << "{\\rtf1\\trowd\\trleft-108\\cellx1000\\cellx2000\\row}"_ba
            << "{\\rtf1\\trowd\\cellx1108\\cellx2108\\row}"_ba << QString();
        QTest::newRow("row kinds: fewer rows with a border is lost")
            << "{\\rtf1\\trowd\\clbrdrt\\cellx10\\row\\row}"_ba
            << "{\\rtf1\\trowd\\clbrdrt\\cellx10\\row\\trowd\\cellx10\\row}"_ba
            << u"table and cell borders: \\clbrdrt (2 -> 1)"_s;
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
            const QByteArray name(kind.name.data(), qsizetype(kind.name.size()));
            QVERIFY2(!names.contains(name), name.constData());
            names.insert(name);
            for (const QByteArray& word :
                 QByteArray(kind.words.data(), qsizetype(kind.words.size())).split(' ')) {
                QVERIFY2(!word.isEmpty() && !words.contains(word), name.constData());
                words.insert(word);
            }
        }
    }

    // A misspelt kind or document in the table of what is kept would guard nothing.
    void keptToday_namesKindsAndDocumentsThatExist() {
        TARUMINA_REQUIRE(QFileInfo::exists(QStringLiteral(TARUMINA_SHARED_DIR "/rtf-corpus/peers")),
                         "the shared RTF corpus is not beside the project");
        QSet<QByteArray> documents;
        for (const QString& path : rtfkinds::documentsToSave())
            documents.insert(rtfkinds::shortName(path).toUtf8());
        for (const Kept& kept : KeptToday) {
            QVERIFY2(rtfkinds::kindIndex(kept.kind) >= 0, kept.kind.data());
            if (kept.documents != EveryDocument)
                for (const QByteArray& document : documentsOf(kept))
                    QVERIFY2(documents.contains(document), document.constData());
        }
    }

    // What the save kept before, in the documents it kept it in (always run).
    void pupilSave_keepsWhatItKeptBefore_data() {
        addDocumentRows([](const QString& document) { return !keptBefore(document).isEmpty(); });
    }
    void pupilSave_keepsWhatItKeptBefore() {
        QFETCH(QString, path);
        checkPupilSave(keptBefore(rtfkinds::shortName(path)));
    }

    // Every kind, in every document: fails until the reader and writer keep them all (the gate).
    void pupilSave_keepsEveryKind_data() {
        addDocumentRows([](const QString&) { return true; });
    }
    void pupilSave_keepsEveryKind() { checkPupilSave({}); }
};

QTEST_MAIN(RtfRoundTripKindsTest)
#include "rtf_roundtrip_kinds_test.moc"
