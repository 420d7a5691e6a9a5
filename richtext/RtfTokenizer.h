// RtfTokenizer: splits RTF bytes into groups, control words and symbols, hex bytes, text runs and \bin data.
#pragma once

#include "richtext/RtfGroupScan.h"
#include "richtext/RtfKeywords.h"

#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace richtext {

enum class RtfTokenType : std::uint8_t {
    End,           ///< no more bytes
    GroupStart,    ///< {
    GroupEnd,      ///< }
    ControlWord,   ///< \name or \nameN; `text` is the name (any length), `keyword` what it is, `param`
                   ///< saturates to int32
    ControlSymbol, ///< \x for a non-letter x other than ' (its character is `symbol`)
    HexBytes,      ///< one or more \'hh in a row, decoded into `text` (valid until the next call); an
                   ///< escape without two hex digits gives no token
    Text,          ///< a run of literal bytes without \ { } CR LF or NUL
    Binary,        ///< the data of \binN, N bounded by the bytes that remain
};

struct RtfToken {
    RtfTokenType type = RtfTokenType::End;
    bool hasParam = false;
    char symbol = 0;
    std::int32_t param = 0;
    std::string_view text;
    const rtf::Keyword* keyword = nullptr; ///< for a ControlWord (an Unknown keyword for most words)
};

/// A pull tokenizer over bytes held in memory: every brace and every word comes out as a token, in
/// order. Every call consumes at least one byte or returns End, so a loop over it always finishes;
/// nothing it returns owns memory.
class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView bytes)
        : p_(bytes.data())
        , end_(bytes.data() + bytes.size())
        , groupBytes_(p_, end_) {}

    bool atEnd() const { return p_ >= end_; }

    /// Where the next token starts (after the one last returned).
    const char* position() const { return p_; }

    /// While a double-byte code page is current, its lead bytes: in a text run the byte after a lead
    /// byte is the second half of its character, also when it is \ { or } (0x5C, 0x7B, 0x7D).
    /// nullptr (the default) for single-byte text.
    void setLeadBytes(const std::array<bool, 256>* leadBytes) { leadBytes_ = leadBytes; }

    RtfToken next() {
        // Inline: the reader asks for every token, and most are braces or go on to one call below.
        RtfToken t;
        while (p_ < end_) {
            switch (*p_) {
            case '{':
                t.type = RtfTokenType::GroupStart;
                ++p_;
                return t;
            case '}':
                t.type = RtfTokenType::GroupEnd;
                ++p_;
                return t;
            case '\\':
                // A backslash at the very end, or a hex escape without two digits, gives no token.
                p_ = escape(p_ + 1, t);
                if (t.type != RtfTokenType::End)
                    return t;
                break;
            case '\r':
            case '\n':
            case '\0':
                ++p_;
                break; // bare line ends and NULs are not text
            default:
                p_ = textRun(p_, t);
                return t;
            }
        }
        return t;
    }

    /// Skips the rest of the group whose content is being read, up to and with its closing brace (or
    /// the end), without tokens: a destination that is not read costs a scan of its bytes. Escaped
    /// braces are no braces, and the data of a \binN inside is skipped whole, N bounded by the bytes
    /// that remain. Returns whether the group's closing brace was there (false: it ran to the end).
    bool skipGroup();

private:
    // Each reads the token that starts at `p` and returns where the next one starts.
    const char* escape(const char* p, RtfToken& t);  ///< `p` after a backslash
    const char* textRun(const char* p, RtfToken& t); ///< `p` at a byte of text

    const char* p_;
    const char* end_;
    std::string hexBytes_; ///< the bytes of the last HexBytes token
    const std::array<bool, 256>* leadBytes_ = nullptr;
    rtf::GroupByteFinder groupBytes_; ///< for skipGroup(): p_ only moves forward
};

} // namespace richtext
