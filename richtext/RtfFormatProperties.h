// RtfFormatProperties: what the RTF reader keeps in a document's formats beyond Qt's own properties,
// for the writer to write back (paragraph and character formats, hidden text).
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
};

/// The object type of hidden text: one zero-width character that holds the hidden run.
inline constexpr int HiddenTextObject = QTextFormat::UserObject + 0x300;

} // namespace richtext::rtf
