#include "mainwindow/MarqueeLabel.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTextLayout>
#include <cmath>

MarqueeLabel::MarqueeLabel(QWidget* parent) : QWidget(parent) {
    // The label paints every pixel of itself, so its parent is not repainted under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MarqueeLabel::setText(const QString& text) {
    const bool lostFirst = !drawn_.isEmpty() && text.size() + 1 == text_.size() &&
                           QStringView(text_).mid(1) == QStringView(text);
    text_ = text;
    if (lostFirst) {
        ++firstDrawn_;
    } else {
        drawText();
    }
    update();
}

int MarqueeLabel::textWidth() const {
    if (drawnStarts_.empty())
        return 0;
    return static_cast<int>(std::ceil(drawnStarts_.back() - drawnStarts_[firstDrawn_]));
}

void MarqueeLabel::drawText() {
    drawn_ = text_;
    firstDrawn_ = 0;
    QTextLayout layout(drawn_, font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    drawnStarts_.resize(static_cast<std::size_t>(drawn_.size()) + 1);
    for (qsizetype i = 0; i <= drawn_.size(); ++i)
        drawnStarts_[static_cast<std::size_t>(i)] = line.isValid() ? line.cursorToX(static_cast<int>(i)) : 0;

    // A little room past the last advance for the overhang of italic glyphs.
    const int width = static_cast<int>(std::ceil(line.isValid() ? line.naturalTextWidth() : 0)) + 8;
    const qreal ratio = devicePixelRatioF();
    picture_ = QPixmap(QSize(width, height()) * ratio);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(palette().color(backgroundRole()));
    QPainter painter(&picture_);
    painter.setPen(palette().color(foregroundRole()));
    if (line.isValid())
        layout.draw(&painter, QPointF(0, (height() - line.height()) / 2));
}

void MarqueeLabel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QColor background = palette().color(backgroundRole());
    const QRectF target = event->rect();
    const qreal shift = textOffset();
    // Pixels of the picture that land in the exposed rectangle.
    const QRectF source(target.x() + shift, target.y(), target.width(), target.height());
    const QRectF available(0, 0, picture_.width() / picture_.devicePixelRatio(),
                           picture_.height() / picture_.devicePixelRatio());
    const QRectF part = source & available;
    if (part != source)
        painter.fillRect(target, background);
    if (!part.isEmpty())
        painter.drawPixmap(part.translated(-shift, 0), picture_, part);
}

void MarqueeLabel::redrawKeepingOffset() {
    const std::size_t first = firstDrawn_;
    const QString current = text_;
    text_ = drawn_;
    drawText();
    text_ = current;
    firstDrawn_ = first;
    update();
}

void MarqueeLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        redrawKeepingOffset();
    QWidget::changeEvent(event);
}

void MarqueeLabel::resizeEvent(QResizeEvent* event) {
    if (event->size().height() != event->oldSize().height())
        redrawKeepingOffset();
    QWidget::resizeEvent(event);
}
