/*
 * Provides the painting helpers the drawn pictures share: a font choice with a fallback, text
 * turned into paths and stroked in layers, a bevelled gold fill, a key outline built from unions
 * and subtractions of ellipses and rounded rectangles, and small ornaments. Each public helper
 * that paints saves the painter's state and restores it before returning, so callers keep their
 * own pen, brush and transform. The private drawLimb and fillOutlined leave their pen and brush
 * set on the painter. drawGnome builds the gnome from four part functions painted in a fixed order
 * on a 100 by 100 canvas, and each later part covers the earlier ones where they overlap.
 */
#include "assets/draw/Art.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace draw {

namespace {

// Picks the rounded or the book family. If that one is not installed, it falls back to the other
// one, and then to a third sans family. The font database is queried on every call.
QString familyOf(Face face) {
    // Both families carry Cyrillic; the other one stands in if the first is missing.
    const QString rounded = u"DejaVu Sans"_s;
    const QString book = u"Liberation Serif"_s;
    QString wanted = face == Face::Rounded ? rounded : book;
    const QStringList families = QFontDatabase::families();
    if (families.contains(wanted))
        return wanted;
    // A function-local static, so the missing-font warning is printed at most once per process,
    // however many fonts are asked for afterwards.
    static bool warned = false;
    if (!warned) {
        std::fprintf(stderr, "draw_assets: font \"%s\" not found, using a stand-in\n", qPrintable(wanted));
        warned = true;
    }
    const QString other = face == Face::Rounded ? book : rounded;
    // For example, if the rounded family is missing but the book one is present, a Rounded request
    // gets the serif book family.
    return families.contains(other) ? other : u"Liberation Sans"_s;
}

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPainterPath roundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

/// Strokes `from`–`to` as a thick limb: a dark rim under a coloured core, round caps.
void drawLimb(QPainter& painter, QPointF from, QPointF to, qreal width, const QColor& colour,
              const QColor& rim) {
    // The rim pen is 3.2 units wider than the core, so 1.6 units of rim show on each side. Drawing
    // the core second keeps it on top.
    painter.setPen(QPen(rim, width + 3.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
}

void fillOutlined(QPainter& painter, const QPainterPath& path, const QBrush& brush, const QColor& outline,
                  qreal width) {
    // Leaves this pen and brush set on the painter. Each gnome part sets its own before the next
    // fill, so nothing carries over by accident.
    painter.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(brush);
    painter.drawPath(path);
}

QLinearGradient vertical(qreal top, qreal bottom, const QColor& a, const QColor& b) {
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, a);
    gradient.setColorAt(1, b);
    return gradient;
}

} // namespace

// The pixel size is rounded to whole pixels, so 21.7 becomes 22. No hinting is requested, because
// the glyphs are also turned into paths and scaled.
QFont artFont(Face face, qreal pixelSize, bool bold, bool italic) {
    QFont font(familyOf(face));
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPainterPath centredTextPath(const QString& text, const QFont& font, QPointF baselineCentre) {
    QPainterPath path;
    // Laying the text out at the origin puts its baseline on y = 0, so only the horizontal offset
    // needs the bounding box. For example, a box centred at x = 40 and a baselineCentre of (100,
    // 68) give a shift of (60, 68).
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    return path.translated(baselineCentre.x() - box.center().x(), baselineCentre.y());
}

void drawStickerText(QPainter& painter, const QString& text, const QFont& font, QPointF baselineCentre,
                     const QBrush& fill, const QColor& outline, qreal outlineWidth, bool whiteRim) {
    const QPainterPath path = centredTextPath(text, font, baselineCentre);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // The white rim is stroked first at 3.2 times the outline width, then the dark outline, then
    // the fill, so each layer hides the inner half of the one before. With an outline width of
    // 3.5, the white stroke is 11.2 wide and 3.85 units of it show outside the dark line.
    if (whiteRim)
        painter.strokePath(path,
                           QPen(Qt::white, outlineWidth * 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(path, QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, fill);
    painter.restore();
}

void paintGold(QPainter& painter, const QPainterPath& path, qreal outlineWidth) {
    const QRectF box = path.boundingRect();
    // The bevel is 1.4 times the outline width but never under 1.5 units: a width of 1.1 gives
    // 1.54, and a width of 0.5 gives 1.5.
    const qreal bevel = qMax(1.5, outlineWidth * 1.4);
    QLinearGradient gold(box.topLeft(), box.bottomRight());
    gold.setColorAt(0.0, QColor(255, 246, 170));
    gold.setColorAt(0.35, QColor(255, 212, 64));
    gold.setColorAt(0.7, QColor(240, 176, 24));
    gold.setColorAt(1.0, QColor(200, 130, 10));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillPath(path, QColor(170, 108, 8)); // the shaded lower-right edge
    painter.fillPath(path.subtracted(path.translated(bevel, bevel)), QColor(255, 250, 215)); // the lit edge
    // The gold core is the part of the path that is still inside after shifting by the bevel both
    // ways. This leaves a strip of the dark base visible along the lower-right edge and the lit
    // strip along the upper-left edge.
    painter.fillPath(
        path.intersected(path.translated(-bevel, -bevel)).intersected(path.translated(bevel, bevel)), gold);
    // The outline is stroked last so it lies over the borders of all three fills.
    painter.strokePath(path,
                       QPen(QColor(105, 66, 0), outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.restore();
}

QPainterPath keyOutline(const KeyShape& key) {
    const QPointF c = key.ringCentre;
    const qreal rx = key.ringRadii.x();
    const qreal ry = key.ringRadii.y();
    // The bow is the band between two ellipses whose radii are the middle-line radii plus and
    // minus half the band. For the gnome's small key, radius 6 and band 4.5 give a ring from 3.75
    // to 8.25.
    const QPainterPath ring =
        ellipse(c, rx + key.ringBand.x() / 2, ry + key.ringBand.y() / 2)
            .subtracted(ellipse(c, rx - key.ringBand.x() / 2, ry - key.ringBand.y() / 2));
    const qreal w = key.shaftWidth;
    // The shaft starts at the foot of the middle line, inside the band, so the union joins it to
    // the bow without a gap. Its corners are rounded by a third of its width.
    const qreal shaftTop = c.y() + ry;
    QPainterPath outline =
        ring.united(roundedRect(QRectF(c.x() - w / 2, shaftTop, w, key.shaftEnd - shaftTop), w / 3));
    // Each collar is 1.5 shaft widths wide and 0.4 shaft widths deep, centred on its y.
    for (qreal y : key.collars)
        outline =
            outline.united(roundedRect(QRectF(c.x() - w * 0.75, y - w * 0.2, w * 1.5, w * 0.4), w * 0.15));
    QPainterPath bit = roundedRect(key.bit, w * 0.1);
    // The cuts are taken out of the bit alone, before it joins the outline, so a cut that overlaps
    // the shaft leaves the shaft whole.
    for (const QRectF& cut : key.cuts)
        bit = bit.subtracted(roundedRect(cut, w * 0.05));
    // simplified() merges the overlapping parts into one outline, which paintGold then shifts and
    // intersects.
    return outline.united(bit).simplified();
}

QPointF pointOnRing(const KeyShape& key, qreal degrees) {
    const qreal a = qDegreesToRadians(degrees);
    // Each radius scales its own axis, so the point lies on the middle ellipse. Radii (6, 6) at 0
    // degrees give the centre plus (6, 0).
    return key.ringCentre + QPointF(key.ringRadii.x() * qCos(a), key.ringRadii.y() * qSin(a));
}

void drawStar(QPainter& painter, QPointF centre, qreal radius, const QColor& colour, int points) {
    // Four-pointed sparkles get a thinner waist (0.3 of the tip radius) than five-pointed stars
    // (0.45).
    const qreal inner = radius * (points == 4 ? 0.3 : 0.45);
    QPolygonF polygon;
    for (int i = 0; i < points * 2; ++i) {
        // Vertices alternate between tip and inner radius, stepping by pi / points and starting
        // straight up. A five-pointed star gets ten vertices 36 degrees apart.
        const qreal a = -M_PI / 2 + i * M_PI / points;
        const qreal r = i % 2 == 0 ? radius : inner;
        polygon << centre + QPointF(r * qCos(a), r * qSin(a));
    }
    painter.save();
    // Sparkles have no outline. Stars get a darker outline that is radius / 8 wide but at least 1,
    // so a radius of 12 gives 1.5.
    painter.setPen(points == 4 ? QPen(Qt::NoPen) : QPen(colour.darker(170), qMax(1.0, radius / 8)));
    painter.setBrush(colour);
    painter.drawPolygon(polygon);
    painter.restore();
}

void drawCloud(QPainter& painter, const QRectF& box) {
    const qreal w = box.width();
    const qreal h = box.height();
    // A rounded base in the lower 55 percent of the box is united with two overlapping ellipses
    // for the puffs. Because they form one path, the outline runs only around the outside.
    QPainterPath cloud = roundedRect(QRectF(box.left(), box.top() + h * 0.45, w, h * 0.55), h * 0.27);
    cloud = cloud.united(ellipse(box.topLeft() + QPointF(w * 0.32, h * 0.5), w * 0.2, h * 0.38));
    cloud = cloud.united(ellipse(box.topLeft() + QPointF(w * 0.6, h * 0.4), w * 0.24, h * 0.4));
    painter.save();
    painter.setPen(QPen(QColor(170, 205, 235), 2));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawPath(cloud);
    painter.restore();
}

void drawLetterTile(QPainter& painter, QPointF centre, qreal side, const QString& letter,
                    const QColor& colour, qreal degrees) {
    painter.save();
    // Translating to the centre before rotating turns the tile about its own middle.
    painter.translate(centre);
    painter.rotate(degrees);
    const QRectF tile(-side / 2, -side / 2, side, side);
    const qreal radius = side * 0.18;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    // A translucent black copy, offset by 6 and 8 percent of the side, is drawn first as the
    // shadow.
    painter.drawRoundedRect(tile.translated(side * 0.06, side * 0.08), radius, radius);
    painter.setBrush(vertical(tile.top(), tile.bottom(), colour.lighter(135), colour.darker(115)));
    painter.setPen(QPen(colour.darker(170), side * 0.05));
    painter.drawRoundedRect(tile, radius, radius);
    painter.setPen(QPen(QColor(255, 255, 255, 140), side * 0.035));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = side * 0.1;
    painter.drawRoundedRect(tile.adjusted(inset, inset, -inset, -inset), radius * 0.6, radius * 0.6);
    const QFont font = artFont(Face::Rounded, side * 0.62);
    // whiteRim is false here, so the letter gets only the dark outline, 0.07 of the side wide.
    drawStickerText(painter, letter, font, QPointF(0, side * 0.23), QBrush(Qt::white), colour.darker(220),
                    side * 0.07, false);
    painter.restore();
}

void drawGem(QPainter& painter, QPointF centre, qreal radius, const QColor& colour) {
    // The gradient's centre is offset up and to the left, so the light part falls on the same side
    // as the glint drawn afterwards.
    QRadialGradient shine(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    shine.setColorAt(0, colour.lighter(170));
    shine.setColorAt(0.6, colour);
    shine.setColorAt(1, colour.darker(160));
    painter.save();
    painter.setPen(QPen(QColor(105, 66, 0), qMax(1.0, radius * 0.25)));
    painter.setBrush(shine);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawEllipse(centre - QPointF(radius * 0.35, radius * 0.35), radius * 0.28, radius * 0.22);
    painter.restore();
}

// The gnome's parts, on a 100 x 100 canvas.
namespace {
namespace gnome {

const QColor kInk(40, 28, 20);
const QColor kSkin(255, 208, 170);
const QColor kSleeve(52, 160, 64);
// The outline width is in canvas units, so drawGnome's scale widens or narrows it with the box.
constexpr qreal kLine = 1.6;

void body(QPainter& painter) {
    // The boots come first, then the coat over their tops, then the belt and its buckle over the
    // coat.
    fillOutlined(painter, ellipse({37, 95}, 11, 5.5), QColor(110, 62, 28), kInk, kLine);
    fillOutlined(painter, ellipse({63, 95}, 11, 5.5), QColor(110, 62, 28), kInk, kLine);
    QPainterPath coat;
    coat.moveTo(33, 58);
    coat.lineTo(67, 58);
    coat.quadTo(78, 76, 81, 92);
    coat.quadTo(50, 98, 19, 92);
    coat.quadTo(22, 76, 33, 58);
    fillOutlined(painter, coat, vertical(58, 95, QColor(70, 190, 80), QColor(28, 120, 46)), kInk, kLine);
    fillOutlined(painter, roundedRect(QRectF(22, 80, 56, 6), 2), QColor(92, 52, 22), kInk, kLine);
    fillOutlined(painter, roundedRect(QRectF(45, 78.5, 10, 9), 1.5), QColor(255, 205, 50), kInk, kLine);
}

// The left arm hangs down; the right one holds up a little golden key.
void arms(QPainter& painter) {
    drawLimb(painter, {34, 64}, {22, 80}, 9, kSleeve, kInk);
    fillOutlined(painter, ellipse({21, 82}, 5.5, 5.5), kSkin, kInk, kLine);
    // The small key is painted between the two arm strokes, so the right arm and hand drawn next
    // cover part of its shaft.
    KeyShape small;
    small.ringCentre = {83, 27};
    small.ringRadii = {6, 6};
    small.ringBand = {4.5, 4.5};
    small.shaftWidth = 4.2;
    small.shaftEnd = 62;
    small.bit = QRectF(85, 52, 7, 8);
    small.cuts = {QRectF(88, 55, 4.5, 2.4)};
    paintGold(painter, keyOutline(small), 1.1);
    drawLimb(painter, {66, 64}, {81, 58}, 9, kSleeve, kInk);
    fillOutlined(painter, ellipse({82.5, 56}, 5.5, 5.5), kSkin, kInk, kLine);
}

// Beard, ears, face with rosy cheeks, eyes with glints, a smile, moustache and a round nose.
void head(QPainter& painter) {
    const QColor grey(120, 120, 140);
    // Four ellipses are united so the beard gets one outline. It is drawn before the face, whose
    // ellipse then covers its top.
    const QPainterPath beard = ellipse({50, 66}, 17, 15)
                                   .united(ellipse({39, 59}, 10, 9))
                                   .united(ellipse({61, 59}, 10, 9))
                                   .united(ellipse({50, 77}, 10, 9));
    fillOutlined(painter, beard, vertical(50, 86, Qt::white, QColor(215, 222, 235)), grey, kLine);
    fillOutlined(painter, ellipse({35.5, 48}, 3.5, 5), kSkin, kInk, kLine);
    fillOutlined(painter, ellipse({64.5, 48}, 3.5, 5), kSkin, kInk, kLine);
    fillOutlined(painter, ellipse({50, 47}, 14, 13), kSkin, kInk, kLine);
    // The cheeks and eyes are filled without outlines under this pen setting.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 120, 130, 130));
    painter.drawEllipse(QPointF(41, 52), 4.2, 3.2);
    painter.drawEllipse(QPointF(59, 52), 4.2, 3.2);
    for (qreal x : {44.0, 56.0}) {
        painter.setBrush(kInk);
        painter.drawEllipse(QPointF(x, 45.5), 2.6, 3.4);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(x - 0.8, 44.3), 0.9, 1.0);
    }
    QPainterPath mouth;
    mouth.moveTo(44, 61);
    mouth.quadTo(50, 69, 56, 61);
    mouth.closeSubpath();
    fillOutlined(painter, mouth, QColor(200, 50, 60), kInk, 1.2);
    // The moustache halves come after the mouth so they cover its upper edge.
    fillOutlined(painter, ellipse({44, 57.5}, 7, 3.6), Qt::white, grey, 1.2);
    fillOutlined(painter, ellipse({56, 57.5}, 7, 3.6), Qt::white, grey, 1.2);
    QRadialGradient nose(QPointF(48.5, 52), 7);
    nose.setColorAt(0, QColor(255, 180, 170));
    nose.setColorAt(1, QColor(235, 100, 100));
    fillOutlined(painter, ellipse({50, 53.5}, 5.5, 5), nose, kInk, kLine);
}

// The tall red hat, bent at its tip, with a star on it.
void hat(QPainter& painter) {
    // The hat's body is two cubic curves that meet at the bent tip (70, 4), where the white pompom
    // goes. The brim band is drawn over the lower edge.
    QPainterPath hat;
    hat.moveTo(30, 40);
    hat.cubicTo(36, 22, 48, 8, 70, 4);
    hat.cubicTo(64, 14, 66, 28, 70, 40);
    hat.closeSubpath();
    QLinearGradient red(30, 10, 70, 40);
    red.setColorAt(0, QColor(255, 95, 80));
    red.setColorAt(1, QColor(190, 24, 30));
    fillOutlined(painter, hat, red, kInk, kLine);
    fillOutlined(painter, roundedRect(QRectF(28, 35, 44, 8), 4), QColor(165, 20, 28), kInk, kLine);
    fillOutlined(painter, ellipse({70, 4.5}, 4, 4), Qt::white, kInk, kLine);
    drawStar(painter, {53, 25}, 5.5, QColor(255, 220, 40));
}

} // namespace gnome
} // namespace

void drawGnome(QPainter& painter, const QRectF& box) {
    painter.save();
    // The antialiasing hint is set after save(), so the caller's hints come back with restore().
    // Each axis is scaled on its own.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / 100, box.height() / 100);
    gnome::body(painter);
    gnome::arms(painter);
    gnome::head(painter);
    gnome::hat(painter);
    painter.restore();
}

} // namespace draw
