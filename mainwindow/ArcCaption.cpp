/*
 * Computes where the round window's caption is painted: forWindow derives the centre, the band and
 * the angular range once per window size, and layOutArcCaption walks the title from StartAngle,
 * stepping the angle by each character's width.
 */
#include "mainwindow/ArcCaption.h"

#include <QPolygon>
#include <cmath>
#include <numbers>

namespace mainwindow {

int roundHalfEven(double value) {
    // std::nearbyint uses the current rounding mode, to nearest-even by default, so 2.5 gives 2
    // and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

ArcGeometry ArcGeometry::forWindow(int width, int height, int titleBarHeight) {
    ArcGeometry g;
    g.CenterX = width / 2;
    g.CenterY = height / 2;
    g.BandWidth = titleBarHeight + 8;
    const QRegion outer(4, 4, width - 8, height - 8, QRegion::Ellipse);
    const QRegion inner(g.BandWidth, g.BandWidth, width - 2 * g.BandWidth, height - 2 * g.BandWidth,
                        QRegion::Ellipse);
    // The triangle from the two top corners to the centre keeps only the part of the ring between
    // the diagonals, above the centre.
    const QRegion sector(QPolygon({QPoint(0, 0), QPoint(width, 0), QPoint(width / 2, height / 2)}),
                         Qt::OddEvenFill);
    g.CaptionRgn = outer.subtracted(inner).intersected(sector);
    g.StartAngle = std::atan(static_cast<double>(width) / static_cast<double>(height));
    g.EndAngle = 22.0 / g.CenterX - g.StartAngle;
    return g;
}

std::vector<ArcGlyph> layOutArcCaption(const QString& title, const ArcGeometry& g,
                                       const QFontMetricsF& metrics) {
    std::vector<ArcGlyph> glyphs;
    if (g.CenterX == 0)
        return glyphs;
    double a = g.StartAngle;
    for (const QChar c : title) {
        ArcGlyph glyph;
        glyph.text = QString(c);
        // In a 400 × 400 window the first glyph sits at a = π/4: x = y = 200 − round(sin(π/4) ×
        // 194) = 63, with escapement 450.
        glyph.x = g.CenterX - roundHalfEven(std::sin(a) * (g.CenterX - 6));
        glyph.y = g.CenterY - roundHalfEven(std::cos(a) * (g.CenterY - 6));
        glyph.escapement = roundHalfEven(a * 1800.0 / std::numbers::pi);
        glyphs.push_back(glyph);
        const double w = std::round(metrics.horizontalAdvance(c));
        // A character 10 pixels wide plus the 2-pixel gap turns the angle by 12/200 = 0.06 radians
        // in that window.
        a -= (w + 2) / g.CenterX;
        if (a < g.EndAngle)
            break;
    }
    return glyphs;
}

} // namespace mainwindow
