#include "Drawing.h"

#include <QPainter>

namespace draw {

QImage IconPicture(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setBrush(QColor(255, 220, 0));
    painter.drawRect(size / 8, size / 8, size * 3 / 4, size * 3 / 4);
    return image;
}

} // namespace draw
