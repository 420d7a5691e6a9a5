#include "Drawing.h"

#include <QPainter>

namespace draw {

QImage MascotPicture() {
    QImage image(150, 173, QImage::Format_RGB888);
    image.fill(QColor(0, 128, 128));
    return image;
}

} // namespace draw
