#include "mainwindow/MarqueeLabel.h"

#include <QEvent>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTextLayout>
#include <QVarLengthArray>
#include <cmath>

namespace mainwindow {

MarqueeLabel::MarqueeLabel(QWidget* parent)
    : QWidget(parent) {
    // The label paints every pixel of itself, so its parent is not repainted under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MarqueeLabel::setText(const QString& text) {
    // A tail of the drawn text needs no new drawing: a step drops the first character, and a refill
    // with the text drawn last starts it again from its beginning.
    const bool tailOfDrawn = !drawn_.isEmpty() && text.size() <= drawn_.size() &&
                             QStringView(drawn_).sliced(drawn_.size() - text.size()) == QStringView(text);
    if (tailOfDrawn)
        firstDrawn_ = static_cast<std::size_t>(drawn_.size() - text.size());
    else
        drawText(text);
    update();
}

void MarqueeLabel::dropFirstCharacter() {
    if (textLength() == 0)
        return;
    ++firstDrawn_;
    update();
}

int MarqueeLabel::textWidth() const {
    if (drawnStarts_.empty())
        return 0;
    return static_cast<int>(std::ceil(drawnStarts_.back() - drawnStarts_[firstDrawn_]));
}

void MarqueeLabel::drawText(const QString& text) {
    drawn_ = text;
    firstDrawn_ = 0;
    drawnStarts_.assign(static_cast<std::size_t>(drawn_.size()) + 1, 0);
    const qreal ratio = devicePixelRatioF();
    // The picture spans the text and a little room past its last advance for the overhang of
    // italic glyphs, at the device pixel ratio.
    auto makePicture = [&](qreal textWidth) {
        const int logicalWidth = static_cast<int>(std::ceil(textWidth)) + 8;
        picture_ = QPixmap(QSize(static_cast<int>(std::ceil(logicalWidth * ratio)),
                                 static_cast<int>(std::ceil(height() * ratio))));
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(palette().color(backgroundRole()));
    };

    if (rawFont_.isValid() || (rawFont_ = QRawFont::fromFont(font())).isValid()) {
        // One pass over the text: every glyph's advance, summed into the character positions.
        const int count = static_cast<int>(drawn_.size());
        QVarLengthArray<quint32, 512> glyphs(count);
        int found = count;
        QVarLengthArray<QPointF, 512> advances(count);
        if (rawFont_.glyphIndexesForChars(drawn_.constData(), count, glyphs.data(), &found) &&
            found == count &&
            rawFont_.advancesForGlyphIndexes(glyphs.data(), advances.data(), count,
                                             QRawFont::UseDesignMetrics)) {
            const qreal baseline =
                (height() - (rawFont_.ascent() + rawFont_.descent())) / 2 + rawFont_.ascent();
            QList<quint32> inked;
            QList<QPointF> positions;
            inked.reserve(count);
            positions.reserve(count);
            bool complete = true;
            qreal x = 0;
            for (int i = 0; complete && i < count; ++i) {
                drawnStarts_[static_cast<std::size_t>(i)] = x;
                if (!drawn_[i].isSpace()) {
                    complete = glyphs[i] != 0;
                    inked.append(glyphs[i]);
                    positions.append(QPointF(x, baseline));
                }
                x += advances[i].x();
            }
            if (complete) {
                drawnStarts_.back() = x;
                makePicture(x);
                if (!inked.isEmpty()) {
                    QGlyphRun run;
                    run.setRawFont(rawFont_);
                    run.setGlyphIndexes(inked);
                    run.setPositions(positions);
                    QPainter painter(&picture_);
                    painter.setPen(palette().color(foregroundRole()));
                    painter.drawGlyphRun(QPointF(0, 0), run);
                }
                return;
            }
        }
    }

    // Characters the font lacks are drawn from fallback fonts, which only a full text layout finds.
    QTextLayout layout(drawn_, font());
    QTextOption option;
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid())
        for (qsizetype i = 0; i <= drawn_.size(); ++i)
            drawnStarts_[static_cast<std::size_t>(i)] = line.cursorToX(static_cast<int>(i));
    makePicture(drawnStarts_.back());
    QPainter painter(&picture_);
    painter.setPen(palette().color(foregroundRole()));
    if (line.isValid())
        layout.draw(&painter, QPointF(0, (height() - line.height()) / 2));
}

void MarqueeLabel::paintEvent(QPaintEvent* event) {
    if (!qFuzzyCompare(picture_.devicePixelRatio(), devicePixelRatioF()))
        redrawKeepingOffset(); // the window moved to a screen of another scale
    QPainter painter(this);
    const QRectF target = event->rect();
    const qreal ratio = picture_.devicePixelRatio();
    // The offset in whole device pixels, so that the step copies pixels and never resamples them.
    const qreal shift = std::round(textOffset() * ratio) / ratio;
    // Pixels of the picture that land in the exposed rectangle, in logical pixels.
    const QRectF source(target.x() + shift, target.y(), target.width(), target.height());
    const QRectF available(QPointF(0, 0), picture_.deviceIndependentSize());
    const QRectF part = source & available;
    if (part != source) {
        // Only what the picture does not cover: past its right end (or all of it, when nothing is left).
        const QRectF uncovered =
            part.isEmpty() ? target : QRectF(QPointF(part.right() - shift, target.y()), target.bottomRight());
        painter.fillRect(uncovered, palette().color(backgroundRole()));
    }
    if (!part.isEmpty()) // the picture's own rectangle counts device pixels
        painter.drawPixmap(part.translated(-shift, 0), picture_,
                           QRectF(part.topLeft() * ratio, part.size() * ratio));
}

void MarqueeLabel::redrawKeepingOffset() {
    const std::size_t first = firstDrawn_;
    drawText(QString(drawn_)); // a copy: drawing sets drawn_ anew
    firstDrawn_ = first;
    update();
}

void MarqueeLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        rawFont_ = QRawFont();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        redrawKeepingOffset();
    QWidget::changeEvent(event);
}

void MarqueeLabel::resizeEvent(QResizeEvent* event) {
    if (event->size().height() != event->oldSize().height())
        redrawKeepingOffset();
    QWidget::resizeEvent(event);
}

} // namespace mainwindow
