// The pictures compiled into the program, decoded for the windows.
#pragma once

#include <QIcon>
#include <QImage>

namespace assets {

QImage splashPicture();    ///< the splash title picture, 826 x 620 (JPEG, decoded with libjpeg)
QImage introPicture();     ///< the introduction picture, 823 x 623 (JPEG, decoded with libjpeg)
QImage keyPicture();       ///< the key, 231 x 367, 24-bit
QImage mascotPicture();    ///< the mascot, 150 x 173, 24-bit
QImage ruleChartPicture(); ///< the practice test's rule chart, 722 x 900, 1 bit per pixel
QIcon programIcon();       ///< the program icon, 48 x 48 in 256 colours

} // namespace assets
