/*
 * Paints the start-up picture layer by layer. Sky, ribbon, title, loading band, letter tiles, key,
 * gnome and motto are painted in that order, so each paints over the ones before it. Centred items
 * use `kMiddle`, the middle of the part the window shows, rather than of the whole bitmap.
 */
#include "assets/draw/Art.h"
#include "assets/draw/Drawing.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace draw {

namespace {

// The window shows the top-left 822 x 613 of the 826 x 620 picture, and draws its progress bar
// over (248, 304), 353 x 24: that band gets only a calm plate.
constexpr int kShownWidth = 822;
// 822 / 2 = 411, two pixels left of the full picture's middle at 413.
constexpr qreal kMiddle = kShownWidth / 2.0;
const QRectF kProgressBar(248, 304, 353, 24);

// The gradient runs down the area's height. The six stars take their colours in turn, star i
// getting colour i % 3.
void drawSky(QPainter& painter, const QRectF& area) {
    QLinearGradient sky(0, 0, 0, area.height());
    sky.setColorAt(0, QColor(120, 200, 255));
    sky.setColorAt(0.55, QColor(225, 245, 255));
    sky.setColorAt(1, QColor(255, 240, 190));
    painter.fillRect(area, sky);
    drawCloud(painter, QRectF(18, 120, 150, 70));
    drawCloud(painter, QRectF(660, 135, 140, 62));
    drawCloud(painter, QRectF(60, 300, 110, 48));
    drawCloud(painter, QRectF(670, 300, 110, 46));
    const QPointF stars[] = {{40, 40}, {780, 44}, {200, 300}, {630, 345}, {30, 400}, {792, 395}};
    const QColor colours[] = {QColor(255, 200, 30), QColor(255, 120, 160), QColor(120, 210, 90)};
    int i = 0;
    for (const QPointF& star : stars)
        drawStar(painter, star, 14, colours[i++ % 3]);
}

// A red ribbon with folded ends, carrying the course's kind and name.
void drawRibbon(QPainter& painter, qreal top, const QString& text) {
    const QFont font = artFont(Face::Rounded, 27);
    // Half the text's width plus 34 on each side, so the band is 2 * half wide around `kMiddle`.
    const qreal half = centredTextPath(text, font, {}).boundingRect().width() / 2 + 34;
    const qreal height = 50;
    painter.save();
    painter.setPen(QPen(QColor(110, 10, 20), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(175, 25, 40));
    // The tails are drawn before the band, which covers their inner ends. Each runs from 20 inside
    // the band's edge to 42 beyond it, 12 lower than the band, with a notch 18 deep at half
    // height.
    for (int side : {-1, 1}) { // the tails behind the band
        const qreal inner = kMiddle + side * (half - 20);
        const qreal outer = kMiddle + side * (half + 42);
        painter.drawPolygon(QPolygonF({{inner, top + 12},
                                       {outer, top + 12},
                                       {outer - side * 18, top + 12 + height / 2},
                                       {outer, top + 12 + height},
                                       {inner, top + 12 + height}}));
    }
    QLinearGradient red(0, top, 0, top + height);
    red.setColorAt(0, QColor(240, 70, 70));
    red.setColorAt(1, QColor(200, 30, 45));
    painter.setBrush(red);
    painter.drawRoundedRect(QRectF(kMiddle - half, top, 2 * half, height), 8, 8);
    painter.restore();
    // Pen and font are set after `restore`, so they stay on the painter for the calls that follow.
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(QRectF(kMiddle - half, top, 2 * half, height), Qt::AlignCenter, text);
}

void drawTitle(QPainter& painter) {
    // Gradient rows 110 to 200, in picture coordinates, set against the word anchored at y 196;
    // the second word uses 225 to 272 against 274.
    QLinearGradient warm(0, 110, 0, 200);
    warm.setColorAt(0, QColor(255, 190, 40));
    warm.setColorAt(1, QColor(235, 80, 20));
    drawStickerText(painter, u"Фонетика"_s, artFont(Face::Rounded, 92), {kMiddle, 196}, warm,
                    QColor(120, 40, 0), 5);
    QLinearGradient cool(0, 225, 0, 272);
    cool.setColorAt(0, QColor(60, 150, 255));
    cool.setColorAt(1, QColor(30, 60, 200));
    drawStickerText(painter, u"и орфография"_s, artFont(Face::Rounded, 62), {kMiddle, 274}, cool,
                    QColor(10, 30, 110), 4.5);
}

// A quiet plate behind the progress bar, and a line under it.
void drawLoadingBand(QPainter& painter) {
    painter.setPen(QPen(QColor(150, 190, 210), 2));
    painter.setBrush(QColor(255, 255, 255, 200));
    // The plate reaches 14 beyond the bar sideways and 10 up and down, giving (234, 294) 381 x 44,
    // in translucent white.
    painter.drawRoundedRect(kProgressBar.adjusted(-14, -10, 14, 10), 16, 16);
    painter.setPen(QColor(20, 90, 110));
    painter.setFont(artFont(Face::Book, 21, false, true));
    // The caption starts 16 below the bar's bottom at 328, so at y 344.
    painter.drawText(QRectF(0, kProgressBar.bottom() + 16, kShownWidth, 30), Qt::AlignHCenter | Qt::AlignTop,
                     u"Ключ уже поворачивается в замке…"_s);
}

// The key word on toy blocks, hopping up and down.
void drawKeyWord(QPainter& painter) {
    const QString word = u"ОРФОГРАФИЯ"_s;
    const QColor colours[] = {QColor(235, 60, 60),  QColor(255, 150, 20), QColor(240, 200, 20),
                              QColor(60, 180, 70),  QColor(30, 170, 200), QColor(50, 100, 220),
                              QColor(140, 80, 210), QColor(225, 70, 160), QColor(235, 60, 60),
                              QColor(255, 150, 20)};
    const qreal side = 62;
    const qreal step = 71;
    // Ten letters at step 71: first = 411 - 71 * 9 / 2 = 91.5, and the last sits at 730.5. The
    // tiles alternate ±7 around y 452, and their tilt cycles -7, 5, -2. There is one colour for
    // each of the ten letters.
    const qreal first = kMiddle - step * (word.size() - 1) / 2.0;
    for (int i = 0; i < word.size(); ++i) {
        const qreal hop = (i % 2 == 0) ? -7 : 7;
        const qreal tilt = (i % 3 == 0) ? -7 : (i % 3 == 1 ? 5 : -2);
        drawLetterTile(painter, {first + i * step, 452 + hop}, side, word.mid(i, 1), colours[i], tilt);
    }
}

// A golden key lying under the word: bow on the left, bit hanging down at the right.
void drawLyingKey(QPainter& painter, QPointF bowCentre) {
    KeyShape key;
    key.ringCentre = {0, 0};
    key.ringRadii = {28, 28};
    key.ringBand = {18, 18};
    key.shaftWidth = 16;
    key.shaftEnd = 250;
    key.bit = QRectF(-38, 204, 34, 40);
    key.cuts = {QRectF(-39, 214, 14, 8), QRectF(-39, 230, 9, 7)};
    key.collars = {40, 52};
    painter.save();
    painter.translate(bowCentre);
    // The key is built with its shaft along +y; rotating by -90 turns +y into +x, so the shaft
    // points right and the bit, at negative x, hangs down.
    painter.rotate(-90);
    const QPainterPath outline = keyOutline(key);
    // The shadow offset is taken in the rotated coordinates, so on screen (5, 5) moves it 5 right
    // and 5 up.
    painter.fillPath(outline.translated(5, 5), QColor(0, 0, 0, 45));
    paintGold(painter, outline, 2.5);
    drawGem(painter, {0, 0}, 8, QColor(230, 40, 60));
    painter.restore();
}

void drawMotto(QPainter& painter) {
    drawStickerText(painter, u"Пройди по ключу — отгадай слово!"_s, artFont(Face::Rounded, 25), {410, 598},
                    QBrush(QColor(20, 110, 60)), QColor(255, 255, 255), 1);
}

} // namespace

QImage splashPicture() {
    QImage image(826, 620, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The image is never filled, so the opaque sky has to be painted first, over the whole
    // rectangle.
    drawSky(painter, image.rect());
    drawRibbon(painter, 22, u"Курс-игра «Ключ к слову»"_s);
    drawTitle(painter);
    drawLoadingBand(painter);
    drawKeyWord(painter);
    drawLyingKey(painter, {150, 532});
    drawGnome(painter, QRectF(668, 478, 128, 132));
    drawMotto(painter);
    return image;
}

} // namespace draw
