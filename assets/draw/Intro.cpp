#include "Drawing.h"

#include <QPainter>

namespace draw {

QImage IntroPicture() {
    QImage image(823, 623, QImage::Format_RGB888);
    image.fill(QColor(0, 128, 128));
    return image;
}

} // namespace draw
