#include "richtext/RtfWriter.h"

#include "richtext/Codepage.h"
#include "richtext/RtfBasics.h"
#include "richtext/RtfKept.h"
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
#include <QTextTable>
#include <QUrl>
#include <charconv>
#include <cmath>
#include <iterator>
#include <set>
#include <string_view>

using namespace Qt::StringLiterals;

namespace richtext {

namespace {

using rtf::TwipsPerPixel;

constexpr int TableWidthTwips = 9638; // 17 cm, when the table gives no column widths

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
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                const QString family = familyOf(f);
                if (!family.isEmpty() && !fonts_.contains(family))
                    fonts_.insert(family, fontNumber(family));
                for (int property : {int(QTextFormat::ForegroundBrush), int(QTextFormat::BackgroundBrush)}) {
                    if (!hasColor(f, property))
                        continue;
                    addColor(f.brushProperty(property).color().rgb());
                }
            }
        }
    }

    // The file's own font and colour tables come first, as they stood (what is kept names their
    // entries), and the writer's own entries after them.
    void header() {
        out_ += "{\\rtf1\\ansi\\ansicpg1251\\deff";
        number(defaultFont_);
        out_ += "\\uc1\\deflang1049\r\n{\\fonttbl";
        out_ += kept_.fontTable;
        for (const auto& [index, family] : std::as_const(newFonts_))
            fontEntry(index, family);
        out_ += "}\r\n{\\colortbl";
        if (kept_.colorTable.isEmpty())
            out_ += ';'; // the auto entry
        out_ += kept_.colorTable;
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
        out_ += "{\\*\\generator Tarumina RtfWriter;}\\viewkind4\r\n";
    }

    void fontEntry(int index, const QString& family) {
        out_ += "{\\f";
        number(index);
        out_ += "\\fnil\\fcharset204 ";
        text(family, true);
        out_ += ";}";
    }

    // ---- Structure -----------------------------------------------------------------------------------

    // The blocks and tables of a frame or cell. Every block ends with \par except the last one of a
    // cell, which ends the cell.
    void frameContent(QTextFrame::iterator it, int level, const char* lastEnd) {
        while (!it.atEnd()) {
            QTextFrame::iterator next = it;
            ++next;
            if (QTextFrame* frame = it.currentFrame()) {
                if (auto* table = qobject_cast<QTextTable*>(frame))
                    this->table(table, level + 1);
                else
                    frameContent(frame->begin(), level, "\\par");
            } else {
                block(it.currentBlock(), level, next.atEnd() ? lastEnd : "\\par");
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
            QByteArray definition = "\\trowd";
            if (r < kept.size() && !kept.at(r).isNull()) {
                rtf::appendDefinition(definition, kept.at(r),
                                      [this](QRgb rgb) { return colors_.value(rgb); });
                if (!rtf::hasCellBoundaries(kept.at(r)))
                    definition += madeDefinition;
            } else {
                definition += "\\trgaph108";
                if (level > 1) {
                    definition += "\\itap";
                    definition += QByteArray::number(level);
                }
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

    void paragraphStart(const QTextBlockFormat& f, int level) {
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
        const double left = f.leftMargin() + f.indent() * doc_.indentWidth();
        twipsWord("\\li", left);
        twipsWord("\\ri", f.rightMargin());
        twipsWord("\\fi", f.textIndent());
        twipsWord("\\sb", f.topMargin());
        twipsWord("\\sa", f.bottomMargin());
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
        paragraphStart(b.blockFormat(), level);
        QString href;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            keptBefore(f);
            const int field = keptField(f);
            const QString link = f.isAnchor() ? f.anchorHref() : QString();
            if (field != openField_ && !href.isEmpty()) {
                out_ += "}}";
                href.clear();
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
            if (link != href) {
                if (!href.isEmpty())
                    out_ += "}}";
                href = link;
                if (!href.isEmpty())
                    fieldStart(href);
            }
            run(fragment.text(), f);
        }
        if (!href.isEmpty())
            out_ += "}}";
        if (openField_ != 0 && !(std::string_view(end) == "\\par" && fieldGoesOn(b))) {
            out_ += "}}";
            openField_ = 0;
        }
        out_ += end;
        out_ += "\r\n";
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

    // The number of the kept field whose result `f` is, or 0; a field is written once, around the
    // first stretch of its result (text the pupil copied out of it is plain text elsewhere).
    int keptField(const QTextCharFormat& f) {
        if (!f.hasProperty(kept::Field))
            return 0;
        const int serial = f.intProperty(kept::FieldSerial);
        if (serial == openField_)
            return serial;
        if (writtenFields_.contains(serial))
            return 0;
        writtenFields_.insert(serial);
        return serial;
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

    void fieldStart(const QString& href) {
        out_ += "{\\field{\\*\\fldinst HYPERLINK ";
        QString target = href;
        if (target.startsWith(u'#')) {
            out_ += "\\\\l ";
            target.remove(0, 1);
        }
        out_ += '"';
        text(target, true);
        out_ += "\"}{\\fldrslt ";
    }

    // ---- Runs ---------------------------------------------------------------------------------------

    void run(const QString& s, const QTextCharFormat& f) {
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
            for (QChar c : s) {
                if (c == QChar::ObjectReplacementCharacter)
                    out_ += bytes;
                else
                    text(QStringView(&c, 1), true);
            }
            return;
        }
        const QTextImageFormat image = f.toImageFormat();
        for (QChar c : s)
            if (c == QChar::ObjectReplacementCharacter)
                picture(image);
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
    const kept::DocumentKept kept_;
    QSet<int> writtenItems_;
    QSet<int> writtenFields_;
    int openField_ = 0; ///< the kept field whose result is being written, or 0
    QByteArray out_;
    QHash<QString, int> fonts_;
    QList<std::pair<int, QString>> newFonts_; ///< the fonts the kept table does not have, by number
    std::set<int> usedFonts_;                 ///< the numbers of the kept fonts and of those
    int nextFont_ = 0;
    int defaultFont_ = 0;
    QHash<QRgb, int> colors_;
    QList<QRgb> colorList_;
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
