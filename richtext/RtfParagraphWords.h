// RtfParagraphWords: the paragraph words the reader keeps as written (tab stops, borders, shading) and
// what the document shows of them (internal to the reader and writer).
#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QTextOption>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

namespace richtext::rtf {

/// One kind of paragraph words (the tab stops, say) of the paragraph being read: words are added as
/// they come and \pard clears them. Each distinct text gets a number, so that the paragraph's format
/// key compares numbers. A paragraph keeps at most Limit bytes of each kind (64 tab stops take about
/// 1,300): a file that writes more gets the first ones.
class ParagraphWords {
public:
    static constexpr qsizetype Limit = 2048;

    void clear() {
        if (!bytes_.isEmpty())
            bytes_.clear(), id_ = -1;
    }
    /// Adds \name, with the parameter when it has one. A colour word (isColorWord) has the colour's
    /// 0xRRGGBB as its parameter, -1 for the automatic colour: the colour table is the file's own.
    void add(std::string_view name, bool hasParam, std::int32_t param);
    /// The number of the words so far (0 for none); the same text always has the same number.
    std::int32_t id();
    /// The text of number `id`.
    const QByteArray& text(std::int32_t id) const { return texts_.at(static_cast<size_t>(id)); }

private:
    QByteArray bytes_;
    std::int32_t id_ = 0;
    std::vector<QByteArray> texts_{QByteArray()};
    QHash<QByteArray, std::int32_t> ids_;
};

/// Whether the word names a colour of the colour table (\cbpat, \cfpat, \brdrcf).
bool isColorWord(std::string_view name);

/// Calls `word(name, hasParam, param)` for each control word of `words` (as ParagraphWords keeps them).
template <typename Word> void eachWord(QByteArrayView words, Word word);

/// The tab stops of tab words (\tqr\tldot\tx4320\tb720), positions in pixels from `origin` (Qt counts
/// them from the start of the first line). Bar tabs mark no stop; leaders are not drawn.
QList<QTextOption::Tab> tabStops(QByteArrayView words, double origin);

/// The background that shading words give a paragraph: \cbpat's colour (white when absent) with
/// \shading's share of \cfpat's (black when absent); invalid when the words give no colour.
QColor shadingColor(QByteArrayView words);

template <typename Word> void eachWord(QByteArrayView words, Word word) {
    qsizetype i = 0;
    while (i < words.size()) {
        if (words[i] != '\\') {
            ++i;
            continue;
        }
        const qsizetype start = ++i;
        while (i < words.size() && words[i] >= 'a' && words[i] <= 'z')
            ++i;
        const std::string_view name(words.data() + start, size_t(i - start));
        const qsizetype numberStart = i;
        bool negative = false;
        if (i < words.size() && words[i] == '-')
            negative = true, ++i;
        std::int64_t param = 0;
        while (i < words.size() && words[i] >= '0' && words[i] <= '9')
            param = std::min<std::int64_t>(param * 10 + (words[i++] - '0'), INT32_MAX);
        word(name, i > numberStart, static_cast<std::int32_t>(negative ? -param : param));
    }
}

} // namespace richtext::rtf
