// The round window's shape: the circle inscribed in a square window, for drawing and for input.
#pragma once

class QPainter;
class QWidget;

namespace mainwindow {

/// Makes the square top-level `window` round. Outside the inscribed circle it is transparent, so a
/// compositor that shapes windows by their pixels (a Wayland one: there the mask limits input only)
/// shows the desktop in the corners; the circle is also given to the window system as the window's
/// mask, which limits input everywhere and drawing where the system can (X11). The window paints its
/// circle itself, with paintRoundBackground, at the start of its paint event.
void makeWindowRound(QWidget& window);

/// Fills the circle inscribed in `window`'s rectangle with the window's background colour.
void paintRoundBackground(QPainter& painter, const QWidget& window);

/// Clips a child of the round window to the circle, for a child that reaches past it (the key
/// picture's corners). Only children that are not repainted often should be clipped so.
void clipToRoundWindow(QWidget& child);

} // namespace mainwindow
