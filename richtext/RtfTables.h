// RtfTables: a table row's definition as the file gives it (\trowd ... \cellx), kept with the table
// for the writer and shown through the table's and its cells' formats (internal to the reader and
// writer).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QRgb>
#include <QTextFormat>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTextTable;

namespace richtext::rtf {

class ColorTable;

/// What a table read from RTF keeps on its QTextTableFormat beyond Qt's own properties.
enum TableProperty : int {
    /// Each row's definition: the words after its \trowd in the order the file gave them, one
    /// QByteArray a row (QByteArrayList), colours as #rrggbb instead of colour-table indices. A null
    /// entry: the row had no definition of its own that was kept; the writer makes one.
    RowDefinitionsProperty = QTextFormat::UserProperty + 0x100,
    /// The cells each row had in the file (QList<int>), which may be fewer than the table's columns.
    RowCellCountsProperty = QTextFormat::UserProperty + 0x101,
};

/// Whether a control word belongs to a row's definition: the row's own words (\tr...), its cells'
/// (\cl..., \cellx), borders (\brdr...), the table's style, position and look (\ts, \tbl..., \tpos...).
bool isRowDefinitionWord(std::string_view name);

/// What a row's definition says, parsed for showing (RtfTables.cpp).
struct RowLayout;
std::shared_ptr<const RowLayout> parseRowDefinition(QByteArrayView words);

/// The words of a row's definition, in the form RowDefinitionsProperty keeps them, and what they say.
class RowDefinitionWords {
public:
    /// A new definition (\trowd): nothing so far.
    void start() {
        text_.clear();
        started_ = true;
        settled_ = false;
    }
    /// Adds a word of the definition; a colour word with an index the colour table has is kept with
    /// the colour itself, one without with 0 (auto).
    void add(std::string_view name, bool hasParam, std::int32_t param, const ColorTable& colors);
    bool started() const { return started_; }
    /// The words, and what they say. Both are made once for each definition, and a definition that
    /// repeats the one before (Word writes one for every row) shares them.
    const QByteArray& words() {
        settle();
        return words_;
    }
    const std::shared_ptr<const RowLayout>& layout() {
        settle();
        return layout_;
    }

private:
    void settle();

    std::string text_; ///< the words so far
    QByteArray words_; ///< the words when last settled
    std::shared_ptr<const RowLayout> layout_;
    bool started_ = false;
    bool settled_ = false;
};

/// A row as the reader met it: the cells it had, its definition if it had one, and whether that
/// definition is kept for the writer.
struct TableRow {
    int cells = 0;
    std::shared_ptr<const RowLayout> layout;
    QByteArray definition;
    bool kept = false;
};

/// The width a table that gives no widths is made with: 17 cm.
inline constexpr int MadeTableWidthTwips = 9638;

/// The definition the writer makes for a row that has none, in kept form: Word's usual gap and
/// `columns` cells of equal width across MadeTableWidthTwips.
QByteArray madeDefinition(int columns);

/// Shows the rows' definitions in a table the reader has filled (`rows` by row index; rows past the
/// table's are ignored): column widths, the row's left edge and alignment, each cell's borders,
/// padding, shading and vertical alignment, merged cells merged; and keeps the definitions and cell
/// counts in the table's format. Does nothing when no row had a definition.
void applyRowDefinitions(QTextTable* table, const std::vector<TableRow>& rows);

/// The colours a kept definition names.
QList<QRgb> definitionColors(QByteArrayView words);

/// Appends a kept definition to `out` as RTF, each colour as its index in the writer's colour table
/// (`colorIndex`, 0 for a colour it lacks).
template <typename ColorIndex>
void appendDefinition(QByteArray& out, QByteArrayView words, const ColorIndex& colorIndex);

// ---- Inline -----------------------------------------------------------------------------------------

/// Calls `word(name, param)` for each word of a kept definition; `param` is the text after the name
/// (digits, "-" and digits, "#rrggbb" or empty).
template <typename Word> void forEachDefinitionWord(QByteArrayView words, const Word& word) {
    qsizetype i = 0;
    const qsizetype n = words.size();
    while (i < n) {
        if (words[i] != '\\') {
            ++i;
            continue;
        }
        const qsizetype nameStart = ++i;
        while (i < n && ((words[i] | 0x20) >= 'a' && (words[i] | 0x20) <= 'z'))
            ++i;
        const qsizetype paramStart = i;
        while (i < n && words[i] != '\\')
            ++i;
        word(words.sliced(nameStart, paramStart - nameStart), words.sliced(paramStart, i - paramStart));
    }
}

/// The colour of a parameter in #rrggbb form, or -1 for another.
inline std::int64_t definitionColor(QByteArrayView param) {
    if (param.size() != 7 || param[0] != '#')
        return -1;
    bool ok = false;
    const uint rgb = param.sliced(1).toUInt(&ok, 16);
    return ok ? std::int64_t(rgb) : -1;
}

template <typename ColorIndex>
void appendDefinition(QByteArray& out, QByteArrayView words, const ColorIndex& colorIndex) {
    forEachDefinitionWord(words, [&out, &colorIndex](QByteArrayView name, QByteArrayView param) {
        out += '\\';
        out += name;
        if (const std::int64_t rgb = definitionColor(param); rgb >= 0)
            out += QByteArray::number(colorIndex(QRgb(rgb) | 0xFF000000u));
        else
            out += param;
    });
}

} // namespace richtext::rtf
