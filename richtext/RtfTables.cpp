#include "richtext/RtfTables.h"

#include "richtext/RtfBasics.h"
#include "richtext/RtfDestinations.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLength>
#include <QTextTable>
#include <QTextTableCellFormat>
#include <QTextTableFormat>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>

namespace richtext::rtf {

namespace {

// The words of a definition that name a colour of the colour table.
constexpr std::string_view ColorWords[] = {"brdrcf", "clcbpat", "clcfpat", "trcbpat", "trcfpat"};

constexpr int MaxCellTwips = 31680; // 22 inches, Word's widest page: wider cells are taken as unsized

bool isColorWord(std::string_view name) {
    return std::find(std::begin(ColorWords), std::end(ColorWords), name) != std::end(ColorWords);
}

std::string_view view(QByteArrayView bytes) {
    return {bytes.data(), size_t(bytes.size())};
}

struct Border {
    bool set = false; ///< the side's word came: the border is the definition's, none or not
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    int twips = 0;
    QColor color;
};

enum Side { Top, Left, Bottom, Right, Horizontal, Vertical }; // the last two: between a row's cells

// A padding word's value and its unit word's: only unit 3 (twips) gives a padding.
struct Padding {
    int twips = 0;
    int unit = -1;
    std::optional<double> pixels() const {
        if (unit != 3)
            return std::nullopt;
        return std::clamp(twips, 0, MaxCellTwips) / TwipsPerPixel;
    }
};

// The fill a cell or row asks for: a background colour with a pattern of a percentage of the
// foreground colour over it, shown as their mix.
struct Shading {
    QColor background;
    QColor foreground;
    int percent100 = 0; ///< \clshdng, in hundredths of a percent
    bool any() const { return background.isValid() || percent100 > 0; }
    QColor shown() const {
        const QColor back = background.isValid() ? background : QColor(Qt::white);
        if (percent100 <= 0)
            return back;
        const QColor fore = foreground.isValid() ? foreground : QColor(Qt::black);
        const double p = std::clamp(percent100, 0, 10000) / 10000.0;
        const auto mix = [p](int b, int f) { return int(std::lround(b + (f - b) * p)); };
        return QColor(mix(back.red(), fore.red()), mix(back.green(), fore.green()),
                      mix(back.blue(), fore.blue()));
    }
};

struct CellLayout {
    std::optional<int> right; ///< \cellx
    int left = 0;             ///< the right edge of the cell before, or the row's left edge
    std::array<Border, 4> borders;
    std::array<Padding, 4> padding;
    Shading shading;
    QTextCharFormat::VerticalAlignment align = QTextCharFormat::AlignTop;
    bool mergeFirst = false;
    bool merged = false;
    bool verticalFirst = false;
    bool verticallyMerged = false;
};

} // namespace

struct RowLayout {
    int left = 0; ///< \trleft
    int gap = 0;  ///< \trgaph: half the space between cells, the cells' left and right padding
    Qt::Alignment align = Qt::AlignLeft;
    std::array<Border, 6> borders;
    std::array<Padding, 4> padding;
    Shading shading;
    std::vector<CellLayout> cells; ///< each cell whose \cellx came
};

namespace {

// Reads a definition's words in order: row words set the row, cell words the cell being defined,
// which its \cellx ends; a border's style, width and colour words follow the word of its side.
class DefinitionParser {
public:
    std::shared_ptr<RowLayout> run(QByteArrayView words) {
        forEachDefinitionWord(words,
                              [this](QByteArrayView name, QByteArrayView param) { word(view(name), param); });
        int left = row_->left;
        for (CellLayout& cell : row_->cells) {
            cell.left = left;
            left = cell.right.value_or(left);
        }
        return std::move(row_);
    }

private:
    // A length beyond the longest the reader takes (22 inches) is read as that length, so the widths
    // and edges worked out from them never overflow; the definition itself is kept as written.
    static int number(QByteArrayView param) {
        bool ok = false;
        const int value = param.toInt(&ok);
        return ok ? std::clamp(value, -rtf::TwipsLimit, rtf::TwipsLimit) : 0;
    }

    static QColor color(QByteArrayView param) {
        const std::int64_t rgb = definitionColor(param);
        return rgb >= 0 ? QColor(QRgb(rgb)) : QColor();
    }

    static int sideOf(char c) {
        switch (c) {
        case 't':
            return Top;
        case 'l':
            return Left;
        case 'b':
            return Bottom;
        case 'r':
            return Right;
        case 'h':
            return Horizontal;
        case 'v':
            return Vertical;
        default:
            return -1;
        }
    }

    static std::optional<QTextFrameFormat::BorderStyle> borderStyle(std::string_view name) {
        using S = QTextFrameFormat::BorderStyle;
        if (name == "brdrs" || name == "brdrth" || name == "brdrhair" || name == "brdrsh" ||
            name == "brdrtriple" || name == "brdrwavy" || name == "brdrwavydb" ||
            name.starts_with("brdrth") || name.starts_with("brdrtn"))
            return S::BorderStyle_Solid;
        if (name == "brdrdb")
            return S::BorderStyle_Double;
        if (name == "brdrdot")
            return S::BorderStyle_Dotted;
        if (name == "brdrdash" || name == "brdrdashsm")
            return S::BorderStyle_Dashed;
        if (name == "brdrdashd")
            return S::BorderStyle_DotDash;
        if (name == "brdrdashdd")
            return S::BorderStyle_DotDotDash;
        if (name == "brdrinset")
            return S::BorderStyle_Inset;
        if (name == "brdroutset")
            return S::BorderStyle_Outset;
        if (name == "brdremboss")
            return S::BorderStyle_Ridge;
        if (name == "brdrengrave")
            return S::BorderStyle_Groove;
        if (name == "brdrnone" || name == "brdrnil" || name == "brdrtbl")
            return S::BorderStyle_None;
        return std::nullopt;
    }

    void word(std::string_view name, QByteArrayView param) {
        if (name == "cellx") {
            cell_.right = number(param);
            row_->cells.push_back(cell_);
            cell_ = CellLayout{};
            border_ = nullptr;
            return;
        }
        if (name.starts_with("brdr") && border_ != nullptr) {
            if (name == "brdrw")
                border_->twips = number(param);
            else if (name == "brdrcf")
                border_->color = color(param);
            else if (const auto style = borderStyle(name))
                border_->style = *style;
            return;
        }
        if (name.size() == 7 && (name.starts_with("trbrdr") || name.starts_with("clbrdr"))) {
            const int side = sideOf(name[6]);
            const bool cell = name[0] == 'c';
            border_ = nullptr;
            if (side >= 0 && (!cell || side < Horizontal)) {
                border_ = cell ? &cell_.borders[size_t(side)] : &row_->borders[size_t(side)];
                *border_ = Border{};
                border_->set = true;
            }
            return;
        }
        border_ = nullptr;
        if (padding(name, param))
            return;
        if (name == "trleft")
            row_->left = number(param);
        else if (name == "trgaph")
            row_->gap = number(param);
        else if (name == "trqc")
            row_->align = Qt::AlignHCenter;
        else if (name == "trqr")
            row_->align = Qt::AlignRight;
        else if (name == "trql")
            row_->align = Qt::AlignLeft;
        else if (name == "trcbpat")
            row_->shading.background = color(param);
        else if (name == "trcfpat")
            row_->shading.foreground = color(param);
        else if (name == "trshdng")
            row_->shading.percent100 = number(param);
        else if (name == "clcbpat")
            cell_.shading.background = color(param);
        else if (name == "clcfpat")
            cell_.shading.foreground = color(param);
        else if (name == "clshdng")
            cell_.shading.percent100 = number(param);
        else if (name == "clvertalt")
            cell_.align = QTextCharFormat::AlignTop;
        else if (name == "clvertalc")
            cell_.align = QTextCharFormat::AlignMiddle;
        else if (name == "clvertalb")
            cell_.align = QTextCharFormat::AlignBottom;
        else if (name == "clmgf")
            cell_.mergeFirst = true;
        else if (name == "clmrg")
            cell_.merged = true;
        else if (name == "clvmgf")
            cell_.verticalFirst = true;
        else if (name == "clvmrg")
            cell_.verticallyMerged = true;
    }

    // \trpaddl..r with their units \trpaddfl..fr, and the cells' \clpadl..r with \clpadfl..fr.
    bool padding(std::string_view name, QByteArrayView param) {
        std::array<Padding, 4>* target = nullptr;
        std::string_view rest;
        if (name.starts_with("trpadd")) {
            target = &row_->padding;
            rest = name.substr(6);
        } else if (name.starts_with("clpad")) {
            target = &cell_.padding;
            rest = name.substr(5);
        } else {
            return false;
        }
        const bool unit = rest.size() == 2 && rest[0] == 'f';
        if (unit)
            rest.remove_prefix(1);
        const int side = rest.size() == 1 ? sideOf(rest[0]) : -1;
        if (side < 0 || side >= Horizontal)
            return true;
        Padding& p = (*target)[size_t(side)];
        if (unit)
            p.unit = number(param);
        else
            p.twips = number(param);
        return true;
    }

    std::shared_ptr<RowLayout> row_ = std::make_shared<RowLayout>();
    CellLayout cell_;
    Border* border_ = nullptr;
};

// The pixels a border of the file is shown with: at least one, so that a hairline shows.
double borderPixels(const Border& b) {
    return std::max(1.0, std::clamp(b.twips, 0, 1440) / TwipsPerPixel);
}

// A side with a border gets its width and style, and its colour unless black, the table's border
// brush; a side without one gets nothing: the table's border width, 0, stands for it. Cells' formats
// stay small, which is what makes setting them cheap.
void setSide(QTextTableCellFormat& f, int side, const Border& b) {
    if (b.style == QTextFrameFormat::BorderStyle_None)
        return;
    const double width = borderPixels(b);
    const bool black = !b.color.isValid() || b.color == QColor(Qt::black);
    const QBrush brush(b.color);
    switch (side) {
    case Top:
        f.setTopBorder(width);
        f.setTopBorderStyle(b.style);
        if (!black)
            f.setTopBorderBrush(brush);
        break;
    case Left:
        f.setLeftBorder(width);
        f.setLeftBorderStyle(b.style);
        if (!black)
            f.setLeftBorderBrush(brush);
        break;
    case Bottom:
        f.setBottomBorder(width);
        f.setBottomBorderStyle(b.style);
        if (!black)
            f.setBottomBorderBrush(brush);
        break;
    default:
        f.setRightBorder(width);
        f.setRightBorderStyle(b.style);
        if (!black)
            f.setRightBorderBrush(brush);
        break;
    }
}

// The border of one side of a cell: its own, else the row's (the outer one at the table's edge, the
// one between cells inside).
Border sideBorder(const RowLayout& row, const CellLayout* cell, int side, bool atEdge) {
    if (cell != nullptr && cell->borders[size_t(side)].set)
        return cell->borders[size_t(side)];
    if (atEdge)
        return row.borders[size_t(side)];
    return row.borders[size_t(side == Top || side == Bottom ? Horizontal : Vertical)];
}

double paddingOf(const RowLayout& row, const CellLayout* cell, int side) {
    if (cell != nullptr)
        if (const auto p = cell->padding[size_t(side)].pixels())
            return *p;
    if (const auto p = row.padding[size_t(side)].pixels())
        return *p;
    if (side == Left || side == Right)
        return std::clamp(row.gap, 0, MaxCellTwips) / TwipsPerPixel;
    return 0;
}

// What a cell shows, resolved from its own definition and its row's: the border of each side, the
// paddings, the fill and the vertical alignment. Many cells look alike, and each look's format is
// made once.
struct CellLook {
    struct Side {
        int style = QTextFrameFormat::BorderStyle_None;
        int twips = 0;
        QRgb color = 0; ///< 0: black
        // clang-tidy 14 takes the 0 that a defaulted <=> compares with for a null pointer (LLVM issue
        // 53961, gone in clang-tidy 18).
        auto operator<=>(const Side&) const = default; // NOLINT(modernize-use-nullptr): tidy 14 bug on <=>
    };
    std::array<Side, 4> sides;
    std::array<double, 4> padding{};
    QRgb fill = 0;
    bool filled = false;
    int align = QTextCharFormat::AlignTop;
    auto operator<=>(const CellLook&) const = default; // NOLINT(modernize-use-nullptr): tidy 14 bug on <=>
};

// `lastRow`, `lastCell`: the cell is at the table's bottom or its row's right end, where the row's
// outer borders apply.
CellLook lookOf(const RowLayout& row, const CellLayout* cell, bool firstRow, bool lastRow, int column,
                bool lastCell) {
    CellLook look;
    const std::array<bool, 4> atEdge{firstRow, column == 0, lastRow, lastCell};
    for (int side = Top; side <= Right; ++side) {
        const Border b = sideBorder(row, cell, side, atEdge[size_t(side)]);
        if (b.style == QTextFrameFormat::BorderStyle_None)
            continue;
        look.sides[size_t(side)] = {b.style, std::clamp(b.twips, 0, 1440),
                                    b.color.isValid() && b.color != QColor(Qt::black) ? b.color.rgb() : 0};
    }
    for (int side = Top; side <= Right; ++side)
        look.padding[size_t(side)] = paddingOf(row, cell, side);
    const Shading& shading = cell != nullptr && cell->shading.any() ? cell->shading : row.shading;
    if (shading.any()) {
        look.filled = true;
        look.fill = shading.shown().rgb();
    }
    if (cell != nullptr)
        look.align = cell->align;
    return look;
}

QTextTableCellFormat cellFormat(const CellLook& look) {
    QTextTableCellFormat f;
    for (int side = Top; side <= Right; ++side) {
        const CellLook::Side& s = look.sides[size_t(side)];
        if (s.style != QTextFrameFormat::BorderStyle_None)
            setSide(f, side,
                    Border{true, QTextFrameFormat::BorderStyle(s.style), s.twips,
                           s.color ? QColor(s.color) : QColor()});
    }
    // Paddings of 0 are the table's own.
    if (look.padding[Top] > 0)
        f.setTopPadding(look.padding[Top]);
    if (look.padding[Bottom] > 0)
        f.setBottomPadding(look.padding[Bottom]);
    if (look.padding[Left] > 0)
        f.setLeftPadding(look.padding[Left]);
    if (look.padding[Right] > 0)
        f.setRightPadding(look.padding[Right]);
    if (look.filled)
        f.setBackground(QColor(look.fill));
    if (look.align != QTextCharFormat::AlignTop)
        f.setVerticalAlignment(QTextCharFormat::VerticalAlignment(look.align));
    return f;
}

// The widths of the table's columns: those of the row with the most cells whose right edges came
// (the first such row), each from the edge before it; columns it does not size are sized by Qt.
QList<QTextLength> columnWidths(const std::vector<TableRow>& rows, int rowCount, int columns) {
    const RowLayout* widest = nullptr;
    for (int r = 0; r < rowCount && r < int(rows.size()); ++r)
        if (const RowLayout* l = rows[size_t(r)].layout.get();
            l && (!widest || l->cells.size() > widest->cells.size()))
            widest = l;
    QList<QTextLength> widths(columns, QTextLength(QTextLength::VariableLength, 0));
    if (widest == nullptr)
        return widths;
    int previous = widest->left;
    for (int c = 0; c < columns && c < int(widest->cells.size()); ++c) {
        const int right = widest->cells[size_t(c)].right.value_or(previous);
        const int width = right - previous;
        if (width > 0 && width <= MaxCellTwips)
            widths[c] = QTextLength(QTextLength::FixedLength, width / TwipsPerPixel);
        previous = right;
    }
    return widths;
}

// A table wider than the width the document is shown at (a landscape page's table in the reader's
// window, which has no horizontal scroll bar) would be cut off at the right: its columns keep their
// proportions and share the width there is. A document not laid out at a width keeps the widths.
QList<QTextLength> fittedWidths(QList<QTextLength> widths, const QTextDocument& doc, double left) {
    const double available = doc.textWidth() - 2 * doc.documentMargin() - left;
    if (doc.textWidth() <= 0 || available <= 0)
        return widths;
    double total = 0;
    for (const QTextLength& w : widths) {
        if (w.type() != QTextLength::FixedLength)
            return widths; // Qt shares the width out when some columns take what is left
        total += w.rawValue();
    }
    if (total <= available)
        return widths;
    for (QTextLength& w : widths)
        w = QTextLength(QTextLength::PercentageLength, 100 * w.rawValue() / total);
    return widths;
}

// Merges a block of cells. Qt leaves the paragraph format of a covered cell that is empty to the
// paragraph before it in the document, the last of the cell before it: each such cell first takes
// that paragraph's format, so that the merge changes no cell outside the block.
void merge(QTextTable* table, int row, int column, int down, int across) {
    // The merged cell's right side is the last cell's of its row, its bottom the last row's.
    QTextTableCell origin = table->cellAt(row, column);
    QTextCharFormat format = origin.format();
    const auto take = [&format](const QTextCharFormat& from, std::initializer_list<int> properties) {
        for (const int p : properties) {
            if (from.hasProperty(p))
                format.setProperty(p, from.property(p));
            else
                format.clearProperty(p);
        }
    };
    take(table->cellAt(row, column + across - 1).format(),
         {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
          QTextFormat::TableCellRightBorderBrush});
    take(table->cellAt(row + down - 1, column).format(),
         {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
          QTextFormat::TableCellBottomBorderBrush});
    origin.setFormat(format);
    for (int r = row; r < row + down; ++r)
        for (int c = column; c < column + across; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if ((r == row && c == column) || cell.firstPosition() != cell.lastPosition())
                continue;
            const QTextBlock before = table->document()->findBlock(cell.firstPosition() - 1);
            QTextCursor inside = cell.firstCursorPosition();
            inside.setBlockFormat(before.blockFormat());
        }
    table->mergeCells(row, column, down, across);
}

// Merges the cells the definitions mark: a first cell with the merged ones after it in its row
// (\clmgf, \clmrg), and below it in its column (\clvmgf, \clvmrg) where the cells below have its
// edges. Cells of rows whose edges differ stand in the same column of the table without lining up in
// the file, so they are not merged: the file keeps their marks.
void mergeCells(QTextTable* table, const std::vector<TableRow>& rows, int rowCount) {
    const auto cellOf = [&rows](int r, int c) -> const CellLayout* {
        const RowLayout* l = rows[size_t(r)].layout.get();
        return l && c < int(l->cells.size()) && c < rows[size_t(r)].cells ? &l->cells[size_t(c)] : nullptr;
    };
    const int columns = table->columns();
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < columns; ++c) {
            const CellLayout* first = cellOf(r, c);
            if (first == nullptr || (!first->mergeFirst && !first->verticalFirst))
                continue;
            int across = 1;
            if (first->mergeFirst)
                while (c + across < columns && cellOf(r, c + across) && cellOf(r, c + across)->merged)
                    ++across;
            int down = 1;
            if (first->verticalFirst)
                while (r + down < rowCount && cellOf(r + down, c) && cellOf(r + down, c)->verticallyMerged &&
                       cellOf(r + down, c)->left == first->left && cellOf(r + down, c)->right == first->right)
                    ++down;
            const QTextTableCell cell = table->cellAt(r, c);
            if ((across > 1 || down > 1) && cell.row() == r && cell.column() == c && cell.rowSpan() == 1 &&
                cell.columnSpan() == 1)
                merge(table, r, c, down, across);
        }
    }
}

} // namespace

bool isRowDefinitionWord(std::string_view name) {
    constexpr std::string_view Prefixes[] = {"tr",   "cl",      "brdr",   "brsp",       "tbl",  "ts",
                                             "irow", "lastrow", "ltrrow", "rtlrow",     "tpos", "tdfrmtxt",
                                             "tph",  "tpv",     "taprtl", "tabsnoovrlp"};
    return std::any_of(std::begin(Prefixes), std::end(Prefixes),
                       [name](std::string_view p) { return name.starts_with(p); });
}

void RowDefinitionWords::add(std::string_view name, bool hasParam, std::int32_t param,
                             const ColorTable& colors) {
    settled_ = false;
    text_ += '\\';
    text_ += name;
    if (!hasParam)
        return;
    char buffer[16];
    if (isColorWord(name)) {
        const QColor c = colors.at(param);
        if (!c.isValid()) {
            text_ += '0';
            return;
        }
        std::snprintf(buffer, sizeof buffer, "#%06x", unsigned(c.rgb() & 0xFFFFFFu));
        text_ += buffer;
        return;
    }
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, param).ptr;
    text_.append(buffer, size_t(end - buffer));
}

void RowDefinitionWords::settle() {
    if (settled_)
        return;
    settled_ = true;
    if (layout_ != nullptr && QByteArrayView(text_.data(), qsizetype(text_.size())) == QByteArrayView(words_))
        return;
    words_ = QByteArray(text_.data(), qsizetype(text_.size()));
    layout_ = parseRowDefinition(words_);
}

std::shared_ptr<const RowLayout> parseRowDefinition(QByteArrayView words) {
    return DefinitionParser().run(words);
}

void applyRowDefinitions(QTextTable* table, const std::vector<TableRow>& rows) {
    const int rowCount = std::min(table->rows(), int(rows.size()));
    bool any = false;
    for (int r = 0; r < rowCount; ++r)
        any |= rows[size_t(r)].layout != nullptr;
    if (!any)
        return;
    const int columns = table->columns();
    const RowLayout* firstLayout = nullptr;
    std::map<CellLook, QTextTableCellFormat> formats;
    QByteArrayList definitions;
    QList<int> cellCounts;
    for (int r = 0; r < table->rows(); ++r) {
        const TableRow* row = r < rowCount ? &rows[size_t(r)] : nullptr;
        definitions.append(row && row->kept ? row->definition : QByteArray());
        cellCounts.append(row ? std::clamp(row->cells, 1, columns) : columns);
        if (row == nullptr || row->layout == nullptr)
            continue;
        const RowLayout& layout = *row->layout;
        if (firstLayout == nullptr)
            firstLayout = &layout;
        const int cells = std::clamp(row->cells, 1, columns);
        for (int c = 0; c < cells; ++c) {
            // Cells that look alike share their format, made once. (Setting a cell's format keeps its
            // spans; nothing of the format it had before is wanted.)
            const CellLook look =
                lookOf(layout, c < int(layout.cells.size()) ? &layout.cells[size_t(c)] : nullptr, r == 0,
                       r + 1 == table->rows(), c, c + 1 == cells);
            auto it = formats.find(look);
            if (it == formats.end())
                it = formats.emplace(look, cellFormat(look)).first;
            table->cellAt(r, c).setFormat(it->second);
        }
    }
    // The cells past those a row had in the file are written only once text comes into them; until
    // then they hold what such a cell reads back as: one empty paragraph of no format.
    for (int r = 0; r < rowCount; ++r)
        for (int c = std::clamp(rows[size_t(r)].cells, 1, columns); c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.firstPosition() == cell.lastPosition() && cell.row() == r && cell.column() == c) {
                QTextCursor inside = cell.firstCursorPosition();
                if (inside.blockFormat() != QTextBlockFormat())
                    inside.setBlockFormat(QTextBlockFormat());
            }
        }
    mergeCells(table, rows, rowCount);

    // A new format rather than the one the table has: Qt compares formats property by property in
    // the order they were set, and the table's own depends on how it grew while it was read.
    QTextTableFormat format;
    format.setBorder(0); // no border of its own: the cells' are the table's
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(Qt::black));
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(0);
    const double left = std::clamp(firstLayout->left, 0, MaxCellTwips) / TwipsPerPixel;
    format.setColumnWidthConstraints(
        fittedWidths(columnWidths(rows, rowCount, columns), *table->document(), left));
    format.setAlignment(firstLayout->align);
    format.setLeftMargin(left);
    format.setProperty(RowDefinitionsProperty, QVariant::fromValue(definitions));
    format.setProperty(RowCellCountsProperty, QVariant::fromValue(cellCounts));
    table->setFormat(format);
}

QByteArray madeDefinition(int columns) {
    QByteArray words = "\\trgaph108";
    for (int c = 1; c <= columns; ++c) {
        words += "\\cellx";
        words += QByteArray::number(std::lround(double(MadeTableWidthTwips) * c / columns));
    }
    return words;
}

QList<QRgb> definitionColors(QByteArrayView words) {
    QList<QRgb> colors;
    forEachDefinitionWord(words, [&colors](QByteArrayView, QByteArrayView param) {
        if (const std::int64_t rgb = definitionColor(param); rgb >= 0)
            colors.append(QRgb(rgb) | 0xFF000000u);
    });
    return colors;
}

} // namespace richtext::rtf
