// A palette image of at most 256 colours, made without dithering, for the 256-colour icon.
#pragma once

#include <QImage>

namespace draw {

/// `image` as an 8-bit palette image of at most `maxColours` colours (partial transparency kept in
/// the palette): exact when the image has few enough colours, otherwise a median-cut palette and
/// the nearest entry for each pixel. Qt's own conversion would dither against a fixed colour cube.
QImage toPaletteImage(const QImage& image, int maxColours = 256);

} // namespace draw
