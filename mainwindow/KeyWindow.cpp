#include "mainwindow/KeyWindow.h"

#include "activities/ActivityWindows.h"
#include "assets/Pictures.h"
#include "mainwindow/MarqueeAccessible.h"
#include "mainwindow/MarqueeLabel.h"
#include "mainwindow/RoundWindow.h"
#include "platform/CoreText.h"
#include "platform/CourseColors.h"
#include "platform/Fonts.h"
#include "platform/SystemColors.h"
#include "platform/WindowRules.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace mainwindow {

namespace {

using platform::Face;
using platform::fromCore;
using platform::namedFont;

// Station buttons on the key picture, left and top in the 480 × 480 window.
constexpr std::array<QPoint, core::StationCount> StationButtonPlaces{{
    {168, 168}, // ring, lower left
    {112, 120}, // ring, left
    {168, 72},  // ring, upper left
    {232, 64},  // ring, top
    {296, 72},  // ring, upper right
    {352, 120}, // ring, right
    {296, 168}, // ring, lower right
    {232, 176}, // foot of the ring, top of the shaft
    {232, 264}, // shaft
    {144, 264}, // bit
}};

// The banner's caption as the window is designed: the invitation after 193 blanks.
QString designedBannerCaption() {
    return QString(193, u' ') + u"ПРОЙДИТЕ ПО КНОПКАМ, УКАЗАННЫМ НА КЛЮЧЕ, И ОТГАДАЙТЕ СЛОВО !!!"_s;
}

} // namespace

KeyWindow::KeyWindow(activities::ActivityWindows& activities, QWidget* parent)
    : QWidget(parent)
    , activities_(activities) {
    setObjectName(u"Form1"_s);
    resize(696, 480);
    QPalette teal = palette();
    teal.setColor(QPalette::Window, platform::colors::Teal);
    setPalette(teal);
    setFont(namedFont(Face::MsSansSerif, 11));
    setWindowIcon(assets::programIcon());

    shapeWindow();
    buildFace();

    route_.Start();
    marqueeText_ = fromCore(route_.MarqueeText());
    showRoute();
}

void KeyWindow::shapeWindow() {
    setWindowTitle(u"                ТАРУМИНА"_s); // painted nothing yet: no geometry
    setWindowFlag(Qt::FramelessWindowHint);
    if (height() < width())
        resize(height(), height());
    else
        resize(width(), width());
    arc_ = ArcGeometry::forWindow(width(), height(), platform::titleBarHeight(this));
    // Placed before the native window exists: a border-less window moved after create() and before
    // it is shown keeps a stale position in the window system's view of it.
    platform::centreOnScreen(*this);
    makeWindowRound(*this); // the circle limits the window for drawing and input
}

void KeyWindow::buildFace() {
    // Created in drawing order: the key, the progress label, the mascot; buttons and banner above.
    keyPicture_ = new QLabel(this);
    keyPicture_->setObjectName(u"Image1"_s);
    keyPicture_->setAccessibleName(u"Ключ"_s);
    keyPicture_->setGeometry(64, 48, 353, 289);
    keyPicture_->setScaledContents(true);
    keyPicture_->setPixmap(assets::keyPixmap(devicePixelRatioF()));
    clipToRoundWindow(*keyPicture_); // its upper corners reach past the circle

    progressLabel_ = new QLabel(u"..."_s, this);
    progressLabel_->setObjectName(u"Label5"_s);
    progressLabel_->setFont(namedFont(Face::MsSansSerif, 16, false, true));
    progressLabel_->setAutoFillBackground(true);
    progressLabel_->move(288, 304);

    mascotPicture_ = new QLabel(this);
    mascotPicture_->setObjectName(u"Image2"_s);
    mascotPicture_->setAccessibleName(u"Гномик"_s);
    mascotPicture_->setGeometry(304, 208, 89, 89);
    mascotPicture_->setScaledContents(true);
    mascotPicture_->setPixmap(assets::mascotPixmap(devicePixelRatioF()));

    // Pictures and labels take no clicks: a press on them belongs to the window (and drags it on the band).
    for (QWidget* passive : {static_cast<QWidget*>(keyPicture_), static_cast<QWidget*>(progressLabel_),
                             static_cast<QWidget*>(mascotPicture_)})
        passive->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QFont buttonFont = namedFont(Face::MsSansSerif, 11, true);
    for (int k = 1; k <= core::StationCount; ++k) {
        auto* button = new QPushButton(QString::number(k), this);
        button->setObjectName(u"BitBtn%1"_s.arg(k));
        button->setGeometry(QRect(StationButtonPlaces[static_cast<std::size_t>(k - 1)], QSize(25, 25)));
        button->setFont(buttonFont);
        button->setToolTip(fromCore(core::StationAt(k).Hint));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, k] { openStation(k); });
        stationButtons_[static_cast<std::size_t>(k - 1)] = button;
    }

    bannerPanel_ = new QWidget(this);
    bannerPanel_->setObjectName(u"Panel1"_s);
    bannerPanel_->setAccessibleName(u"Бегущая строка"_s);
    bannerPanel_->setGeometry(72, 344, 353, 33);
    bannerPanel_->setAutoFillBackground(true);
    QPalette desktop = bannerPanel_->palette();
    desktop.setColor(QPalette::Window, platform::desktopColor());
    desktop.setColor(QPalette::WindowText, platform::colors::Lime);
    bannerPanel_->setPalette(desktop);

    banner_ = new MarqueeLabel(bannerPanel_);
    banner_->setObjectName(u"Label6"_s);
    banner_->setFont(namedFont(Face::MsSansSerif, 16, true, true));
    // The text starts 716 px left of the panel; the label reaches to the panel's right edge.
    banner_->setGeometry(-716, 8, 716 + 353, 20);
    const QString caption = designedBannerCaption();
    banner_->setText(caption);
    installMarqueeAccessibility();
    banner_->setAccessibleName(caption.trimmed());

    exitButton_ = new QPushButton(u"Выход"_s, this);
    exitButton_->setObjectName(u"Button1"_s);
    exitButton_->setGeometry(176, 392, 121, 33);
    exitButton_->setFont(namedFont(Face::MsSansSerif, 13));
    exitButton_->setAutoDefault(false);
    connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);

    // Keyboard order: the exit button first, then the stations in order.
    QWidget* previous = exitButton_;
    for (QPushButton* button : stationButtons_) {
        setTabOrder(previous, button);
        previous = button;
    }
    exitButton_->setFocus();

    bannerTimer_ = new QTimer(this);
    bannerTimer_->setObjectName(u"Timer1"_s);
    bannerTimer_->setInterval(50);
    connect(bannerTimer_, &QTimer::timeout, this, &KeyWindow::stepBanner);
    bannerTimer_->start();
}

void KeyWindow::openStation(int k) {
    if (!activities_.openStation(core::StationAt(k)))
        return; // the section could not be loaded: the reader has said why, the station stays open
    route_.CompleteStation(static_cast<std::uint8_t>(k));
    if (route_.IsClosed())
        marqueeText_ = fromCore(route_.MarqueeText());
    showRoute();
}

void KeyWindow::showRoute() {
    for (int k = 1; k <= core::StationCount; ++k) {
        QPushButton* button = stationButton(k);
        button->setEnabled(route_.IsEnabled(k));
        button->setText(fromCore(route_.Caption(k)));
    }
    progressLabel_->setText(fromCore(route_.ProgressText()));
    progressLabel_->adjustSize();
}

void KeyWindow::stepBanner() {
    // Each step drops the first character; when 60 are left, the banner starts its text again.
    if (banner_->textLength() - 1 != 60) {
        banner_->dropFirstCharacter();
        return;
    }
    // The message, read once, not the scroll: told to a screen reader only when it changes.
    if (const QString message = marqueeText_.trimmed(); message != banner_->accessibleName())
        banner_->setAccessibleName(message);
    banner_->setText(marqueeText_);
}

void KeyWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintRoundBackground(painter, *this);
    paintArcCaption(painter, isActiveWindow());
}

void KeyWindow::paintArcCaption(QPainter& painter, bool active) const {
    if (arc_.CenterX == 0)
        return;
    const QColor band = platform::captionColor(active);
    painter.setClipRegion(arc_.CaptionRgn);
    painter.fillRect(arc_.CaptionRgn.boundingRect(), band);

    QFont font = namedFont(Face::Arial, 16, true);
    // Every letter of the arc is turned by its own angle, and the font keeps pictures of its glyphs
    // for a handful of turns only; a font of the caption's own (the strategy makes it one) keeps the
    // arc from pushing out the upright glyphs that the windows' text of the same face and size uses.
    font.setStyleStrategy(QFont::PreferAntialias);
    painter.setFont(font);
    painter.setPen(platform::captionTextColor(active));
    const QFontMetricsF metrics(font);
    for (const ArcGlyph& glyph : layOutArcCaption(windowTitle(), arc_, metrics)) {
        painter.save();
        painter.translate(glyph.x, glyph.y);
        painter.rotate(-glyph.escapement / 10.0); // counter-clockwise on screen
        const QRectF cell(0, 0, metrics.horizontalAdvance(glyph.text), metrics.height());
        painter.fillRect(cell, band); // opaque text background in the band colour
        painter.drawText(QPointF(0, metrics.ascent()), glyph.text);
        painter.restore();
    }
}

void KeyWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The band follows the active state and the title at once, as a system title bar would.
    if ((event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowTitleChange) &&
        arc_.CenterX != 0 && isVisible())
        repaint(arc_.CaptionRgn);
}

void KeyWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && arc_.CaptionRgn.contains(event->position().toPoint())) {
        if (QWindow* window = windowHandle())
            window->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void KeyWindow::keyPressEvent(QKeyEvent* event) {
    if (!platform::handleWindowKey(*this, *event))
        QWidget::keyPressEvent(event);
}

} // namespace mainwindow
