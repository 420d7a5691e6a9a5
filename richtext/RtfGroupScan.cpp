#include "richtext/RtfGroupScan.h"

#include <algorithm>
#include <cstring>

namespace richtext::rtf {

GroupByteFinder::GroupByteFinder(const char* begin, const char* end)
    : begin_(begin)
    , end_(end) {}

#if TARUMINA_PORTABLE_SCAN

// The portable path: each byte looked at once, in order; no place is kept, so the forward-only rule
// costs nothing here.
const char* GroupByteFinder::find(const char* from) {
    const char* p = from;
    while (p < end_ && *p != '\\' && *p != '{' && *p != '}')
        ++p;
    return std::min(p, end_);
}

std::string_view GroupByteFinder::method() {
    return "byte loop";
}

#else

// The kept places (next_) hold while `from` only moves forward (see the header): a place at or after
// `from` is still the first of its byte from there; one before it is searched for again from `from`.
const char* GroupByteFinder::find(const char* from) {
    if (from >= end_)
        return end_;
    const std::ptrdiff_t at = from - begin_;
    std::ptrdiff_t first = end_ - begin_;
    for (size_t i = 0; i < Bytes.size(); ++i) {
        if (next_[i] < at) {
            const void* found = std::memchr(from, Bytes[i], static_cast<size_t>(end_ - from));
            next_[i] = (found != nullptr ? static_cast<const char*>(found) : end_) - begin_;
        }
        first = std::min(first, next_[i]);
    }
    return begin_ + first;
}

std::string_view GroupByteFinder::method() {
    return "memchr";
}

#endif

} // namespace richtext::rtf
