// The editor as a screen reader sees it: its text with table cells separated, offsets kept.
#pragma once

namespace richtext {

/// Registers, once, the accessible interface of RichEdit: an editable multi-line text whose text
/// interface reads a table's cells with a tab between cells and a line end between rows, where the
/// document holds its private frame characters, one character for one, so that caret and selection
/// offsets stay those of the document.
void installRichEditAccessibility();

} // namespace richtext
