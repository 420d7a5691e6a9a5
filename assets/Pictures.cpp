#include "assets/Pictures.h"

#include "platform/Jpeg.h"

using namespace Qt::StringLiterals;

static void initResources() { Q_INIT_RESOURCE(pictures); }

namespace assets {

namespace {

QString path(const char* name) {
    static const bool ready = (initResources(), true);
    Q_UNUSED(ready);
    return u":/pictures/"_s + QLatin1StringView(name);
}

} // namespace

QImage splashPicture() { return platform::loadJpegResource(path("splash.jpg")); }
QImage introPicture() { return platform::loadJpegResource(path("intro.jpg")); }
QImage keyPicture() { return QImage(path("key.bmp")); }
QImage mascotPicture() { return QImage(path("mascot.bmp")); }
QImage ruleChartPicture() { return QImage(path("rulechart.bmp")); }
QIcon programIcon() { return QIcon(path("icon.png")); }

} // namespace assets
