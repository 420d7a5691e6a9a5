/*
 * Turns a HYPERLINK field instruction into a Hyperlink and back again. parseHyperlink scans the
 * instruction for a target, an \l fragment, an \o tip and any other switches. applyHyperlink
 * stores these on a character format, and hyperlinkInstruction builds an instruction again from
 * that format. The fragment and the other switches pass from reading to writing as the
 * LinkFragment and LinkSwitches properties, so a format set by applyHyperlink is written back with
 * those parts.
 */
#include "richtext/RtfLinks.h"

#include "richtext/RtfNoteLinkFormats.h"

#include <QTextCharFormat>

using namespace Qt::StringLiterals;

namespace richtext::rtf {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0x00A0);
}

// Reads the argument at `at` (quoted, or up to the next blank) with the field's escapes undone.
QString argument(QStringView s, qsizetype& at) {
    QString value;
    // Callers check at < s.size() before calling. A quoted argument ends only at an unescaped
    // quote and an unquoted one only at a blank, so an unquoted argument can hold quotes.
    const bool quoted = s[at] == u'"';
    if (quoted)
        ++at;
    while (at < s.size()) {
        const QChar c = s[at];
        if (quoted ? c == u'"' : isBlank(c))
            break;
        if (c == u'\\' && at + 1 < s.size() && (s[at + 1] == u'\\' || s[at + 1] == u'"')) {
            value += s[at + 1];
            at += 2;
            continue;
        }
        value += c;
        ++at;
    }
    // An unclosed quote reads to the end of the instruction without failing.
    if (quoted && at < s.size())
        ++at; // the closing quote
    return value;
}

void skipBlanks(QStringView s, qsizetype& at) {
    while (at < s.size() && isBlank(s[at]))
        ++at;
}

// An argument as the field writes it: quoted, with its backslashes and quotes escaped.
QString quoted(const QString& value) {
    // Every value is quoted, even one without blanks; a"b is written as "a\"b".
    QString out = u"\""_s;
    for (const QChar c : value) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        out += c;
    }
    out += u'"';
    return out;
}

} // namespace

std::optional<Hyperlink> parseHyperlink(QStringView instruction) {
    QStringView s = instruction.trimmed();
    constexpr QStringView Name = u"HYPERLINK";
    // The name is matched in any case and must be followed by a blank, a quote, a backslash or the
    // end. So HYPERLINKS is refused and HYPERLINK"x" is read.
    if (!s.startsWith(Name, Qt::CaseInsensitive) || (s.size() > Name.size() && !isBlank(s[Name.size()]) &&
                                                     s[Name.size()] != u'"' && s[Name.size()] != u'\\'))
        return std::nullopt;
    Hyperlink link;
    QString target;
    bool hasFragment = false;
    QString fragment;
    QStringList others;
    qsizetype at = Name.size();
    bool targetSeen = false;
    // Each pass skips blanks and then reads one switch or one plain argument. The first plain
    // argument is the target; later ones are kept raw in others.
    for (;;) {
        skipBlanks(s, at);
        if (at >= s.size())
            break;
        const qsizetype start = at;
        // A switch is a backslash and then a letter or *. A backslash before anything else starts
        // a plain argument instead.
        if (s[at] == u'\\' && at + 1 < s.size() && (s[at + 1].isLetter() || s[at + 1] == u'*')) {
            const QChar name = s[at + 1];
            at += 2;
            while (at < s.size() && !isBlank(s[at]) && s[at] != u'"')
                ++at; // a longer switch name is kept whole with the others
            const bool single = at == start + 2;
            // Only one-letter \l, \o and \t take an argument. \* of any length also takes the next
            // argument. \l and \o are used up here, while \t and \* fall through and keep their
            // argument in others.
            const bool takesArgument = single && (name == u'l' || name == u'o' || name == u't');
            if (takesArgument || name == u'*') {
                skipBlanks(s, at);
                const QString value = at < s.size() ? argument(s, at) : QString();
                if (single && name == u'l') {
                    hasFragment = true;
                    fragment = value;
                    continue;
                }
                if (single && name == u'o') {
                    link.tooltip = value;
                    continue;
                }
            }
            // This is the raw text from the switch through its argument, with its quotes and
            // escapes as written, so the writer appends it without escaping it again.
            others << s.sliced(start, at - start).toString();
            continue;
        }
        const QString value = argument(s, at);
        if (!targetSeen) {
            target = value;
            targetSeen = true;
        } else {
            others << s.sliced(start, at - start).toString();
        }
    }
    // An empty \l counts as none. For example, "a.html" with \l "top" gives href "a.html#top" and
    // fragment "top". \l "top" alone gives href "#top" and an empty fragment.
    if (hasFragment && !fragment.isEmpty()) {
        if (target.isEmpty()) {
            link.href = u'#' + fragment;
        } else {
            link.href = target + u'#' + fragment;
            link.fragment = fragment;
        }
    } else {
        link.href = target;
    }
    // An empty href gives no link, even when \o or other switches were present.
    if (link.href.isEmpty())
        return std::nullopt;
    link.switches = others.join(u' ');
    return link;
}

void applyHyperlink(const Hyperlink& link, QTextCharFormat& format) {
    format.setAnchor(true);
    format.setAnchorHref(link.href);
    if (!link.tooltip.isEmpty())
        format.setToolTip(link.tooltip);
    if (!link.fragment.isEmpty())
        format.setProperty(LinkFragment, link.fragment);
    if (!link.switches.isEmpty())
        format.setProperty(LinkSwitches, link.switches);
}

// An href of "#name" is written as \l alone. An href that ends in "#" plus the stored fragment,
// with a nonempty target before it, is split back into target and \l. Any other href is written
// whole as the target.
QString hyperlinkInstruction(const QTextCharFormat& format) {
    if (!format.isAnchor())
        return {};
    const QString href = format.anchorHref();
    if (href.isEmpty())
        return {};
    QString out = u"HYPERLINK "_s;
    const QString fragment = format.stringProperty(LinkFragment);
    const QString switches = format.stringProperty(LinkSwitches);
    if (href.startsWith(u'#')) {
        // An empty target first when other arguments follow: read again, none of them is the target.
        if (!switches.isEmpty())
            out += u"\"\" "_s;
        out += u"\\l "_s + quoted(href.sliced(1));
    } else if (!fragment.isEmpty() && href.endsWith(u'#' + fragment) && href.size() > fragment.size() + 1) {
        out += quoted(href.first(href.size() - fragment.size() - 1)) + u" \\l "_s + quoted(fragment);
    } else {
        out += quoted(href);
    }
    if (const QString tip = format.toolTip(); !tip.isEmpty())
        out += u" \\o "_s + quoted(tip);
    if (!switches.isEmpty())
        out += u' ' + switches;
    return out;
}

} // namespace richtext::rtf
