#include "Drawing.h"

#include <QPainter>

namespace draw {

QImage KeyPicture() {
    QImage image(231, 367, QImage::Format_RGB888);
    image.fill(QColor(0, 128, 128));
    return image;
}

} // namespace draw
