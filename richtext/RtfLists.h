// RtfLists: a list level as RTF describes it (\levelnfc and \leveltext, or the legacy {\*\pn ...}), the
// QTextListFormat that shows it, and the label a reader without lists sees (internal to the reader and
// writer).
#pragma once

#include "richtext/RtfKeywords.h"

#include <QHash>
#include <QString>
#include <QTextListFormat>
#include <QVariant>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace richtext::rtf {

class CodePages;
class FontTable;

/// Number formats (\levelnfc values) the reader tells apart.
enum NumberFormat : std::int32_t {
    Decimal = 0,
    UpperRoman = 1,
    LowerRoman = 2,
    UpperLetter = 3,
    LowerLetter = 4,
    Bullet = 23,
    NoNumber = 255,
};

/// How one level of a list looks: its number and the text around it, or its bullet.
struct ListStyle {
    std::int32_t format = Decimal; ///< a NumberFormat value (others are shown as decimal)
    std::int32_t start = 1;
    std::int32_t follow = 0; ///< what follows the label: 0 a tab, 1 a space, 2 nothing
    std::int32_t level = 0;  ///< 0..8
    QString before;          ///< text before the number (a bullet's glyph)
    QString after;           ///< text after the number
    QString font;            ///< the font of the number or glyph, empty for the paragraph's

    bool operator==(const ListStyle&) const = default;
};

/// Cuts a level's text to what a list table holds as written: its length byte stays below the first
/// printable byte (which a reader takes for text), so 31 characters at most, the number's place
/// counted; a surrogate pair is not cut in two.
void fitLevelText(ListStyle& style);

/// Text whose bytes wait for their font to be known (a list level's \f comes after its text): each
/// character with a mark of whether it is a byte.
struct KeptText {
    QString chars;    ///< a byte as itself (U+0000..U+00FF), other characters as themselves
    QByteArray bytes; ///< 1 where chars holds a byte
    qsizetype size() const { return chars.size(); }
    bool isEmpty() const { return chars.isEmpty(); }
    void clear() { chars.clear(), bytes.clear(); }
    void appendByte(unsigned char b) { chars += QChar(char16_t(b)), bytes += '\1'; }
    void append(char16_t c) { chars += QChar(c), bytes += '\0'; }
    bool isByte(qsizetype i) const { return bytes.at(i) != 0; }
};

/// The text with its bytes decoded by the code page of `font`, from `from` to `to` (characters that are
/// no text left out); the Symbol font's own characters (U+F020..U+F0FF) as that font shows them.
QString decodeKeptText(const KeptText& text, qsizetype from, qsizetype to, int font, CodePages& codepages);

/// A list of the list tables: its \ls (0 for a list no override names) and its nine levels.
struct ListDefinition {
    std::int32_t ls = 0;
    std::array<ListStyle, 9> levels;
};

/// The file's list tables as the document keeps them (a property of the root frame's format), and back.
QVariant definitionsToVariant(const std::vector<ListDefinition>& definitions);
std::vector<ListDefinition> definitionsFromVariant(const QVariant& value);

/// The value of `value` in a number format (roman, letters, decimal).
QString listNumber(std::int32_t value, std::int32_t format);

/// The label a reader without lists shows for item `number` (the first item is 1): the number or
/// bullet with its text, without what follows it.
QString listLabel(const ListStyle& style, std::int32_t number);

/// The list format that shows a style, and keeps what Qt does not show (the glyph, its font, the start,
/// the level) for the writer. Qt draws a bullet as a disc, a circle or a square: the glyph picks one.
QTextListFormat listFormat(const ListStyle& style, int source);

/// The style a list format holds (what listFormat() made, or Qt's own style).
ListStyle listStyleOf(const QTextListFormat& format);

/// {\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb \'b7}} or {\*\pn\pnlvlbody\pndec\pnstart1{\pntxta .}}: the
/// legacy description of a paragraph's list, read word by word.
class ParagraphListReader {
public:
    void reset() { *this = ParagraphListReader(); }
    void word(std::string_view name, bool hasParam, std::int32_t value);
    void beginText(bool before) { before_ = before; }
    void text(std::string_view bytes);
    void unicode(char16_t c);
    /// The style the words describe; false for a paragraph that names no level, or continues the
    /// item before it without a label of its own (continuation()).
    bool finish(ListStyle& style, CodePages& codepages, const FontTable& fonts);
    /// Whether the words were \pnlvlcont: the paragraph goes on with the item before it.
    bool continuation() const { return continuation_; }

private:
    ListStyle style_;
    bool numbered_ = false;
    bool bullet_ = false;
    bool continuation_ = false;
    bool before_ = true;
    std::int32_t font_ = -1;
    KeptText beforeText_;
    KeptText afterText_;
};

/// The distinct styles met in a document, numbered from 1, so that a paragraph's format key holds a
/// number.
class ListStyles {
public:
    std::int32_t number(const ListStyle& style);
    const ListStyle& at(std::int32_t number) const { return styles_.at(static_cast<size_t>(number - 1)); }

private:
    std::vector<ListStyle> styles_;
    QHash<QString, std::int32_t> numbers_;
};

} // namespace richtext::rtf
