// Fuzz target: the RTF tokenizer alone. Every token's bytes are read (so the sanitizer sees any view
// that reaches past the input), views into the input stay inside it, and the token count never exceeds
// the byte count: every call consumes a byte or ends. Some groups are skipped as the reader skips a
// destination (which groups: the input's first byte chooses), and skipping only moves forward.
#include "fuzz/FuzzSupport.h"
#include "richtext/RtfTokenizer.h"

#include <cstdlib>

using richtext::RtfTokenType;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView input = fuzz::bytes(data, size);
    const char* begin = input.data();
    const char* end = begin + input.size();
    richtext::RtfTokenizer tokenizer(input);
    const unsigned skipChoice = size > 0 ? data[0] : 0;
    std::size_t groups = 0;
    std::size_t tokens = 0;
    unsigned sum = 0;
    for (;;) {
        const richtext::RtfToken t = tokenizer.next();
        if (t.type == RtfTokenType::End) {
            if (!tokenizer.atEnd())
                std::abort(); // End before the last byte
            break;
        }
        if (++tokens > size)
            std::abort(); // a call that consumed nothing
        for (const char c : t.text)
            sum += static_cast<unsigned char>(c);
        const bool intoInput = t.type == RtfTokenType::Text || t.type == RtfTokenType::ControlWord ||
                               t.type == RtfTokenType::Binary;
        if (intoInput && !t.text.empty() && (t.text.data() < begin || t.text.data() + t.text.size() > end))
            std::abort();
        if ((t.type == RtfTokenType::Text || t.type == RtfTokenType::HexBytes ||
             t.type == RtfTokenType::ControlWord) &&
            t.text.empty())
            std::abort(); // these tokens always carry bytes
        if (t.type == RtfTokenType::GroupStart && (skipChoice >> (groups++ % 8) & 1) != 0) {
            const char* before = tokenizer.position();
            tokenizer.skipGroup();
            if (tokenizer.position() < before || tokenizer.position() > end)
                std::abort();
        }
    }
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
