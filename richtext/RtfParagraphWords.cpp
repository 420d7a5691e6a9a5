/*
 * Keeps paragraph words as their written bytes, numbering each distinct text so that formats
 * compare small ids, and turns tab and shading words into what Qt shows. add() appends a word and
 * marks the cached id stale; id() looks the bytes up in ids_ and registers a new text on first
 * sight. Id 0 is the empty text that texts_ starts with. tabStops() and shadingColor() walk a kept
 * text with eachWord().
 */
#include "richtext/RtfParagraphWords.h"

#include "richtext/RtfBasics.h"
#include "richtext/RtfDestinations.h"

#include <algorithm>
#include <charconv>

namespace richtext::rtf {

void ParagraphWords::add(std::string_view name, bool hasParam, std::int32_t param) {
    // The 13 bytes cover the backslash and the longest parameter ("-2147483648"), so a word that
    // might not fit is dropped whole, never cut.
    if (bytes_.size() + qsizetype(name.size()) + 13 > Limit)
        return;
    bytes_ += '\\';
    bytes_.append(name.data(), qsizetype(name.size()));
    if (hasParam) {
        char buffer[12];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, param).ptr;
        bytes_.append(buffer, end - buffer);
    }
    // -1 makes the next id() look the grown text up again.
    id_ = -1;
}

std::int32_t ParagraphWords::id() {
    if (id_ >= 0)
        return id_;
    if (bytes_.isEmpty())
        return id_ = 0;
    const auto it = ids_.constFind(bytes_);
    if (it != ids_.cend())
        return id_ = *it;
    // A new text's id is its index in texts_, so text(id) finds it.
    id_ = static_cast<std::int32_t>(texts_.size());
    texts_.push_back(bytes_);
    ids_.insert(bytes_, id_);
    return id_;
}

bool isColorWord(std::string_view name) {
    return name == "cbpat" || name == "cfpat" || name == "brdrcf";
}

QList<QTextOption::Tab> tabStops(QByteArrayView words, double origin) {
    QList<QTextOption::Tab> stops;
    QTextOption::TabType type = QTextOption::LeftTab;
    eachWord(words, [&](std::string_view name, bool, std::int32_t param) {
        // A kind word sets the type of the next \tx or \tb only; each position word resets it to
        // left.
        if (name == "tqr") {
            type = QTextOption::RightTab;
        } else if (name == "tqc") {
            type = QTextOption::CenterTab;
        } else if (name == "tqdec") {
            type = QTextOption::DelimiterTab;
        } else if (name == "tx" || name == "tb") {
            // Twips are clamped, turned into pixels and moved to count from `origin`; a stop at or
            // left of the origin is dropped.
            const double position = std::clamp(param, 0, TwipsLimit) / TwipsPerPixel - origin;
            if (name == "tx" && position > 0)
                stops.append(type == QTextOption::DelimiterTab ? QTextOption::Tab(position, type, QChar(u'.'))
                                                               : QTextOption::Tab(position, type));
            type = QTextOption::LeftTab;
        }
    });
    std::sort(stops.begin(), stops.end(),
              [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
    return stops;
}

QColor shadingColor(QByteArrayView words) {
    std::int32_t shading = 0;
    QColor fill;
    QColor pattern;
    eachWord(words, [&](std::string_view name, bool, std::int32_t param) {
        if (name == "shading")
            shading = std::clamp(param, 0, 10000);
        else if (name == "cbpat" && param >= 0)
            fill = QColor(QRgb(param));
        else if (name == "cfpat" && param >= 0)
            pattern = QColor(QRgb(param));
    });
    // With no shading, \cbpat's colour is the background as is, invalid when absent.
    if (shading == 0)
        return fill;
    const QColor back = fill.isValid() ? fill : QColor(Qt::white);
    const QColor fore = pattern.isValid() ? pattern : QColor(Qt::black);
    // Example: shading 2500 on white over black gives (255 * 7500 + 0 * 2500) / 10000 = 191 for
    // each channel.
    const auto mix = [shading](int b, int f) { return (b * (10000 - shading) + f * shading) / 10000; };
    return QColor(mix(back.red(), fore.red()), mix(back.green(), fore.green()),
                  mix(back.blue(), fore.blue()));
}

} // namespace richtext::rtf
