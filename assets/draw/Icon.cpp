#include "assets/draw/Art.h"
#include "assets/draw/Drawing.h"
#include "assets/draw/Palette.h"

#include <QPainter>

namespace draw {

namespace {

// The icon is drawn on a 100 x 100 canvas scaled to the requested size. Lines never get thinner
// than about one pixel, and the smallest sizes leave out the finer details.
struct IconPen {
    qreal unitsPerPixel;
    qreal width(qreal units) const { return qMax(units, unitsPerPixel * 1.1); }
};

const QColor kInk(90, 50, 0);

void drawPages(QPainter& painter, const IconPen& pen) {
    painter.setPen(QPen(kInk, pen.width(3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(255, 252, 240));
    painter.drawRoundedRect(QRectF(20, 14, 70, 80), 6, 6);
    if (pen.unitsPerPixel < 2.5) { // the edges of the leaves
        painter.setPen(QPen(QColor(190, 170, 130), pen.width(1.2)));
        for (qreal y : {30.0, 46.0, 62.0, 78.0})
            painter.drawLine(QPointF(86, y), QPointF(89, y));
    }
}

void drawCover(QPainter& painter, const IconPen& pen) {
    QLinearGradient yellow(10, 8, 84, 90);
    yellow.setColorAt(0, QColor(255, 240, 110));
    yellow.setColorAt(0.5, QColor(255, 212, 30));
    yellow.setColorAt(1, QColor(245, 170, 0));
    painter.setPen(QPen(kInk, pen.width(3.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(yellow);
    painter.drawRoundedRect(QRectF(10, 8, 74, 82), 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(235, 140, 0)); // the spine
    painter.drawRoundedRect(QRectF(11.5, 9.5, 11, 79), 6, 6);
    painter.setPen(QPen(kInk, pen.width(2)));
    painter.drawLine(QPointF(23, 10), QPointF(23, 88));
}

void drawFace(QPainter& painter, const IconPen& pen) {
    const bool tiny = pen.unitsPerPixel > 3;
    for (qreal x : {42.0, 66.0}) {
        if (!tiny) {
            painter.setPen(QPen(kInk, pen.width(2.5)));
            painter.setBrush(Qt::white);
            painter.drawEllipse(QPointF(x, 38), 9, 11);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(kInk);
        painter.drawEllipse(QPointF(x + 1.5, tiny ? 38 : 40), tiny ? 6 : 5, tiny ? 7 : 6);
        if (!tiny) {
            painter.setBrush(Qt::white);
            painter.drawEllipse(QPointF(x + 3, 37.5), 1.8, 1.8);
        }
    }
    if (!tiny) {
        painter.setBrush(QColor(255, 110, 90, 150));
        painter.drawEllipse(QPointF(34, 60), 6, 4.5);
        painter.drawEllipse(QPointF(74, 60), 6, 4.5);
    }
    QPainterPath smile;
    smile.moveTo(38, 58);
    smile.quadTo(54, 80, 70, 58);
    smile.quadTo(54, 68, 38, 58);
    painter.setPen(QPen(kInk, pen.width(3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(200, 40, 50));
    painter.drawPath(smile);
}

void drawBookmark(QPainter& painter, const IconPen& pen) {
    QPolygonF ribbon({{60, 88}, {70, 88}, {70, 99}, {65, 95}, {60, 99}});
    painter.setPen(QPen(kInk, pen.width(1.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(220, 40, 60));
    painter.drawPolygon(ribbon);
}

} // namespace

QImage iconPicture(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 100.0, size / 100.0);
    const IconPen pen{100.0 / size};
    drawPages(painter, pen);
    if (size >= 32)
        drawBookmark(painter, pen);
    drawCover(painter, pen);
    drawFace(painter, pen);
    painter.end();
    // Up to 48 pixels the icon fits into 256 colours (the program's own icon is 48 x 48 in 256
    // colours): give it a palette of its own rather than a dithered colour cube.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    return size <= 48 ? toPaletteImage(argb) : argb;
}

} // namespace draw
