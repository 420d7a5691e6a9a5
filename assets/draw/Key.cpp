#include "assets/draw/Art.h"
#include "assets/draw/Drawing.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace draw {

namespace {

// The window stretches the 231 x 367 bitmap into its 353 x 289 box at (64, 48). Everything here is
// drawn in that box's coordinates (window position minus (64, 48)) and scaled into the bitmap, so
// the key looks right on screen and the station buttons land on it.
constexpr qreal kBoxWidth = 353;
constexpr qreal kBoxHeight = 289;
const QColor kTeal(0, 128, 128);

// Centres of the 25 x 25 station buttons in box coordinates: BitBtn1 (168, 168) -> (116.5, 132.5).
// 1..7 lie on the bow's middle line, 8 at its foot, 9 on the shaft, 10 on the bit.
KeyShape theKey() {
    KeyShape key;
    key.ringCentre = {180.5, 84.5};
    key.ringRadii = {120, 56}; // through buttons 2 and 6 (sides), 4 (top) and 8 (foot)
    key.ringBand = {36, 34};
    key.shaftWidth = 32;
    key.shaftEnd = 281;
    key.bit = QRectF(72, 203, 98, 54); // button 10 at (92.5, 228.5)
    key.cuts = {QRectF(114, 241, 14, 17), QRectF(140, 247, 12, 11), QRectF(124, 202, 12, 11)};
    key.collars = {165, 186};
    return key;
}

void drawSparkles(QPainter& painter) {
    const QPointF places[] = {{16, 18}, {338, 16}, {22, 168}, {30, 270}, {340, 150}, {196, 8}};
    for (const QPointF& place : places)
        drawStar(painter, place, 7, QColor(200, 255, 240, 200), 4);
}

// Gems set into the bow half-way between neighbouring buttons.
void drawGems(QPainter& painter, const KeyShape& key) {
    const QColor colours[] = {QColor(230, 40, 60), QColor(40, 120, 230), QColor(40, 180, 80)};
    const qreal angles[] = {106, 151, 209, 254, 286, 331, 29, 74};
    int i = 0;
    for (qreal angle : angles)
        drawGem(painter, pointOnRing(key, angle), 5, colours[i++ % 3]);
}

// The bow's hole shows the teal ground; the key's name sits in it, lightly.
void drawName(QPainter& painter, const KeyShape& key) {
    painter.setPen(QColor(255, 236, 150));
    painter.setFont(artFont(Face::Book, 19, true, true));
    painter.drawText(QRectF(key.ringCentre.x() - 90, key.ringCentre.y() - 16, 180, 32), Qt::AlignCenter,
                     u"Ключ к слову"_s);
}

} // namespace

QImage keyPicture(int scale) {
    QImage image(231 * scale, 367 * scale, QImage::Format_RGB32);
    image.fill(kTeal);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(image.width() / kBoxWidth, image.height() / kBoxHeight);

    const KeyShape key = theKey();
    const QPainterPath outline = keyOutline(key);
    drawSparkles(painter);
    painter.fillPath(outline.translated(5, 5), QColor(0, 96, 96)); // shadow on the teal
    paintGold(painter, outline, 2.2);
    drawGems(painter, key);
    drawName(painter, key);
    return image;
}

} // namespace draw
