#include "richtext/RtfKeywords.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace richtext::rtf {

namespace {

constexpr WordKind kFlag = WordKind::Flag;
constexpr WordKind kValue = WordKind::Value;
constexpr WordKind kToggle = WordKind::Toggle;
constexpr WordKind kDest = WordKind::Destination;

struct Entry {
    std::string_view name;
    Keyword keyword;
};

constexpr Keyword symbol(char16_t c) {
    return {Kw::Symbol, WordKind::Symbol, c};
}

constexpr Entry kWords[] = {
    // header
    {"ansi", {Kw::Ansi, kFlag}}, {"mac", {Kw::Mac, kFlag}}, {"pc", {Kw::Pc, kFlag}}, {"pca", {Kw::Pca, kFlag}},
    {"ansicpg", {Kw::AnsiCpg, kValue}}, {"deff", {Kw::Deff, kValue}},
    // destinations with a reader of their own
    {"fonttbl", {Kw::FontTable, kDest}}, {"colortbl", {Kw::ColorTable, kDest}}, {"pict", {Kw::Picture, kDest}},
    {"fldinst", {Kw::FieldInst, kDest}},
    // destinations whose text is part of the document, also when marked with \*
    {"rtf", {Kw::KeepDest, kDest}}, {"shppict", {Kw::KeepDest, kDest}}, {"nesttableprops", {Kw::KeepDest, kDest}},
    {"field", {Kw::KeepDest, kDest}}, {"fldrslt", {Kw::KeepDest, kDest}}, {"listtext", {Kw::ListLabel, kDest}},
    {"pntext", {Kw::ListLabel, kDest}}, {"result", {Kw::KeepDest, kDest}}, {"object", {Kw::KeepDest, kDest}},
    {"trowd", {Kw::KeepDest, kDest}}, {"cellx", {Kw::KeepDest, kDest}},
    // the list tables, wherever they stand (their groups are never body text)
    {"listtable", {Kw::ListOther, kDest}}, {"listoverridetable", {Kw::ListOther, kDest}},
    {"list", {Kw::List, kDest}}, {"listlevel", {Kw::ListLevel, kDest}}, {"leveltext", {Kw::LevelText, kDest}},
    {"levelnumbers", {Kw::ListOther, kDest}}, {"listname", {Kw::ListOther, kDest}},
    {"listoverride", {Kw::ListOverride, kDest}}, {"lfolevel", {Kw::ListOther, kDest}},
    {"listid", {Kw::ListId, kValue}}, {"levelnfc", {Kw::LevelNfc, kValue}}, {"levelnfcn", {Kw::LevelNfc, kValue}},
    {"levelstartat", {Kw::LevelStartAt, kValue}}, {"levelfollow", {Kw::LevelFollow, kValue}},
    {"ls", {Kw::Ls, kValue}}, {"ilvl", {Kw::Ilvl, kValue}},
    // inside the font and colour tables
    {"f", {Kw::F, kValue}}, {"fcharset", {Kw::FCharset, kValue}}, {"cpg", {Kw::Cpg, kValue}},
    {"red", {Kw::Red, kValue}}, {"green", {Kw::Green, kValue}}, {"blue", {Kw::Blue, kValue}},
    // unicode
    {"u", {Kw::U, kValue}}, {"uc", {Kw::Uc, kValue}},
    // resets and breaks
    {"plain", {Kw::Plain, kFlag}}, {"pard", {Kw::Pard, kFlag}}, {"par", {Kw::Par, kFlag}},
    // characters
    {"line", symbol(0x2028)}, {"tab", symbol(u'\t')}, {"emdash", symbol(0x2014)}, {"endash", symbol(0x2013)},
    {"bullet", symbol(0x2022)}, {"lquote", symbol(0x2018)}, {"rquote", symbol(0x2019)},
    {"ldblquote", symbol(0x201C)}, {"rdblquote", symbol(0x201D)}, {"emspace", symbol(0x2003)},
    {"enspace", symbol(0x2002)}, {"qmspace", symbol(0x2005)}, {"zwj", symbol(0x200D)}, {"zwnj", symbol(0x200C)},
    // direction marks and zero-width breaks: no character
    {"ltrmark", symbol(0)}, {"rtlmark", symbol(0)}, {"zwbo", symbol(0)}, {"zwnbo", symbol(0)},
    // character formats
    {"b", {Kw::B, kToggle}}, {"i", {Kw::I, kToggle}}, {"ul", {Kw::Ul, kToggle}}, {"ulnone", {Kw::UlNone, kFlag}},
    {"uld", {Kw::Ul, kToggle}}, {"uldash", {Kw::Ul, kToggle}}, {"uldashd", {Kw::Ul, kToggle}},
    {"uldashdd", {Kw::Ul, kToggle}}, {"uldb", {Kw::Ul, kToggle}}, {"ulhwave", {Kw::Ul, kToggle}},
    {"ulldash", {Kw::Ul, kToggle}}, {"ulth", {Kw::Ul, kToggle}}, {"ulthd", {Kw::Ul, kToggle}},
    {"ulthdash", {Kw::Ul, kToggle}}, {"ulthdashd", {Kw::Ul, kToggle}}, {"ulthdashdd", {Kw::Ul, kToggle}},
    {"ulthldash", {Kw::Ul, kToggle}}, {"ululdbwave", {Kw::Ul, kToggle}}, {"ulw", {Kw::Ul, kToggle}},
    {"ulwave", {Kw::Ul, kToggle}}, {"strike", {Kw::Strike, kToggle}}, {"striked", {Kw::Strike, kToggle}},
    {"fs", {Kw::Fs, kValue}}, {"cf", {Kw::Cf, kValue}}, {"cb", {Kw::Cb, kValue}}, {"highlight", {Kw::Cb, kValue}},
    {"super", {Kw::Super, kToggle}}, {"sub", {Kw::Sub, kToggle}}, {"nosupersub", {Kw::NoSuperSub, kFlag}},
    {"v", {Kw::V, kToggle}},
    // paragraph formats
    {"ql", {Kw::Ql, kFlag}}, {"qc", {Kw::Qc, kFlag}}, {"qr", {Kw::Qr, kFlag}}, {"qj", {Kw::Qj, kFlag}},
    {"qd", {Kw::Qj, kFlag}}, {"li", {Kw::Li, kValue}}, {"lin", {Kw::Li, kValue}}, {"ri", {Kw::Ri, kValue}},
    {"rin", {Kw::Ri, kValue}}, {"fi", {Kw::Fi, kValue}}, {"sb", {Kw::Sb, kValue}}, {"sa", {Kw::Sa, kValue}},
    {"sl", {Kw::Sl, kValue}}, {"slmult", {Kw::SlMult, kToggle}},
    // tables
    {"intbl", {Kw::Intbl, kToggle}}, {"itap", {Kw::Itap, kValue}}, {"cell", {Kw::Cell, kFlag}},
    {"nestcell", {Kw::NestCell, kFlag}}, {"row", {Kw::Row, kFlag}}, {"nestrow", {Kw::NestRow, kFlag}},
    // pictures (the blip words are not read: the data says what it is)
    {"picw", {Kw::PicW, kValue}},
    {"pich", {Kw::PicH, kValue}}, {"picwgoal", {Kw::PicWGoal, kValue}}, {"pichgoal", {Kw::PicHGoal, kValue}},
    {"picscalex", {Kw::PicScaleX, kValue}}, {"picscaley", {Kw::PicScaleY, kValue}},
};

// Destinations skipped whole even without \*: their text is not body text.
constexpr std::string_view kSkippedDestinations[] = {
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

// An open-addressing table over the keywords, made by the compiler: a lookup hashes the name once and
// most often compares one entry (every control word of a file is looked up, so this is hot).
class KeywordTable {
public:
    constexpr KeywordTable() {
        for (const Entry& e : kWords)
            insert(e.name, e.keyword);
        for (std::string_view skip : kSkippedDestinations)
            insert(skip, Keyword{Kw::SkipDest, kDest});
    }

    constexpr const Keyword* find(std::string_view name) const {
        for (std::size_t i = hash(name) & kMask;; i = (i + 1) & kMask) {
            const Slot& slot = slots_[i];
            if (slot.name.empty())
                return nullptr;
            if (slot.name == name)
                return &slot.keyword;
        }
    }

private:
    static constexpr std::size_t kSize = 1024; // a power of two, over three times the number of words
    static constexpr std::size_t kMask = kSize - 1;

    struct Slot {
        std::string_view name;
        Keyword keyword;
    };

    static constexpr std::size_t hash(std::string_view name) {
        std::uint32_t h = 2166136261u; // FNV-1a
        for (char c : name)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h ^ (h >> 15);
    }

    constexpr void insert(std::string_view name, Keyword keyword) {
        std::size_t i = hash(name) & kMask;
        while (!slots_[i].name.empty() && slots_[i].name != name)
            i = (i + 1) & kMask;
        if (slots_[i].name.empty())
            slots_[i] = {name, keyword}; // the first entry of a name wins
    }

    std::array<Slot, kSize> slots_{};
};

constexpr KeywordTable kTable;

} // namespace

const Keyword& lookupKeyword(std::string_view name) {
    static constexpr Keyword unknown{};
    if (name.size() > 32)
        return unknown;
    const Keyword* keyword = kTable.find(name);
    return keyword != nullptr ? *keyword : unknown;
}

} // namespace richtext::rtf
