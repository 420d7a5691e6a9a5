// Title-bar metrics and colours, and the desktop colour, read from the system at paint time.
#pragma once

#include <QColor>

class QWidget;

namespace platform {

/// Height of a system title bar in pixels (23 where the system says nothing).
int titleBarHeight(const QWidget* window = nullptr);

/// The band colour of a painted title bar: active or inactive title-bar colour.
QColor captionColor(bool active);
/// The text colour of a painted title bar: active or inactive title-bar text colour.
QColor captionTextColor(bool active);

/// The colour of the desktop background (black where the system says nothing).
QColor desktopColor();

} // namespace platform
