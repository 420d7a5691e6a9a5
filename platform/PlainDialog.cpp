#include "platform/PlainDialog.h"

#include "platform/WindowRules.h"

#include <QKeyEvent>

namespace platform {

PlainDialog::PlainDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags) {}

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

void PlainDialog::takeBuildSteps() {
    if (stepsTaken_)
        return;
    stepsTaken_ = true;
    std::vector<BuildStep> steps = buildSteps();
    buildSteps_.assign(std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
}

bool PlainDialog::buildNextStep() {
    takeBuildSteps();
    if (!buildSteps_.empty()) {
        const BuildStep step = std::move(buildSteps_.front());
        buildSteps_.pop_front();
        step();
    }
    return !buildSteps_.empty();
}

void PlainDialog::ensureBuilt() const {
    auto* self = const_cast<PlainDialog*>(this);
    if (self->stepsTaken_ && self->buildSteps_.empty())
        return;
    while (self->buildNextStep()) {
    }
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
