// draw_assets OUTDIR: draws every picture of the program into OUTDIR, in the formats the program
// carries (JPEG for the two start-up pictures, 24-bit BMP, 1-bit BMP, PNG icons).
#include "assets/draw/Drawing.h"
#include "assets/draw/JpegWriter.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

bool save(const QImage& image, const QString& path, const char* format) {
    if (image.save(path, format))
        return true;
    std::fprintf(stderr, "draw_assets: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_assets OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    bool ok = true;
    ok = draw::writeBaselineJpeg(draw::splashPicture(), out.filePath(u"splash.jpg"_s)) && ok;
    ok = draw::writeBaselineJpeg(draw::introPicture(), out.filePath(u"intro.jpg"_s)) && ok;
    ok = save(draw::keyPicture().convertToFormat(QImage::Format_RGB888), out.filePath(u"key.bmp"_s), "BMP") &&
         ok;
    ok = save(draw::mascotPicture().convertToFormat(QImage::Format_RGB888), out.filePath(u"mascot.bmp"_s),
              "BMP") &&
         ok;
    // The same at twice the size, for screens of a device pixel ratio above 1 (Qt picks "@2x" files).
    ok = save(draw::keyPicture(2).convertToFormat(QImage::Format_RGB888), out.filePath(u"key@2x.bmp"_s),
              "BMP") &&
         ok;
    ok = save(draw::mascotPicture(2).convertToFormat(QImage::Format_RGB888), out.filePath(u"mascot@2x.bmp"_s),
              "BMP") &&
         ok;
    ok = save(draw::iconPicture(96), out.filePath(u"icon@2x.png"_s), "PNG") && ok;
    ok = save(draw::ruleChartPicture().convertToFormat(QImage::Format_Mono), out.filePath(u"rulechart.bmp"_s),
              "BMP") &&
         ok;
    // The program icon: 48 x 48 in 256 colours; the desktop gets larger sizes as well.
    ok = save(draw::iconPicture(48).convertToFormat(QImage::Format_Indexed8), out.filePath(u"icon.png"_s),
              "PNG") &&
         ok;
    for (int size : {16, 32, 48, 64, 128, 256})
        ok = save(draw::iconPicture(size), out.filePath(u"icon-%1.png"_s.arg(size)), "PNG") && ok;
    return ok ? 0 : 1;
}
