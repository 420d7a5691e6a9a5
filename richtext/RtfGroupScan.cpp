#include "richtext/RtfGroupScan.h"

#include <algorithm>
#include <cstring>

namespace richtext::rtf {

GroupByteFinder::GroupByteFinder(const char* begin, const char* end)
    : begin_(begin)
    , end_(end) {}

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

} // namespace richtext::rtf
