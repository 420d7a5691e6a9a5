// draw_assets OUTDIR: draws every picture of the program into OUTDIR, in the formats the program
// carries (JPEG for the two start-up pictures, 24-bit BMP, 1-bit BMP, PNG icons).
#include "assets/draw/Drawing.h"
#include "assets/draw/JpegWriter.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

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
    ok = draw::WriteBaselineJpeg(draw::SplashPicture(), out.filePath(QStringLiteral("splash.jpg"))) && ok;
    ok = draw::WriteBaselineJpeg(draw::IntroPicture(), out.filePath(QStringLiteral("intro.jpg"))) && ok;
    ok = save(draw::KeyPicture().convertToFormat(QImage::Format_RGB888), out.filePath(QStringLiteral("key.bmp")), "BMP") && ok;
    ok = save(draw::MascotPicture().convertToFormat(QImage::Format_RGB888), out.filePath(QStringLiteral("mascot.bmp")), "BMP") && ok;
    ok = save(draw::RuleChartPicture().convertToFormat(QImage::Format_Mono), out.filePath(QStringLiteral("rulechart.bmp")), "BMP") && ok;
    // The program icon: 48 x 48 in 256 colours; the desktop gets larger sizes as well.
    ok = save(draw::IconPicture(48).convertToFormat(QImage::Format_Indexed8), out.filePath(QStringLiteral("icon.png")), "PNG") && ok;
    for (int size : {16, 32, 48, 64, 128, 256})
        ok = save(draw::IconPicture(size), out.filePath(QStringLiteral("icon-%1.png").arg(size)), "PNG") && ok;
    return ok ? 0 : 1;
}
