// bare_probe MODE: the yardstick for startup_probe, a bare Qt program with one QLabel window built
// the same way.
//   paint - leaves after the first painted frame
//   idle  - 20 s with a 50 ms timer blitting a pre-drawn text into a small panel
#include "bench/BareBlitter.h"
#include "bench/ExitOnPaint.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "paint";
    QApplication app(argc, argv);
    ExitOnPaint exitOnPaint;
    if (std::strcmp(mode, "idle") == 0) {
        BareBlitter panel;
        panel.resize(353, 20);
        panel.show();
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, &panel, &BareBlitter::step);
        timer.start(50);
        QTimer::singleShot(20000, &app, &QApplication::quit);
        return app.exec();
    }
    QLabel label(u"Привет"_s);
    label.installEventFilter(&exitOnPaint);
    label.show();
    return app.exec();
}
