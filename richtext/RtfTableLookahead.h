// RtfTableLookahead: quick looks ahead into the bytes of tables (internal to the reader), so that it can
// make a table with the rows and columns it will have instead of growing it cell by cell.
#pragma once

#include <cstdint>
#include <vector>

namespace richtext::rtf {

/// Where the words that end rows stand in the bytes: \row ends a row of a table at the top level,
/// \nestrow one of a nested table; offsets from `begin`, in order. Wherever the reader meets such a
/// word these bytes stand (the search also finds some that the reader passes over, in data or skipped
/// groups), so the count of those ahead bounds the rows a table can still get.
struct RowEnds {
    std::vector<std::uint32_t> top;
    std::vector<std::uint32_t> nested;
};

/// The row ends from `from` to `end`; `end - begin` must fit in 32 bits.
RowEnds findRowEnds(const char* begin, const char* from, const char* end);

/// The rows and columns a table at the top level will most likely have, and where the look stopped.
struct TablePlan {
    int rows = 1;
    int columns = 1;
    const char* stop = nullptr;
};

/// Follows the paragraph, cell and row words of a table at the top level that opens at `from` (the
/// paragraph there has `intbl` and `itap`; `opensWithCellEnd`: the word that opens it ends its first
/// cell) to the first paragraph or cell outside it, with one pass over the bytes that looks only at
/// those words (\pard \par \intbl \itap \cell \row). What it does not follow (text, groups, hidden text,
/// destinations) can make the plan wrong, never the table: the reader grows or trims what the plan
/// missed. Columns are at most `maxColumns`.
TablePlan planTopLevelTable(const char* from, const char* end, bool intbl, int itap, bool opensWithCellEnd,
                            int maxColumns);

} // namespace richtext::rtf
