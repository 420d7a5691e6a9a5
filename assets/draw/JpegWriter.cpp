/*
 * Compresses an image to a baseline JPEG in memory with libjpeg, then writes the whole buffer to
 * the file in one go. It returns whether every byte was written.
 */
#include "assets/draw/JpegWriter.h"

#include <QFile>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace draw {

bool writeBaselineJpeg(const QImage& image, const QString& path, int quality) {
    // Packed 24-bit RGB gives scan lines that match the three-component RGB input libjpeg is told
    // to expect below.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows this buffer itself. It is released with std::free once the file
    // write has been tried.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Defaults depend on in_color_space, so they come after it, and before the quality call, which
    // overrides them.
    jpeg_set_defaults(&info);
    // TRUE keeps the quantisation values in the 8-bit baseline range.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly) &&
                    file.write(reinterpret_cast<const char*>(buffer), static_cast<qint64>(size)) ==
                        static_cast<qint64>(size);
    std::free(buffer);
    if (!ok)
        std::fprintf(stderr, "draw_assets: cannot write %s\n", qPrintable(path));
    return ok;
}

} // namespace draw
