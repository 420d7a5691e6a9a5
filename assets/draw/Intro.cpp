/*
 * Paints the introduction picture into an 823 by 623 RGB image. The layers are a gradient ground
 * strewn with faint letters, a sticker-text heading, a rounded card with the welcome lines and
 * numbered steps, the gnome with a speech bubble, and then three stars. Each layer covers the ones
 * before it, so the order of calls in introPicture matters. All positions are absolute pixels,
 * laid out around the area the window shows and the corner kept free for its button.
 */
#include "assets/draw/Art.h"
#include "assets/draw/Drawing.h"

#include <QFontMetricsF>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace draw {

namespace {

// The window shows the top-left 785 x 591 of the 823 x 623 picture; its "OK" button sits at
// (551, 472), 162 x 33, so the lower right corner stays free of text.
constexpr qreal kShownWidth = 785;
// The middle of the shown area is 392.5. Centring the heading on the full 823 width would put it
// 19 pixels right of what the window shows as its middle.
constexpr qreal kMiddle = kShownWidth / 2;
const QRectF kCard(34, 92, 717, 352);
const QColor kText(30, 40, 70);
const QRectF kOkCorner(530, 450, 300, 200); // around the "OK" button, with a margin

void drawBackground(QPainter& painter, const QRectF& area) {
    QLinearGradient ground(0, 0, 0, area.height());
    ground.setColorAt(0, QColor(255, 246, 200));
    ground.setColorAt(1, QColor(190, 235, 225));
    painter.fillRect(area, ground);
    // Pale letters strewn over the ground.
    const QString letters = u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_s;
    painter.save();
    painter.setFont(artFont(Face::Rounded, 34));
    painter.setPen(QColor(0, 128, 128, 28));
    // n counts every grid slot, skipped ones included, so a slot's letter and tilt stay the same
    // whether or not other slots are left out.
    int n = 0;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 11; ++column) {
            // Odd rows shift by half a column (38) to stagger the grid. 8 rows of 11 give 88
            // slots.
            const QPointF place(24 + column * 76 + (row % 2) * 38, 40 + row * 80);
            // The point tested lies 15 to the right of and 12 above the baseline origin, so a
            // letter is skipped when that point falls in the button's corner.
            if (kOkCorner.contains(place + QPointF(15, -12))) {
                ++n;
                continue;
            }
            painter.save();
            painter.translate(place);
            // The tilt cycles through -18, -9, 0, 9 and 18 degrees as n goes up.
            painter.rotate((n % 5 - 2) * 9.0);
            // Stepping by 7 through the alphabet spreads neighbouring letters apart. For example,
            // slot 5 takes index 35 modulo the string's length.
            painter.drawText(QPointF(0, 0), letters.mid(n * 7 % letters.size(), 1));
            painter.restore();
            ++n;
        }
    painter.restore();
}

void drawHeading(QPainter& painter) {
    QLinearGradient warm(0, 26, 0, 70);
    warm.setColorAt(0, QColor(255, 180, 40));
    warm.setColorAt(1, QColor(230, 70, 30));
    drawStickerText(painter, u"Добро пожаловать в курс-игру!"_s, artFont(Face::Rounded, 40), {kMiddle, 68},
                    warm, QColor(110, 35, 0), 3.5);
}

void drawCard(QPainter& painter) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 35));
    // A translucent copy offset by (5, 6) is painted under the card as its shadow.
    painter.drawRoundedRect(kCard.translated(5, 6), 22, 22);
    painter.setPen(QPen(QColor(220, 165, 30), 4));
    painter.setBrush(QColor(255, 255, 252, 240));
    painter.drawRoundedRect(kCard, 22, 22);
    painter.restore();
}

void drawLine(QPainter& painter, qreal left, qreal baseline, const QString& text, const QFont& font,
              const QColor& colour = kText) {
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPointF(left, baseline), text);
}

// A numbered coloured disc before a step of the walk.
void drawStep(QPainter& painter, qreal left, qreal baseline, int number, const QColor& colour,
              const QString& text, const QFont& font) {
    // The disc's centre is 8 above the baseline. The disc spans left to left + 30, so the text at
    // left + 42 starts 12 pixels past it.
    const QPointF centre(left + 15, baseline - 8);
    painter.save();
    painter.setPen(QPen(colour.darker(150), 2));
    painter.setBrush(colour);
    painter.drawEllipse(centre, 15, 15);
    painter.setPen(Qt::white);
    painter.setFont(artFont(Face::Rounded, 19));
    painter.drawText(QRectF(centre.x() - 15, centre.y() - 15, 30, 30), Qt::AlignCenter,
                     QString::number(number));
    painter.restore();
    drawLine(painter, left + 42, baseline, text, font);
}

void drawWelcome(QPainter& painter) {
    const QFont plain = artFont(Face::Rounded, 21, false);
    const QFont bold = artFont(Face::Rounded, 23);
    const qreal left = kCard.left() + 30;
    const qreal stepLeft = left + 16;
    // Each line moves y down by 38 before drawing, and step lines and the line after them add 4
    // more. This gives baselines 140, 178, 216, 258, 300, 342, 384 and 422, keeping the last one
    // 22 above the card's bottom at 444.
    qreal y = kCard.top() + 48;
    const qreal lead = 38;
    drawLine(painter, left, y, u"Дорогой друг!"_s, bold, QColor(200, 60, 30));
    drawLine(painter, left, y += lead, u"На волшебном ключе — десять кнопок-станций."_s, plain);
    drawLine(painter, left, y += lead, u"Проходи станции по порядку:"_s, plain);
    drawStep(painter, stepLeft, y += lead + 4, 1, QColor(235, 90, 40), u"нажми кнопку, которая светится;"_s,
             plain);
    drawStep(painter, stepLeft, y += lead + 4, 2, QColor(40, 160, 80),
             u"прочитай правило или выполни задание;"_s, plain);
    drawStep(painter, stepLeft, y += lead + 4, 3, QColor(40, 110, 220),
             u"закрой окно — загорится следующая кнопка."_s, plain);
    drawLine(painter, left, y += lead + 4, u"Каждая станция открывает одну букву ключевого слова."_s, plain);
    drawLine(painter, left, y += lead, u"Пройди весь ключ и отгадай слово!"_s, bold, QColor(20, 120, 110));
}

// The gnome at the lower left says a word; the "OK" button's corner stays empty.
void drawGnomeWithBubble(QPainter& painter) {
    drawGnome(painter, QRectF(30, 452, 128, 134));
    const QString words = u"Нажми «OK» — и в путь!"_s;
    // room is 530 − 196 − 40 = 294, the widest the words may be once the bubble adds 40 of padding
    // around them.
    const qreal room = kOkCorner.left() - 196 - 40; // the bubble ends before the button's corner
    QFont font = artFont(Face::Rounded, 22);
    // Shrinks the font one pixel at a time until the words fit. The loop stops at 12 pixels
    // whether or not they fit.
    while (QFontMetricsF(font).horizontalAdvance(words) > room && font.pixelSize() > 12)
        font.setPixelSize(font.pixelSize() - 1);
    const QRectF bubble(196, 484, QFontMetricsF(font).horizontalAdvance(words) + 40, 58);
    QPainterPath shape;
    shape.addRoundedRect(bubble, 28, 28);
    QPainterPath tail;
    // The tail is a thin triangle pointing down and left towards the gnome. It is united with the
    // bubble so one outline runs around both.
    tail.moveTo(bubble.left() + 24, bubble.bottom() - 20);
    tail.lineTo(bubble.left() - 34, bubble.bottom() + 4);
    tail.lineTo(bubble.left() + 40, bubble.bottom() - 8);
    tail.closeSubpath();
    shape = shape.united(tail);
    painter.setPen(QPen(QColor(40, 120, 110), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(shape);
    painter.setPen(kText);
    painter.setFont(font);
    painter.drawText(bubble, Qt::AlignCenter, words);
}

} // namespace

QImage introPicture() {
    QImage image(823, 623, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawBackground(painter, image.rect());
    drawHeading(painter);
    drawCard(painter);
    drawWelcome(painter);
    drawGnomeWithBubble(painter);
    // The stars are painted last, so they lie over everything drawn before them.
    for (const QPointF& star : {QPointF(24, 100), QPointF(760, 96), QPointF(188, 470)})
        drawStar(painter, star, 12, QColor(255, 200, 30));
    return image;
}

} // namespace draw
