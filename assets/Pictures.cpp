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
QIcon ProgramIcon() { return QIcon(path("icon.png")); }

} // namespace assets
