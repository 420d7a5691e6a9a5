// RtfDestinations: the readers of the groups whose content is not body text (internal to the reader).
// Each is reset when its destination word starts its group and finished when that group ends.
#pragma once

#include "richtext/Codepage.h"
#include "richtext/RtfKeywords.h"
#include "richtext/RtfLinks.h"
#include "richtext/RtfLists.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace richtext::rtf {

/// Lengths in twips beyond this (22 inches) are read as this.
inline constexpr std::int32_t TwipsLimit = 31680;

/// The character a control symbol stands for in text and in the names and instructions of the
/// destinations (\\ { } and the special \~ \- \_), or 0.
constexpr char16_t symbolCharacter(char c) {
    switch (c) {
    case '\\':
    case '{':
    case '}':
        return static_cast<char16_t>(c);
    case '~':
        return 0x00A0;
    case '-':
        return 0x00AD;
    case '_':
        return 0x2011;
    default:
        return 0;
    }
}

struct FontEntry {
    QString name;
    int charset = -1;
    int codepage = 0;
};

class CodePages;

/// {\fonttbl {\f0\fcharset204 Name;} ...}: the fonts by number, with the charset that decodes their text.
/// Entries stay when a second table comes (each \f adds or updates its own).
class FontTable {
public:
    void reset() { entry_ = -1; }
    void word(Kw kw, std::int32_t value, CodePages& codepages);
    void text(std::string_view bytes, bool escaped, CodePages& codepages);
    void unicode(char16_t c, CodePages& codepages);
    /// At the end of any group inside the table (an entry's own group ends its name).
    void endGroup(CodePages& codepages) { finishName(codepages); }

    /// Whether any font satisfies `predicate(number, entry)`.
    template <typename Predicate> bool any(Predicate predicate) const {
        for (auto it = fonts_.cbegin(); it != fonts_.cend(); ++it)
            if (predicate(it.key(), it.value()))
                return true;
        return false;
    }

    const FontEntry* find(int font) const {
        const auto it = fonts_.constFind(font);
        return it == fonts_.cend() ? nullptr : &*it;
    }

private:
    void finishName(CodePages& codepages);

    QHash<int, FontEntry> fonts_;
    int entry_ = -1;
    QByteArray nameBytes_; ///< the name's bytes not yet decoded
    QString nameText_;     ///< the name's decoded part (before a \u)
};

/// Which code page decodes the bytes of a font's text: the font's \cpg, else its \fcharset, else the
/// document's; text that names no font uses the \deff font's. Decoders are made once per code page.
class CodePages {
public:
    explicit CodePages(const FontTable& fonts)
        : fonts_(fonts) {}

    void setDocument(int codepage) { document_ = codepage; }
    void setDefaultFont(int font) { defaultFont_ = font; }
    int codepageOfFont(int font) const;
    ByteDecoder* forFont(int font) { return forCodepage(codepageOfFont(font)); }
    ByteDecoder* forCodepage(int codepage);
    /// A font's name from the table, decoded by the font's code page.
    QString decodeName(int font, QByteArrayView bytes);
    /// Whether the document or any font decodes through a double-byte code page.
    bool anyDoubleByte() const {
        return isDoubleByte(document_) ||
               fonts_.any([this](int font, const FontEntry&) { return isDoubleByte(codepageOfFont(font)); });
    }

private:
    const FontTable& fonts_;
    int document_ = 1251; // the system code page of this program's users, for files that name none
    int defaultFont_ = 0;
    std::unordered_map<int, std::unique_ptr<ByteDecoder>> decoders_;
};

/// {\colortbl;\red0\green0\blue0;...}: colour 0 is the "auto" colour an empty entry gives.
class ColorTable {
public:
    void reset() {
        colors_.clear();
        resetEntry();
    }
    void word(Kw kw, std::int32_t value);
    void text(std::string_view bytes, bool escaped);
    /// The colour of entry `index`, or an invalid colour (auto, or past the table).
    QColor at(std::int32_t index) const {
        return index > 0 && index < colors_.size() ? colors_.at(index) : QColor();
    }
    /// The entries, auto ones included.
    qsizetype size() const { return colors_.size(); }

private:
    void resetEntry() {
        part_ = {0, 0, 0};
        set_ = false;
    }

    QList<QColor> colors_;
    std::array<int, 3> part_{};
    bool set_ = false;
};

/// {\pict\pngblip\picwgoalN ... hex or \bin data}: a picture, shown when its data is PNG or JPEG
/// (whatever its blip word says). The document gets the encoded data as its image resource.
class Picture {
public:
    struct Shown {
        QByteArray data;  ///< PNG or JPEG, as in the file
        double width = 0; ///< pixels, in whole twips
        double height = 0;
    };

    void reset();
    void word(Kw kw, std::int32_t value);
    void hexText(std::string_view text);
    void binary(std::string_view bytes);
    /// Whether the data's first bytes already show it is neither PNG nor JPEG: the rest of it need
    /// not be read, as the picture will not be shown.
    bool rejected() const { return rejected_; }
    /// The picture to show, when `show` and its data is a PNG or JPEG whose header reads; the data is
    /// released either way.
    std::optional<Shown> finish(bool show);
    /// The size the picture was authored at, in pixels (whole twips), for a box that stands for it
    /// where it is not shown: its goal size, else its \picw and \pich as a metafile's 0.01 mm, scaled;
    /// none when a side has neither.
    std::optional<std::pair<double, double>> authoredSize() const;

private:
    void checkSignature();

    QByteArray data_;
    int nibble_ = -1;
    bool rejected_ = false;
    std::int32_t picW_ = 0, picH_ = 0, goalW_ = 0, goalH_ = 0, scaleX_ = 100, scaleY_ = 100;
};

/// {\*\fldinst HYPERLINK "..."}: the instruction of a field, of which a link target is read. Its
/// bytes are text in the code page of the font they stand in, as anywhere else, and \uN gives a
/// character of its own.
class FieldInstruction {
public:
    void reset();
    void text(std::string_view bytes, ByteDecoder& decoder);
    void unicode(char16_t c);
    void symbol(char c) {
        if (const char16_t u = symbolCharacter(c)) // a soft hyphen in a target, as in text
            unicode(u);
    }
    /// The link the field makes of its result, if it is a HYPERLINK; clears the instruction.
    std::optional<Hyperlink> finish();

private:
    void decodePending();

    QString text_;
    QByteArray pending_;             ///< bytes not decoded yet, all in one code page
    ByteDecoder* decoder_ = nullptr; ///< the code page of pending_
};

/// {\listtable {\list {\listlevel \levelnfcN {\leveltext ...} ...} \listidN} ...} and
/// {\listoverridetable {\listoverride \listidN \lsN {\lfolevel {\listlevel ...}}} ...}: how each level
/// of each list looks, for the paragraphs that name a list (\lsN \ilvlN). An override's own level
/// stands for its list's.
class ListTables {
public:
    void reset() {} // lists add up: a list may also stand outside the tables
    void beginList() {
        lists_.push_back({});
        inOverride_ = false;
    }
    void beginLevel();
    void beginLevelText();
    void beginOverride() {
        overrides_.push_back({});
        inOverride_ = true;
    }
    void listWord(Kw kw, std::int32_t value);
    void levelWord(Kw kw, std::int32_t value);
    void overrideWord(Kw kw, std::int32_t value);
    void levelText(std::string_view bytes, bool escaped);
    void levelUnicode(char16_t c);

    /// How level `ilvl` of list `ls` looks; false when the list is not known.
    bool levelStyle(std::int32_t ls, std::int32_t ilvl, ListStyle& style, CodePages& codepages,
                    const FontTable& fonts) const;
    /// Every list of the tables as its levels look, at most `limit`: each override's (its \ls), then
    /// each list no override names (\ls 0). A level the file does not give is numbered.
    std::vector<ListDefinition> definitions(CodePages& codepages, const FontTable& fonts, size_t limit) const;

private:
    static constexpr int LevelCount = 9;

    struct Level {
        std::int32_t format = 0; ///< \levelnfc: 0 decimal, 1/2 upper/lower roman, 3/4 upper/lower letter,
                                 ///< 22 two-digit decimal, 23 bullet, 255 none
        std::int32_t start = 1;
        std::int32_t follow = 0; ///< 0 tab, 1 space, 2 nothing
        std::int32_t font = -1;
        KeptText text; ///< bytes kept for the level's font to decode, \u as itself, level numbers as 0..8
    };
    struct List {
        std::int32_t id = 0;
        std::vector<Level> levels;
    };
    struct Override {
        std::int32_t listId = 0;
        std::int32_t ls = 0;
        std::vector<Level> levels; ///< the override's own, in \lfolevel order
    };

    static ListStyle styleOf(const Level& level, std::int32_t ilvl, CodePages& codepages,
                             const FontTable& fonts);

    std::vector<Level>* currentLevels() {
        if (inOverride_)
            return overrides_.empty() ? nullptr : &overrides_.back().levels;
        return lists_.empty() ? nullptr : &lists_.back().levels;
    }
    Level* currentLevel() {
        std::vector<Level>* levels = currentLevels();
        return levels == nullptr || levels->empty() ? nullptr : &levels->back();
    }

    std::vector<List> lists_;
    std::vector<Override> overrides_;
    bool inOverride_ = false;                  ///< levels go to the last override, not the last list
    QHash<std::int32_t, size_t> listById_;     ///< \listid -> its list in lists_
    QHash<std::int32_t, size_t> overrideByLs_; ///< \ls -> its override in overrides_
};

} // namespace richtext::rtf
