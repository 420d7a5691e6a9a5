// RtfHiddenText: hidden text (\v) stands in the document as one zero-width character that holds it, so
// that the pupil never sees it and a save writes it back where it stood.
#pragma once

class QTextDocument;

namespace richtext {

/// Lays out and draws the document's hidden-text characters as nothing. Call it for every document
/// that is shown or printed (a document without it may give them a width of their own).
void showHiddenTextAsNothing(QTextDocument* doc);

} // namespace richtext
