// RtfWriter: writes a QTextDocument as one RTF document in 7-bit ASCII.
#pragma once

#include <QByteArray>

class QIODevice;
class QTextDocument;

namespace richtext {

/// Writes a whole QTextDocument as RTF that RtfReader (and Word, WordPad, LibreOffice) read back to
/// the same text and formats: \ansi\ansicpg1251 with every font declared \fcharset204, Cyrillic as
/// \'hh, every other character outside cp1251 as \uN with \uc1 and a cp1251 fallback; fonts, sizes,
/// bold, italic, underline, strike-out, colours, highlight, super- and subscript, small caps, letter
/// spacing, raised and lowered text, links (HYPERLINK fields), paragraph alignment, indents, spacing
/// and line height, keep-with-next, keep-together, page breaks, the tab stop, border and shading
/// words the reader kept, tables (each row with the definition the reader kept of it, nested ones as
/// \itap), and images as \pngblip. Text that names no font is written without \f, so it reads back in
/// the reader's default font.
class RtfWriter final {
public:
    /// The document as RTF bytes.
    static QByteArray toRtf(const QTextDocument& doc);
    /// Writes the document to `out`; false when the device did not take every byte.
    static bool write(const QTextDocument& doc, QIODevice* out);
};

} // namespace richtext
