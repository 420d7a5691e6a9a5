#include "Pictures.h"

#include "Jpeg.h"

static void initResources() { Q_INIT_RESOURCE(pictures); }

namespace assets {

namespace {

QString path(const char* name) {
    static const bool ready = (initResources(), true);
    Q_UNUSED(ready);
    return QStringLiteral(":/pictures/") + QLatin1StringView(name);
}

} // namespace

QImage SplashPicture() { return platform::LoadJpegResource(path("splash.jpg")); }
QImage IntroPicture() { return platform::LoadJpegResource(path("intro.jpg")); }
QImage KeyPicture() { return QImage(path("key.bmp")); }
QImage MascotPicture() { return QImage(path("mascot.bmp")); }
QImage RuleChartPicture() { return QImage(path("rulechart.bmp")); }
QIcon ProgramIcon() { return QIcon(path("icon.png")); } // QIcon adds "icon@2x.png" itself

// A QIcon finds the "@2x" file beside the named one and hands out the picture for the ratio.
QPixmap KeyPixmap(qreal devicePixelRatio) { return QIcon(path("key.bmp")).pixmap(QSize(231, 367), devicePixelRatio); }
QPixmap MascotPixmap(qreal devicePixelRatio) {
    return QIcon(path("mascot.bmp")).pixmap(QSize(150, 173), devicePixelRatio);
}

} // namespace assets
