// bare_probe MODE: the yardstick for startup_probe, a bare Qt program with one QLabel window built
// the same way.
//   paint - leaves after the first painted frame
//   idle  - 20 s with a 50 ms timer blitting a pre-drawn text into a small panel
#include <QApplication>
#include "bench/ExitOnPaint.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

class Blitter final : public QWidget {
public:
    Blitter() {
        setAttribute(Qt::WA_OpaquePaintEvent);
        picture_ = QPixmap(2000, 20);
        picture_.fill(Qt::black);
        QPainter painter(&picture_);
        painter.setPen(Qt::green);
        painter.drawText(0, 15, QString(200, u'Ж'));
    }
    void step() {
        offset_ = (offset_ + 9) % 1600;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0, picture_, offset_, 0, width(), height());
    }

private:
    QPixmap picture_;
    int offset_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "paint";
    QApplication app(argc, argv);
    ExitOnPaint exitOnPaint;
    if (std::strcmp(mode, "idle") == 0) {
        Blitter panel;
        panel.resize(353, 20);
        panel.show();
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, &panel, &Blitter::step);
        timer.start(50);
        QTimer::singleShot(20000, &app, &QApplication::quit);
        return app.exec();
    }
    QLabel label(u"Привет"_s);
    label.installEventFilter(&exitOnPaint);
    label.show();
    return app.exec();
}
