// The pictures compiled into the program, decoded for the windows.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace assets {

QImage splashPicture();    ///< the splash title picture, 826 x 620 (JPEG, decoded with libjpeg)
QImage introPicture();     ///< the introduction picture, 823 x 623 (JPEG, decoded with libjpeg)
QImage keyPicture();       ///< the key, 231 x 367, 24-bit
QImage mascotPicture();    ///< the mascot, 150 x 173, 24-bit
QImage ruleChartPicture(); ///< the practice test's rule chart, 722 x 900, 1 bit per pixel
QIcon programIcon();       ///< the program icon, 48 x 48 in 256 colours (and 96 x 96 for HiDPI)

/// The key and the mascot for a screen of `devicePixelRatio`: each is drawn at twice its size as
/// well, and Qt picks the picture that suits the ratio.
QPixmap keyPixmap(qreal devicePixelRatio);
QPixmap mascotPixmap(qreal devicePixelRatio);

/// `picture` smoothed into a box of `box` logical pixels on a screen of `devicePixelRatio`: the very
/// pixels a QLabel with scaled contents draws from it, made once, so that a label given this keeps
/// only the picture at the size it shows at.
QPixmap scaledIntoBox(const QImage& picture, QSize box, qreal devicePixelRatio);
/// The rule chart so, made from the 1-bit picture: the 32-bit picture at full size is never kept.
QPixmap ruleChartPixmap(QSize box, qreal devicePixelRatio);

} // namespace assets
