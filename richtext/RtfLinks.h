// RtfLinks: HYPERLINK field instructions read into a link and written back from one.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

class QTextCharFormat;

namespace richtext::rtf {

/// What a HYPERLINK field says of its link.
struct Hyperlink {
    QString href;     ///< the target, with "#" and the \l fragment when it has one ("#name" alone)
    QString fragment; ///< the \l fragment when the field also names a target, else empty
    QString tooltip;  ///< the \o text
    QString switches; ///< the other switches, as the instruction has them
};

/// The link of a field instruction as RTF's own escapes leave it (`HYPERLINK "target" \l "name" \o
/// "tip"`), or nothing when it is no HYPERLINK or names no target. Inside an argument the field's own
/// escapes are undone: \\ is a backslash, \" a quote.
std::optional<Hyperlink> parseHyperlink(QStringView instruction);

/// Sets the link on a character format: anchor, href, tool tip and what the writer needs again.
void applyHyperlink(const Hyperlink& link, QTextCharFormat& format);

/// The instruction that makes the link of `format` (its field's own escapes made, RTF's not), or an
/// empty string when the format is no link. The same link always gives the same instruction.
QString hyperlinkInstruction(const QTextCharFormat& format);

} // namespace richtext::rtf
