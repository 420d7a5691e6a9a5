/*
 * Converts between RTF list descriptions and Qt list formats, with ListStyle as the shape they
 * share. ParagraphListReader gathers a style from the legacy \pn words and label text, and finish
 * decodes that text and trims it with fitLevelText. listFormat turns a style into a
 * QTextListFormat that also carries the style in custom properties, and listStyleOf reads them
 * back or infers a style for a list Qt made itself. listNumber and listLabel render numbers,
 * ListStyles numbers each distinct style, and the two variant functions flatten list definitions
 * and restore them.
 */
#include "richtext/RtfLists.h"

#include "richtext/Codepage.h"
#include "richtext/RtfBasics.h"
#include "richtext/RtfDestinations.h"
#include "richtext/RtfFormatProperties.h"

#include <QtGlobal>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace richtext::rtf {

namespace {

// This limit applies to each of the before and after texts while they are gathered; characters
// past it are dropped without error.
constexpr qsizetype TextLimit = 64; // characters of a label's text kept (Word allows 255 in all)

// The shape Qt draws for a bullet glyph: a circle for the open ones, a square for the square ones,
// else a disc. Wingdings has its squares at other bytes than Unicode's.
QTextListFormat::Style bulletShape(const ListStyle& style) {
    // An empty bullet text counts as U+2022, which is drawn as a disc. The font test comes first
    // because in that font these codes mean squares; in other fonts the same codes fall to the
    // switch below.
    const char16_t c = style.before.isEmpty() ? u'\x2022' : style.before.at(0).unicode();
    const bool wingdings = style.font.startsWith(u"Wingdings", Qt::CaseInsensitive);
    if (wingdings && (c == 0xA7 || c == 0x6E || c == 0x71 || c == 0xF0A7 || c == 0xF06E || c == 0xF071))
        return QTextListFormat::ListSquare;
    switch (c) {
    case u'o':
    case 0x25CB: // ○
    case 0x25E6: // ◦
    case 0xF06F:
        return QTextListFormat::ListCircle;
    case 0x25A0: // ■
    case 0x25AA: // ▪
    case 0xF0A7:
        return QTextListFormat::ListSquare;
    default:
        return QTextListFormat::ListDisc;
    }
}

} // namespace

QString listNumber(std::int32_t value, std::int32_t format) {
    // Roman numerals cover only 1..3999, and letters only 1 and up. Other values fall back to
    // decimal digits, as does any format not named here. Bullet and NoNumber give an empty string.
    switch (format) {
    case UpperRoman:
    case LowerRoman: {
        if (value <= 0 || value >= 4000)
            return QString::number(value);
        // Each pair is subtracted as often as it fits, largest first; for example, 1994 becomes M,
        // CM, XC, IV, which is MCMXCIV.
        static constexpr std::pair<int, const char*> RomanDigits[] = {
            {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
            {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
        QString out;
        for (const auto& [amount, digits] : RomanDigits)
            for (; value >= amount; value -= amount)
                out += QLatin1String(digits);
        return format == LowerRoman ? out.toLower() : out;
    }
    case UpperLetter:
    case LowerLetter: { // A..Z, then AA..ZZ, ...
        if (value <= 0)
            return QString::number(value);
        // One letter is repeated, up to 16 times. For example, 1 gives a, 26 gives z, 27 gives aa
        // and 53 gives aaa.
        const QChar letter(char16_t((format == UpperLetter ? u'A' : u'a') + (value - 1) % 26));
        return QString(std::min<std::int32_t>((value - 1) / 26 + 1, 16), letter);
    }
    case Bullet:
    case NoNumber:
        return {};
    default:
        return QString::number(value);
    }
}

QVariant definitionsToVariant(const std::vector<ListDefinition>& definitions) {
    // Each definition becomes one flat list: its ls, then six values per level in the order
    // format, start, follow, before, after, font. The level number is not stored, because its
    // position implies it.
    QVariantList out;
    for (const ListDefinition& d : definitions) {
        QVariantList entry{d.ls};
        for (const ListStyle& l : d.levels)
            entry << l.format << l.start << l.follow << l.before << l.after << l.font;
        out.append(QVariant(entry));
    }
    return out;
}

std::vector<ListDefinition> definitionsFromVariant(const QVariant& value) {
    std::vector<ListDefinition> out;
    for (const QVariant& v : value.toList()) {
        const QVariantList entry = v.toList();
        // Only lists of exactly 1 + 9 × 6 = 55 values are read; any other entry is skipped whole.
        if (entry.size() != 1 + 9 * 6)
            continue;
        ListDefinition d;
        d.ls = entry.at(0).toInt();
        for (int level = 0; level < 9; ++level) {
            const qsizetype at = 1 + level * 6;
            ListStyle& l = d.levels[static_cast<size_t>(level)];
            l.format = entry.at(at).toInt();
            l.start = entry.at(at + 1).toInt();
            l.follow = entry.at(at + 2).toInt();
            l.before = entry.at(at + 3).toString();
            l.after = entry.at(at + 4).toString();
            l.font = entry.at(at + 5).toString();
            l.level = level;
        }
        out.push_back(d);
    }
    return out;
}

QString listLabel(const ListStyle& style, std::int32_t number) {
    // number counts from 1 and is offset by start. For example, start 3 with UpperRoman and number
    // 2 gives before + "IV" + after. A bullet ignores number and after.
    if (style.format == Bullet)
        return style.before.isEmpty() ? QString(QChar(0x2022)) : style.before;
    return style.before + listNumber(style.start + number - 1, style.format) + style.after;
}

QTextListFormat listFormat(const ListStyle& style, int source) {
    // The Qt style only chooses how Qt draws the marker. The exact style is also stored in the
    // List* properties, so listStyleOf can restore it unchanged. A bullet keeps its text in
    // ListBulletText rather than in the number prefix.
    QTextListFormat f;
    switch (style.format) {
    case Bullet:
        f.setStyle(bulletShape(style));
        break;
    case UpperRoman:
        f.setStyle(QTextListFormat::ListUpperRoman);
        break;
    case LowerRoman:
        f.setStyle(QTextListFormat::ListLowerRoman);
        break;
    case UpperLetter:
        f.setStyle(QTextListFormat::ListUpperAlpha);
        break;
    case LowerLetter:
        f.setStyle(QTextListFormat::ListLowerAlpha);
        break;
    case NoNumber:
        f.setStyle(QTextListFormat::ListStyleUndefined);
        break;
    default:
        f.setStyle(QTextListFormat::ListDecimal);
        break;
    }
    if (style.format != Bullet) {
        f.setNumberPrefix(style.before);
        f.setNumberSuffix(style.after);
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // On older Qt only the ListStartAt property keeps the start.
    f.setStart(style.start);
#endif
    f.setIndent(0); // the paragraph's own indents place the list
    f.setProperty(ListSource, source);
    f.setProperty(ListNumberFormat, style.format);
    f.setProperty(ListStartAt, style.start);
    f.setProperty(ListFollow, style.follow);
    f.setProperty(ListLevel, style.level);
    if (style.format == Bullet)
        f.setProperty(ListBulletText, style.before);
    if (!style.font.isEmpty())
        f.setProperty(ListBulletFont, style.font);
    return f;
}

ListStyle listStyleOf(const QTextListFormat& f) {
    // A format that has ListNumberFormat came from listFormat and is restored as stored. Otherwise
    // the style is inferred from Qt's list style: bullet text by shape, the suffix "." when none
    // is set, and a level from the indent (indent 1 gives level 0, indent 12 is clamped to 8).
    ListStyle style;
    if (f.hasProperty(ListNumberFormat)) {
        style.format = f.intProperty(ListNumberFormat);
        style.start = f.intProperty(ListStartAt);
        style.follow = f.intProperty(ListFollow);
        style.level = f.intProperty(ListLevel);
        style.font = f.stringProperty(ListBulletFont);
        style.before = style.format == Bullet ? f.stringProperty(ListBulletText) : f.numberPrefix();
        if (style.format != Bullet)
            style.after = f.numberSuffix();
        return style;
    }
    switch (f.style()) { // a list of Qt's own
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare:
        style.format = Bullet;
        style.before = f.style() == QTextListFormat::ListDisc     ? u"\u2022"_s
                       : f.style() == QTextListFormat::ListCircle ? u"o"_s
                                                                  : u"\u25AA"_s;
        break;
    case QTextListFormat::ListUpperRoman:
        style.format = UpperRoman;
        break;
    case QTextListFormat::ListLowerRoman:
        style.format = LowerRoman;
        break;
    case QTextListFormat::ListUpperAlpha:
        style.format = UpperLetter;
        break;
    case QTextListFormat::ListLowerAlpha:
        style.format = LowerLetter;
        break;
    default:
        style.format = Decimal;
        break;
    }
    if (style.format != Bullet) {
        style.before = f.numberPrefix();
        style.after = f.hasProperty(QTextFormat::ListNumberSuffix) ? f.numberSuffix() : u"."_s;
    }
    style.level = std::clamp(f.indent() - 1, 0, 8);
    return style;
}

// to is exclusive. The font's decoder is fetched only when the first byte or U+F020..U+F0FF
// character appears. Bytes are decoded through it. Those private-use characters are mapped back to
// a byte only when the font uses the symbol code page. Characters below 0x20, and any that
// isTextChar refuses, are dropped.
QString decodeKeptText(const KeptText& text, qsizetype from, qsizetype to, int font, CodePages& codepages) {
    QString out;
    ByteDecoder* decoder = nullptr;
    for (qsizetype i = from; i < to; ++i) {
        char16_t c = text.chars.at(i).unicode();
        const bool symbolChar = !text.isByte(i) && c >= 0xF020 && c <= 0xF0FF;
        if (text.isByte(i) || symbolChar) {
            if (decoder == nullptr)
                decoder = codepages.forFont(font);
            if (text.isByte(i))
                c = decoder->at(static_cast<unsigned char>(c));
            else if (decoder->codepage() == ByteDecoder::SymbolCodepage)
                c = decoder->at(static_cast<unsigned char>(c - 0xF000));
        }
        if (isTextChar(c) && c >= 0x20)
            out += QChar(c);
    }
    return out;
}

// Words are matched by name, and unknown ones are ignored. \pnlvlN (N clamped so that level is
// 0..8) and \pnlvlbody mark a numbered level, \pnlvlblt marks a bullet, and \pnlvlcont marks a
// continuation that finish refuses. \pnstart is clamped to 0..32767 and a negative \pnf becomes 0.
void ParagraphListReader::word(std::string_view name, bool hasParam, std::int32_t value) {
    if (name == "pnlvlblt") {
        bullet_ = true;
        style_.format = Bullet;
    } else if (name == "pnlvlbody") {
        numbered_ = true;
    } else if (name == "pnlvlcont") {
        continuation_ = true;
    } else if (name == "pnlvl" && hasParam) {
        numbered_ = true;
        style_.level = std::clamp(value - 1, 0, 8);
    } else if (name == "pndec") {
        style_.format = Decimal;
    } else if (name == "pnucrm") {
        style_.format = UpperRoman;
    } else if (name == "pnlcrm") {
        style_.format = LowerRoman;
    } else if (name == "pnucltr") {
        style_.format = UpperLetter;
    } else if (name == "pnlcltr") {
        style_.format = LowerLetter;
    } else if (name == "pnstart" && hasParam) {
        style_.start = std::clamp(value, 0, 32767);
    } else if (name == "pnf" && hasParam) {
        font_ = std::max<std::int32_t>(value, 0);
    }
}

void ParagraphListReader::text(std::string_view bytes) {
    // before_ chooses which text receives the bytes. They stay undecoded until finish, when the
    // \pnf font is known. Bytes below 0x20 and text past TextLimit are dropped.
    KeptText& out = before_ ? beforeText_ : afterText_;
    for (const char c : bytes)
        if (out.size() < TextLimit && static_cast<unsigned char>(c) >= 0x20)
            out.appendByte(static_cast<unsigned char>(c));
}

void ParagraphListReader::unicode(char16_t c) {
    KeptText& out = before_ ? beforeText_ : afterText_;
    if (out.size() < TextLimit)
        out.append(c);
}

namespace {

// A surrogate pair is never split. For example, cutting to 31 when a pair sits at 30–31 keeps 30
// characters.
void cutText(QString& text, qsizetype length) {
    if (text.size() <= length)
        return;
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    text.truncate(length);
}

} // namespace

void fitLevelText(ListStyle& style) {
    // The whole label text stays within 31 characters. A bullet may use all of them. A numbered
    // style keeps one for the number, so a 10-character prefix leaves 20 for the suffix.
    static constexpr qsizetype MaxLength = 0x1f;
    if (style.format == Bullet) {
        cutText(style.before, MaxLength);
        return;
    }
    cutText(style.before, MaxLength - 1);
    cutText(style.after, MaxLength - 1 - style.before.size());
}

bool ParagraphListReader::finish(ListStyle& style, CodePages& codepages, const FontTable& fonts) {
    // This returns false, leaving style as it was, for a continuation or when neither a bullet nor
    // a numbered level was seen. The style's font name is set only when the font table has an
    // entry for the \pnf number.
    if (continuation_ || (!bullet_ && !numbered_))
        return false;
    if (bullet_)
        style_.format = Bullet;
    style_.before = decodeKeptText(beforeText_, 0, beforeText_.size(), font_, codepages);
    style_.after = bullet_ ? QString() : decodeKeptText(afterText_, 0, afterText_.size(), font_, codepages);
    if (const FontEntry* font = font_ >= 0 ? fonts.find(font_) : nullptr)
        style_.font = font->name;
    fitLevelText(style_);
    style = style_;
    return true;
}

std::int32_t ListStyles::number(const ListStyle& style) {
    // Styles are matched by a key built from every field. The length of before is part of the key,
    // so before "a" with after "b" differs from before "ab" with an empty after. Numbers start at
    // 1 in the order styles are first seen. Once 4096 styles exist, a new style gets 0.
    const QString key = QString::number(style.format) + u',' + QString::number(style.start) + u',' +
                        QString::number(style.follow) + u',' + QString::number(style.level) + u',' +
                        QString::number(style.before.size()) + u',' + style.before + style.after + u',' +
                        style.font;
    if (const auto it = numbers_.constFind(key); it != numbers_.cend())
        return *it;
    if (styles_.size() >= 4096)
        return 0; // a document with more distinct list styles gets no more lists
    styles_.push_back(style);
    const auto number = static_cast<std::int32_t>(styles_.size());
    numbers_.insert(key, number);
    return number;
}

} // namespace richtext::rtf
