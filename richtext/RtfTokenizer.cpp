#include "richtext/RtfTokenizer.h"

#include "richtext/RtfBasics.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace richtext {

namespace {

using rtf::hexValue;
using rtf::isDigit;
using rtf::isLetter;

// What each byte is to the tokenizer: a table, for the loops over text, names and parameters.
enum ByteClass : std::uint8_t { TextByte, TextStop, Letter, Digit };
constexpr std::array<ByteClass, 256> ByteClasses = [] {
    std::array<ByteClass, 256> table{};
    for (unsigned char c : {'\\', '{', '}', '\r', '\n', '\0'})
        table[c] = TextStop;
    for (int c = 0; c < 256; ++c)
        if (isLetter(static_cast<char>(c)))
            table[static_cast<size_t>(c)] = Letter;
        else if (isDigit(static_cast<char>(c)))
            table[static_cast<size_t>(c)] = Digit;
    return table;
}();

ByteClass classOf(char c) {
    return ByteClasses[static_cast<unsigned char>(c)];
}

bool endsText(char c) {
    return classOf(c) == TextStop;
}

// Each reader below takes the place where its token starts and the end of the bytes, fills in the
// token and returns where the next token starts.

// A run of text in a double-byte code page (`p` at its first byte, which is text): a lead byte and the
// byte after it are one character.
[[gnu::noinline]] const char* leadByteTextRun(const char* p, const char* end,
                                              const std::array<bool, 256>& lead) {
    while (p < end) {
        if (lead[static_cast<unsigned char>(*p)])
            p += end - p >= 2 ? 2 : 1;
        else if (endsText(*p))
            break;
        else
            ++p;
    }
    return p;
}

// A run of text (`p` at its first byte, which is text). With `lead`, a lead byte and the byte after
// it are one character.
const char* readTextRun(const char* p, const char* end, const std::array<bool, 256>* lead, RtfToken& t) {
    const char* const start = p;
    if (lead == nullptr) {
        do
            ++p;
        while (p < end && !endsText(*p));
    } else {
        p = leadByteTextRun(p, end, *lead);
    }
    t.type = RtfTokenType::Text;
    t.text = std::string_view(start, static_cast<size_t>(p - start));
    return p;
}

// The key of a name longer than 8 letters, or of one that ends less than 8 bytes before the end of
// the bytes: rare, and out of line, so that the loop over the commoner words keeps its registers.
[[gnu::noinline]] std::uint64_t slowNameKey(const char* name, size_t length) {
    return rtf::keywordKey(std::string_view(name, length));
}

// The key of the `length` letters at `name` (rtf::keywordKey()): a short name's key is its bytes from
// the lowest, which one load gives where eight bytes can be read on a little-endian machine.
std::uint64_t nameKey(const char* name, size_t length, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        if (length <= 8 && end - name >= 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, name, sizeof bytes);
            return bytes & ~std::uint64_t(0) >> (64 - 8 * length); // a name has a letter at least
        }
    }
    return slowNameKey(name, length);
}

constexpr std::uint64_t BinKey = rtf::keywordKey("bin");

// The data of \binN (`p` after the word), N bounded by the bytes that remain.
[[gnu::noinline]] const char* binaryData(const char* p, const char* end, RtfToken& t) {
    const std::int64_t size = std::clamp<std::int64_t>(t.param, 0, end - p);
    t.type = RtfTokenType::Binary;
    t.text = std::string_view(p, static_cast<size_t>(size));
    return p + size;
}

// A control word (`p` at its first letter), its parameter and its delimiter; the data of \binN with it.
const char* controlWord(const char* p, const char* end, RtfToken& t) {
    const char* const name = p;
    do
        ++p;
    while (p < end && classOf(*p) == Letter);
    const auto length = static_cast<size_t>(p - name);
    const std::uint64_t key = nameKey(name, length, end);
    t.type = RtfTokenType::ControlWord;
    t.text = std::string_view(name, length);
    t.keyword = &rtf::lookupKeyword(t.text, key);
    if (p == end)
        return p;
    const bool negative = *p == '-';
    if (const char* digit = p + (negative ? 1 : 0); digit < end && classOf(*digit) == Digit) {
        p = digit;
        t.hasParam = true;
        constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
        std::int64_t value = 0;
        do {
            if (value <= limit)
                value = value * 10 + (*p - '0');
            ++p;
        } while (p < end && classOf(*p) == Digit);
        value = std::min(value, limit);
        t.param = static_cast<std::int32_t>(negative ? -value : value);
        if (p == end)
            return key == BinKey ? binaryData(p, end, t) : p;
    }
    p += *p == ' ' ? 1 : 0; // only a space is part of the control word
    return t.hasParam && key == BinKey ? binaryData(p, end, t) : p;
}

// \'hh (`p` at its quote) and the escapes that follow it directly: a word of Cyrillic text is one
// token, its bytes decoded into `bytes`. Nothing when the escape has no two hex digits.
[[gnu::noinline]] const char* hexBytes(const char* p, const char* end, std::string& bytes, RtfToken& t) {
    ++p;
    int value = 0;
    int digits = 0;
    for (; digits < 2 && p < end && hexValue(*p) >= 0; ++p, ++digits)
        value = value * 16 + hexValue(*p);
    if (digits < 2)
        return p;
    bytes.assign(1, static_cast<char>(value));
    for (; end - p >= 4 && p[0] == '\\' && p[1] == '\'' && hexValue(p[2]) >= 0 && hexValue(p[3]) >= 0; p += 4)
        bytes += static_cast<char>(hexValue(p[2]) * 16 + hexValue(p[3]));
    t.type = RtfTokenType::HexBytes;
    t.text = bytes;
    return p;
}

// Whether the letters at `p` are the name bin.
bool isBin(const char* p, const char* end) {
    return end - p >= 3 && p[0] == 'b' && p[1] == 'i' && p[2] == 'n' && (end - p == 3 || !isLetter(p[3]));
}

} // namespace

const char* RtfTokenizer::escape(const char* p, RtfToken& t) {
    if (p >= end_)
        return end_;
    if (isLetter(*p))
        return controlWord(p, end_, t);
    if (*p == '\'')
        return hexBytes(p, end_, hexBytes_, t);
    t.type = RtfTokenType::ControlSymbol;
    t.symbol = *p;
    return p + 1;
}

const char* RtfTokenizer::textRun(const char* p, RtfToken& t) {
    return readTextRun(p, end_, leadBytes_, t);
}

bool RtfTokenizer::skipGroup() {
    std::int64_t depth = 1;
    const char* p = p_;
    const char* const end = end_;
    while (depth > 0) {
        p = groupBytes_.find(p);
        if (p >= end)
            break;
        const char c = *p++;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (p < end) { // a backslash
            if (!isLetter(*p)) {
                ++p; // a control symbol: \{ \} \\ \' and the others
            } else if (isBin(p, end)) {
                RtfToken t;
                p = controlWord(p, end, t); // \binN: its data is skipped with it
            }
            // A word's letters and digits are no group bytes: the scan passes over them.
        }
    }
    p_ = p;
    return depth == 0;
}

} // namespace richtext
