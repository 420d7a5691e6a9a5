#include "platform/Jpeg.h"

#include "platform/Error.h"

#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX]{};
};

[[noreturn]] void onError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void onMessage(j_common_ptr, int) {} // warnings (such as a premature end) are not printed

// libjpeg-turbo writes 32-bit pixels itself, in the byte order of QImage::Format_RGB32 (0xffRRGGBB in
// a native word), with the padding byte at 0xff: the picture is decoded straight into the format a
// QPixmap keeps on screen, with no 24-bit copy and no conversion after. A libjpeg without these
// colour spaces decodes 24-bit RGB.
#ifdef JCS_EXTENSIONS
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE OutputSpace = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE OutputSpace = JCS_EXT_XRGB;
#endif
constexpr QImage::Format OutputFormat = QImage::Format_RGB32;
#else
constexpr J_COLOR_SPACE OutputSpace = JCS_RGB;
constexpr QImage::Format OutputFormat = QImage::Format_RGB888;
#endif

} // namespace

QImage decodeJpeg(const QByteArray& bytes) {
    if (bytes.isEmpty())
        throw Error(u"JPEG picture is empty"_s);

    jpeg_decompress_struct info{};
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;

    QImage image; // declared before setjmp, so a long jump back leaves nothing to destroy out of order
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        throw Error(u"Damaged JPEG picture: %1"_s.arg(QString::fromLocal8Bit(errors.message)));
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = OutputSpace;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), OutputFormat);
    if (image.isNull()) {
        jpeg_destroy_decompress(&info);
        throw Error(u"JPEG picture too large"_s);
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    // Truncated data is filled in by libjpeg with a warning; count it as damage.
    const bool truncated = errors.base.num_warnings > 0;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (truncated)
        throw Error(u"Damaged JPEG picture: the data ends early"_s);
    return image;
}

QImage loadJpegResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(u"Cannot open picture %1"_s.arg(path));
    return decodeJpeg(file.readAll());
}

} // namespace platform
