// BareBlitter: the yardstick for the banner, a bare widget that a timer steps by blitting a text drawn
// once into a picture.
#pragma once

#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QWidget>

class BareBlitter final : public QWidget {
public:
    BareBlitter() {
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
