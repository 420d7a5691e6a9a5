// RtfTokenizer: splits RTF bytes into groups, control words and symbols, hex bytes, text runs and \bin data.
#pragma once

#include "richtext/RtfBasics.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace richtext {

enum class RtfTokenType : std::uint8_t {
    End,          ///< no more bytes
    GroupStart,   ///< {
    GroupEnd,     ///< }
    ControlWord,  ///< \name or \nameN; `text` is the name (any length), `param` saturates to int32
    ControlSymbol,///< \x for a non-letter x other than ' (its character is `symbol`)
    HexBytes,     ///< one or more \'hh in a row, decoded into `text` (valid until the next call); an
                  ///< escape without two hex digits gives no token
    Text,         ///< a run of literal bytes without \ { } CR LF or NUL
    Binary,       ///< the data of \binN, N bounded by the bytes that remain
};

struct RtfToken {
    RtfTokenType type = RtfTokenType::End;
    bool hasParam = false;
    char symbol = 0;
    std::int32_t param = 0;
    std::string_view text;
};

/// A pull tokenizer over bytes held in memory. Every call consumes at least one byte or returns End,
/// so a loop over it always finishes; nothing it returns owns memory.
class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    bool atEnd() const { return p_ >= end_; }

    /// While a double-byte code page is current, its lead bytes: in a text run the byte after a lead
    /// byte is the second half of its character, also when it is \ { or } (0x5C, 0x7B, 0x7D).
    /// nullptr (the default) for single-byte text.
    void setLeadBytes(const std::array<bool, 256>* leadBytes) { leadBytes_ = leadBytes; }

    RtfToken next() {
        RtfToken t;
        for (;;) {
            if (p_ >= end_)
                return t;
            const char c = *p_;
            if (c == '{') {
                ++p_;
                t.type = RtfTokenType::GroupStart;
                return t;
            }
            if (c == '}') {
                ++p_;
                t.type = RtfTokenType::GroupEnd;
                return t;
            }
            if (c == '\\') {
                if (escape(t))
                    return t;
                continue;
            }
            if (c == '\r' || c == '\n' || c == '\0') {
                ++p_;
                continue; // bare line ends and NULs are not text
            }
            const char* start = p_;
            if (leadBytes_ != nullptr)
                doubleByteRun();
            else
                while (p_ < end_ && !isSpecial(*p_))
                    ++p_;
            t.type = RtfTokenType::Text;
            t.text = std::string_view(start, static_cast<size_t>(p_ - start));
            return t;
        }
    }

    /// Skips the rest of the group whose content is being read, up to and with its closing brace (or
    /// the end): a destination that is not read costs a scan of its bytes. Escaped braces are no
    /// braces, and the data of a \binN inside is skipped whole, N bounded by the bytes that remain.
    void skipGroup() {
        std::int64_t depth = 1;
        while (p_ < end_) {
            const char c = *p_++;
            if (c == '{') {
                ++depth;
            } else if (c == '}') {
                if (--depth == 0)
                    return;
            } else if (c == '\\' && p_ < end_) {
                if (!isLetter(*p_)) {
                    ++p_; // a control symbol: \{ \} \\ \' and the others
                    continue;
                }
                const char* name = p_;
                while (p_ < end_ && isLetter(*p_))
                    ++p_;
                if (p_ - name != 3 || name[0] != 'b' || name[1] != 'i' || name[2] != 'n')
                    continue;
                RtfToken t;
                p_ = name - 1;
                escape(t); // \binN: its data is skipped with it
            }
        }
    }

private:
    void doubleByteRun() {
        const std::array<bool, 256>& lead = *leadBytes_;
        while (p_ < end_) {
            if (lead[static_cast<unsigned char>(*p_)])
                p_ += end_ - p_ >= 2 ? 2 : 1;
            else if (isSpecial(*p_))
                break;
            else
                ++p_;
        }
    }

    // The bytes that end a text run, as a table: the scan over text is the tokenizer's hottest loop.
    static constexpr std::array<bool, 256> SpecialBytes = [] {
        std::array<bool, 256> table{};
        for (unsigned char c : {'\\', '{', '}', '\r', '\n', '\0'})
            table[c] = true;
        return table;
    }();
    static bool isSpecial(char c) { return SpecialBytes[static_cast<unsigned char>(c)]; }
    static bool isLetter(char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static int hexValue(char c) { return rtf::hexValue(c); }

    // Reads one escape after a backslash into `t`; false when it yields no token (a hex escape without
    // two digits, or a backslash at the very end).
    bool escape(RtfToken& t) {
        ++p_; // the backslash
        if (p_ >= end_)
            return false;
        const char c = *p_;
        if (c == '\'') {
            ++p_;
            int value = 0;
            int digits = 0;
            while (digits < 2 && p_ < end_ && hexValue(*p_) >= 0) {
                value = value * 16 + hexValue(*p_);
                ++p_;
                ++digits;
            }
            if (digits < 2)
                return false;
            // A run of \'hh escapes (a word of Cyrillic text) is one token: its bytes, decoded here.
            const char* run = p_;
            while (end_ - run >= 4 && run[0] == '\\' && run[1] == '\'' && (hexValue(run[2]) | hexValue(run[3])) >= 0)
                run += 4;
            const size_t count = 1 + static_cast<size_t>(run - p_) / 4;
            if (hexRun_.size() < count)
                hexRun_.resize(std::max(count, 2 * hexRun_.size()));
            char* out = hexRun_.data();
            *out++ = static_cast<char>(value);
            for (; p_ < run; p_ += 4)
                *out++ = static_cast<char>(hexValue(p_[2]) * 16 + hexValue(p_[3]));
            t.type = RtfTokenType::HexBytes;
            t.text = std::string_view(hexRun_.data(), count);
            return true;
        }
        if (!isLetter(c)) {
            ++p_;
            t.type = RtfTokenType::ControlSymbol;
            t.symbol = c;
            return true;
        }
        const char* name = p_;
        while (p_ < end_ && isLetter(*p_))
            ++p_;
        t.type = RtfTokenType::ControlWord;
        t.text = std::string_view(name, static_cast<size_t>(p_ - name));
        bool negative = false;
        if (p_ + 1 < end_ && *p_ == '-' && isDigit(p_[1])) {
            negative = true;
            ++p_;
        }
        if (p_ < end_ && isDigit(*p_)) {
            t.hasParam = true;
            std::int64_t value = 0;
            constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
            while (p_ < end_ && isDigit(*p_)) {
                if (value <= limit)
                    value = value * 10 + (*p_ - '0');
                ++p_;
            }
            if (value > limit)
                value = limit;
            t.param = static_cast<std::int32_t>(negative ? -value : value);
        }
        if (p_ < end_ && *p_ == ' ')
            ++p_; // only a space is part of the control word
        if (t.text == "bin" && t.hasParam) {
            const std::int64_t remaining = end_ - p_;
            const std::int64_t size = t.param < 0 ? 0 : (t.param > remaining ? remaining : t.param);
            t.type = RtfTokenType::Binary;
            t.text = std::string_view(p_, static_cast<size_t>(size));
            p_ += size;
        }
        return true;
    }

    const char* p_;
    const char* end_;
    std::string hexRun_;
    const std::array<bool, 256>* leadBytes_ = nullptr;
};

} // namespace richtext
