// RtfKeywords: the control words the reader knows, each with its kind (internal to the reader).
#pragma once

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
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff,
    // destinations: their groups are read by the matching destination type
    FontTable, ColorTable, Picture, FieldInst, KeepDest, SkipDest,
    // the list tables: a list, one of its levels, a level's text, an override, and their other groups
    List, ListLevel, LevelText, ListOverride, ListOther,
    // a paragraph's own list label (its text is body text)
    ListLabel,
    // inside the font and colour tables
    F, FCharset, Cpg, Red, Green, Blue,
    // unicode
    U, Uc,
    // resets and breaks
    Plain, Pard, Par,
    // a character of text (the character is the keyword's `symbol`)
    Symbol,
    // character formats
    B, I, Ul, UlNone, Strike, Fs, Cf, Cb, Super, Sub, NoSuperSub, V,
    // paragraph formats
    Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Sl, SlMult,
    // lists: in the tables, and a paragraph's list and level
    ListId, LevelNfc, LevelStartAt, LevelFollow, Ls, Ilvl,
    // tables
    Intbl, Itap, Cell, NestCell, Row, NestRow,
    // pictures
    PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY,
};

struct Keyword {
    Kw id = Kw::Unknown;
    WordKind kind = WordKind::Flag;
    char16_t symbol = 0; ///< for WordKind::Symbol
};

/// The keyword named `name` (case matters), or an Unknown flag.
const Keyword& lookupKeyword(std::string_view name);

} // namespace richtext::rtf
