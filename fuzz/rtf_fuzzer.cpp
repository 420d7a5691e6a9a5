// libFuzzer target: the RTF reader on any bytes, then the writer and the reader again on what it read.
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // fonts and image plug-ins need an application
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument doc;
    if (richtext::RtfReader::read(bytes, &doc) != richtext::RtfReader::Status::Ok)
        return 0;
    // Text never outgrows the input; table cells (a few characters each) are held to a budget linear in it.
    if (static_cast<std::size_t>(doc.characterCount()) > 16 * size + 16384)
        std::abort();
    const QByteArray rtf = richtext::RtfWriter::toRtf(doc);
    QTextDocument again;
    if (richtext::RtfReader::read(QByteArrayView(rtf), &again) != richtext::RtfReader::Status::Ok)
        std::abort(); // what the writer writes is always RTF
    return 0;
}
