// RtfTokenizer: splits RTF bytes into groups, control words and symbols, hex bytes, text runs and \bin data.
#pragma once

#include "richtext/RtfBasics.h"
#include "richtext/RtfKeywords.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace richtext {

enum class RtfTokenType : std::uint8_t {
    End,          ///< no more bytes
    GroupStart,   ///< {
    GroupEnd,     ///< }
    ControlWord,  ///< \name or \nameN; `text` is the name (any length), `keyword` what it is, `param`
                  ///< saturates to int32
    ControlSymbol,///< \x for a non-letter x other than ' (its character is `symbol`)
    HexBytes,     ///< one or more \'hh in a row, decoded into `text` (valid until the next call); an
                  ///< escape without two hex digits gives no token
    Text,         ///< a run of literal bytes without \ { } CR LF or NUL
    Binary,       ///< the data of \binN, N bounded by the bytes that remain
};

struct RtfToken {
    RtfTokenType type = RtfTokenType::End;
    bool hasParam = false;
    bool afterDropped = false; ///< whether unknown words were passed over just before this token
    char symbol = 0;
    std::int32_t param = 0;
    std::string_view text;
    const rtf::Keyword* keyword = nullptr; ///< for a ControlWord
};

/// A pull tokenizer over bytes held in memory. Every call consumes at least one byte or returns End,
/// so a loop over it always finishes; nothing it returns owns memory.
class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    bool atEnd() const { return p_ >= end_; }

    /// Where the next token starts (after the one last returned).
    const char* position() const { return p_; }

    /// While a double-byte code page is current, its lead bytes: in a text run the byte after a lead
    /// byte is the second half of its character, also when it is \ { or } (0x5C, 0x7B, 0x7D).
    /// nullptr (the default) for single-byte text.
    void setLeadBytes(const std::array<bool, 256>* leadBytes) { leadBytes_ = leadBytes; }

    /// Whether the next calls may pass over control words the reader does not know (with their
    /// parameter and delimiter) instead of returning them: the reader allows it while such a word
    /// would change nothing for it but whether it came first in its group, which the next token's
    /// `afterDropped` tells. Word puts several before every run of text.
    void setDropUnknownWords(bool drop) { dropUnknown_ = drop; }

    RtfToken next() {
        RtfToken t;
        for (;;) {
            if (p_ >= end_)
                return t;
            const char c = *p_;
            if (c == '\\') { // first: a word processor's file is mostly control words
                if (p_ + 1 < end_ && isLetter(p_[1])) {
                    if (dropUnknown_) { // the commonest case, kept here: unknown words
                        const Window read = readWindow(t);
                        if (read == Window::Word)
                            return t;
                        if (read == Window::Dropped) {
                            t.afterDropped = true;
                            continue;
                        }
                    }
                    if (controlWord(t))
                        return t;
                    t.afterDropped = true;
                    continue; // an unknown word, dropped
                }
                if (escape(t))
                    return t;
                continue;
            }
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
            if (c == '\r' || c == '\n' || c == '\0') {
                ++p_;
                continue; // bare line ends and NULs are not text
            }
            const char* start = p_;
            if (leadBytes_ != nullptr)
                doubleByteRun();
            else
                p_ = findSpecial<true>(p_ + 1, end_);
            t.type = RtfTokenType::Text;
            t.text = std::string_view(start, static_cast<size_t>(p_ - start));
            return t;
        }
    }

    /// The next piece of text that goes on directly from body text, after bare line ends: literal bytes
    /// or the bytes of \'hh escapes, into `piece` (valid until the next call). With `plainGroups` (the
    /// group being read changed nothing, so closing it changes nothing either) a piece may also come
    /// after "}{" and unknown words, as Word writes between runs: "}{\rtlch\fcs1 \insrsid5996 text".
    /// The new group then stands in for the closed one. False, at a token boundary, when anything
    /// else comes next (also after "}{" that no text follows: the tokenizer stands at the brace again).
    /// Never while words are returned or lead bytes are set.
    bool nextBodyPiece(bool plainGroups, std::string_view& piece) {
        if (!dropUnknown_ || leadBytes_ != nullptr)
            return false;
        for (;;) {
            if (p_ >= end_)
                return false;
            const char c = *p_;
            if (c == '\r' || c == '\n' || c == '\0') {
                ++p_;
                continue;
            }
            if (c == '\\') {
                if (end_ - p_ < 2 || p_[1] != '\'')
                    return false; // a word or a symbol
                // A letter of a word, as Western text has them: one escape, without another after it.
                if (end_ - p_ >= 6 && (hexValue(p_[2]) | hexValue(p_[3])) >= 0 && !(p_[4] == '\\' && p_[5] == '\'')) {
                    hexByte_ = static_cast<char>(hexValue(p_[2]) * 16 + hexValue(p_[3]));
                    p_ += 4;
                    piece = std::string_view(&hexByte_, 1);
                    return true;
                }
                RtfToken t;
                if (!escape(t))
                    continue; // an escape without two hex digits gives no text
                piece = t.text;
                return true;
            }
            if (c == '}') {
                if (!plainGroups)
                    return false;
                const char* const brace = p_;
                const char* q = p_ + 1;
                while (q < end_ && (*q == '\r' || *q == '\n' || *q == '\0'))
                    ++q;
                if (q >= end_ || *q != '{')
                    return false;
                p_ = q + 1;
                if (!dropWords() || p_ >= end_ || *p_ == '{' || *p_ == '}' || (*p_ == '\\' && (end_ - p_ < 2 || p_[1] != '\''))) {
                    p_ = brace; // the new group holds more than unknown words before its text
                    return false;
                }
                continue; // its text
            }
            if (c == '{')
                return false;
            const char* start = p_;
            p_ = findSpecial<true>(p_ + 1, end_);
            piece = std::string_view(start, static_cast<size_t>(p_ - start));
            return true;
        }
    }

    /// Skips the rest of the group whose content is being read, up to and with its closing brace (or
    /// the end): a destination that is not read costs a scan of its bytes. Escaped braces are no
    /// braces, and the data of a \binN inside is skipped whole, N bounded by the bytes that remain.
    void skipGroup() {
        std::int64_t depth = 1;
        for (;;) {
            p_ = findGroupByte(p_, end_);
            if (p_ >= end_)
                return;
            const char c = *p_++;
            if (c == '{') {
                ++depth;
            } else if (c == '}') {
                if (--depth == 0)
                    return;
            } else if (p_ < end_) { // a backslash
                if (!isLetter(*p_)) {
                    ++p_; // a control symbol: \{ \} \\ \' and the others
                    continue;
                }
                // A word's letters are no group bytes: the scan passes over them, unless it is \bin.
                if (end_ - p_ < 3 || p_[0] != 'b' || p_[1] != 'i' || p_[2] != 'n' || (end_ - p_ > 3 && isLetter(p_[3])))
                    continue;
                RtfToken t;
                --p_;
                escape(t); // \binN: its data is skipped with it
            }
        }
    }

private:
    // Passes over the unknown words (and bare line ends) from p_ on; false at a known word, with p_
    // somewhere before it.
    bool dropWords() {
        for (;;) {
            while (p_ < end_ && (*p_ == '\r' || *p_ == '\n' || *p_ == '\0'))
                ++p_;
            if (end_ - p_ < 2 || *p_ != '\\' || !isLetter(p_[1]))
                return true;
            RtfToken t;
            const Window read = readWindow(t);
            if (read == Window::Word || (read == Window::Nothing && controlWord(t)))
                return false;
        }
    }

    void doubleByteRun() {
        const std::array<bool, 256>& lead = *leadBytes_;
        while (p_ < end_) {
            // Bytes below 0x80 are never lead bytes (in any double-byte page they start at 0x81), and
            // most text in an East Asian font is ASCII: passed over by the scan of single-byte text.
            p_ = findSpecial<true, true>(p_, end_);
            if (p_ >= end_ || isSpecial(*p_))
                return;
            p_ += lead[static_cast<unsigned char>(*p_)] && end_ - p_ >= 2 ? 2 : 1;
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

    // The first byte from `p` on that ends a text run (with `TextStops`) or that matters inside a
    // skipped group (\\ { }, without), or `end`. Sixteen bytes at a time where the processor can.
    template <bool TextStops, bool HighBytes = false>
    static const char* findSpecial(const char* p, const char* end) {
#if defined(__SSE2__)
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i open = _mm_set1_epi8('{');
        const __m128i close = _mm_set1_epi8('}');
        while (end - p >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, backslash), _mm_cmpeq_epi8(v, open)),
                                       _mm_cmpeq_epi8(v, close));
            if constexpr (TextStops)
                hit = _mm_or_si128(hit, _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')),
                                                                  _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
                                                     _mm_cmpeq_epi8(v, _mm_setzero_si128())));
            if constexpr (HighBytes)
                hit = _mm_or_si128(hit, _mm_cmplt_epi8(v, _mm_setzero_si128()));
            if (const auto bits = static_cast<unsigned>(_mm_movemask_epi8(hit)); bits != 0)
                return p + std::countr_zero(bits);
            p += 16;
        }
#endif
        if constexpr (HighBytes) {
            while (p < end && !isSpecial(*p) && static_cast<unsigned char>(*p) < 0x80)
                ++p;
        } else if constexpr (TextStops) {
            while (p < end && !isSpecial(*p))
                ++p;
        } else {
            while (p < end && *p != '\\' && *p != '{' && *p != '}')
                ++p;
        }
        return p;
    }
    // Where the scan of a skipped group goes on from `p` (a byte no backslash before it escapes): the
    // first \\ { or } at or after it, or `end`, or a backslash before that which the scan may read in
    // order. A skipped group's data (a picture, an embedded object) can run to megabytes, and a
    // skipped table (styles, latent styles) is mostly words: sixty-four bytes are passed over at once
    // while they hold no brace and no backslash that may start \\bin, and a brace stops the scan at
    // the backslashes before it, which may escape it.
    static const char* findGroupByte(const char* p, const char* end) {
#if defined(__SSE2__)
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i open = _mm_set1_epi8('{');
        const __m128i close = _mm_set1_epi8('}');
        const auto hits = [&](const char* at) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, backslash), _mm_cmpeq_epi8(v, open)),
                                _mm_cmpeq_epi8(v, close));
        };
        while (end - p >= 64) {
            const __m128i any = _mm_or_si128(_mm_or_si128(hits(p), hits(p + 16)), _mm_or_si128(hits(p + 32), hits(p + 48)));
            if (_mm_movemask_epi8(any) == 0) {
                p += 64;
                continue;
            }
            if (const char* stop = groupStop(p))
                return stop;
            p += 64;
        }
#endif
        return findSpecial<false>(p, end);
    }
#if defined(__SSE2__)
    // Where in the sixty-four bytes at `p`, which hold a backslash or a brace, the scan of a skipped
    // group stops (see findGroupByte), or nullptr when it passes over them all. Out of line, so that
    // the scan over a picture's data keeps its registers.
    [[gnu::noinline]] static const char* groupStop(const char* p) {
        std::uint64_t backslashes = 0;
        std::uint64_t braces = 0;
        std::uint64_t bees = 0;
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            backslashes |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))) << (16 * i);
            braces |= bits(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('{')), _mm_cmpeq_epi8(v, _mm_set1_epi8('}'))))
                      << (16 * i);
            bees |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('b'))) << (16 * i);
        }
        // The last byte's backslash escapes a byte of the next sixty-four.
        const std::uint64_t stops = braces | (backslashes & (bees >> 1 | std::uint64_t(1) << 63));
        if (stops == 0)
            return nullptr;
        const int at = std::countr_zero(stops);
        const std::uint64_t others = ~backslashes & ((std::uint64_t(1) << at) - 1);
        return p + (others == 0 ? 0 : 64 - std::countl_zero(others)); // the first of its backslashes
    }
#endif

#if defined(__SSE2__)
    // The letters, digits and backslashes among the `Bytes` bytes at `p` (32 or 64), one bit a byte.
    struct WindowMasks {
        std::uint64_t letters; // ASCII letters, either case
        std::uint64_t digits;
        std::uint64_t backslashes;
    };
    template <int Bytes>
    static WindowMasks classify(const char* p) {
        // x - lo below n as unsigned bytes, compared as signed bytes offset by 128.
        const auto below = [](__m128i x, char lo, int n) {
            const __m128i shifted = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(lo + 128)));
            return bits(_mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-128 + n))));
        };
        const __m128i caseless = _mm_set1_epi8(0x20);
        WindowMasks m{0, 0, 0};
        for (int i = 0; i < Bytes / 16; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            m.letters |= below(_mm_or_si128(v, caseless), 'a', 26) << (16 * i);
            m.digits |= below(v, '0', 10) << (16 * i);
            m.backslashes |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))) << (16 * i);
        }
        return m;
    }
    static std::uint64_t bits(__m128i bytes) {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(bytes));
    }
#endif
    static constexpr std::uint64_t BinKey = rtf::keywordKey("bin"); // \binN: N bytes of data follow

    static bool isLetter(char c) { return rtf::isLetter(c); }
    static bool isDigit(char c) { return rtf::isDigit(c); }
    static int hexValue(char c) { return rtf::hexValue(c); }

    // Words are read from a window of 64 bytes whose classes are found at once: Word's six words before
    // a run ("\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid3413654\\charrsid9398133 ") fit in one. The
    // key of a name is read with 16-byte loads, so a window is used where 16 more bytes are readable.
    static constexpr int WindowBytes = 64;
    static constexpr int WindowReadable = WindowBytes + 16;
    // The longest name read from a window; longer ones are read byte by byte.
    static constexpr int MaxWindowName = 24;

#if defined(__SSE2__)
    // The key of the `length` letters at `name`, with at least 16 bytes readable there.
    static std::uint64_t windowKey(const char* name, int length) {
        std::uint64_t head;
        std::memcpy(&head, name, sizeof head);
        if (length > 8) [[unlikely]] {
            if (length > 16)
                return rtf::keywordKey(std::string_view(name, size_t(length)));
            std::uint64_t second;
            std::memcpy(&second, name + 8, sizeof second);
            return rtf::longKeywordKey(head, second & ~std::uint64_t(0) >> (64 - 8 * (length - 8)));
        }
        return head & LowBytes[static_cast<size_t>(length)];
    }
    // The masks of the low 0 to 8 bytes of a key.
    static constexpr std::array<std::uint64_t, 9> LowBytes = [] {
        std::array<std::uint64_t, 9> masks{};
        for (size_t n = 1; n <= 8; ++n)
            masks[n] = ~std::uint64_t(0) >> (64 - 8 * n);
        return masks;
    }();

#if defined(__SSE2__)
    // Windows whose words passed over are remembered, a few: Word's words before a run differ in the
    // lengths of their numbers, and a window is compared with the one remembered whose backslashes
    // stood where its own stand.
    struct Memo {
        std::array<char, 64> window{};
        std::uint64_t ends = 0;      ///< where the words passed over ended, one bit each
        std::uint64_t spaceEnds = 0; ///< those of them that a space ended
        std::uint64_t digits = 0;    ///< where the window had digits
    };
    static constexpr int MemoBits = 4;
    static size_t memoSlot(std::uint64_t backslashes) {
        // Those of the first 56 bytes: the bytes after Word's words (text) do not choose.
        return static_cast<size_t>(((backslashes << 8) * 0x9E3779B97F4A7C15u) >> (64 - MemoBits));
    }

    // The ends of the words of `memo` that lie where this window at `window`, whose digits are
    // `digits`, repeats it: a word ends where it does there when the bytes up to the one after its
    // end are the same (a minus ends a word unless a digit follows it), or up to its space when a
    // space ended it; a digit counts as the same as any digit.
    static std::uint64_t repeatedEnds(const Memo& memo, const char* window, std::uint64_t digits) {
        std::uint64_t same = 0;
        for (int i = 0; i < WindowBytes / 16; ++i) {
            const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + 16 * i));
            const __m128i then = _mm_loadu_si128(reinterpret_cast<const __m128i*>(memo.window.data() + 16 * i));
            same |= bits(_mm_cmpeq_epi8(now, then)) << (16 * i);
        }
        const std::uint64_t repeated = lowBits(same | (digits & memo.digits));
        return (memo.ends & repeated >> 1) | (memo.spaceEnds & repeated << 1);
    }
#endif
    // The bits below the first clear one of `mask` (all of them when it has none).
    static std::uint64_t lowBits(std::uint64_t mask) { return mask & ~(mask + 1); }
    // The number of trailing ones of `bits`, whose top bit is clear: what std::countr_one gives,
    // without its test for all ones.
    static int trailingOnes(std::uint64_t bits) { return __builtin_ctzll(~bits); }
#endif

    enum class Window : std::uint8_t {
        Nothing, ///< nothing read: the word is read byte by byte
        Dropped, ///< unknown words passed over; p_ stands where the next token starts
        Word,    ///< a known word (or \bin) read into the token, maybe after unknown ones
    };

    // Passes over the unknown words in a row that lie in a window of 64 bytes from the backslash at p_
    // (a letter follows it), with their parameters and delimiters and the bare line ends between them;
    // a known word among them that the window holds whole is read into `t`.
    Window readWindow(RtfToken& t) {
#if defined(__SSE2__)
        if constexpr (std::endian::native == std::endian::little) {
            if (end_ - p_ < WindowReadable)
                return Window::Nothing;
            const char* const window = p_;
            // A window whose first word is known (most words of most files) needs only its first half.
            WindowMasks m = classify<WindowBytes / 2>(window);
            const int firstLength = trailingOnes(m.letters >> 1);
            if (firstLength <= MaxWindowName) {
                const std::uint64_t key = windowKey(window + 1, firstLength);
                if (rtf::mayBeKnown(key)) {
                    const std::string_view name(window + 1, size_t(firstLength));
                    const rtf::Keyword& keyword = rtf::lookupKeyword(name, key);
                    if (keyword.id != rtf::Kw::Unknown || key == BinKey) {
                        p_ = window + 1 + firstLength;
                        t.keyword = &keyword;
                        knownWord(t, name, key);
                        return Window::Word;
                    }
                }
            }
            const WindowMasks high = classify<WindowBytes / 2>(window + WindowBytes / 2);
            m.letters |= high.letters << (WindowBytes / 2);
            m.digits |= high.digits << (WindowBytes / 2);
            m.backslashes |= high.backslashes << (WindowBytes / 2);
            // Where a word starts: a backslash and a letter. The words are taken from here one by one,
            // and each must end where the next starts: so what one word costs does not wait for the
            // word before it, but for the branch that guesses it was unknown.
            std::uint64_t starts = m.backslashes & m.letters >> 1;
            int at = 0; // the backslash of the word being read; at most 62, so a letter can follow
            bool dropped = false;
            std::uint64_t ends = 0;      // where the words passed over end, one bit each
            std::uint64_t spaceEnds = 0; // those of them that a space ended
            Memo& memo = memos_[memoSlot(m.backslashes)];
            const auto remember = [&] {
                std::memcpy(memo.window.data(), window, WindowBytes);
                memo.ends = ends;
                memo.spaceEnds = spaceEnds;
                memo.digits = m.digits;
            };
            const auto passedOver = [&](int wordEnd) {
                ends |= std::uint64_t(1) << wordEnd;
                spaceEnds |= std::uint64_t(window[wordEnd - 1] == ' ') << wordEnd;
            };
            if (firstLength <= MaxWindowName) {
                // The first word is unknown. Word repeats its words before every run: the words a
                // window passed over are passed over again as far as this window's bytes repeat that
                // one's, where a digit stands for any digit (Word numbers its revisions: the names,
                // the parameters' lengths and so the words' ends stay the same).
                dropped = true;
                ends = repeatedEnds(memo, window, m.digits);
                if (ends != 0) {
                    spaceEnds = memo.spaceEnds & ends;
                    at = 63 - __builtin_clzll(ends);
                } else {
                    const int wordEnd = parameterEnd<WindowBytes>(m, window, 1 + firstLength);
                    if (wordEnd >= WindowBytes) {
                        remember();
                        p_ = wordEnd == DigitsGoOn ? afterLongParameter(window + WindowBytes) : window + wordEnd;
                        return Window::Dropped;
                    }
                    passedOver(wordEnd);
                    at = wordEnd;
                }
                starts &= ~std::uint64_t(0) << at; // the words before were passed over
            }
            for (;;) {
                if ((starts >> at & 1) == 0) {
                    // Bare line ends between words, as Word breaks its lines, are passed over too.
                    if (at >= WindowBytes - 2 || (window[at] != '\r' && window[at] != '\n'))
                        break;
                    do
                        ++at;
                    while (at < WindowBytes - 2 && (window[at] == '\r' || window[at] == '\n'));
                    if ((starts >> at & 1) == 0)
                        break;
                }
                const int length = trailingOnes(m.letters >> (at + 1));
                const int nameEnd = at + 1 + length;
                if (length > MaxWindowName || nameEnd >= WindowBytes - 1)
                    break; // a long name, or one whose name or sign may go on past the window
                const std::uint64_t key = windowKey(window + at + 1, length);
                if (rtf::mayBeKnown(key)) {
                    const std::string_view name(window + at + 1, size_t(length));
                    const rtf::Keyword& keyword = rtf::lookupKeyword(name, key);
                    if (keyword.id != rtf::Kw::Unknown || key == BinKey) {
                        if (dropped)
                            remember();
                        p_ = window + nameEnd;
                        t.keyword = &keyword;
                        t.afterDropped |= dropped;
                        knownWord(t, name, key);
                        return Window::Word;
                    }
                }
                dropped = true;
                const int wordEnd = parameterEnd<WindowBytes>(m, window, nameEnd);
                if (wordEnd >= WindowBytes) {
                    remember();
                    p_ = wordEnd == DigitsGoOn ? afterLongParameter(window + WindowBytes) : window + wordEnd;
                    return Window::Dropped;
                }
                passedOver(wordEnd);
                starts &= starts - 1;
                at = wordEnd;
            }
            if (dropped && ends != memo.ends) // else the memo holds these very words already
                remember();
            p_ = window + at;
            return dropped ? Window::Dropped : Window::Nothing;
        }
#endif
        (void)t;
        return Window::Nothing;
    }

#if defined(__SSE2__)
    static constexpr int DigitsGoOn = 2 * WindowBytes;

    // Where the parameter of a word whose name ends at offset `at` (below `Bytes` - 1) of a window of
    // `Bytes` bytes ends, with its delimiter, or DigitsGoOn when its digits reach the window's end.
    template <int Bytes>
    static int parameterEnd(const WindowMasks& m, const char* window, int at) {
        if (window[at] == '-' && (m.digits >> (at + 1) & 1) != 0) // `at` is below Bytes - 1
            ++at;
        at += trailingOnes(m.digits >> at); // `at` is at least 2
        if (at >= Bytes)
            return DigitsGoOn;
        return at + (window[at] == ' '); // the delimiter, without a branch: it comes and goes word by word
    }
#endif

    // The rest of a parameter whose digits go on at `q`, with its delimiter.
    const char* afterLongParameter(const char* q) const {
        while (q < end_ && isDigit(*q))
            ++q;
        if (q < end_ && *q == ' ')
            ++q;
        return q;
    }

    // Reads a control word (the backslash and at least one letter are there) into `t`; false when it
    // was an unknown word that was dropped.
    bool controlWord(RtfToken& t) {
#if defined(__SSE2__)
        if constexpr (std::endian::native == std::endian::little) {
            // Most words are read from a window of 32 bytes: the classes of its bytes are found at once, and
            // the name, its key, the parameter and the delimiter follow from them.
            if (end_ - p_ >= 32) {
                const WindowMasks m = classify<32>(p_);
                const int length = std::countr_one(m.letters >> 1);
                if (length <= MaxWindowName) {
                    const char* name = p_ + 1;
                    const std::uint64_t key = windowKey(name, length);
                    const std::string_view text(name, static_cast<size_t>(length));
                    const rtf::Keyword& keyword = rtf::lookupKeyword(text, key);
                    if (dropUnknown_ && keyword.id == rtf::Kw::Unknown && key != BinKey) {
                        const int end = parameterEnd<32>(m, p_, 1 + length);
                        p_ = end == DigitsGoOn ? afterLongParameter(p_ + 32) : p_ + end;
                        return false;
                    }
                    p_ = name + length;
                    t.keyword = &keyword;
                    knownWord(t, text, key);
                    return true;
                }
            }
        }
#endif
        const char* name = p_ + 1;
        const char* q = name;
        while (q < end_ && isLetter(*q))
            ++q;
        const std::uint64_t key = rtf::keywordKey(std::string_view(name, static_cast<size_t>(q - name)));
        const std::string_view text(name, static_cast<size_t>(q - name));
        const rtf::Keyword& keyword = rtf::lookupKeyword(text, key);
        if (dropUnknown_ && keyword.id == rtf::Kw::Unknown && key != BinKey) {
            // Its parameter is read by nobody: passed over, with the space that ends the word.
            if (q + 1 < end_ && *q == '-' && isDigit(q[1]))
                ++q;
            while (q < end_ && isDigit(*q))
                ++q;
            if (q < end_ && *q == ' ')
                ++q;
            p_ = q;
            return false;
        }
        p_ = q;
        t.keyword = &keyword;
        knownWord(t, text, key);
        return true;
    }

    // Reads the parameter of a control word that is returned (p_ stands after its name).
    void knownWord(RtfToken& t, std::string_view text, std::uint64_t key) {
        t.type = RtfTokenType::ControlWord;
        t.text = text;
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
        if (key == BinKey && t.hasParam) {
            const std::int64_t remaining = end_ - p_;
            const std::int64_t size = t.param < 0 ? 0 : (t.param > remaining ? remaining : t.param);
            t.type = RtfTokenType::Binary;
            t.text = std::string_view(p_, static_cast<size_t>(size));
            p_ += size;
        }
    }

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
        --p_;
        return controlWord(t); // a letter: a control word
    }

    const char* p_;
    const char* end_;
    std::string hexRun_;
    char hexByte_ = 0; ///< the byte of a lone escape that nextBodyPiece() read
    const std::array<bool, 256>* leadBytes_ = nullptr;
    bool dropUnknown_ = false;
    // The last windows whose unknown words were passed over.
#if defined(__SSE2__)
    std::array<Memo, std::size_t(1) << MemoBits> memos_{};
#endif
};

} // namespace richtext
