#include "assets/Pictures.h"

#include "platform/Jpeg.h"

#include <utility>

using namespace Qt::StringLiterals;

static void initResources() {
    Q_INIT_RESOURCE(pictures);
}

namespace assets {

namespace {

QString path(const char* name) {
    static const bool ready = (initResources(), true);
    Q_UNUSED(ready);
    return u":/pictures/"_s + QLatin1StringView(name);
}

} // namespace

QImage splashPicture() {
    return platform::loadJpegResource(path("splash.jpg"));
}
QImage introPicture() {
    return platform::loadJpegResource(path("intro.jpg"));
}
QImage keyPicture() {
    return QImage(path("key.bmp"));
}
QImage mascotPicture() {
    return QImage(path("mascot.bmp"));
}
QImage ruleChartPicture() {
    return QImage(path("rulechart.bmp"));
}
QIcon programIcon() {
    return QIcon(path("icon.png"));
} // QIcon adds "icon@2x.png" itself

// A QIcon finds the "@2x" file beside the named one and hands out the picture for the ratio.
QPixmap keyPixmap(qreal devicePixelRatio) {
    return QIcon(path("key.bmp")).pixmap(QSize(231, 367), devicePixelRatio);
}
QPixmap mascotPixmap(qreal devicePixelRatio) {
    return QIcon(path("mascot.bmp")).pixmap(QSize(150, 173), devicePixelRatio);
}

QPixmap scaledIntoBox(const QImage& picture, QSize box, qreal devicePixelRatio) {
    // As QLabel scales its picture: in the form a pixmap holds it (32-bit, premultiplied where it has
    // alpha), smoothed to the box in device pixels.
    const QImage::Format held =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QImage scaled = picture.convertToFormat(held).scaled(box * devicePixelRatio, Qt::IgnoreAspectRatio,
                                                         Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(std::move(scaled));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QPixmap ruleChartPixmap(QSize box, qreal devicePixelRatio) {
    return scaledIntoBox(ruleChartPicture(), box, devicePixelRatio);
}

} // namespace assets
