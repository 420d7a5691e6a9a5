#include "platform/PlainDialog.h"

#include "platform/WindowRules.h"

#include <QKeyEvent>

namespace platform {

PlainDialog::PlainDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void PlainDialog::dressAs(const QString& designName, const QString& caption, Qt::WindowFlags frame,
                          const QFont& font, std::optional<QColor> colour) {
    setObjectName(designName);
    setWindowTitle(caption);
    setWindowFlags(frame);
    setFont(font);
    if (colour) {
        QPalette own = palette();
        own.setColor(QPalette::Window, *colour);
        own.setColor(QPalette::WindowText, Qt::black);
        setPalette(own);
        setAutoFillBackground(true);
    }
}

void PlainDialog::ensureBuilt() const {
    if (built_)
        return;
    auto* self = const_cast<PlainDialog*>(this);
    self->built_ = true;
    self->buildOnFirstShow();
}

void PlainDialog::setVisible(bool visible) {
    if (visible && !isVisible()) {
        ensureBuilt(); // before the window shows its children
        centreOnScreen(*this);
    }
    QDialog::setVisible(visible);
}

void PlainDialog::keyPressEvent(QKeyEvent* event) {
    if (handleWindowKey(*this, *event))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace platform
