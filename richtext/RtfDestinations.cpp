#include "richtext/RtfDestinations.h"

#include "richtext/RtfBasics.h"

#include <algorithm>
#include <cmath>

namespace richtext::rtf {

namespace {

constexpr qsizetype kFieldInstLimit = 4096;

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
    default: break;
    }
}

void FontTable::text(std::string_view bytes, bool escaped, CodePages& codepages) {
    for (char c : bytes) {
        if (c == ';' && !escaped)
            finishName(codepages);
        else
            nameBytes_.append(c);
    }
}

void FontTable::unicode(char16_t c, CodePages& codepages) {
    nameText_ += codepages.forFont(entry_)->decode(nameBytes_);
    nameBytes_.clear();
    nameText_ += QChar(c);
}

void FontTable::finishName(CodePages& codepages) {
    if (nameBytes_.isEmpty() && nameText_.isEmpty())
        return;
    if (entry_ >= 0) {
        FontEntry& entry = fonts_[entry_];
        if (entry.name.isEmpty())
            entry.name = (nameText_ + codepages.forFont(entry_)->decode(nameBytes_)).trimmed();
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
        return entry->name.compare(u"Symbol", Qt::CaseInsensitive) == 0 ? ByteDecoder::kSymbol : 1252;
    const int cp = codepageForCharset(entry->charset);
    return cp > 0 ? cp : document_;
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
    type_ = Kw::Unknown;
    data_.clear();
    nibble_ = -1;
    picW_ = picH_ = goalW_ = goalH_ = 0;
    scaleX_ = scaleY_ = 100;
}

void Picture::word(Kw kw, std::int32_t value) {
    switch (kw) {
    case Kw::PngBlip:
    case Kw::JpegBlip:
    case Kw::OtherBlip: type_ = kw; break;
    case Kw::PicW: picW_ = value; break;
    case Kw::PicH: picH_ = value; break;
    case Kw::PicWGoal: goalW_ = value; break;
    case Kw::PicHGoal: goalH_ = value; break;
    case Kw::PicScaleX: scaleX_ = value; break;
    case Kw::PicScaleY: scaleY_ = value; break;
    default: break;
    }
}

void Picture::hexText(std::string_view text) {
    for (char c : text) {
        const int v = hexValue(c);
        if (v < 0)
            continue;
        if (nibble_ < 0) {
            nibble_ = v;
        } else {
            data_.append(static_cast<char>(nibble_ * 16 + v));
            nibble_ = -1;
        }
    }
}

void Picture::binary(std::string_view bytes) {
    data_.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    nibble_ = -1;
}

std::optional<Picture::Shown> Picture::finish(bool show) {
    QByteArray data;
    data.swap(data_);
    if (!show || data.isEmpty())
        return std::nullopt;
    if (type_ != Kw::PngBlip && type_ != Kw::JpegBlip)
        return std::nullopt; // metafiles and device-dependent bitmaps are not shown
    Shown shown;
    if (!shown.image.loadFromData(data, type_ == Kw::PngBlip ? "PNG" : "JPEG") || shown.image.isNull())
        return std::nullopt;
    const auto scaled = [](std::int32_t goalTwips, int pixels, std::int32_t scale) {
        const double s = (scale > 0 && scale <= 10000 ? scale : 100) / 100.0;
        const double base = goalTwips > 0 && goalTwips <= 20 * kTwipsLimit ? goalTwips / kTwipsPerPixel : pixels;
        return std::round(base * s * kTwipsPerPixel) / kTwipsPerPixel; // whole twips, as written back
    };
    shown.width = scaled(goalW_, shown.image.width(), scaleX_);
    shown.height = scaled(goalH_, shown.image.height(), scaleY_);
    return shown;
}

// ---- Field instruction --------------------------------------------------------------------------------

void FieldInstruction::text(std::string_view bytes) {
    if (text_.size() < kFieldInstLimit)
        text_.append(bytes.data(),
                     std::min<qsizetype>(static_cast<qsizetype>(bytes.size()), kFieldInstLimit - text_.size()));
}

QString FieldInstruction::finish() {
    const QByteArray inst = text_.trimmed();
    text_.clear();
    if (!inst.startsWith("HYPERLINK"))
        return {};
    QByteArray rest = inst.mid(9).trimmed();
    QByteArray target;
    bool local = false;
    while (!rest.isEmpty()) {
        if (rest.startsWith("\\l")) {
            local = true;
            rest = rest.mid(2).trimmed();
            continue;
        }
        if (rest.startsWith('\\')) { // another switch: skip it
            const qsizetype space = rest.indexOf(' ');
            rest = space < 0 ? QByteArray() : rest.mid(space).trimmed();
            continue;
        }
        if (rest.startsWith('"')) {
            const qsizetype close = rest.indexOf('"', 1);
            target = rest.mid(1, close < 0 ? -1 : close - 1);
        } else {
            const qsizetype space = rest.indexOf(' ');
            target = space < 0 ? rest : rest.left(space);
        }
        break;
    }
    if (target.isEmpty())
        return {};
    QString href = QString::fromUtf8(target);
    if (local)
        href.prepend(u'#');
    return href;
}

} // namespace richtext::rtf
