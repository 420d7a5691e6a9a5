// RtfReader: reads an RTF document into a QTextDocument, the way the system rich-edit control did.
#pragma once

#include <QByteArrayView>

class QIODevice;
class QTextDocument;

namespace richtext {

/// Reads RTF into a QTextDocument. The reader keeps one explicit stack of group frames (an undo log of
/// the properties each group changed, never a copy of the whole state), so nesting depth costs a few
/// bytes per group and never recursion; skipped destinations cost a counter. Damaged input is read
/// as far as it makes sense: unbalanced braces, truncated escapes, huge or negative parameters, and
/// \bin counts past the end are all bounded by the bytes that are there.
///
/// Text that names no font (no \f in force) gets no font family, so it shows in the document's
/// default font; \'hh bytes are decoded by the current font's \fcharset (or \cpg), else by the
/// \deff font's, else by \ansicpg (cp1252 when absent or unknown).
class RtfReader final {
public:
    enum class Status {
        Ok,        ///< read as RTF (as far as it was readable)
        NotRtf,    ///< the bytes do not start with "{\rtf" (after optional blanks): the document is untouched
        ReadError, ///< the device could not be read: the document is untouched
    };

    /// Whether `bytes` can be read as rich text: "{\rtf", with optional blanks and line ends before and
    /// after the brace.
    static bool looksLikeRtf(QByteArrayView bytes);
    /// Replaces the content of `doc` with the RTF document in `bytes`.
    static Status read(QByteArrayView bytes, QTextDocument* doc);
    /// Reads every remaining byte of `in` and then as read(bytes, doc).
    static Status read(QIODevice* in, QTextDocument* doc);
};

} // namespace richtext
