#include "richtext/RtfDestinations.h"

#include "richtext/RtfBasics.h"

#include <QSet>
#include <QSize>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace richtext::rtf {

namespace {

constexpr qsizetype FieldInstLimit = 4096;

// The charset that a font's name implies when the table gives none: Windows maps "Arial CE",
// "Times New Roman Cyr" and their like to the base font in that charset.
int charsetOfName(QStringView name) {
    static constexpr std::pair<const char16_t*, int> Suffixes[] = {
        {u" CE", 238}, {u" Cyr", 204}, {u" Greek", 161}, {u" Tur", 162}, {u" Baltic", 186}};
    for (const auto& [suffix, charset] : Suffixes)
        if (name.endsWith(QStringView(suffix), Qt::CaseInsensitive))
            return charset;
    return -1;
}

std::uint32_t bigEndian(const QByteArray& data, qsizetype at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | static_cast<unsigned char>(data[at + i]);
    return value;
}

// The size a PNG or JPEG header gives, or an empty size for anything else. PNG: the IHDR chunk first;
// JPEG: the first start-of-frame segment (SOF0..SOF15 but the DHT, JPG and DAC markers C4, C8, CC).
QSize pictureSize(const QByteArray& data) {
    if (data.startsWith("\x89PNG\r\n\x1a\n")) {
        if (data.size() < 24 || data.mid(12, 4) != "IHDR")
            return {};
        const std::uint32_t width = bigEndian(data, 16, 4);
        const std::uint32_t height = bigEndian(data, 20, 4);
        if (width == 0 || height == 0 || width > 1u << 20 || height > 1u << 20)
            return {};
        return QSize(int(width), int(height));
    }
    if (!data.startsWith("\xFF\xD8\xFF"))
        return {};
    qsizetype at = 2;
    while (at + 9 <= data.size()) {
        if (static_cast<unsigned char>(data[at]) != 0xFF)
            return {};
        const auto marker = static_cast<unsigned char>(data[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        const auto length = qsizetype(bigEndian(data, at + 2, 2));
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            const auto height = int(bigEndian(data, at + 5, 2));
            const auto width = int(bigEndian(data, at + 7, 2));
            return QSize(width, height);
        }
        if (marker == 0xD9 || marker == 0xDA || length < 2)
            return {}; // the end or the scan came before any frame
        at += 2 + length;
    }
    return {};
}

} // namespace

// ---- Font table ---------------------------------------------------------------------------------------

void FontTable::word(Kw kw, std::int32_t value, CodePages& codepages) {
    switch (kw) {
    case Kw::F:
        finishName(codepages);
        entry_ = std::max<std::int32_t>(value, 0);
        fonts_[entry_];
        break;
    case Kw::FCharset:
        if (entry_ >= 0)
            fonts_[entry_].charset = value;
        break;
    case Kw::Cpg:
        if (entry_ >= 0)
            fonts_[entry_].codepage = value;
        break;
    default:
        break;
    }
}

void FontTable::text(std::string_view bytes, bool escaped, CodePages& codepages) {
    if (escaped) { // an escaped ';' is part of the name
        nameBytes_.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        return;
    }
    for (;;) {
        const size_t end = bytes.find(';');
        nameBytes_.append(bytes.data(), static_cast<qsizetype>(std::min(end, bytes.size())));
        if (end == std::string_view::npos)
            return;
        finishName(codepages);
        bytes.remove_prefix(end + 1);
    }
}

void FontTable::unicode(char16_t c, CodePages& codepages) {
    nameText_ += codepages.decodeName(entry_, nameBytes_);
    nameBytes_.clear();
    nameText_ += QChar(c);
}

void FontTable::finishName(CodePages& codepages) {
    if (nameBytes_.isEmpty() && nameText_.isEmpty())
        return;
    if (entry_ >= 0) {
        FontEntry& entry = fonts_[entry_];
        if (entry.name.isEmpty()) {
            // A control character cannot stand in a written font name: kept, it would tell apart two
            // fonts that read back as one.
            QString name = nameText_ + codepages.decodeName(entry_, nameBytes_);
            name.removeIf([](QChar c) { return c.unicode() < 0x20 || !isTextChar(c.unicode()); });
            entry.name = name.trimmed();
            if (entry.charset < 0)
                entry.charset = charsetOfName(entry.name);
        }
    }
    nameBytes_.clear();
    nameText_.clear();
}

// ---- Code pages ---------------------------------------------------------------------------------------

int CodePages::codepageOfFont(int font) const {
    const FontEntry* entry = fonts_.find(font < 0 ? defaultFont_ : font);
    if (entry == nullptr)
        return document_;
    if (entry->codepage > 0 && ByteDecoder::isSupported(entry->codepage))
        return entry->codepage;
    if (entry->charset == 2) // symbol fonts: the Symbol font's own table, other fonts' bytes as they are
        return entry->name.compare(u"Symbol", Qt::CaseInsensitive) == 0 ? ByteDecoder::SymbolCodepage : 1252;
    const int cp = codepageForCharset(entry->charset);
    return cp > 0 ? cp : document_;
}

QString CodePages::decodeName(int font, QByteArrayView bytes) {
    // Font names are nearly always ASCII, which every single-byte page but the Symbol font's maps to
    // itself: no decoder is made for a font only to read its name.
    const int codepage = codepageOfFont(font);
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii && codepage != ByteDecoder::SymbolCodepage && !isDoubleByte(codepage))
        return QString::fromLatin1(bytes);
    return forCodepage(codepage)->decode(bytes);
}

ByteDecoder* CodePages::forCodepage(int codepage) {
    auto& slot = decoders_[codepage];
    if (!slot)
        slot = std::make_unique<ByteDecoder>(codepage);
    return slot.get();
}

// ---- Colour table -------------------------------------------------------------------------------------

void ColorTable::word(Kw kw, std::int32_t value) {
    if (kw == Kw::Red || kw == Kw::Green || kw == Kw::Blue) {
        part_[kw == Kw::Red ? 0 : kw == Kw::Green ? 1 : 2] = std::clamp(value, 0, 255);
        set_ = true;
    }
}

void ColorTable::text(std::string_view bytes, bool escaped) {
    if (escaped)
        return;
    for (char c : bytes)
        if (c == ';') {
            colors_.append(set_ ? QColor(part_[0], part_[1], part_[2]) : QColor());
            resetEntry();
        }
}

// ---- Picture ------------------------------------------------------------------------------------------

void Picture::reset() {
    data_.clear();
    nibble_ = -1;
    rejected_ = false;
    picW_ = picH_ = goalW_ = goalH_ = 0;
    scaleX_ = scaleY_ = 100;
}

void Picture::word(Kw kw, std::int32_t value) {
    switch (kw) {
    case Kw::PicW:
        picW_ = value;
        break;
    case Kw::PicH:
        picH_ = value;
        break;
    case Kw::PicWGoal:
        goalW_ = value;
        break;
    case Kw::PicHGoal:
        goalH_ = value;
        break;
    case Kw::PicScaleX:
        scaleX_ = value;
        break;
    case Kw::PicScaleY:
        scaleY_ = value;
        break;
    default:
        break;
    }
}

void Picture::hexText(std::string_view text) {
    if (rejected_)
        return;
    // Each pair of digits is one byte; anything else between them (line ends, spaces) is passed over.
    const qsizetype size = data_.size();
    const qsizetype most = size + static_cast<qsizetype>(text.size() / 2) + 1;
    if (most > data_.capacity())
        data_.reserve(std::max(most, 2 * data_.capacity()));
    data_.resize(most);
    char* out = data_.data() + size;
    int nibble = nibble_;
    for (char c : text) {
        const int v = hexValue(c);
        if (v < 0)
            continue;
        if (nibble < 0) {
            nibble = v;
        } else {
            *out++ = static_cast<char>(nibble * 16 + v);
            nibble = -1;
        }
    }
    nibble_ = nibble;
    data_.resize(out - data_.constData());
    checkSignature();
}

void Picture::binary(std::string_view bytes) {
    if (rejected_)
        return;
    data_.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    nibble_ = -1;
    checkSignature();
}

void Picture::checkSignature() {
    static constexpr std::string_view png = "\x89PNG\r\n\x1a\n";
    static constexpr std::string_view jpeg = "\xFF\xD8\xFF";
    const std::string_view start(data_.constData(),
                                 static_cast<size_t>(std::min<qsizetype>(data_.size(), 8)));
    const auto begins = [&start](std::string_view signature) {
        return signature.substr(0, start.size()) == start.substr(0, signature.size());
    };
    if (!start.empty() && !begins(png) && !begins(jpeg)) {
        rejected_ = true;
        data_ = QByteArray(); // a metafile or bitmap can be megabytes
    }
}

std::optional<Picture::Shown> Picture::finish(bool show) {
    QByteArray data;
    data.swap(data_);
    if (!show || data.isEmpty())
        return std::nullopt;
    // The data says what it is (writers label a PNG \jpegblip, or a JPEG \wmetafile); metafiles and
    // device-dependent bitmaps are not shown. Only the header is read here: the document keeps the
    // encoded picture and decodes it when it is first drawn (or saved), so a load does not pay for
    // pictures nobody looks at.
    // A picture larger than any image Qt decodes (its reader refuses more than 256 MiB) could never
    // be shown: left out rather than laid out as a huge empty box.
    const QSize size = pictureSize(data);
    if (size.isEmpty() || qint64(size.width()) * size.height() * 4 > qint64(256) << 20)
        return std::nullopt;
    Shown shown;
    shown.data = std::move(data);
    const auto scaled = [](std::int32_t goalTwips, int pixels, std::int32_t scale) {
        const double s = (scale > 0 && scale <= 10000 ? scale : 100) / 100.0;
        const double base =
            goalTwips > 0 && goalTwips <= 20 * TwipsLimit ? goalTwips / TwipsPerPixel : pixels;
        return std::round(base * s * TwipsPerPixel) / TwipsPerPixel; // whole twips, as written back
    };
    shown.width = scaled(goalW_, size.width(), scaleX_);
    shown.height = scaled(goalH_, size.height(), scaleY_);
    return shown;
}

std::optional<std::pair<double, double>> Picture::authoredSize() const {
    const auto side = [](std::int32_t goalTwips, std::int32_t hundredthsOfMm, std::int32_t scale) {
        const double s = (scale > 0 && scale <= 10000 ? scale : 100) / 100.0;
        double twips = goalTwips > 0 ? goalTwips : hundredthsOfMm * 1440.0 / 2540.0;
        twips = std::clamp(std::round(twips * s), 15.0, double(TwipsLimit));
        return twips / TwipsPerPixel;
    };
    if ((goalW_ <= 0 && picW_ <= 0) || (goalH_ <= 0 && picH_ <= 0))
        return std::nullopt;
    return std::pair(side(goalW_, picW_, scaleX_), side(goalH_, picH_, scaleY_));
}

// ---- List tables -------------------------------------------------------------------------------------

void ListTables::beginLevel() {
    std::vector<Level>* levels = currentLevels();
    if (levels == nullptr) {
        lists_.push_back({}); // a level outside any list: kept somewhere harmless
        levels = &lists_.back().levels;
    }
    if (levels->size() < LevelCount)
        levels->push_back({});
    else
        levels->back() = {}; // extra levels overwrite the last one
}

void ListTables::beginLevelText() {
    if (Level* level = currentLevel())
        level->text.clear();
}

void ListTables::listWord(Kw kw, std::int32_t value) {
    if (kw == Kw::ListId && !lists_.empty()) {
        lists_.back().id = value;
        listById_.insert(value, lists_.size() - 1); // the last list of an id is the one
    }
}

void ListTables::levelWord(Kw kw, std::int32_t value) {
    Level* level = currentLevel();
    if (level == nullptr)
        return;
    switch (kw) {
    case Kw::LevelNfc:
        level->format = value;
        break;
    case Kw::LevelStartAt:
        level->start = value;
        break;
    case Kw::LevelFollow:
        level->follow = value;
        break;
    case Kw::F:
        level->font = std::max<std::int32_t>(value, 0);
        break;
    default:
        break;
    }
}

void ListTables::overrideWord(Kw kw, std::int32_t value) {
    if (overrides_.empty())
        return;
    if (kw == Kw::ListId)
        overrides_.back().listId = value;
    else if (kw == Kw::Ls) {
        overrides_.back().ls = value;
        overrideByLs_.insert(value, overrides_.size() - 1); // the last override of a number is the one
    }
}

void ListTables::levelText(std::string_view bytes, bool escaped) {
    Level* level = currentLevel();
    if (level == nullptr || level->text.size() > 64)
        return;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ';' && !escaped)
            continue; // the end of the level text
        if (byte < 0x20)
            level->text.append(char16_t(byte)); // the text's length, or a level's number
        else
            level->text.appendByte(byte);
    }
}

void ListTables::levelUnicode(char16_t c) {
    if (Level* level = currentLevel(); level != nullptr && level->text.size() <= 64)
        level->text.append(c);
}

bool ListTables::levelStyle(std::int32_t ls, std::int32_t ilvl, ListStyle& style, CodePages& codepages,
                            const FontTable& fonts) const {
    const auto o = overrideByLs_.constFind(ls);
    if (o == overrideByLs_.cend())
        return false;
    const Override* override = &overrides_[*o];
    const auto l = listById_.constFind(override->listId);
    const List* list = l == listById_.cend() ? nullptr : &lists_[*l];
    const auto index = static_cast<size_t>(std::clamp<std::int32_t>(ilvl, 0, LevelCount - 1));
    const std::vector<Level>* levels = index < override->levels.size() ? &override->levels
                                       : list != nullptr               ? &list->levels
                                                                       : &override->levels;
    if (levels->empty())
        return false;
    style = styleOf((*levels)[std::min(index, levels->size() - 1)], static_cast<std::int32_t>(index),
                    codepages, fonts);
    return true;
}

std::vector<ListDefinition> ListTables::definitions(CodePages& codepages, const FontTable& fonts,
                                                    size_t limit) const {
    std::vector<ListDefinition> out;
    const auto numbered = [](int level) {
        ListStyle style;
        style.after = u"."_s;
        style.level = level;
        return style;
    };
    QSet<std::int32_t> named;
    for (size_t i = 0; i < overrides_.size() && out.size() < limit; ++i) {
        const Override& o = overrides_[i];
        if (overrideByLs_.value(o.ls) != i)
            continue; // a later override of the same number stands for it
        ListDefinition d;
        d.ls = o.ls;
        for (int level = 0; level < LevelCount; ++level)
            if (!levelStyle(o.ls, level, d.levels[static_cast<size_t>(level)], codepages, fonts))
                d.levels[static_cast<size_t>(level)] = numbered(level);
        named.insert(o.listId);
        out.push_back(d);
    }
    for (const List& l : lists_) {
        if (out.size() >= limit || named.contains(l.id) || l.levels.empty())
            continue;
        ListDefinition d;
        for (int level = 0; level < LevelCount; ++level)
            d.levels[static_cast<size_t>(level)] = styleOf(
                l.levels[std::min<size_t>(size_t(level), l.levels.size() - 1)], level, codepages, fonts);
        out.push_back(d);
    }
    return out;
}

ListStyle ListTables::styleOf(const Level& level, std::int32_t ilvl, CodePages& codepages,
                              const FontTable& fonts) {
    ListStyle style;
    style.format = level.format;
    style.start = level.start;
    style.follow = level.follow;
    style.level = std::clamp<std::int32_t>(ilvl, 0, LevelCount - 1);
    if (const FontEntry* font = level.font >= 0 ? fonts.find(level.font) : nullptr)
        style.font = font->name;
    // The text: its length first, then text with the levels' numbers as 0..8. Only this level's number
    // is shown; the text before it counts only when no other level's number stands before it.
    const KeptText& text = level.text;
    qsizetype length = text.size();
    qsizetype i = 0;
    if (!text.isEmpty() && !text.isByte(0) && text.chars.at(0).unicode() < 0x20) {
        length = std::min<qsizetype>(text.size(), 1 + text.chars.at(0).unicode());
        i = 1;
    }
    // The text before this level's number (only when no other level's number stands before it), and
    // after it up to the next level's number.
    qsizetype beforeFrom = i;
    qsizetype beforeTo = i;
    qsizetype afterFrom = -1;
    qsizetype afterTo = -1;
    bool parent = false;
    for (; i < length; ++i) {
        const char16_t c = text.chars.at(i).unicode();
        if (text.isByte(i) || c >= LevelCount)
            continue;
        if (afterFrom >= 0) {
            afterTo = i;
            break;
        }
        if (c == style.level) {
            if (!parent)
                beforeTo = i;
            afterFrom = i + 1;
        } else {
            parent = true;
        }
    }
    const bool own = afterFrom >= 0;
    if (!own)
        beforeTo = parent ? beforeFrom : length;
    if (afterTo < 0)
        afterTo = length;
    if (level.format == Bullet || (!own && level.format != NoNumber)) {
        style.format = Bullet;
        style.before = decodeKeptText(text, beforeFrom, beforeTo, level.font, codepages);
    } else {
        style.before = decodeKeptText(text, beforeFrom, beforeTo, level.font, codepages);
        if (own)
            style.after = decodeKeptText(text, afterFrom, afterTo, level.font, codepages);
    }
    fitLevelText(style);
    return style;
}

// ---- Field instruction --------------------------------------------------------------------------------

void FieldInstruction::reset() {
    text_.clear();
    pending_.clear();
    decoder_ = nullptr;
}

void FieldInstruction::text(std::string_view bytes, ByteDecoder& decoder) {
    if (decoder_ != &decoder)
        decodePending();
    decoder_ = &decoder;
    const qsizetype room = FieldInstLimit - text_.size() - pending_.size();
    if (room > 0)
        pending_.append(bytes.data(), std::min<qsizetype>(static_cast<qsizetype>(bytes.size()), room));
}

void FieldInstruction::unicode(char16_t c) {
    decodePending();
    if (text_.size() < FieldInstLimit && isTextChar(c))
        text_.append(QChar(c));
}

void FieldInstruction::decodePending() {
    if (!pending_.isEmpty() && decoder_) // controls are no text here either (the writer leaves them out)
        text_.append(decoder_->decode(pending_).removeIf([](QChar c) { return !isTextChar(c.unicode()); }));
    pending_.clear();
}

std::optional<Hyperlink> FieldInstruction::finish() {
    decodePending();
    std::optional<Hyperlink> link = parseHyperlink(text_);
    reset();
    return link;
}

} // namespace richtext::rtf
