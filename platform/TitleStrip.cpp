/*
 * Replaces a window's system decorations with a plain child widget painted in the title-bar
 * colour. replaceDecorationsWithBlankTitleStrip() first shifts the existing children down and
 * grows the window, then adds the strip. The strip repaints whenever the window's activation
 * changes and hands left-button presses to the window system as moves.
 */
#include "platform/TitleStrip.h"

#include "platform/SystemColors.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// The strip: the title-bar colour of the window's active state, no text, no buttons.
class BlankTitleStrip final : public QWidget {
public:
    explicit BlankTitleStrip(QWidget* window)
        : QWidget(window) {
        setObjectName(u"TitleStrip"_s);
        // paintEvent fills the whole rect, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), captionColor(window()->isActiveWindow()));
    }
    bool event(QEvent* event) override {
        // Activation changes the colour captionColor() returns, so the strip has to repaint.
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
            update();
        return QWidget::event(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The compositor moves the window: a client cannot place itself there.
        if (event->button() == Qt::LeftButton && window()->windowHandle())
            window()->windowHandle()->startSystemMove();
        event->accept();
    }
};

} // namespace

bool decorationsCarryButtons() {
    // A prefix test: any platform name that begins with wayland counts.
    return QGuiApplication::platformName().startsWith(u"wayland"_s);
}

void replaceDecorationsWithBlankTitleStrip(QWidget& window) {
    const int strip = titleBarHeight(&window);
    // The children are listed before the strip exists, so the strip itself is not moved down.
    const QList<QWidget*> children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        if (!child->isWindow())
            child->move(child->x(), child->y() + strip);
    const bool fixed = window.minimumSize() == window.maximumSize();
    const QSize size(window.width(), window.height() + strip);
    if (fixed)
        window.setFixedSize(size);
    else
        window.resize(size);
    window.setWindowFlag(Qt::FramelessWindowHint);
    auto* title = new BlankTitleStrip(&window);
    title->setGeometry(0, 0, size.width(), strip);
}

} // namespace platform
