// The geometry of the round window's painted caption: its band and the title laid along the arc.
#pragma once

#include <QFontMetricsF>
#include <QRegion>
#include <QString>
#include <vector>

namespace mainwindow {

/// One character of the title as the band draws it.
struct ArcGlyph {
    QString text; ///< the character
    int x = 0;    ///< top-left corner of its character cell, client coordinates
    int y = 0;
    int escapement; ///< rotation in tenths of a degree, counter-clockwise
};

/// The band and the angles the title is laid out between, computed once for a square window.
struct ArcGeometry {
    int CenterX = 0; ///< 0 until computed: nothing is painted before
    int CenterY = 0;
    int BandWidth = 0;
    double StartAngle = 0; ///< radians; 0 is straight up, positive to the left
    double EndAngle = 0;
    QRegion CaptionRgn; ///< the band: the ring between two ellipses, cut to the upper quarter

    /// The geometry of a window of `width` × `height` whose system title bar is `titleBarHeight` high.
    static ArcGeometry forWindow(int width, int height, int titleBarHeight);
};

/// Rounds halves to the even neighbour, as the caption's arithmetic does.
int roundHalfEven(double value);

/// Lays `title` along the arc: each character's cell corner and turn, stopping after the character
/// whose step takes the running angle below EndAngle. `metrics` is the caption font's.
std::vector<ArcGlyph> layOutArcCaption(const QString& title, const ArcGeometry& geometry,
                                       const QFontMetricsF& metrics);

} // namespace mainwindow
