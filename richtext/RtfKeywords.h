// RtfKeywords: the control words the reader knows, each with its kind (internal to the reader).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace richtext::rtf {

/// How a control word acts: a flag ignores its parameter, a value uses it, a toggle is on unless its
/// parameter is 0, a destination gives its group to one reader of its own, and a symbol stands for
/// one character of text (0: for none).
enum class WordKind : std::uint8_t { Flag, Value, Toggle, Destination, Symbol };

enum class Kw : std::uint8_t {
    Unknown,
    // header
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCpg,
    Deff,
    // destinations: their groups are read by the matching destination type
    FontTable,
    ColorTable,
    Picture,
    FieldInst,
    KeepDest,
    SkipDest,
    KeptDest,        // kept whole, byte for byte (RtfKept.h)
    Field,           // a field: its text is body text, its instruction is kept unless it is a link
    KeptObject,      // an object or a shape: kept whole, its result picture shown
    ShapeResult,     // a shape's result: read inside a kept shape, skipped elsewhere
    PictureFallback, // the picture a shape's picture has for readers that know less: kept with it
    // the list tables: a list, one of its levels, a level's text, an override, and their other groups
    List,
    ListLevel,
    LevelText,
    ListOverride,
    ListOther,
    // a paragraph's own list label (its text is body text)
    ListLabel,
    // inside the font and colour tables
    F,
    FCharset,
    Cpg,
    Red,
    Green,
    Blue,
    // unicode
    U,
    Uc,
    // resets and breaks
    Plain,
    Pard,
    Par,
    // a character of text (the character is the keyword's `symbol`)
    Symbol,
    // character formats
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Fs,
    Cf,
    Cb,
    Super,
    Sub,
    NoSuperSub,
    V,
    // paragraph formats
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Sl,
    SlMult,
    // lists: in the tables, and a paragraph's list and level
    ListId,
    LevelNfc,
    LevelStartAt,
    LevelFollow,
    Ls,
    Ilvl,
    // tables: the paragraph's depth, cell and row ends, and a row's definition (RtfTables.h)
    Intbl,
    Itap,
    RowDefaults,
    CellX,
    NestTableProps,
    Cell,
    NestCell,
    Row,
    NestRow,
    // kept as they stand: the document's own words before its text, and words that stand in the text
    // for something the document does not show
    DocumentWord,
    KeptWord,
    // a paragraph's style, and the language tags
    S,
    Lang,
    LangFe,
    LangNp,
    LangFeNp,
    // pictures
    PicW,
    PicH,
    PicWGoal,
    PicHGoal,
    PicScaleX,
    PicScaleY,
    // character formats shown beyond Qt's basics: small caps, spacing, raised and lowered text
    Scaps,
    Expnd,
    ExpndTw,
    Up,
    Dn,
    // paragraphs kept together and page breaks
    Keepn,
    Keep,
    PageBB,
    Page,
    // tab stops: a stop's kind and leader come before its position (\tx, or \tb for a bar tab)
    TabKind,
    TabLeader,
    Tx,
    Tb,
    // paragraph borders: a side (\brdrt, \box, ...), then the words that draw it (\brdrs, \brdrw10)
    ParaBorderSide,
    BorderWord,
    // paragraph shading: \shading, \cfpat, \cbpat and the pattern words
    ParaShading,
    // the legacy paragraph list ({\*\pn ...}) and its words
    Pn,
    PnWord,
    PnTextBefore,
    PnTextAfter,
    // footnotes and endnotes: the note, its automatic number, the endnote mark
    Footnote,
    Chftn,
    FtnAlt,
};

struct Keyword {
    Kw id = Kw::Unknown;
    WordKind kind = WordKind::Flag;
    char16_t symbol = 0; ///< for WordKind::Symbol
};

/// The key of a control word's name. A name of up to 8 letters is its own key (its bytes in order from
/// the lowest, as they stand in memory on a little-endian machine, so the tokenizer reads a key with one
/// load); a longer name mixes its 8-letter parts, with the top bit set so that it never equals a short
/// name's key, and is told apart by its letters.
constexpr std::uint64_t keywordPart(std::string_view name, size_t from) {
    std::uint64_t part = 0;
    for (size_t i = 0; i < 8 && from + i < name.size(); ++i)
        part |= std::uint64_t(static_cast<unsigned char>(name[from + i])) << (8 * i);
    return part;
}

/// The key of a name of 9 letters or more from its first two parts (and, past 16 letters, the rest).
constexpr std::uint64_t longKeywordKey(std::uint64_t head, std::uint64_t second, std::uint64_t rest = 0) {
    return (head ^ second * 0x9E3779B97F4A7C15u ^ rest * 0xC2B2AE3D27D4EB4Fu) | std::uint64_t(1) << 63;
}

constexpr std::uint64_t keywordKey(std::string_view name) {
    if (name.size() <= 8)
        return keywordPart(name, 0);
    std::uint64_t rest = 0;
    for (size_t i = 16; i < name.size(); ++i)
        rest = rest * 31 + static_cast<unsigned char>(name[i]);
    return longKeywordKey(keywordPart(name, 0), keywordPart(name, 8), rest);
}

/// A keyword with its name and key.
struct KeywordEntry {
    std::uint64_t key = 0; ///< 0 for the entry that stands for every unknown word (no name has key 0)
    std::string_view name;
    Keyword keyword;
};

/// The keyword table is a perfect hash made by the compiler (RtfKeywords.cpp): the top
/// KeywordIndexBits bits of key * KeywordMultiplier index KeywordIndex, which gives each known word
/// a slot of its own and holds the number of its entry there (0, the unknown entry, elsewhere).
inline constexpr int KeywordIndexBits = 15;
inline constexpr std::size_t KeywordCapacity = 512; ///< entries, the unknown one included
extern const std::uint64_t KeywordMultiplier;
extern const std::array<std::uint16_t, std::size_t(1) << KeywordIndexBits> KeywordIndex;
extern const std::array<KeywordEntry, KeywordCapacity> KeywordEntries;
/// One bit a slot of KeywordIndex, set where a known word has its slot (and where "bin" has its
/// own): 4 KiB that stay in the cache, so that most unknown words are told by one bit.
extern const std::array<std::uint64_t, (std::size_t(1) << KeywordIndexBits) / 64> KeywordFilter;

/// The slot of KeywordIndex, and bit of KeywordFilter, of the word whose key is `key`.
inline std::size_t keywordSlot(std::uint64_t key) {
    return (key * KeywordMultiplier) >> (64 - KeywordIndexBits);
}

/// Whether a word in `slot` may be known or be \bin; false for most unknown words.
inline bool slotMayBeKnown(std::size_t slot) {
    return (KeywordFilter[slot / 64] >> (slot % 64) & 1) != 0;
}

/// Whether the word whose key is `key` may be known or be \bin; false for most unknown words.
inline bool mayBeKnown(std::uint64_t key) {
    return slotMayBeKnown(keywordSlot(key));
}

/// The keyword named `name` (case matters), or an Unknown flag; `key` is keywordKey(name). Every
/// control word of a file is looked up, so this is inline and has no loop: a multiply and a bit, and
/// for the words the bit lets through two loads and a comparison of keys (of names too, for names
/// longer than 8 letters).
inline const Keyword& lookupKeyword(std::string_view name, std::uint64_t key) {
    const std::size_t slot = keywordSlot(key);
    if (!slotMayBeKnown(slot))
        return KeywordEntries[0].keyword;
    const KeywordEntry& entry = KeywordEntries[KeywordIndex[slot]];
    const bool found = entry.key == key && (name.size() <= 8 || entry.name == name);
    return found ? entry.keyword : KeywordEntries[0].keyword;
}

inline const Keyword& lookupKeyword(std::string_view name) {
    return lookupKeyword(name, keywordKey(name));
}

} // namespace richtext::rtf
