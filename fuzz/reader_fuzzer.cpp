// Fuzz target: the RTF reader into a QTextDocument, and nothing else (no layout, no writer).
#include "fuzz/FuzzSupport.h"
#include "richtext/RtfReader.h"

#include <QTextDocument>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QTextDocument doc;
    if (richtext::RtfReader::read(fuzz::bytes(data, size), &doc) != richtext::RtfReader::Status::Ok)
        return 0;
    // Text never outgrows the input; table cells (a few characters each) are held to a budget linear in it.
    if (static_cast<std::size_t>(doc.characterCount()) > 16 * size + 16384)
        std::abort();
    return 0;
}
