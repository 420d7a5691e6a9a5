// Small drawing helpers shared by the pictures: fonts with Cyrillic, sticker-style text, gold,
// the key's outline, stars, clouds, letter tiles and the gnome.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;
class QBrush;

namespace draw {

enum class Face { Rounded, Book }; ///< DejaVu Sans (friendly, round) or Liberation Serif (bookish)

/// A font of `pixelSize` pixels with Cyrillic; warns on stderr once if the family is missing.
QFont artFont(Face face, qreal pixelSize, bool bold = true, bool italic = false);

/// `text` as a path whose baseline is centred on `baselineCentre`.
QPainterPath centredTextPath(const QString& text, const QFont& font, QPointF baselineCentre);

/// Sticker-style text: a wide white rim (unless `whiteRim` is false), a dark outline and a filled face.
void drawStickerText(QPainter& painter, const QString& text, const QFont& font, QPointF baselineCentre,
                     const QBrush& fill, const QColor& outline, qreal outlineWidth, bool whiteRim = true);

/// Fills `path` as polished gold with a bevel and a dark outline.
void paintGold(QPainter& painter, const QPainterPath& path, qreal outlineWidth);

/// The geometry of a key standing upright: the bow (ring) on top, the shaft going down from its
/// foot, the bit on the left of the shaft near its end.
struct KeyShape {
    QPointF ringCentre;   ///< centre of the bow
    QPointF ringRadii;    ///< radii of the bow's middle line (x, y)
    QPointF ringBand;     ///< thickness of the bow at its sides (x) and at top and foot (y)
    qreal shaftWidth = 0; ///< the shaft runs down from the bow's foot, centred on the bow
    qreal shaftEnd = 0;   ///< y where the shaft ends (rounded tip)
    QRectF bit;           ///< the bit, left of the shaft
    QList<QRectF> cuts;   ///< notches cut out of the bit
    QList<qreal> collars; ///< y of decorative collars around the shaft
};

QPainterPath keyOutline(const KeyShape& key);

/// A point on the bow's middle line, at `degrees` (0 = right, 90 = foot, 270 = top).
QPointF pointOnRing(const KeyShape& key, qreal degrees);

/// A five-pointed star, or a four-pointed sparkle when `points` is 4.
void drawStar(QPainter& painter, QPointF centre, qreal radius, const QColor& colour, int points = 5);

/// A soft white cloud inside `box`.
void drawCloud(QPainter& painter, const QRectF& box);

/// A toy letter block: a rounded square of side `side` with a letter on it, turned by `degrees`.
void drawLetterTile(QPainter& painter, QPointF centre, qreal side, const QString& letter,
                    const QColor& colour, qreal degrees);

/// A small round gem with a glint.
void drawGem(QPainter& painter, QPointF centre, qreal radius, const QColor& colour);

/// The course's friendly gnome (red hat, white beard, green coat, a little golden key), fitted
/// into `box` (drawn for a square box; other boxes stretch it).
void drawGnome(QPainter& painter, const QRectF& box);

} // namespace draw
