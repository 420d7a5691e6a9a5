#include "mainwindow/RoundWindow.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace mainwindow {

namespace {

QRegion circleOf(const QWidget& window) {
    return QRegion(window.rect(), QRegion::Ellipse);
}

} // namespace

void makeWindowRound(QWidget& window) {
    window.setAutoFillBackground(false);
    window.setAttribute(Qt::WA_TranslucentBackground); // before the native window exists
    // A widget mask would make every repaint of the banner clip against the ellipse's many
    // rectangles; the window system's mask costs the painting nothing.
    window.winId(); // creates the native window, which carries the mask
    window.windowHandle()->setMask(circleOf(window));
}

void paintRoundBackground(QPainter& painter, const QWidget& window) {
    painter.save();
    painter.setClipRegion(circleOf(window), Qt::IntersectClip);
    painter.fillRect(window.rect(), window.palette().color(window.backgroundRole()));
    painter.restore();
}

void clipToRoundWindow(QWidget& child) {
    child.setMask(circleOf(*child.window()).translated(-child.pos()));
}

} // namespace mainwindow
