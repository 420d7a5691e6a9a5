#include "platform/SystemColors.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>

namespace platform {

// Qt's palette has no title-bar roles; its Highlight pair is what styles use for an active title
// bar. Where the style gives the same colours as Qt's own defaults (so says nothing of the desktop's
// scheme), the classic title-bar colours are used.
namespace {

bool paletteSaysSomething() {
    const QPalette palette = QApplication::palette();
    const QPalette fallback = QApplication::style() ? QApplication::style()->standardPalette() : QPalette();
    return palette.color(QPalette::Active, QPalette::Highlight) !=
           fallback.color(QPalette::Active, QPalette::Highlight);
}

} // namespace

int titleBarHeight(const QWidget* window) {
    const QStyle* style = window ? window->style() : QApplication::style();
    if (style) {
        const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
        if (height > 0)
            return height;
    }
    return 23;
}

QColor captionColor(bool active) {
    if (paletteSaysSomething()) {
        const QPalette palette = QApplication::palette();
        return active ? palette.color(QPalette::Active, QPalette::Highlight)
                      : palette.color(QPalette::Inactive, QPalette::Mid);
    }
    return active ? QColor(0, 0, 128) : QColor(128, 128, 128);
}

QColor captionTextColor(bool active) {
    if (paletteSaysSomething()) {
        const QPalette palette = QApplication::palette();
        return active ? palette.color(QPalette::Active, QPalette::HighlightedText)
                      : palette.color(QPalette::Inactive, QPalette::Midlight);
    }
    return active ? QColor(255, 255, 255) : QColor(192, 192, 192);
}

QColor desktopColor() {
    return QColor(0, 0, 0);
}

} // namespace platform
