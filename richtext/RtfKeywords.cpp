#include "richtext/RtfKeywords.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace richtext::rtf {

namespace {

constexpr WordKind FlagWord = WordKind::Flag;
constexpr WordKind ValueWord = WordKind::Value;
constexpr WordKind ToggleWord = WordKind::Toggle;
constexpr WordKind DestinationWord = WordKind::Destination;

struct Entry {
    std::string_view name;
    Keyword keyword;
};

constexpr Keyword symbol(char16_t c) {
    return {Kw::Symbol, WordKind::Symbol, c};
}

constexpr Entry Words[] = {
    // header
    {"ansi", {Kw::Ansi, FlagWord}}, {"mac", {Kw::Mac, FlagWord}}, {"pc", {Kw::Pc, FlagWord}}, {"pca", {Kw::Pca, FlagWord}},
    {"ansicpg", {Kw::AnsiCpg, ValueWord}}, {"deff", {Kw::Deff, ValueWord}},
    // destinations with a reader of their own
    {"fonttbl", {Kw::FontTable, DestinationWord}}, {"colortbl", {Kw::ColorTable, DestinationWord}}, {"pict", {Kw::Picture, DestinationWord}},
    {"fldinst", {Kw::FieldInst, DestinationWord}},
    // destinations whose text is part of the document, also when marked with \*
    {"rtf", {Kw::KeepDest, DestinationWord}}, {"shppict", {Kw::KeepDest, DestinationWord}}, {"nesttableprops", {Kw::KeepDest, DestinationWord}},
    {"field", {Kw::KeepDest, DestinationWord}}, {"fldrslt", {Kw::KeepDest, DestinationWord}}, {"listtext", {Kw::ListLabel, DestinationWord}},
    {"pntext", {Kw::ListLabel, DestinationWord}}, {"result", {Kw::KeepDest, DestinationWord}}, {"object", {Kw::KeepDest, DestinationWord}},
    {"trowd", {Kw::KeepDest, DestinationWord}}, {"cellx", {Kw::KeepDest, DestinationWord}},
    // the list tables, wherever they stand (their groups are never body text)
    {"listtable", {Kw::ListOther, DestinationWord}}, {"listoverridetable", {Kw::ListOther, DestinationWord}},
    {"list", {Kw::List, DestinationWord}}, {"listlevel", {Kw::ListLevel, DestinationWord}}, {"leveltext", {Kw::LevelText, DestinationWord}},
    {"levelnumbers", {Kw::ListOther, DestinationWord}}, {"listname", {Kw::ListOther, DestinationWord}},
    {"listoverride", {Kw::ListOverride, DestinationWord}}, {"lfolevel", {Kw::ListOther, DestinationWord}},
    {"listid", {Kw::ListId, ValueWord}}, {"levelnfc", {Kw::LevelNfc, ValueWord}}, {"levelnfcn", {Kw::LevelNfc, ValueWord}},
    {"levelstartat", {Kw::LevelStartAt, ValueWord}}, {"levelfollow", {Kw::LevelFollow, ValueWord}},
    {"ls", {Kw::Ls, ValueWord}}, {"ilvl", {Kw::Ilvl, ValueWord}},
    // inside the font and colour tables
    {"f", {Kw::F, ValueWord}}, {"fcharset", {Kw::FCharset, ValueWord}}, {"cpg", {Kw::Cpg, ValueWord}},
    {"red", {Kw::Red, ValueWord}}, {"green", {Kw::Green, ValueWord}}, {"blue", {Kw::Blue, ValueWord}},
    // unicode
    {"u", {Kw::U, ValueWord}}, {"uc", {Kw::Uc, ValueWord}},
    // resets and breaks
    {"plain", {Kw::Plain, FlagWord}}, {"pard", {Kw::Pard, FlagWord}}, {"par", {Kw::Par, FlagWord}},
    // characters
    {"line", symbol(0x2028)}, {"tab", symbol(u'\t')}, {"emdash", symbol(0x2014)}, {"endash", symbol(0x2013)},
    {"bullet", symbol(0x2022)}, {"lquote", symbol(0x2018)}, {"rquote", symbol(0x2019)},
    {"ldblquote", symbol(0x201C)}, {"rdblquote", symbol(0x201D)}, {"emspace", symbol(0x2003)},
    {"enspace", symbol(0x2002)}, {"qmspace", symbol(0x2005)}, {"zwj", symbol(0x200D)}, {"zwnj", symbol(0x200C)},
    // direction marks and zero-width breaks: no character
    {"ltrmark", symbol(0)}, {"rtlmark", symbol(0)}, {"zwbo", symbol(0)}, {"zwnbo", symbol(0)},
    // character formats
    {"b", {Kw::B, ToggleWord}}, {"i", {Kw::I, ToggleWord}}, {"ul", {Kw::Ul, ToggleWord}}, {"ulnone", {Kw::UlNone, FlagWord}},
    {"uld", {Kw::Ul, ToggleWord}}, {"uldash", {Kw::Ul, ToggleWord}}, {"uldashd", {Kw::Ul, ToggleWord}},
    {"uldashdd", {Kw::Ul, ToggleWord}}, {"uldb", {Kw::Ul, ToggleWord}}, {"ulhwave", {Kw::Ul, ToggleWord}},
    {"ulldash", {Kw::Ul, ToggleWord}}, {"ulth", {Kw::Ul, ToggleWord}}, {"ulthd", {Kw::Ul, ToggleWord}},
    {"ulthdash", {Kw::Ul, ToggleWord}}, {"ulthdashd", {Kw::Ul, ToggleWord}}, {"ulthdashdd", {Kw::Ul, ToggleWord}},
    {"ulthldash", {Kw::Ul, ToggleWord}}, {"ululdbwave", {Kw::Ul, ToggleWord}}, {"ulw", {Kw::Ul, ToggleWord}},
    {"ulwave", {Kw::Ul, ToggleWord}}, {"strike", {Kw::Strike, ToggleWord}}, {"striked", {Kw::Strike, ToggleWord}},
    {"fs", {Kw::Fs, ValueWord}}, {"cf", {Kw::Cf, ValueWord}}, {"cb", {Kw::Cb, ValueWord}}, {"highlight", {Kw::Cb, ValueWord}},
    {"super", {Kw::Super, ToggleWord}}, {"sub", {Kw::Sub, ToggleWord}}, {"nosupersub", {Kw::NoSuperSub, FlagWord}},
    {"v", {Kw::V, ToggleWord}},
    // paragraph formats
    {"ql", {Kw::Ql, FlagWord}}, {"qc", {Kw::Qc, FlagWord}}, {"qr", {Kw::Qr, FlagWord}}, {"qj", {Kw::Qj, FlagWord}},
    {"qd", {Kw::Qj, FlagWord}}, {"li", {Kw::Li, ValueWord}}, {"lin", {Kw::Li, ValueWord}}, {"ri", {Kw::Ri, ValueWord}},
    {"rin", {Kw::Ri, ValueWord}}, {"fi", {Kw::Fi, ValueWord}}, {"sb", {Kw::Sb, ValueWord}}, {"sa", {Kw::Sa, ValueWord}},
    {"sl", {Kw::Sl, ValueWord}}, {"slmult", {Kw::SlMult, ToggleWord}},
    // tables
    {"intbl", {Kw::Intbl, ToggleWord}}, {"itap", {Kw::Itap, ValueWord}}, {"cell", {Kw::Cell, FlagWord}},
    {"nestcell", {Kw::NestCell, FlagWord}}, {"row", {Kw::Row, FlagWord}}, {"nestrow", {Kw::NestRow, FlagWord}},
    // pictures (the blip words are not read: the data says what it is)
    {"picw", {Kw::PicW, ValueWord}},
    {"pich", {Kw::PicH, ValueWord}}, {"picwgoal", {Kw::PicWGoal, ValueWord}}, {"pichgoal", {Kw::PicHGoal, ValueWord}},
    {"picscalex", {Kw::PicScaleX, ValueWord}}, {"picscaley", {Kw::PicScaleY, ValueWord}},
};

// Destinations skipped whole even without \*: their text is not body text.
constexpr std::string_view SkippedDestinations[] = {
    "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
    "footerf", "footnote", "annotation", "atnid", "atnauthor", "atndate", "atnref", "atntime",
    "author", "operator", "title", "subject", "keywords", "comment", "doccomm", "company",
    "category", "manager", "hlinkbase", "nonshppict", "objdata", "objclass", "objname", "themedata",
    "colorschememapping", "revtbl", "rsidtbl", "generator",
    "xmlnstbl", "latentstyles", "datastore", "pgdsctbl", "filetbl", "private", "bkmkstart",
    "bkmkend", "shpinst", "shprslt", "pn", "txe", "xe", "tc", "template", "userprops", "docvar",
    "nonesttables", "falt", "panose", "fldtype", "do", "pnseclvl", "protusertbl", "mmathPr",
    "factoidname", "wgrffmtfilter", "blipuid", "picprop", "passwordhash", "defchp", "defpap",
    "listpicture", "fchars", "lchars", "buptim", "creatim", "printim", "revtim", "ftnsep",
    "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "pgptbl", "oldcprops", "oldpprops",
    "oldsprops", "oldtprops", "ud", "background", "sp", "sn", "sv", "formfield", "datafield",
    "ffdeftext", "ffname", "ffstattext", "ffhelptext", "ffentrymcr", "ffexitmcr", "ffformat",
    "fftypetxt", "ffl", "fname", "gridtbl", "mhtmltag", "htmltag", "topicline", "urtf"};

// The keyword table, filled by the compiler.
class KeywordTable {
public:
    constexpr KeywordTable() {
        for (const Entry& e : Words)
            insert(e.name, e.keyword);
        for (std::string_view skip : SkippedDestinations)
            insert(skip, Keyword{Kw::SkipDest, DestinationWord});
    }

    constexpr const std::array<KeywordSlot, KeywordSlotMask + 1>& slots() const { return slots_; }

    constexpr bool holds(std::string_view name) const {
        const std::uint64_t key = keywordKey(name);
        for (std::size_t i = keywordSlot(key);; i = (i + 1) & KeywordSlotMask) {
            if (slots_[i].key == key && slots_[i].name == name)
                return true;
            if (slots_[i].key == 0)
                return false;
        }
    }

private:
    constexpr void insert(std::string_view name, Keyword keyword) {
        const std::uint64_t key = keywordKey(name);
        std::size_t i = keywordSlot(key);
        while (slots_[i].key != 0 && slots_[i].name != name)
            i = (i + 1) & KeywordSlotMask;
        if (slots_[i].key == 0)
            slots_[i] = {key, name, keyword}; // the first entry of a name wins
    }

    std::array<KeywordSlot, KeywordSlotMask + 1> slots_{};
};

constexpr KeywordTable Keywords;

static_assert(Keywords.holds("par") && Keywords.holds("listoverridetable") && !Keywords.holds("insrsid"));

} // namespace

constexpr std::array<KeywordSlot, KeywordSlotMask + 1> KeywordSlots = Keywords.slots();

} // namespace richtext::rtf
