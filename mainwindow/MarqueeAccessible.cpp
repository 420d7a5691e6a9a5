#include "mainwindow/MarqueeAccessible.h"

#include "mainwindow/MarqueeLabel.h"

#include <QAccessibleWidget>

namespace mainwindow {

namespace {

// The label reaches far outside its panel to the left, where its text starts; a reader is shown the
// part that is on screen.
class MarqueeAccessible final : public QAccessibleWidget {
public:
    explicit MarqueeAccessible(MarqueeLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QRect rect() const override {
        QRect rect = QAccessibleWidget::rect();
        if (const QWidget* panel = widget()->parentWidget())
            rect &= QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
        return rect;
    }
};

QAccessibleInterface* marqueeFactory(const QString& className, QObject* object) {
    if (className == QLatin1StringView(MarqueeLabel::staticMetaObject.className()))
        if (auto* label = qobject_cast<MarqueeLabel*>(object))
            return new MarqueeAccessible(label);
    return nullptr;
}

} // namespace

void installMarqueeAccessibility() {
    static const bool installed = (QAccessible::installFactory(marqueeFactory), true);
    Q_UNUSED(installed);
}

} // namespace mainwindow
