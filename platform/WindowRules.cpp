/*
 * Two stateless helpers that the program's windows call: centreOnScreen() places a window, and
 * handleWindowKey() decides what Enter, Return and Esc do and whether the key is consumed.
 */
#include "platform/WindowRules.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {

void centreOnScreen(QWidget& window) {
    // The window's own screen comes first and the primary screen only when it has none; with no
    // screen at all the window stays where it is.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // move() places the frame's top-left corner, once the window system has told the frame.
    const QWindow* handle = window.windowHandle();
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    QRect frame(QPoint(0, 0), window.size().grownBy(margins));
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

bool handleWindowKey(QWidget& window, QKeyEvent& event) {
    const int key = event.key();
    // Keypad Enter carries KeypadModifier, and masking that out lets it count as a bare Enter.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier)
        return true;
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || modifiers != Qt::NoModifier)
        return false;
    auto* button = qobject_cast<QPushButton*>(window.focusWidget());
    if (!button || !button->isEnabled() || !button->isVisible()) {
        button = nullptr;
        // When the focus is on no usable push button, the last enabled, visible default button in
        // findChildren order is used; Enter is taken even if none is found.
        for (QPushButton* candidate : window.findChildren<QPushButton*>())
            if (candidate->isDefault() && candidate->isEnabled() && candidate->isVisible())
                button = candidate;
    }
    if (button)
        button->click();
    return true;
}

} // namespace platform
