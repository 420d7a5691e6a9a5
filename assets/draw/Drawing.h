// The program's pictures, each drawn by code so that it can be drawn again.
#pragma once

#include <QImage>

namespace draw {

QImage splashPicture();              // 826 x 620, saved as baseline JPEG
QImage introPicture();               // 823 x 623, saved as baseline JPEG
QImage keyPicture(int scale = 1);    // 231 x 367 times scale, 24-bit
QImage mascotPicture(int scale = 1); // 150 x 173 times scale, 24-bit
QImage iconPicture(int size);        // square cartoon face drawn as a yellow book
QImage ruleChartPicture();           // 722 x 900, 1 bit per pixel

} // namespace draw
