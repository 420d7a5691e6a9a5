// A blank title strip of the window's own, for window systems whose decorations would carry buttons.
#pragma once

class QWidget;

namespace platform {

/// True where the window system leaves title bars to the program and the toolkit's own decorations
/// would draw minimise, maximise and close buttons on every window (a Wayland session without
/// server-side decorations), so a title bar without buttons has to be the window's own.
bool decorationsCarryButtons();

/// Takes the window's decorations away and puts a blank title strip of the system title-bar height
/// on top of it, in the title-bar colours, by which the window can be dragged. The window grows by
/// the strip's height and its children move down by as much, so its client area stays as it was.
void replaceDecorationsWithBlankTitleStrip(QWidget& window);

} // namespace platform
