// MarqueeLabel: the banner's one-line label, drawn once per text and moved as it loses characters.
#pragma once

#include <QPixmap>
#include <QRawFont>
#include <QString>
#include <QWidget>
#include <vector>

namespace mainwindow {

/// A label whose text is drawn into a picture once; when the new text is a tail of the drawn one
/// (the old text without its first character, or the same text again at a refill), only the drawing
/// offset moves, so a step of the banner costs one small blit.
///
/// Positions are logical pixels taken from the font's design metrics, so the text stands at the same
/// place at every scale factor; the picture is drawn at the device pixel ratio, so it stays sharp.
class MarqueeLabel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MarqueeLabel)

public:
    explicit MarqueeLabel(QWidget* parent = nullptr);

    QString text() const { return drawn_.sliced(static_cast<qsizetype>(firstDrawn_)); }
    qsizetype textLength() const { return drawn_.size() - static_cast<qsizetype>(firstDrawn_); }
    void setText(const QString& text);
    /// The text without its first character (nothing when it is empty): the drawing moves on by
    /// one character, so a step costs no more than a small blit.
    void dropFirstCharacter();

    /// Advance of the current text's first character from the drawn text's start, in logical pixels.
    qreal textOffset() const { return drawnStarts_.empty() ? 0 : drawnStarts_[firstDrawn_]; }
    /// Width of the current text in logical pixels, as a label sized to its text would be.
    int textWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void drawText(const QString& text);
    bool layOutWithRawFont();
    void layOutWithTextLayout();
    void redrawKeepingOffset();

    QString drawn_;                  ///< the text the picture holds; the text is its tail from firstDrawn_
    std::vector<qreal> drawnStarts_; ///< x of each character of drawn_ (and of its end)
    std::size_t firstDrawn_ = 0;     ///< index in drawn_ of the text's first character
    QRawFont rawFont_;               ///< the font's glyphs, looked up once per font
    QPixmap picture_;
};

} // namespace mainwindow
