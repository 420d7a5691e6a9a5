// RtfFormatProperties: what the RTF reader keeps in a document's formats beyond Qt's own properties,
// for the writer to write back (paragraph and character formats, lists, hidden text).
#pragma once

#include <QTextFormat>

namespace richtext::rtf {

/// Properties of the document's formats that only the RTF reader and writer use.
enum FormatProperty : int {
    // Character formats.
    /// \upN or \dnN: half-points the text is raised (negative: lowered); shown as a baseline offset.
    RaiseHalfPoints = QTextFormat::UserProperty + 0x300,
    /// \expndtwN: twips added between letters; shown as absolute letter spacing.
    SpacingTwips,
    /// On the zero-width object that holds hidden text (\v): the text, paragraph ends as U+2029.
    HiddenText,
    /// \up or \dn written without a parameter (3 points): written back so (bool).
    RaiseWithoutParameter,

    // Paragraph formats.
    /// \keepn: the paragraph stays on the page of the next one (bool).
    KeepWithNext = QTextFormat::UserProperty + 0x320,
    /// The tab stop words as written (\tqr\tldot\tx4320\tb720): the leaders and bar tabs Qt cannot draw
    /// stay with them. The block's tab positions show the stops.
    TabWords,
    /// The paragraph border words as written (\brdrt\brdrs\brdrw10\brsp40 ...); Qt draws none.
    BorderWords,
    /// The paragraph shading words as written (\shading2000\cfpat1\cbpat2 ...); shown as the block's
    /// background.
    ShadingWords,
    /// A list paragraph's indents as written (twips): its label hangs in them, so Qt's indents differ.
    ListLeftIndent,
    ListFirstIndent,
    /// The page break before the paragraph is a \page that stood before it, the first of the document
    /// or of a cell (bool).
    PageBreakFirst,
    /// A legacy list's paragraph that goes on with the item before it, without a label (\pnlvlcont).
    ListContinuation,

    // List formats.
    /// How the list was written: ListFromTable (\ls and the list tables) or ListFromParagraph (\pn).
    ListSource = QTextFormat::UserProperty + 0x340,
    /// The level's number format (\levelnfc values: 0 decimal, 23 bullet, 255 none, ...).
    ListNumberFormat,
    /// A bullet's glyph as written, and the font of the glyph or number (may be empty).
    ListBulletText,
    ListBulletFont,
    /// The first number (\levelstartat, \pnstart); Qt 6.4 numbers every list from 1.
    ListStartAt,
    /// The level of the list (\ilvl, \pnlvlN - 1), 0..8.
    ListLevel,
    /// What follows the label: 0 a tab, 1 a space, 2 nothing (\levelfollow).
    ListFollow,
    /// The list's number in the list tables (\ls), for lists read from them; for a legacy list, the
    /// \ls its paragraphs named too.
    ListOverrideNumber,

    // The root frame's format.
    /// The file's list tables, every list in them whether a paragraph uses it or not
    /// (rtf::definitionsToVariant).
    DocumentLists = QTextFormat::UserProperty + 0x360,
    /// Which of the two tables the file had: 1 the list table, 2 the override table.
    DocumentListTables,
};

/// ListSource values: a list of the tables, a legacy one, or a list of the tables whose paragraphs also
/// carry the legacy description for readers that know only that (both bits).
enum ListSourceKind : int { ListFromTable = 1, ListFromParagraph = 2 };

/// The object type of hidden text: one zero-width character that holds the hidden run.
inline constexpr int HiddenTextObject = QTextFormat::UserObject + 0x300;

} // namespace richtext::rtf
