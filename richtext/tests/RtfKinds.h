// RtfKinds: a small RTF scanner of the tests' own, apart from the program's reader, that tells which
// kinds of content a file holds (page layout, styles, table geometry, lists, pictures, fields, ...),
// so that a file and its save can be compared kind by kind.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <iterator>
#include <string_view>

namespace rtfkinds {

/// How a kind is measured in a file, and so when a save has lost it.
enum class Measure {
    /// Occurrences of each word; a save that has fewer of a word lost it. A word with parameter 0
    /// switches its property off (\v0, \up0, \trrh0) and is no occurrence.
    Count,
    /// The set of values (word and parameter); a save that lacks a value lost it. Parameter 0 is
    /// "off", as for Count.
    Values,
    /// As Values, but 0 is a size like any other (\margl0).
    Dimensions,
    /// As Count, over the rows of tables: a row's definition is counted once, at its \row or
    /// \nestrow, however often the file repeats it (Word writes it before and after the cells).
    RowCount,
    /// The widths of the cells of each row (\cellx minus the one before, the first minus \trleft),
    /// as a multiset over the file's rows; a save with fewer cells of a width lost it.
    CellWidths,
    /// The entries of the \stylesheet; a save with fewer lost some.
    StyleEntries,
    /// \fldinst groups by their instruction's first word, links (HYPERLINK) left out; counted.
    Fields,
    /// Tab stops as a set of values: position with its kind (\tqr\tx1440, \tb720).
    TabStops,
    /// Pictures by their format word, whatever its parameter (\wmetafile8, \dibitmap0); counted.
    PictureFormats,
};

/// One kind of content: its name, how it is measured, and its control words (without backslash,
/// separated by spaces).
struct Kind {
    std::string_view name;
    Measure measure;
    std::string_view words;
};

/// The kinds a save is checked for. Only what the file's body uses counts: the words inside the font,
/// colour, style and list tables, the document information, the copies kept for readers that know less
/// (\nonshppict, \shprslt, \pntext, \listtext) and destinations unknown to this scanner ({\*\...}) are
/// not occurrences. A picture is counted by its format, so one saved in another format counts as lost.
inline constexpr Kind Kinds[] = {
    {"page size and margins", Measure::Dimensions, "paperw paperh margl margr margt margb"},
    {"named styles", Measure::StyleEntries, "stylesheet"},
    {"column widths", Measure::CellWidths, "cellx"},
    {"tab stops", Measure::TabStops, "tx tb tqr tqc tqdec"},
    {"list definitions", Measure::Count, "listtable listoverridetable ls pn"},
    {"table and cell borders", Measure::RowCount,
     "trbrdrt trbrdrl trbrdrb trbrdrr trbrdrh trbrdrv clbrdrt clbrdrl clbrdrb clbrdrr"},
    {"cell shading", Measure::RowCount, "clcbpat clshdng clcfpat"},
    {"row heights", Measure::RowCount, "trrh"},
    {"vertical alignment", Measure::RowCount, "clvertalt clvertalc clvertalb"},
    {"merged cells", Measure::RowCount, "clmgf clmrg clvmgf clvmrg"},
    {"headers and footers", Measure::Count, "header headerl headerr headerf footer footerl footerr footerf"},
    {"WMF/EMF/PICT/DIB pictures", Measure::PictureFormats, "wmetafile emfblip macpict dibitmap wbitmap"},
    {"fields other than links", Measure::Fields, "fldinst"},
    {"footnotes", Measure::Count, "footnote"},
    {"OLE objects", Measure::Count, "object"},
    {"shapes", Measure::Count, "shp shppict"},
    {"bookmarks", Measure::Count, "bkmkstart"},
    {"comments", Measure::Count, "atnid annotation"},
    {"hidden text", Measure::Values, "v"},
    {"small caps", Measure::Values, "scaps"},
    {"character spacing", Measure::Values, "expnd expndtw"},
    {"raised/lowered text", Measure::Values, "up dn super sub"},
    {"keep-with-next", Measure::Count, "keepn"},
    {"page breaks", Measure::Count, "page pagebb"},
    {"paragraph borders", Measure::Count, "brdrt brdrb brdrl brdrr box"},
    {"paragraph shading", Measure::Count, "shading cbpat"},
    {"language tags", Measure::Values, "lang langfe langnp"},
};

inline constexpr int KindCount = int(std::size(Kinds));

/// The index in Kinds of the kind named `name`, or -1.
constexpr int kindIndex(std::string_view name) {
    for (int k = 0; k < KindCount; ++k)
        if (Kinds[k].name == name)
            return k;
    return -1;
}

/// What a file holds of one kind: each value or word (\lang1049, \keepn, a width, PAGE) and how often.
using Tokens = QMap<QByteArray, int>;

/// What a file holds, kind by kind (indices as in Kinds).
struct Census {
    std::array<Tokens, KindCount> kinds;
};

/// Scans RTF bytes. Never fails: damaged input (unbalanced braces, truncated \bin or \'hh) is
/// scanned as far as it goes.
Census scan(QByteArrayView rtf);

/// One kind a save lost: the value or word, and how often the original and the save hold it.
struct Loss {
    int kind;
    QByteArray token;
    int before;
    int after;
};

/// What `saved` lost of `original`, by the measure of each kind (kinds in table order).
QList<Loss> lost(const Census& original, const Census& saved);

/// The census as text, the kinds it holds in table order: "language tags: \lang1049 x2, \langfe1033".
QString describe(const Census& census);

/// The losses as text, one kind a line: "language tags: \lang1049 (2 -> 0)"; at most `perKind` values
/// of a kind are named, the rest counted.
QString describe(const QList<Loss>& losses, int perKind = 6);

} // namespace rtfkinds
