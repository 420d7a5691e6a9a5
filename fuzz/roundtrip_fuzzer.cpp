// Fuzz target: the writer's round trip. Whatever the reader makes of the input, the writer writes RTF
// that reads back to the same text, and from there on reading and writing again changes no byte.
// The first write may still normalise what no RTF can say (a font name with a control character is
// written without it, so two such fonts become one when read back: fuzz/findings/), hence the fixed
// point is asked of the second write, not the first.
#include "fuzz/FuzzSupport.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QTextDocument>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

// Reports what went wrong with the writes so far (each one read back gave the next) and stops.
[[noreturn]] void fail(const char* what, std::initializer_list<QByteArray> writes) {
    std::fprintf(stderr, "round trip: %s\n", what);
    int n = 0;
    for (const QByteArray& rtf : writes)
        std::fprintf(stderr, "--- write %d\n%s\n", ++n, rtf.constData());
    std::abort();
}

// Faults found and kept in fuzz/findings/ until the reader is fixed; inputs that show them are let
// pass here so that the search goes on past them: a surrogate without its other half (read back as
// U+FFFD or kept, depending on what follows).
bool knownFault(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QTextDocument doc;
    if (richtext::RtfReader::read(fuzz::bytes(data, size), &doc) != richtext::RtfReader::Status::Ok)
        return 0;
    const QByteArray rtf = richtext::RtfWriter::toRtf(doc);
    const QString text = doc.toPlainText();
    if (knownFault(text))
        return 0;
    QTextDocument again;
    if (richtext::RtfReader::read(QByteArrayView(rtf), &again) != richtext::RtfReader::Status::Ok)
        fail("the writer wrote something that is not RTF", {rtf});
    const QString textAgain = again.toPlainText();
    if (text != textAgain)
        fail("the text changed", {rtf, text.toUtf8(), textAgain.toUtf8()});
    const QByteArray rtfAgain = richtext::RtfWriter::toRtf(again);
    QTextDocument third;
    if (richtext::RtfReader::read(QByteArrayView(rtfAgain), &third) != richtext::RtfReader::Status::Ok)
        fail("the writer wrote something that is not RTF", {rtf, rtfAgain});
    const QByteArray rtfThird = richtext::RtfWriter::toRtf(third);
    if (rtfThird != rtfAgain)
        fail("writing what was read back gives other RTF", {rtf, rtfAgain, rtfThird});
    return 0;
}
