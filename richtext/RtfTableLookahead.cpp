#include "richtext/RtfTableLookahead.h"

#include "richtext/RtfBasics.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

namespace richtext::rtf {

RowEnds findRowEnds(const char* begin, const char* from, const char* end) {
    RowEnds found;
    const auto check = [&](const char* r) { // "row" at r, with r + 3 <= end
        if ((r + 3 < end && isLetter(r[3])) || r - begin < 1)
            return;
        if (r[-1] == '\\')
            found.top.push_back(static_cast<std::uint32_t>(r - 1 - begin));
        else if (r - begin >= 5 && std::memcmp(r - 5, "\\nest", 5) == 0)
            found.nested.push_back(static_cast<std::uint32_t>(r - 5 - begin));
    };
    const std::string_view bytes(from, static_cast<size_t>(end - from));
    for (size_t at = bytes.find("row"); at != std::string_view::npos; at = bytes.find("row", at + 1))
        check(from + at);
    return found;
}

namespace {

// The table as the look follows it: the reader's rules for a table at the top level, on words alone.
class TopLevelTable {
public:
    TopLevelTable(const char* end, bool intbl, int itap, bool opensWithCellEnd, int maxColumns)
        : end_(end)
        , intbl_(intbl)
        , itap_(itap)
        , cells_(opensWithCellEnd ? 1 : 0)
        , maxColumns_(maxColumns) {}

    // Reads the word whose first letter is at `q` and whose first 8 bytes are `w` (0 past the end of
    // the bytes); false when the table has ended there.
    bool word(const char* q, std::uint64_t w) {
        switch (*q) {
        case 'p':
            if (is(w, "pard")) {
                intbl_ = false;
                itap_ = 0;
            } else if (is(w, "par")) {
                return output();
            }
            return true;
        case 'i':
            if (is(w, "intbl"))
                intbl_ = !hasParameter(q + 5) || parameter(q + 5) != 0;
            else if (is(w, "itap"))
                itap_ = std::clamp(parameter(q + 4), 0, 32);
            return true;
        case 'c':
            if (!is(w, "cell"))
                return true;
            if (!output())
                return false;
            ++cells_;
            return true;
        case 'r':
            if (is(w, "row")) {
                endRow();
                rowEnded_ = true;
            }
            return true;
        default:
            return true;
        }
    }

    TablePlan plan(const char* stop) {
        endRow();
        return {rows_, std::clamp(columns_, 1, maxColumns_), stop};
    }

private:
    // Whether the word whose first 8 bytes are `w` (as they stand in memory) is `name`, of at most 7
    // letters, and not a longer one.
    template <std::size_t N> static bool is(std::uint64_t w, const char (&name)[N]) {
        constexpr std::size_t length = N - 1;
        static_assert(length < 8);
        std::uint64_t key = 0;
        for (std::size_t i = 0; i < length; ++i) // folded by the compiler
            key |= std::uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
        if (std::endian::native != std::endian::little)
            w = byteswap(w);
        return (w & ((std::uint64_t(1) << (8 * length)) - 1)) == key &&
               !isLetter(static_cast<char>(w >> (8 * length)));
    }

    static std::uint64_t byteswap(std::uint64_t w) {
        std::uint64_t r = 0;
        for (int i = 0; i < 8; ++i)
            r = r << 8 | (w >> (8 * i) & 0xFF);
        return r;
    }

    bool hasParameter(const char* p) const {
        return p < end_ && (isDigit(*p) || (*p == '-' && end_ - p > 1 && isDigit(p[1])));
    }

    // The word's parameter (0 for none), saturated.
    int parameter(const char* p) const {
        const bool negative = p < end_ && *p == '-';
        p += negative;
        int value = 0;
        for (; p < end_ && isDigit(*p); ++p)
            value = std::min(value * 10 + (*p - '0'), 1 << 20);
        return negative ? -value : value;
    }

    // A paragraph or cell that has content: in the table, or after it.
    bool output() {
        if (itap_ == 0 && !intbl_)
            return false;
        if (rowEnded_ && rows_ < (1 << 24)) {
            ++rows_;
            rowEnded_ = false;
        }
        return true;
    }

    void endRow() {
        columns_ = std::max(columns_, cells_);
        cells_ = 0;
    }

    const char* end_;
    bool intbl_;
    int itap_;
    int cells_;
    int maxColumns_;
    int rows_ = 1;
    int columns_ = 1;
    bool rowEnded_ = false;
};

} // namespace

TablePlan planTopLevelTable(const char* from, const char* end, bool intbl, int itap, bool opensWithCellEnd,
                            int maxColumns) {
    TopLevelTable table(end, intbl, itap, opensWithCellEnd, maxColumns);
    // From backslash to backslash, with the C library's memchr: a table is mostly words.
    for (const char* p = from; end - p >= 2; ++p) {
        p = static_cast<const char*>(std::memchr(p, '\\', static_cast<size_t>(end - p - 1)));
        if (p == nullptr)
            break;
        if (p[1] != 'p' && p[1] != 'i' && p[1] != 'c' && p[1] != 'r')
            continue; // the words the look follows start with these letters
        char bytes[8] = {};
        std::memcpy(bytes, p + 1, static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - p - 1, 8)));
        std::uint64_t w;
        std::memcpy(&w, bytes, sizeof w);
        if (!table.word(p + 1, w))
            return table.plan(p + 1);
    }
    return table.plan(end);
}

} // namespace richtext::rtf
