#include "richtext/RtfWriter.h"

#include "richtext/Codepage.h"
#include "richtext/RtfBasics.h"
#include "richtext/RtfFormatProperties.h"
#include "richtext/RtfKept.h"
#include "richtext/RtfLinks.h"
#include "richtext/RtfLists.h"
#include "richtext/RtfNotes.h"
#include "richtext/RtfParagraphWords.h"
#include "richtext/RtfTables.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <charconv>
#include <cmath>
#include <iterator>
#include <set>
#include <string_view>
#include <utility>

using namespace Qt::StringLiterals;

namespace richtext {

namespace {

using rtf::TwipsPerPixel;

constexpr int TableWidthTwips = rtf::MadeTableWidthTwips; // when the table gives no column widths

int twips(double pixels) {
    return static_cast<int>(std::lround(pixels * TwipsPerPixel));
}

QString familyOf(const QTextCharFormat& f) {
    const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty())
        return families.first();
    return f.stringProperty(QTextFormat::FontFamily);
}

bool hasColor(const QTextCharFormat& f, int property) {
    return f.hasProperty(property) && f.brushProperty(property).style() != Qt::NoBrush;
}

class Writer {
public:
    explicit Writer(const QTextDocument& doc)
        : doc_(doc)
        , notes_(rtf::NoteTexts::of(doc))
        , kept_(kept::documentKept(doc)) {}

    QByteArray run() {
        collectFontsAndColors();
        out_.reserve(doc_.characterCount() * 2 + kept_.header.size() + 1024);
        header();
        frameContent(doc_.rootFrame(), 0);
        out_ += kept_.trailer;
        out_ += "}\r\n";
        return std::move(out_);
    }

private:
    // ---- Tables of the header ------------------------------------------------------------------------

    // A colour's number: the kept colour table's entry of that colour, else one after that table's.
    void addColor(QRgb rgb) {
        if (colors_.contains(rgb))
            return;
        const QList<uint>& kept = kept_.colors;
        for (qsizetype i = 1; i < kept.size(); ++i) {
            if (kept.at(i) != 0 && QRgb(kept.at(i)) == rgb) {
                colors_.insert(rgb, static_cast<int>(i));
                return;
            }
        }
        colors_.insert(rgb, firstOwnColor() + static_cast<int>(colorList_.size()));
        colorList_.append(rgb);
    }

    // The kept colour table's entries end with ";" (one is added after an entry left open) and number
    // at least the auto entry.
    bool colorTableNeedsEnd() const {
        if (kept_.colorTable.isEmpty())
            return false;
        return kept_.colors.isEmpty() || !kept_.colorTable.trimmed().endsWith(';');
    }
    int firstOwnColor() const {
        if (kept_.colorTable.isEmpty())
            return 1; // after the auto entry
        return static_cast<int>(kept_.colors.size()) + (colorTableNeedsEnd() ? 1 : 0);
    }

    // A font's number: the kept font table's entry of that family that decodes cp1251 (as this writer's
    // text is), else the lowest number that table leaves free.
    int fontNumber(const QString& family) {
        for (const auto& [index, name] : std::as_const(newFonts_))
            if (name == family)
                return index;
        for (const kept::KeptFont& font : kept_.fonts)
            if (font.family == family && font.codepage == 1251)
                return font.number;
        if (usedFonts_.empty())
            for (const kept::KeptFont& font : kept_.fonts)
                usedFonts_.insert(font.number);
        while (usedFonts_.contains(nextFont_))
            ++nextFont_;
        usedFonts_.insert(nextFont_);
        newFonts_.append({nextFont_, family});
        return nextFont_;
    }

    void addFont(const QString& family) {
        if (!family.isEmpty() && !fonts_.contains(family))
            fonts_.insert(family, fontNumber(family));
    }

    // A list as the writer writes it: how it looks, the \ls its paragraphs name (0 for none), and
    // whether it is a legacy list, or a list of the tables with the legacy description as well.
    struct WrittenList {
        rtf::ListStyle style;
        bool legacy = false;
        bool alsoLegacy = false;
        int ls = 0;
        int items = 0; ///< written so far
    };

    // The lists of the tables to write: the file's own (those no paragraph uses too), then a list for
    // each \ls of a list that has none there, or of a list of Qt's own.
    void collectListTables() {
        const QTextFrameFormat root = doc_.rootFrame()->frameFormat();
        listTablesSeen_ = root.intProperty(rtf::DocumentListTables);
        for (const rtf::ListDefinition& d : rtf::definitionsFromVariant(root.property(rtf::DocumentLists))) {
            if (d.ls > 0 && entryOfLs_.contains(d.ls))
                continue;
            if (d.ls > 0)
                entryOfLs_.insert(d.ls, static_cast<int>(listEntries_.size()));
            highestLs_ = std::max(highestLs_, d.ls);
            listEntries_.push_back(d);
            for (const rtf::ListStyle& level : d.levels)
                addFont(level.font);
        }
    }

    void collectList(QTextList* list) {
        if (lists_.contains(list))
            return;
        const QTextListFormat f = list->format();
        const int source = f.intProperty(rtf::ListSource);
        WrittenList written;
        written.style = rtf::listStyleOf(f);
        written.legacy = source == rtf::ListFromParagraph;
        written.alsoLegacy = source == (rtf::ListFromTable | rtf::ListFromParagraph);
        const int authored = f.intProperty(rtf::ListOverrideNumber);
        if (written.legacy) {
            // The \ls a legacy list's paragraphs named stays, unless a list of the tables has it.
            written.ls = authored > 0 && !entryOfLs_.contains(authored) ? authored : 0;
            legacyLs_.insert(written.ls);
        } else {
            // The lists of one \ls are the levels of one list of the tables; a list of Qt's own is one
            // of its own.
            auto it = authored > 0 ? entryOfLs_.constFind(authored) : entryOfLs_.cend();
            if (it == entryOfLs_.cend()) {
                rtf::ListDefinition d;
                d.ls = authored > 0 && !legacyLs_.contains(authored) ? authored : 0;
                if (d.ls == 0)
                    do
                        d.ls = ++highestLs_;
                    while (legacyLs_.contains(d.ls));
                highestLs_ = std::max(highestLs_, d.ls);
                for (int level = 0; level < 9; ++level) {
                    d.levels[static_cast<size_t>(level)].after = u"."_s; // as Word numbers the others
                    d.levels[static_cast<size_t>(level)].level = level;
                }
                it = entryOfLs_.insert(d.ls, static_cast<int>(listEntries_.size()));
                listEntries_.push_back(d);
            }
            rtf::ListDefinition& d = listEntries_[static_cast<size_t>(*it)];
            d.levels[static_cast<size_t>(std::clamp(written.style.level, 0, 8))] = written.style;
            written.ls = d.ls;
        }
        addFont(written.style.font);
        lists_.insert(list, written);
    }

    // The colours the kept row definitions of the frame's tables name, nested ones too.
    void collectTableColors(const QTextFrame* frame) {
        for (const QTextFrame* child : frame->childFrames()) {
            if (const auto* table = qobject_cast<const QTextTable*>(child))
                for (const QByteArray& words :
                     table->format().property(rtf::RowDefinitionsProperty).value<QByteArrayList>())
                    for (const QRgb rgb : rtf::definitionColors(words))
                        addColor(rgb);
            collectTableColors(child);
        }
    }

    void collectFontsAndColors() {
        QString defaultFamily = doc_.defaultFont().family();
        if (defaultFamily.isEmpty())
            defaultFamily = u"MS Sans Serif"_s;
        defaultFont_ = fontNumber(defaultFamily);
        fonts_.insert(defaultFamily, defaultFont_);
        collectTableColors(doc_.rootFrame());
        collectListTables();
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            if (QTextList* list = b.textList())
                collectList(list);
            const QTextBlockFormat bf = b.blockFormat();
            for (int property : {int(rtf::BorderWords), int(rtf::ShadingWords)})
                if (bf.hasProperty(property))
                    rtf::eachWord(bf.property(property).toByteArray(),
                                  [this](std::string_view name, bool, std::int32_t param) {
                                      if (rtf::isColorWord(name) && param >= 0)
                                          addColor(QRgb(param) | 0xFF000000u);
                                  });
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                addFont(familyOf(f));
                for (int property : {int(QTextFormat::ForegroundBrush), int(QTextFormat::BackgroundBrush)}) {
                    if (!hasColor(f, property))
                        continue;
                    addColor(f.brushProperty(property).color().rgb());
                }
            }
        }
    }

    // Kept bytes right after a control word: a space ends the word first where they would go on with
    // its name or number (a damaged file's \fonttbl7f0..., whose entries begin at "f0").
    void keptAfterWord(const QByteArray& bytes) {
        if (!bytes.isEmpty() && bytes.front() != '{' && bytes.front() != '\\' && bytes.front() != ';')
            out_ += ' ';
        out_ += bytes;
    }

    // The file's own font and colour tables come first, as they stood (what is kept names their
    // entries), and the writer's own entries after them.
    void header() {
        out_ += "{\\rtf1\\ansi\\ansicpg1251\\deff";
        number(defaultFont_);
        out_ += "\\uc1\\deflang1049\r\n{\\fonttbl";
        keptAfterWord(kept_.fontTable);
        for (const auto& [index, family] : std::as_const(newFonts_))
            fontEntry(index, family);
        out_ += "}\r\n{\\colortbl";
        if (kept_.colorTable.isEmpty())
            out_ += ';'; // the auto entry
        keptAfterWord(kept_.colorTable);
        if (colorTableNeedsEnd())
            out_ += ';';
        for (QRgb rgb : std::as_const(colorList_)) {
            out_ += "\\red";
            number(qRed(rgb));
            out_ += "\\green";
            number(qGreen(rgb));
            out_ += "\\blue";
            number(qBlue(rgb));
            out_ += ';';
        }
        out_ += "}\r\n";
        if (!kept_.header.isEmpty()) { // the file's own header groups and words, as they stood
            out_ += kept_.header;
            out_ += "\r\n";
        }
        listTables();
        out_ += "{\\*\\generator Tarumina RtfWriter;}\\viewkind4\r\n";
    }

    // ---- Lists -----------------------------------------------------------------------------------------

    // The lists of the tables, each with its nine levels, and their overrides (\ls).
    void listTables() {
        if (listEntries_.empty() && listTablesSeen_ == 0)
            return;
        out_ += "{\\*\\listtable";
        for (size_t i = 0; i < listEntries_.size(); ++i) {
            out_ += "\r\n{\\list\\listtemplateid";
            number(static_cast<long long>(i) + 1);
            for (const rtf::ListStyle& level : listEntries_[i].levels)
                listLevel(level);
            out_ += "{\\listname ;}\\listid";
            number(static_cast<long long>(i) + 1);
            out_ += '}';
        }
        out_ += "}\r\n{\\*\\listoverridetable";
        for (size_t i = 0; i < listEntries_.size(); ++i) {
            if (listEntries_[i].ls <= 0)
                continue;
            out_ += "{\\listoverride\\listid";
            number(static_cast<long long>(i) + 1);
            out_ += "\\listoverridecount0\\ls";
            number(listEntries_[i].ls);
            out_ += '}';
        }
        out_ += "}\r\n";
    }

    void listLevel(rtf::ListStyle style) {
        rtf::fitLevelText(style); // a pupil's list may have more
        out_ += "{\\listlevel\\levelnfc";
        number(style.format);
        out_ += "\\levelnfcn";
        number(style.format);
        out_ += "\\leveljc0\\leveljcn0\\levelfollow";
        number(style.follow);
        out_ += "\\levelstartat";
        number(style.start);
        out_ += "{\\leveltext";
        const bool bullet = style.format == rtf::Bullet;
        const QString glyph = bullet && style.before.isEmpty() ? u"\u2022"_s : style.before;
        const qsizetype length = bullet ? glyph.size() : style.before.size() + 1 + style.after.size();
        hexByte(static_cast<int>(std::min<qsizetype>(length, 255)));
        levelText(glyph);
        if (!bullet) {
            hexByte(style.level);
            levelText(style.after);
        }
        out_ += ";}{\\levelnumbers";
        if (!bullet) {
            hexByte(static_cast<int>(std::min<qsizetype>(style.before.size() + 1, 255)));
        }
        out_ += ";}";
        if (!style.font.isEmpty()) {
            out_ += "\\f";
            number(fonts_.value(style.font));
        }
        out_ += '}';
    }

    // A level's text: the ';' that would end it is written as a byte.
    void levelText(const QString& s) {
        for (QChar c : s) {
            if (c == u';')
                out_ += "\\'3b";
            else
                text(QStringView(&c, 1), true);
        }
    }

    // Before the text of a list's paragraph: the label for readers without lists, and for a legacy
    // list its description.
    void listLabel(const QTextBlock& b) {
        QTextList* list = b.textList();
        if (list == nullptr || !lists_.contains(list))
            return;
        WrittenList& written = lists_[list];
        const rtf::ListStyle& style = written.style;
        out_ += written.legacy ? "{\\pntext " : "{\\listtext\\pard\\plain ";
        text(rtf::listLabel(style, ++written.items), true);
        out_ += style.follow == 0 ? "\\tab}" : style.follow == 1 ? " }" : "}";
        if (!written.legacy && !written.alsoLegacy)
            return;
        out_ += "{\\*\\pn";
        if (style.format == rtf::Bullet) {
            out_ += "\\pnlvlblt";
        } else if (style.level > 0) {
            out_ += "\\pnlvl";
            number(style.level + 1);
        } else {
            out_ += "\\pnlvlbody";
        }
        switch (style.format) {
        case rtf::UpperRoman:
            out_ += "\\pnucrm";
            break;
        case rtf::LowerRoman:
            out_ += "\\pnlcrm";
            break;
        case rtf::UpperLetter:
            out_ += "\\pnucltr";
            break;
        case rtf::LowerLetter:
            out_ += "\\pnlcltr";
            break;
        case rtf::Bullet:
            break;
        default:
            out_ += "\\pndec";
            break;
        }
        if (!style.font.isEmpty()) {
            out_ += "\\pnf";
            number(fonts_.value(style.font));
        }
        out_ += "\\pnindent0";
        if (style.format != rtf::Bullet) {
            out_ += "\\pnstart";
            number(style.start);
        }
        if (!style.before.isEmpty() || style.format == rtf::Bullet) {
            out_ += "{\\pntxtb ";
            text(style.format == rtf::Bullet && style.before.isEmpty() ? u"\u2022"_s : style.before, true);
            out_ += '}';
        }
        if (!style.after.isEmpty()) {
            out_ += "{\\pntxta ";
            text(style.after, true);
            out_ += '}';
        }
        listWords(written);
        out_ += '}';
    }

    // \ls and \ilvl, for a list whose paragraphs name an \ls.
    void listWords(const WrittenList& written) {
        if (written.ls <= 0)
            return;
        out_ += "\\ls";
        number(written.ls);
        out_ += "\\ilvl";
        number(written.style.level);
    }

    void fontEntry(int index, const QString& family) {
        out_ += "{\\f";
        number(index);
        out_ += "\\fnil\\fcharset204 ";
        // A ';' ends the name unless escaped.
        const QStringList parts = family.split(u';');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                out_ += "\\'3b";
            text(parts.at(i), true);
        }
        out_ += ";}";
    }

    // ---- Structure -----------------------------------------------------------------------------------

    // The blocks and tables of a frame or cell. Every block ends with \par except the last one of a
    // cell, which ends the cell.
    // The notes' frames are not written where they stand: each note is written at its mark. The empty
    // block that Qt keeps after the last frame of the document is no paragraph of the file's.
    void frameContent(QTextFrame::iterator it, int level, const char* lastEnd) {
        bool afterNotes = false;
        while (!it.atEnd()) {
            QTextFrame::iterator next = it;
            ++next;
            if (QTextFrame* frame = it.currentFrame()) {
                afterNotes = rtf::isNotesFrame(frame); // written at their marks
                if (auto* table = qobject_cast<QTextTable*>(frame))
                    this->table(table, level + 1);
                else if (!afterNotes)
                    frameContent(frame->begin(), level, "\\par");
            } else {
                const QTextBlock b = it.currentBlock();
                if (!(afterNotes && next.atEnd() && b.length() == 1))
                    block(b, level, next.atEnd() ? lastEnd : "\\par");
                afterNotes = false;
            }
            it = next;
        }
    }

    void frameContent(QTextFrame* frame, int level) { frameContent(frame->begin(), level, "\\par"); }

    // A table row by row. A row whose definition the reader kept is written with it (its borders,
    // widths, merged cells and whatever else the file said), and with as many cells as the file gave
    // it unless text has come into the ones after; other rows get a definition made from the table's
    // column widths.
    void table(QTextTable* t, int level) {
        const int rows = t->rows();
        const int columns = t->columns();
        const QTextTableFormat format = t->format();
        const QByteArrayList kept = format.property(rtf::RowDefinitionsProperty).value<QByteArrayList>();
        const QList<int> keptCells = format.property(rtf::RowCellCountsProperty).value<QList<int>>();
        const QByteArray madeDefinition = cellBoundaries(format, columns);
        const char* cellEnd = level == 1 ? "\\cell" : "\\nestcell";
        for (int r = 0; r < rows; ++r) {
            // A nested row's definition names the row's depth first.
            QByteArray definition = "\\trowd";
            if (level > 1) {
                definition += "\\itap";
                definition += QByteArray::number(level);
            }
            if (r < kept.size() && !kept.at(r).isNull()) {
                // As the file had it, also when it gave no \cellx: what reads back is what was read.
                rtf::appendDefinition(definition, kept.at(r),
                                      [this](QRgb rgb) { return colors_.value(rgb); });
            } else {
                definition += "\\trgaph108";
                definition += madeDefinition;
            }
            int cells = columns;
            if (r < keptCells.size() && keptCells.size() == rows)
                cells = std::clamp(keptCells.at(r), 1, columns);
            for (int c = columns - 1; c >= cells; --c)
                if (!isEmptyCell(t, r, c)) {
                    cells = c + 1;
                    break;
                }
            if (level == 1) {
                out_ += definition;
                out_ += "\r\n";
            }
            for (int c = 0; c < cells; ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                if (cell.row() != r || cell.column() != c) { // covered by a spanning cell
                    paragraphStart(QTextBlockFormat(), level);
                    out_ += cellEnd;
                    out_ += "\r\n";
                    continue;
                }
                frameContent(cell.begin(), level, cellEnd);
            }
            if (level == 1) {
                out_ += "\\row\r\n";
            } else {
                out_ += "{\\*\\nesttableprops";
                out_ += definition;
                out_ += "\\nestrow}{\\nonesttables\\par}\r\n";
            }
        }
    }

    // The cells' right edges from the table's column widths, equal ones across 17 cm where it has none.
    static QByteArray cellBoundaries(const QTextTableFormat& format, int columns) {
        const QList<QTextLength> widths = format.columnWidthConstraints();
        QByteArray boundaries;
        double right = 0;
        for (int c = 0; c < columns; ++c) {
            double width = TableWidthTwips / double(columns);
            if (widths.size() == columns) {
                const QTextLength& w = widths.at(c);
                if (w.type() == QTextLength::FixedLength)
                    width = w.rawValue() * TwipsPerPixel;
                else if (w.type() == QTextLength::PercentageLength)
                    width = w.rawValue() * TableWidthTwips / 100.0;
            }
            right += width;
            boundaries += "\\cellx";
            boundaries += QByteArray::number(std::lround(right));
        }
        return boundaries;
    }

    // A cell that holds one empty paragraph, or is covered by another, and so needs not be written
    // past the cells its row had.
    static bool isEmptyCell(QTextTable* t, int row, int column) {
        const QTextTableCell cell = t->cellAt(row, column);
        if (cell.row() != row || cell.column() != column)
            return true;
        return cell.firstPosition() == cell.lastPosition();
    }

    void paragraphStart(const QTextBlockFormat& f, int level, const QTextList* list = nullptr) {
        out_ += "\\pard";
        if (level >= 1)
            out_ += "\\intbl";
        if (level >= 2) {
            out_ += "\\itap";
            number(level);
        }
        if (f.hasProperty(kept::ParagraphStyle)) {
            out_ += "\\s";
            number(f.intProperty(kept::ParagraphStyle));
        }
        const Qt::Alignment align = f.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            out_ += "\\qc";
        else if (align & Qt::AlignJustify)
            out_ += "\\qj";
        else if ((align & Qt::AlignRight) && !(align & Qt::AlignLeft))
            out_ += "\\qr";
        if (list != nullptr && f.hasProperty(rtf::ListLeftIndent)) {
            // A list's paragraph as the file indented it, its label hanging where it did.
            for (const auto& [word, property] :
                 {std::pair{"\\li", int(rtf::ListLeftIndent)}, std::pair{"\\fi", int(rtf::ListFirstIndent)}})
                if (const int value = f.intProperty(property); value != 0) {
                    out_ += word;
                    number(value);
                }
        } else {
            const double left = f.leftMargin() + f.indent() * doc_.indentWidth();
            twipsWord("\\li", left);
            twipsWord("\\fi", f.textIndent());
        }
        twipsWord("\\ri", f.rightMargin());
        if (list != nullptr && lists_.contains(list))
            listWords(lists_.value(list));
        twipsWord("\\sb", f.topMargin());
        twipsWord("\\sa", f.bottomMargin());
        if (f.boolProperty(rtf::KeepWithNext))
            out_ += "\\keepn";
        if (f.nonBreakableLines())
            out_ += "\\keep";
        if (f.boolProperty(rtf::PageBreakFirst))
            out_ += "\\page"; // where it stood, before the paragraph's text
        else if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            out_ += "\\pagebb";
        for (int property : {int(rtf::TabWords), int(rtf::BorderWords), int(rtf::ShadingWords)})
            if (f.hasProperty(property))
                keptWords(f.property(property).toByteArray());
        switch (f.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            if (f.lineHeight() > 0) {
                out_ += "\\sl";
                number(std::lround(f.lineHeight() * 240.0 / 100.0));
                out_ += "\\slmult1";
            }
            break;
        case QTextBlockFormat::FixedHeight:
            if (f.lineHeight() > 0) {
                out_ += "\\sl-";
                number(twips(f.lineHeight()));
                out_ += "\\slmult0";
            }
            break;
        case QTextBlockFormat::MinimumHeight:
            if (f.lineHeight() > 0) {
                out_ += "\\sl";
                number(twips(f.lineHeight()));
                out_ += "\\slmult0";
            }
            break;
        default:
            break;
        }
        out_ += ' ';
    }

    // Paragraph words kept as the file had them, each colour by its number in this file's table.
    void keptWords(const QByteArray& words) {
        rtf::eachWord(words, [this](std::string_view name, bool hasParam, std::int32_t param) {
            out_ += '\\';
            out_.append(name.data(), qsizetype(name.size()));
            if (rtf::isColorWord(name))
                number(param >= 0 ? colors_.value(QRgb(param) | 0xFF000000u) : 0);
            else if (hasParam)
                number(param);
        });
    }

    void twipsWord(const char* word, double pixels) {
        const int value = twips(pixels);
        if (value == 0)
            return;
        out_ += word;
        number(value);
    }

    // A paragraph. A kept field (not a link) stays open into the next paragraph when its result goes
    // on there, as a table of contents does; links close at the paragraph's end.
    void block(const QTextBlock& b, int level, const char* end) {
        // A paragraph that begins inside a kept field's result (one that goes on from the paragraph
        // before) has its words inside the field's group: where the group closes before the paragraph's
        // end, they are written again, as the end takes the words in force where it stands.
        const bool beganInsideField = openField_ != 0;
        paragraphHead(b, level);
        blockContent(b);
        if (openField_ != 0 && !(std::string_view(end) == "\\par" && fieldGoesOn(b))) {
            out_ += "}}";
            openField_ = 0;
        }
        if (beganInsideField && openField_ == 0)
            paragraphStart(b.blockFormat(), level, b.textList());
        out_ += end;
        // A page break after the paragraph stands before the next one, where the reader takes it back.
        if ((b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) &&
            std::string_view(end) == "\\par")
            out_ += "\\page";
        out_ += "\r\n";
    }

    // A paragraph's words, with its list's label or its continuation.
    void paragraphHead(const QTextBlock& b, int level) {
        paragraphStart(b.blockFormat(), level, b.textList());
        listLabel(b);
        if (b.textList() == nullptr && b.blockFormat().boolProperty(rtf::ListContinuation))
            out_ += "{\\*\\pn\\pnlvlcont}";
    }

    // A paragraph's runs, with the kept items before them, kept fields and links around them, and the
    // notes at their marks.
    void blockContent(const QTextBlock& b) {
        QString link; // the instruction of the link being written
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            keptBefore(f);
            const int field = keptField(f);
            const QString instruction = rtf::hyperlinkInstruction(f);
            if (field != openField_ && !link.isEmpty()) {
                out_ += "}}";
                link.clear();
            }
            if (field != openField_) {
                if (openField_ != 0)
                    out_ += "}}";
                openField_ = field;
                if (field != 0) {
                    out_ += f.property(kept::Field).toByteArray();
                    out_ += "{\\fldrslt ";
                }
            }
            if (instruction != link) {
                if (!link.isEmpty())
                    out_ += "}}";
                link = instruction;
                if (!link.isEmpty())
                    fieldStart(link);
            }
            if (isNoteRun(f)) {
                auto next = it;
                ++next;
                const int mark = f.intProperty(rtf::NoteMark);
                noteRun(fragment.text(), f,
                        next.atEnd() || next.fragment().charFormat().intProperty(rtf::NoteMark) != mark);
                continue;
            }
            run(fragment.text(), f);
        }
        if (!link.isEmpty())
            out_ += "}}";
    }

    // The kept items that stood before this fragment's first character, once per item.
    void keptBefore(const QTextCharFormat& f) {
        if (!f.hasProperty(kept::Before))
            return;
        const int serial = f.intProperty(kept::BeforeSerial);
        if (writtenItems_.contains(serial))
            return;
        writtenItems_.insert(serial);
        out_ += f.property(kept::Before).toByteArray();
    }

    // The number of the kept field whose result `f` is, or 0. Each stretch of a field's result is
    // written as the field (a result a table cuts in two, or that the pupil copied elsewhere, as word
    // processors copy a field with its result).
    static int keptField(const QTextCharFormat& f) {
        return f.hasProperty(kept::Field) ? f.intProperty(kept::FieldSerial) : 0;
    }

    // Whether the open field's result goes on at the start of the next paragraph of the same frame.
    bool fieldGoesOn(const QTextBlock& b) const {
        const QTextBlock next = b.next();
        if (!next.isValid() || next.begin().atEnd())
            return false;
        const QTextCharFormat f = next.begin().fragment().charFormat();
        return f.hasProperty(kept::Field) && f.intProperty(kept::FieldSerial) == openField_ &&
               QTextCursor(next).currentFrame() == QTextCursor(b).currentFrame();
    }

    // ---- Footnotes and endnotes ------------------------------------------------------------------

    static bool isNoteRun(const QTextCharFormat& f) {
        return f.hasProperty(rtf::NoteMark) || f.hasProperty(rtf::NoteAutoNumber) ||
               f.hasProperty(rtf::NoteLabelShownOnly);
    }

    // A reference mark or a note's own number: an automatic number is written as \chftn, a number
    // shown only is not written, an author's mark as its text; the note follows its mark. What the
    // pupil typed beside a number (it takes the number's format) is written as text around it.
    void noteRun(const QString& text, QTextCharFormat f, bool markEnds) {
        const bool automatic = f.hasProperty(rtf::NoteAutoNumber);
        const bool shownOnly = f.hasProperty(rtf::NoteLabelShownOnly);
        const QString shown = f.stringProperty(automatic ? rtf::NoteAutoNumber : rtf::NoteLabelShownOnly);
        const int mark = f.intProperty(rtf::NoteMark);
        for (int property : {int(rtf::NoteMark), int(rtf::NoteAutoNumber), int(rtf::NoteLabelShownOnly),
                             int(rtf::NoteOwnMark)})
            f.clearProperty(property);
        if (!automatic && !shownOnly) {
            run(text, f);
            if (markEnds)
                note(mark);
            return;
        }
        const qsizetype at = shown.isEmpty() ? -1 : text.indexOf(shown);
        if (at > 0)
            run(text.first(at), f);
        if (automatic) {
            out_ += '{';
            charWords(f);
            out_ += "\\chftn}";
            note(mark);
        } else if (mark > 0) { // the note in the mark's format, which the number shown takes again
            const qsizetype open = out_.size();
            out_ += '{';
            const qsizetype words = out_.size();
            charWords(f);
            const bool group = out_.size() > words;
            if (group)
                out_ += ' ';
            else
                out_.truncate(open);
            note(mark);
            if (group)
                out_ += '}';
        }
        if (at >= 0 && at + shown.size() < text.size())
            run(text.sliced(at + shown.size()), f);
    }

    // The note numbered `mark` as a \footnote group, once (a copied mark is only its text).
    void note(int mark) {
        if (mark <= 0 || notesWritten_.contains(mark))
            return;
        notesWritten_.insert(mark);
        const auto it = notes_.notes.constFind(mark);
        const bool endnote = it != notes_.notes.cend() && it->kind == rtf::NoteKind::Endnote;
        // \plain: the note's text takes nothing of the format its group stands in.
        out_ += endnote ? "{\\footnote\\ftnalt\\plain " : "{\\footnote\\plain ";
        if (it == notes_.notes.cend()) { // the pupil deleted its text
            out_ += "\\pard }";
            return;
        }
        const int bodyField = std::exchange(openField_, 0); // a kept field of the note ends in it
        for (qsizetype i = 0; i < it->blocks.size(); ++i) {
            if (i > 0)
                out_ += "\\par\r\n";
            paragraphHead(it->blocks.at(i), 0);
            blockContent(it->blocks.at(i));
        }
        // The reader takes a last \par for the end of the note's last paragraph, as at the end of the
        // document: an empty last paragraph after others is written with one, or it would read as none.
        if (it->blocks.size() > 1 && it->blocks.back().length() == 1)
            out_ += "\\par";
        if (openField_ != 0)
            out_ += "}}";
        openField_ = bodyField;
        out_ += '}';
    }

    void fieldStart(const QString& instruction) {
        out_ += "{\\field{\\*\\fldinst ";
        text(instruction, true);
        out_ += "}{\\fldrslt ";
    }

    // ---- Runs ---------------------------------------------------------------------------------------

    void run(const QString& s, const QTextCharFormat& f) {
        if (f.objectType() == rtf::HiddenTextObject) {
            for (QChar c : s)
                if (c == QChar::ObjectReplacementCharacter)
                    hiddenText(f);
            return;
        }
        if (f.hasProperty(kept::Object) || f.isImageFormat()) {
            // A picture's language tags (Word's \\noproof pictures have some) in a group around it.
            const qsizetype mark = out_.size();
            out_ += '{';
            languageWords(f);
            const bool tagged = out_.size() > mark + 1;
            if (tagged)
                out_ += ' ';
            else
                out_.truncate(mark);
            objectRun(s, f);
            if (tagged)
                out_ += '}';
            return;
        }
        const qsizetype mark = out_.size();
        out_ += '{';
        const qsizetype wordsStart = out_.size();
        charWords(f);
        if (out_.size() == wordsStart) {
            out_.truncate(mark);
            text(s, true);
            return;
        }
        out_ += ' ';
        text(s, true);
        out_ += '}';
    }

    void objectRun(const QString& s, const QTextCharFormat& f) {
        if (f.hasProperty(kept::Object)) {
            // An object, a shape or a picture the document does not show: its own bytes where it stands.
            const QByteArray bytes = f.property(kept::Object).toByteArray();
            const QByteArray fallback = f.property(kept::ObjectFallback).toByteArray();
            for (QChar c : s) {
                if (c == QChar::ObjectReplacementCharacter) {
                    out_ += bytes;
                    out_ += fallback;
                } else
                    text(QStringView(&c, 1), true);
            }
            return;
        }
        const QTextImageFormat image = f.toImageFormat();
        for (QChar c : s)
            if (c == QChar::ObjectReplacementCharacter)
                picture(image);
    }

    // Hidden text as it came: in its format, its paragraph ends as \par.
    void hiddenText(const QTextCharFormat& f) {
        out_ += "{\\v";
        charWords(f);
        out_ += ' ';
        const QString hidden = f.stringProperty(rtf::HiddenText);
        qsizetype from = 0;
        for (qsizetype end; (end = hidden.indexOf(QChar::ParagraphSeparator, from)) >= 0; from = end + 1) {
            text(QStringView(hidden).sliced(from, end - from), true);
            out_ += "\\par ";
        }
        text(QStringView(hidden).sliced(from), true);
        out_ += '}';
    }

    void charWords(const QTextCharFormat& f) {
        if (f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() > QFont::Medium)
            out_ += "\\b";
        if (f.fontItalic())
            out_ += "\\i";
        if (f.fontUnderline() || f.underlineStyle() != QTextCharFormat::NoUnderline)
            out_ += "\\ul";
        if (f.fontStrikeOut())
            out_ += "\\strike";
        const QString family = familyOf(f);
        if (!family.isEmpty()) {
            out_ += "\\f";
            number(fonts_.value(family));
        }
        double points = 0;
        if (f.hasProperty(QTextFormat::FontPointSize))
            points = f.fontPointSize();
        else if (f.hasProperty(QTextFormat::FontPixelSize))
            points = f.intProperty(QTextFormat::FontPixelSize) * 0.75;
        if (points > 0) {
            out_ += "\\fs";
            number(std::lround(points * 2));
        }
        if (hasColor(f, QTextFormat::ForegroundBrush)) {
            out_ += "\\cf";
            number(colors_.value(f.foreground().color().rgb()));
        }
        if (hasColor(f, QTextFormat::BackgroundBrush)) {
            out_ += "\\highlight";
            number(colors_.value(f.background().color().rgb()));
        }
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            out_ += "\\super";
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            out_ += "\\sub";
        if (f.fontCapitalization() == QFont::SmallCaps)
            out_ += "\\scaps";
        // Letter spacing in twips as the file gave it, else from the pixels shown.
        int spacing = f.intProperty(rtf::SpacingTwips);
        if (!f.hasProperty(rtf::SpacingTwips) && f.fontLetterSpacingType() == QFont::AbsoluteSpacing)
            spacing = twips(f.fontLetterSpacing());
        if (spacing != 0) {
            out_ += "\\expnd";
            number(spacing / 5);
            out_ += "\\expndtw";
            number(spacing);
        }
        if (const int raise = f.intProperty(rtf::RaiseHalfPoints); raise != 0) {
            out_ += raise > 0 ? "\\up" : "\\dn";
            if (!f.boolProperty(rtf::RaiseWithoutParameter))
                number(std::abs(raise));
        }
        languageWords(f);
    }

    void languageWords(const QTextCharFormat& f) {
        for (int i = 0; i < int(std::size(kept::LanguageWords)); ++i) {
            if (f.hasProperty(kept::Language + i)) {
                out_ += kept::LanguageWords[i];
                number(f.intProperty(kept::Language + i));
            }
        }
    }

    void text(QStringView s, bool unicode) {
        for (QChar qc : s) {
            const char16_t c = qc.unicode();
            if (c >= 0x20 && c < 0x80) {
                if (c == u'\\' || c == u'{' || c == u'}')
                    out_ += '\\';
                out_ += static_cast<char>(c);
                continue;
            }
            switch (c) {
            case u'\t':
                out_ += "\\tab ";
                continue;
            case 0x2028:
                out_ += "\\line ";
                continue;
            case 0x00A0:
                out_ += "\\~";
                continue;
            case 0x00AD:
                out_ += "\\-";
                continue;
            case 0x2011:
                out_ += "\\_";
                continue;
            default:
                break;
            }
            if (!rtf::isTextChar(c))
                continue;
            const int byte = toCp1251(c);
            if (byte >= 0) {
                hexByte(byte);
            } else if (unicode) {
                out_ += "\\u";
                number(static_cast<std::int16_t>(c));
                fallback(qc);
            } else {
                out_ += '?';
            }
        }
    }

    // The cp1251 character a reader without \u shows: the base letter of a composed letter, else '?'.
    void fallback(QChar c) {
        if (c.decompositionTag() == QChar::Canonical) {
            const QChar base = c.decomposition().at(0);
            const int byte = toCp1251(base.unicode());
            if (base.isLetter() && byte >= 0) {
                if (byte < 0x80)
                    out_ += static_cast<char>(byte);
                else
                    hexByte(byte);
                return;
            }
        }
        out_ += '?';
    }

    void hexByte(int byte) {
        out_ += "\\'";
        out_ += rtf::HexDigits[(byte >> 4) & 0xF];
        out_ += rtf::HexDigits[byte & 0xF];
    }

    void number(long long value) {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out_.append(buffer, result.ptr - buffer);
    }

    // ---- Pictures -----------------------------------------------------------------------------------

    void picture(const QTextImageFormat& f) {
        const QVariant resource = doc_.resource(QTextDocument::ImageResource, QUrl(f.name()));
        QImage image;
        if (resource.userType() == QMetaType::QByteArray) // encoded, as the reader leaves pictures
            image.loadFromData(resource.toByteArray());
        else if (resource.canConvert<QImage>())
            image = resource.value<QImage>();
        else if (resource.canConvert<QPixmap>())
            image = resource.value<QPixmap>().toImage();
        if (image.isNull()) {
            // A picture loaded whole but damaged inside (it draws as broken) is written back as it
            // came, so that a save loses nothing the document holds.
            if (resource.userType() == QMetaType::QByteArray)
                encodedPicture(resource.toByteArray(), f);
            return; // an image the document cannot show is not written
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return;
        double width = f.width();
        double height = f.height();
        if (width <= 0 && height <= 0) {
            width = image.width();
            height = image.height();
        } else if (width <= 0) {
            width = height * image.width() / image.height();
        } else if (height <= 0) {
            height = width * image.height() / image.width();
        }
        out_ += "{\\pict\\pngblip\\picw";
        number(image.width());
        out_ += "\\pich";
        number(image.height());
        out_ += "\\picwgoal";
        number(twips(width));
        out_ += "\\pichgoal";
        number(twips(height));
        out_ += "\r\n";
        hexData(png);
        out_ += "}";
    }

    // The encoded bytes as they are, labelled by what their signature says, at the size shown.
    void encodedPicture(const QByteArray& data, const QTextImageFormat& f) {
        const bool png = data.startsWith("\x89PNG\r\n\x1a\n");
        if (!png && !data.startsWith("\xFF\xD8\xFF"))
            return;
        const double width = f.width() > 0 ? f.width() : 1;
        const double height = f.height() > 0 ? f.height() : 1;
        out_ += png ? "{\\pict\\pngblip\\picw" : "{\\pict\\jpegblip\\picw";
        number(int(std::lround(width)));
        out_ += "\\pich";
        number(int(std::lround(height)));
        out_ += "\\picwgoal";
        number(twips(width));
        out_ += "\\pichgoal";
        number(twips(height));
        out_ += "\r\n";
        hexData(data);
        out_ += "}";
    }

    void hexData(const QByteArray& bytes) {
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            out_ += rtf::HexDigits[byte >> 4];
            out_ += rtf::HexDigits[byte & 0xF];
            if (i % 64 == 63)
                out_ += "\r\n";
        }
    }

    const QTextDocument& doc_;
    const rtf::NoteTexts notes_;
    const kept::DocumentKept kept_;
    QSet<int> notesWritten_;
    QSet<int> writtenItems_;
    int openField_ = 0; ///< the kept field whose result is being written, or 0
    QByteArray out_;
    QHash<QString, int> fonts_;
    QList<std::pair<int, QString>> newFonts_; ///< the fonts the kept table does not have, by number
    std::set<int> usedFonts_;                 ///< the numbers of the kept fonts and of those
    int nextFont_ = 0;
    int defaultFont_ = 0;
    QHash<QRgb, int> colors_;
    QList<QRgb> colorList_;
    QHash<const QTextList*, WrittenList> lists_;
    std::vector<rtf::ListDefinition> listEntries_; ///< the lists of the tables to write
    QHash<int, int> entryOfLs_;                    ///< \ls -> its list in listEntries_
    QSet<int> legacyLs_;                           ///< the \ls that legacy lists name
    int highestLs_ = 0;
    int listTablesSeen_ = 0; ///< the tables the file had (rtf::DocumentListTables)
};

} // namespace

QByteArray RtfWriter::toRtf(const QTextDocument& doc) {
    return Writer(doc).run();
}

bool RtfWriter::write(const QTextDocument& doc, QIODevice* out) {
    if (out == nullptr || !out->isWritable())
        return false;
    const QByteArray bytes = toRtf(doc);
    return out->write(bytes) == bytes.size();
}

} // namespace richtext
