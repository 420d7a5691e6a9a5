// RtfBasics: the small rules the RTF reader and writer share (hex digits, twips, which characters are text).
#pragma once

#include <array>

namespace richtext::rtf {

/// Twips (1/1440 inch) per pixel at 96 dpi: RTF measures in twips, the document in pixels.
inline constexpr double TwipsPerPixel = 15.0;

/// The lower-case hex digits the writer uses.
inline constexpr char HexDigits[] = "0123456789abcdef";

inline constexpr std::array<signed char, 256> HexValues = [] {
    std::array<signed char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<unsigned>(c)] = static_cast<signed char>(c >= '0' && c <= '9'   ? c - '0'
                                                                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                                                          : -1);
    return table;
}();

/// The value of one hex digit (either case), or -1 for any other byte.
constexpr int hexValue(char c) {
    return HexValues[static_cast<unsigned char>(c)];
}

/// An ASCII letter of either case: what a control word's name is made of.
constexpr bool isLetter(char c) {
    return static_cast<unsigned char>((c | 0x20) - 'a') < 26;
}

/// An ASCII digit: what a control word's parameter is made of.
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Characters that may stand in a document's text: not controls (but tab), not the document's own
/// markers (U+FDD0..U+FDEF, the object replacement U+FFFC), not a paragraph separator (only a paragraph
/// end makes one) and not the non-characters U+FFFE and U+FFFF.
constexpr bool isTextChar(char16_t c) {
    if (c < 0x20)
        return c == u'\t';
    return !(c >= 0xFDD0 && c <= 0xFDEF) && c != 0xFFFC && c != 0x2029 && c != 0xFFFE && c != 0xFFFF;
}

} // namespace richtext::rtf
