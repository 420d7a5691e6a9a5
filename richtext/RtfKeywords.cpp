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
    {"ansi", {Kw::Ansi, FlagWord}},
    {"mac", {Kw::Mac, FlagWord}},
    {"pc", {Kw::Pc, FlagWord}},
    {"pca", {Kw::Pca, FlagWord}},
    {"ansicpg", {Kw::AnsiCpg, ValueWord}},
    {"deff", {Kw::Deff, ValueWord}},
    // destinations with a reader of their own
    {"fonttbl", {Kw::FontTable, DestinationWord}},
    {"colortbl", {Kw::ColorTable, DestinationWord}},
    {"pict", {Kw::Picture, DestinationWord}},
    {"fldinst", {Kw::FieldInst, DestinationWord}},
    // destinations whose text is part of the document, also when marked with \*
    {"rtf", {Kw::KeepDest, DestinationWord}},
    {"field", {Kw::Field, DestinationWord}},
    {"fldrslt", {Kw::KeepDest, DestinationWord}},
    {"listtext", {Kw::ListLabel, DestinationWord}},
    {"pntext", {Kw::ListLabel, DestinationWord}},
    {"result", {Kw::KeepDest, DestinationWord}},
    // objects and shapes, kept whole, and what is read of them
    {"object", {Kw::KeptObject, DestinationWord}},
    {"shp", {Kw::KeptObject, DestinationWord}},
    {"shppict", {Kw::KeptObject, DestinationWord}},
    {"shprslt", {Kw::ShapeResult, DestinationWord}},
    {"nonshppict", {Kw::PictureFallback, DestinationWord}},
    // the list tables, wherever they stand (their groups are never body text)
    {"listtable", {Kw::ListOther, DestinationWord}},
    {"listoverridetable", {Kw::ListOther, DestinationWord}},
    {"list", {Kw::List, DestinationWord}},
    {"listlevel", {Kw::ListLevel, DestinationWord}},
    {"leveltext", {Kw::LevelText, DestinationWord}},
    {"levelnumbers", {Kw::ListOther, DestinationWord}},
    {"listname", {Kw::ListOther, DestinationWord}},
    {"listoverride", {Kw::ListOverride, DestinationWord}},
    {"lfolevel", {Kw::ListOther, DestinationWord}},
    {"listid", {Kw::ListId, ValueWord}},
    {"levelnfc", {Kw::LevelNfc, ValueWord}},
    {"levelnfcn", {Kw::LevelNfc, ValueWord}},
    {"levelstartat", {Kw::LevelStartAt, ValueWord}},
    {"levelfollow", {Kw::LevelFollow, ValueWord}},
    {"ls", {Kw::Ls, ValueWord}},
    {"ilvl", {Kw::Ilvl, ValueWord}},
    // inside the font and colour tables
    {"f", {Kw::F, ValueWord}},
    {"fcharset", {Kw::FCharset, ValueWord}},
    {"cpg", {Kw::Cpg, ValueWord}},
    {"red", {Kw::Red, ValueWord}},
    {"green", {Kw::Green, ValueWord}},
    {"blue", {Kw::Blue, ValueWord}},
    // unicode
    {"u", {Kw::U, ValueWord}},
    {"uc", {Kw::Uc, ValueWord}},
    // resets and breaks
    {"plain", {Kw::Plain, FlagWord}},
    {"pard", {Kw::Pard, FlagWord}},
    {"par", {Kw::Par, FlagWord}},
    // characters
    {"line", symbol(0x2028)},
    {"tab", symbol(u'\t')},
    {"emdash", symbol(0x2014)},
    {"endash", symbol(0x2013)},
    {"bullet", symbol(0x2022)},
    {"lquote", symbol(0x2018)},
    {"rquote", symbol(0x2019)},
    {"ldblquote", symbol(0x201C)},
    {"rdblquote", symbol(0x201D)},
    {"emspace", symbol(0x2003)},
    {"enspace", symbol(0x2002)},
    {"qmspace", symbol(0x2005)},
    {"zwj", symbol(0x200D)},
    {"zwnj", symbol(0x200C)},
    // direction marks and zero-width breaks: no character
    {"ltrmark", symbol(0)},
    {"rtlmark", symbol(0)},
    {"zwbo", symbol(0)},
    {"zwnbo", symbol(0)},
    // character formats
    {"b", {Kw::B, ToggleWord}},
    {"i", {Kw::I, ToggleWord}},
    {"ul", {Kw::Ul, ToggleWord}},
    {"ulnone", {Kw::UlNone, FlagWord}},
    {"uld", {Kw::Ul, ToggleWord}},
    {"uldash", {Kw::Ul, ToggleWord}},
    {"uldashd", {Kw::Ul, ToggleWord}},
    {"uldashdd", {Kw::Ul, ToggleWord}},
    {"uldb", {Kw::Ul, ToggleWord}},
    {"ulhwave", {Kw::Ul, ToggleWord}},
    {"ulldash", {Kw::Ul, ToggleWord}},
    {"ulth", {Kw::Ul, ToggleWord}},
    {"ulthd", {Kw::Ul, ToggleWord}},
    {"ulthdash", {Kw::Ul, ToggleWord}},
    {"ulthdashd", {Kw::Ul, ToggleWord}},
    {"ulthdashdd", {Kw::Ul, ToggleWord}},
    {"ulthldash", {Kw::Ul, ToggleWord}},
    {"ululdbwave", {Kw::Ul, ToggleWord}},
    {"ulw", {Kw::Ul, ToggleWord}},
    {"ulwave", {Kw::Ul, ToggleWord}},
    {"strike", {Kw::Strike, ToggleWord}},
    {"striked", {Kw::Strike, ToggleWord}},
    {"fs", {Kw::Fs, ValueWord}},
    {"cf", {Kw::Cf, ValueWord}},
    {"cb", {Kw::Cb, ValueWord}},
    {"highlight", {Kw::Cb, ValueWord}},
    {"super", {Kw::Super, ToggleWord}},
    {"sub", {Kw::Sub, ToggleWord}},
    {"nosupersub", {Kw::NoSuperSub, FlagWord}},
    {"v", {Kw::V, ToggleWord}},
    // paragraph formats
    {"ql", {Kw::Ql, FlagWord}},
    {"qc", {Kw::Qc, FlagWord}},
    {"qr", {Kw::Qr, FlagWord}},
    {"qj", {Kw::Qj, FlagWord}},
    {"qd", {Kw::Qj, FlagWord}},
    {"li", {Kw::Li, ValueWord}},
    {"lin", {Kw::Li, ValueWord}},
    {"ri", {Kw::Ri, ValueWord}},
    {"rin", {Kw::Ri, ValueWord}},
    {"fi", {Kw::Fi, ValueWord}},
    {"sb", {Kw::Sb, ValueWord}},
    {"sa", {Kw::Sa, ValueWord}},
    {"sl", {Kw::Sl, ValueWord}},
    {"slmult", {Kw::SlMult, ToggleWord}},
    // tables
    {"intbl", {Kw::Intbl, ToggleWord}},
    {"itap", {Kw::Itap, ValueWord}},
    {"cell", {Kw::Cell, FlagWord}},
    {"nestcell", {Kw::NestCell, FlagWord}},
    {"row", {Kw::Row, FlagWord}},
    {"nestrow", {Kw::NestRow, FlagWord}},
    {"trowd", {Kw::RowDefaults, FlagWord}},
    {"cellx", {Kw::CellX, ValueWord}},
    // a nested table's row definition: its words are the body's
    {"nesttableprops", {Kw::NestTableProps, DestinationWord}},
    // a paragraph's style, and the language tags
    {"s", {Kw::S, ValueWord}},
    {"lang", {Kw::Lang, ValueWord}},
    {"langfe", {Kw::LangFe, ValueWord}},
    {"langnp", {Kw::LangNp, ValueWord}},
    {"langfenp", {Kw::LangFeNp, ValueWord}},
    // the document's own words, kept when they stand before its text: page setup, the first section's
    // layout, and the document's defaults
    {"paperw", {Kw::DocumentWord, ValueWord}},
    {"paperh", {Kw::DocumentWord, ValueWord}},
    {"margl", {Kw::DocumentWord, ValueWord}},
    {"margr", {Kw::DocumentWord, ValueWord}},
    {"margt", {Kw::DocumentWord, ValueWord}},
    {"margb", {Kw::DocumentWord, ValueWord}},
    {"gutter", {Kw::DocumentWord, ValueWord}},
    {"landscape", {Kw::DocumentWord, FlagWord}},
    {"margmirror", {Kw::DocumentWord, FlagWord}},
    {"facingp", {Kw::DocumentWord, FlagWord}},
    {"gutterprl", {Kw::DocumentWord, FlagWord}},
    {"deftab", {Kw::DocumentWord, ValueWord}},
    {"widowctrl", {Kw::DocumentWord, FlagWord}},
    {"hyphhotz", {Kw::DocumentWord, ValueWord}},
    {"hyphauto", {Kw::DocumentWord, ValueWord}},
    {"hyphconsec", {Kw::DocumentWord, ValueWord}},
    {"hyphcaps", {Kw::DocumentWord, ValueWord}},
    {"ftnbj", {Kw::DocumentWord, FlagWord}},
    {"ftnstart", {Kw::DocumentWord, ValueWord}},
    {"ftnrstcont", {Kw::DocumentWord, FlagWord}},
    {"ftnrstpg", {Kw::DocumentWord, FlagWord}},
    {"ftnrestart", {Kw::DocumentWord, FlagWord}},
    {"ftnnar", {Kw::DocumentWord, FlagWord}},
    {"ftnnalc", {Kw::DocumentWord, FlagWord}},
    {"ftnnauc", {Kw::DocumentWord, FlagWord}},
    {"ftnnrlc", {Kw::DocumentWord, FlagWord}},
    {"ftnnruc", {Kw::DocumentWord, FlagWord}},
    {"ftnnchi", {Kw::DocumentWord, FlagWord}},
    {"aenddoc", {Kw::DocumentWord, FlagWord}},
    {"aendnotes", {Kw::DocumentWord, FlagWord}},
    {"aftnbj", {Kw::DocumentWord, FlagWord}},
    {"aftnstart", {Kw::DocumentWord, ValueWord}},
    {"aftnnrlc", {Kw::DocumentWord, FlagWord}},
    {"aftnnar", {Kw::DocumentWord, FlagWord}},
    {"aftnnalc", {Kw::DocumentWord, FlagWord}},
    {"aftnnauc", {Kw::DocumentWord, FlagWord}},
    {"aftnnruc", {Kw::DocumentWord, FlagWord}},
    {"aftnnchi", {Kw::DocumentWord, FlagWord}},
    {"aftnrstcont", {Kw::DocumentWord, FlagWord}},
    {"formshade", {Kw::DocumentWord, FlagWord}},
    {"viewscale", {Kw::DocumentWord, ValueWord}},
    {"viewzk", {Kw::DocumentWord, ValueWord}},
    {"sectd", {Kw::DocumentWord, FlagWord}},
    {"pgwsxn", {Kw::DocumentWord, ValueWord}},
    {"pghsxn", {Kw::DocumentWord, ValueWord}},
    {"marglsxn", {Kw::DocumentWord, ValueWord}},
    {"margrsxn", {Kw::DocumentWord, ValueWord}},
    {"margtsxn", {Kw::DocumentWord, ValueWord}},
    {"margbsxn", {Kw::DocumentWord, ValueWord}},
    {"guttersxn", {Kw::DocumentWord, ValueWord}},
    {"lndscpsxn", {Kw::DocumentWord, FlagWord}},
    {"headery", {Kw::DocumentWord, ValueWord}},
    {"footery", {Kw::DocumentWord, ValueWord}},
    {"titlepg", {Kw::DocumentWord, FlagWord}},
    {"sbknone", {Kw::DocumentWord, FlagWord}},
    {"sbkpage", {Kw::DocumentWord, FlagWord}},
    {"cols", {Kw::DocumentWord, ValueWord}},
    {"colsx", {Kw::DocumentWord, ValueWord}},
    {"linex", {Kw::DocumentWord, ValueWord}},
    {"pgnstarts", {Kw::DocumentWord, ValueWord}},
    {"pgncont", {Kw::DocumentWord, FlagWord}},
    {"pgnrestart", {Kw::DocumentWord, FlagWord}},
    {"pgndec", {Kw::DocumentWord, FlagWord}},
    {"endnhere", {Kw::DocumentWord, FlagWord}},
    {"sectdefaultcl", {Kw::DocumentWord, FlagWord}},
    {"sectunlocked", {Kw::DocumentWord, ValueWord}},
    // words that stand in the text for what the document does not show: a comment's mark, the page
    // number, date and time, the section number
    {"chatn", {Kw::KeptWord, FlagWord}},
    {"chpgn", {Kw::KeptWord, FlagWord}},
    {"chdate", {Kw::KeptWord, FlagWord}},
    {"chdpl", {Kw::KeptWord, FlagWord}},
    {"chdpa", {Kw::KeptWord, FlagWord}},
    {"chtime", {Kw::KeptWord, FlagWord}},
    {"sectnum", {Kw::KeptWord, FlagWord}},
    // pictures (the blip words are not read: the data says what it is)
    {"picw", {Kw::PicW, ValueWord}},
    {"pich", {Kw::PicH, ValueWord}},
    {"picwgoal", {Kw::PicWGoal, ValueWord}},
    {"pichgoal", {Kw::PicHGoal, ValueWord}},
    {"picscalex", {Kw::PicScaleX, ValueWord}},
    {"picscaley", {Kw::PicScaleY, ValueWord}},
    // character formats shown beyond Qt's basics
    {"scaps", {Kw::Scaps, ToggleWord}},
    {"expnd", {Kw::Expnd, ValueWord}},
    {"expndtw", {Kw::ExpndTw, ValueWord}},
    {"up", {Kw::Up, ValueWord}},
    {"dn", {Kw::Dn, ValueWord}},
    // paragraphs kept together and page breaks
    {"keepn", {Kw::Keepn, ToggleWord}},
    {"keep", {Kw::Keep, ToggleWord}},
    {"pagebb", {Kw::PageBB, ToggleWord}},
    {"page", {Kw::Page, FlagWord}},
    // tab stops
    {"tqr", {Kw::TabKind, FlagWord}},
    {"tqc", {Kw::TabKind, FlagWord}},
    {"tqdec", {Kw::TabKind, FlagWord}},
    {"tldot", {Kw::TabLeader, FlagWord}},
    {"tlhyph", {Kw::TabLeader, FlagWord}},
    {"tlul", {Kw::TabLeader, FlagWord}},
    {"tlth", {Kw::TabLeader, FlagWord}},
    {"tleq", {Kw::TabLeader, FlagWord}},
    {"tlmdot", {Kw::TabLeader, FlagWord}},
    {"tx", {Kw::Tx, ValueWord}},
    {"tb", {Kw::Tb, ValueWord}},
    // paragraph borders: the sides, and the words that say how a side is drawn
    {"brdrt", {Kw::ParaBorderSide, FlagWord}},
    {"brdrb", {Kw::ParaBorderSide, FlagWord}},
    {"brdrl", {Kw::ParaBorderSide, FlagWord}},
    {"brdrr", {Kw::ParaBorderSide, FlagWord}},
    {"box", {Kw::ParaBorderSide, FlagWord}},
    {"brdrbtw", {Kw::ParaBorderSide, FlagWord}},
    {"brdrbar", {Kw::ParaBorderSide, FlagWord}},
    {"brdrs", {Kw::BorderWord, FlagWord}},
    {"brdrth", {Kw::BorderWord, FlagWord}},
    {"brdrsh", {Kw::BorderWord, FlagWord}},
    {"brdrdb", {Kw::BorderWord, FlagWord}},
    {"brdrdot", {Kw::BorderWord, FlagWord}},
    {"brdrdash", {Kw::BorderWord, FlagWord}},
    {"brdrhair", {Kw::BorderWord, FlagWord}},
    {"brdrinset", {Kw::BorderWord, FlagWord}},
    {"brdroutset", {Kw::BorderWord, FlagWord}},
    {"brdrtriple", {Kw::BorderWord, FlagWord}},
    {"brdrdashsm", {Kw::BorderWord, FlagWord}},
    {"brdrdashd", {Kw::BorderWord, FlagWord}},
    {"brdrdashdd", {Kw::BorderWord, FlagWord}},
    {"brdrwavy", {Kw::BorderWord, FlagWord}},
    {"brdrwavydb", {Kw::BorderWord, FlagWord}},
    {"brdremboss", {Kw::BorderWord, FlagWord}},
    {"brdrengrave", {Kw::BorderWord, FlagWord}},
    {"brdrframe", {Kw::BorderWord, FlagWord}},
    {"brdrnone", {Kw::BorderWord, FlagWord}},
    {"brdrnil", {Kw::BorderWord, FlagWord}},
    {"brdrw", {Kw::BorderWord, ValueWord}},
    {"brdrcf", {Kw::BorderWord, ValueWord}},
    {"brsp", {Kw::BorderWord, ValueWord}},
    // paragraph shading
    {"shading", {Kw::ParaShading, ValueWord}},
    {"cfpat", {Kw::ParaShading, ValueWord}},
    {"cbpat", {Kw::ParaShading, ValueWord}},
    {"bghoriz", {Kw::ParaShading, FlagWord}},
    {"bgvert", {Kw::ParaShading, FlagWord}},
    {"bgfdiag", {Kw::ParaShading, FlagWord}},
    {"bgbdiag", {Kw::ParaShading, FlagWord}},
    {"bgcross", {Kw::ParaShading, FlagWord}},
    {"bgdcross", {Kw::ParaShading, FlagWord}},
    {"bgdkhoriz", {Kw::ParaShading, FlagWord}},
    {"bgdkvert", {Kw::ParaShading, FlagWord}},
    {"bgdkfdiag", {Kw::ParaShading, FlagWord}},
    {"bgdkbdiag", {Kw::ParaShading, FlagWord}},
    {"bgdkcross", {Kw::ParaShading, FlagWord}},
    {"bgdkdcross", {Kw::ParaShading, FlagWord}},
    // the legacy paragraph list: {\*\pn\pnlvlblt\pnf1{\pntxtb \'b7}}
    {"pn", {Kw::Pn, DestinationWord}},
    {"pntxtb", {Kw::PnTextBefore, DestinationWord}},
    {"pntxta", {Kw::PnTextAfter, DestinationWord}},
    {"pnlvlblt", {Kw::PnWord, FlagWord}},
    {"pnlvlbody", {Kw::PnWord, FlagWord}},
    {"pnlvlcont", {Kw::PnWord, FlagWord}},
    {"pnlvl", {Kw::PnWord, ValueWord}},
    {"pndec", {Kw::PnWord, FlagWord}},
    {"pnucrm", {Kw::PnWord, FlagWord}},
    {"pnlcrm", {Kw::PnWord, FlagWord}},
    {"pnucltr", {Kw::PnWord, FlagWord}},
    {"pnlcltr", {Kw::PnWord, FlagWord}},
    {"pnstart", {Kw::PnWord, ValueWord}},
    {"pnindent", {Kw::PnWord, ValueWord}},
    {"pnf", {Kw::PnWord, ValueWord}},
    // footnotes and endnotes (their number formats are document words, above)
    {"footnote", {Kw::Footnote, DestinationWord}},
    {"chftn", {Kw::Chftn, FlagWord}},
    {"ftnalt", {Kw::FtnAlt, FlagWord}},
};

// Destinations skipped whole even without \*: their text is not body text, and the document holds
// them otherwise (the generator is the writer's own, a list label or a picture's stand-in comes again
// from what the document shows), or they stand inside a group that is kept or read whole.
constexpr std::string_view SkippedDestinations[] = {
    "generator", "nonesttables", "falt",        "panose",     "fldtype",    "ud",
    "blipuid",   "picprop",      "listpicture", "pnseclvl",   "objdata",    "objclass",
    "objname",   "shpinst",      "sp",          "sn",         "sv",         "formfield",
    "datafield", "ffdeftext",    "ffname",      "ffstattext", "ffhelptext", "ffentrymcr",
    "ffexitmcr", "ffformat",     "fftypetxt",   "ffl",        "fname",
};

// Destinations kept whole, byte for byte, without \* too: read as nothing, written back where they
// stood (those of the header with the document, the others on the character they stand before).
// Every unknown destination marked with \* is kept the same way.
constexpr std::string_view KeptDestinations[] = {
    "stylesheet",
    "info",
    "header",
    "headerl",
    "headerr",
    "headerf",
    "footer",
    "footerl",
    "footerr",
    "footerf",
    "annotation",
    "atnid",
    "atnauthor",
    "atndate",
    "atnref",
    "atntime",
    "atnicn",
    "atnparent",
    "author",
    "operator",
    "title",
    "subject",
    "keywords",
    "comment",
    "doccomm",
    "company",
    "category",
    "manager",
    "hlinkbase",
    "themedata",
    "colorschememapping",
    "revtbl",
    "rsidtbl",
    "xmlnstbl",
    "latentstyles",
    "datastore",
    "pgdsctbl",
    "filetbl",
    "private",
    "bkmkstart",
    "bkmkend",
    "txe",
    "xe",
    "tc",
    "template",
    "userprops",
    "docvar",
    "do",
    "protusertbl",
    "mmathPr",
    "factoidname",
    "wgrffmtfilter",
    "passwordhash",
    "defchp",
    "defpap",
    "fchars",
    "lchars",
    "buptim",
    "creatim",
    "printim",
    "revtim",
    "ftnsep",
    "ftnsepc",
    "ftncn",
    "aftnsep",
    "aftnsepc",
    "aftncn",
    "pgptbl",
    "oldcprops",
    "oldpprops",
    "oldsprops",
    "oldtprops",
    "background",
    "gridtbl",
    "mhtmltag",
    "htmltag",
    "topicline",
    "urtf",
};

// The keyword table, made by the compiler: each name once (its first entry wins), the unknown entry
// first, and a multiplier under which every name's key has an index slot of its own.
constexpr std::size_t NameCount =
    std::size(Words) + std::size(SkippedDestinations) + std::size(KeptDestinations);
constexpr std::size_t IndexSize = std::size_t(1) << KeywordIndexBits;

static_assert(NameCount < KeywordCapacity);

struct Table {
    std::array<KeywordEntry, KeywordCapacity> entries{};
    std::size_t count = 1;
    std::uint64_t multiplier = 0;
    std::array<std::uint16_t, IndexSize> index{};
};

// Keys are compared before names: comparing names all along takes clang's constant evaluation past
// its default limit of steps with the table this size.
constexpr void add(Table& table, std::string_view name, Keyword keyword) {
    const std::uint64_t key = keywordKey(name);
    for (std::size_t i = 1; i < table.count; ++i)
        if (table.entries[i].key == key && table.entries[i].name == name)
            return;
    table.entries[table.count++] = {key, name, keyword};
}

constexpr std::size_t slotOf(std::uint64_t key, std::uint64_t multiplier) {
    return static_cast<std::size_t>((key * multiplier) >> (64 - KeywordIndexBits));
}

constexpr Table makeTable() {
    Table table;
    for (const Entry& e : Words)
        add(table, e.name, e.keyword);
    for (std::string_view skip : SkippedDestinations)
        add(table, skip, Keyword{Kw::SkipDest, DestinationWord});
    for (std::string_view keep : KeptDestinations)
        add(table, keep, Keyword{Kw::KeptDest, DestinationWord});
    // Odd multipliers from a fixed sequence (splitmix64) until one puts no two keys in one slot: with
    // about 250 names in 32768 slots, about one in two does.
    std::uint64_t state = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        state += 0x9E3779B97F4A7C15u;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        const std::uint64_t multiplier = (z ^ (z >> 31)) | 1;
        std::array<std::uint16_t, IndexSize> index{};
        bool collision = false;
        for (std::size_t i = 1; i < table.count && !collision; ++i) {
            std::uint16_t& slot = index[slotOf(table.entries[i].key, multiplier)];
            collision = slot != 0;
            slot = static_cast<std::uint16_t>(i);
        }
        if (!collision) {
            table.multiplier = multiplier;
            table.index = index;
            return table;
        }
    }
    return table; // multiplier 0: the static_assert below fails
}

constexpr Table Keywords = makeTable();
static_assert(Keywords.multiplier != 0, "no multiplier gives every keyword a slot of its own");

constexpr bool holds(std::string_view name) {
    const std::uint64_t key = keywordKey(name);
    const KeywordEntry& entry = Keywords.entries[Keywords.index[slotOf(key, Keywords.multiplier)]];
    return entry.key == key && entry.name == name;
}
static_assert(holds("par") && holds("listoverridetable") && holds("urtf") && !holds("insrsid") &&
              !holds("pa"));

} // namespace

constexpr std::uint64_t KeywordMultiplier = Keywords.multiplier;
constexpr std::array<std::uint16_t, std::size_t(1) << KeywordIndexBits> KeywordIndex = Keywords.index;
constexpr std::array<KeywordEntry, KeywordCapacity> KeywordEntries = Keywords.entries;
constexpr std::array<std::uint64_t, IndexSize / 64> KeywordFilter = [] {
    std::array<std::uint64_t, IndexSize / 64> bits{};
    for (std::size_t i = 0; i < IndexSize; ++i)
        if (Keywords.index[i] != 0)
            bits[i / 64] |= std::uint64_t(1) << (i % 64);
    const std::size_t bin = slotOf(keywordKey("bin"), Keywords.multiplier);
    bits[bin / 64] |= std::uint64_t(1) << (bin % 64);
    return bits;
}();

} // namespace richtext::rtf
