// RtfGroupScan: finds the bytes that matter in a group the reader skips (\ { }), at the C library's speed.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace richtext::rtf {

/// Finds the next backslash or brace in bytes that a scan passes over from front to back: a skipped
/// picture or embedded object runs to megabytes with none. Each of the three bytes is searched for
/// with memchr (which every C library makes fast on its machine), and where it was found is kept.
///
/// Invariant: a kept place is the first of its byte at or after the place it was searched from, so it
/// stays right for every later search that starts at or before it; a search that starts after it
/// searches again. So the scan may only move forward: `from` never goes below an earlier `from`.
/// Then no byte is searched twice for the same value, and all searches together cost three passes
/// over the bytes at most.
///
/// Built with TARUMINA_PORTABLE_SCAN (the CMake option of that name), find() is a plain loop over the
/// bytes that keeps nothing; it finds the same bytes, which the same tests check.
class GroupByteFinder {
public:
    GroupByteFinder(const char* begin, const char* end);

    /// The first \ { or } at or after `from` (not before an earlier `from`), or the end.
    const char* find(const char* from);

    /// How this build finds them: "memchr" or "byte loop" (TARUMINA_PORTABLE_SCAN).
    static std::string_view method();

private:
    static constexpr std::array<char, 3> Bytes = {'\\', '{', '}'};
    const char* begin_;
    const char* end_;
    std::array<std::ptrdiff_t, 3> next_{-1, -1, -1}; ///< offsets of the places found, -1 before any search
};

} // namespace richtext::rtf
