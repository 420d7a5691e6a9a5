// The rules every window of the program shares: where it comes up, and what Enter and Esc do.
#pragma once

class QKeyEvent;
class QWidget;

namespace platform {

/// Centres a window's frame on the primary screen's available area (the desktop less its panels, so
/// that no window comes up under a task bar). Before the window is first mapped its frame is not
/// known yet, and the client area is centred.
void centreOnScreen(QWidget& window);

/// The keys of the program's windows, none of which has a cancel button: Enter and Return press the
/// push button that holds the focus (as Space does), or else the window's default button if it has
/// one; Esc does nothing. Returns true when the key was taken.
bool handleWindowKey(QWidget& window, QKeyEvent& event);

} // namespace platform
