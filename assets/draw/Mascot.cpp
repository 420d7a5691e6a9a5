#include "assets/draw/Art.h"
#include "assets/draw/Drawing.h"

#include <QPainter>
#include <QRadialGradient>

namespace draw {

namespace {

// The window shows the mascot stretched to 89 x 89; drawing on a square canvas and stretching it
// into the bitmap's 150 x 173 keeps the gnome's proportions on screen.
constexpr qreal kCanvas = 178;

void drawNightSky(QPainter& painter) {
    QRadialGradient sky(QPointF(kCanvas / 2, kCanvas * 0.45), kCanvas * 0.75);
    sky.setColorAt(0, QColor(40, 60, 170));
    sky.setColorAt(1, QColor(8, 16, 80));
    painter.fillRect(QRectF(0, 0, kCanvas, kCanvas), sky);
    const QPointF stars[] = {{18, 20}, {40, 12}, {150, 30}, {160, 70}, {14, 80}, {24, 140}, {158, 126}};
    for (const QPointF& star : stars)
        drawStar(painter, star, 6, QColor(255, 240, 150), 4);
}

} // namespace

QImage mascotPicture(int scale) {
    QImage image(150 * scale, 173 * scale, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(image.width() / kCanvas, image.height() / kCanvas);
    drawNightSky(painter);
    drawGnome(painter, QRectF(8, 6, 162, 170));
    return image;
}

} // namespace draw
