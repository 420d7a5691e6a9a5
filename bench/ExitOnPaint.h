// ExitOnPaint: ends the process right after the first frame of the window it watches is painted,
// so a probe measures exactly the way to that frame.
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdlib>

class ExitOnPaint final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, [] { std::_Exit(0); }); // after the frame is finished
        return false;
    }
};
