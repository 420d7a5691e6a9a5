#include "Drawing.h"

#include <QPainter>

namespace draw {

QImage SplashPicture() {
    QImage image(826, 620, QImage::Format_RGB888);
    image.fill(QColor(0, 128, 128));
    return image;
}

} // namespace draw
