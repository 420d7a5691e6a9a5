#include "Unit1.h"

#include "Fonts.h"
#include "MarqueeLabel.h"
#include "Pictures.h"
#include "RichEdit.h"
#include "RoundWindow.h"
#include "SystemColors.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

constexpr QColor Teal(0, 128, 128);
constexpr QColor Lime(0, 255, 0);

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

// BitBtn1Click to BitBtn10Click, in button order.
constexpr std::array<void (TForm1::*)(), core::StationCount> StationHandlers{
    &TForm1::BitBtn1Click, &TForm1::BitBtn2Click, &TForm1::BitBtn3Click, &TForm1::BitBtn4Click,
    &TForm1::BitBtn5Click, &TForm1::BitBtn6Click, &TForm1::BitBtn7Click, &TForm1::BitBtn8Click,
    &TForm1::BitBtn9Click, &TForm1::BitBtn10Click};

QString q(std::u16string_view text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }

// The banner's caption as the window is designed: the invitation after 193 blanks.
QString designedBannerCaption() {
    return QString(193, u' ') + QStringLiteral("ПРОЙДИТЕ ПО КНОПКАМ, УКАЗАННЫМ НА КЛЮЧЕ, И ОТГАДАЙТЕ СЛОВО !!!");
}

} // namespace

TForm1::TForm1(ActivityWindows activities, QWidget* parent) : QWidget(parent), activities_(activities) {
    setObjectName(QStringLiteral("Form1"));
    resize(696, 480);
    QPalette teal = palette();
    teal.setColor(QPalette::Window, Teal);
    setPalette(teal);
    setFont(platform::NamedFont(QStringLiteral("MS Sans Serif"), 11));
    setWindowIcon(assets::ProgramIcon());

    shapeWindow();
    buildFace();

    route_.Start();
    marqueeText_ = q(route_.MarqueeText());
    showRoute();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TForm1::shapeWindow() {
    setWindowTitle(QStringLiteral("                ТАРУМИНА")); // painted nothing yet: no geometry
    setWindowFlag(Qt::FramelessWindowHint);
    if (height() < width())
        resize(height(), height());
    else
        resize(width(), width());
    arc_ = ArcGeometry::ForWindow(width(), height(), platform::TitleBarHeight(this));
    MakeWindowRound(this); // the circle limits the window for drawing and input
}

void TForm1::buildFace() {
    // Created in drawing order: the key, the progress label, the mascot; buttons and banner above.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Ключ"));
    Image1->setGeometry(64, 48, 353, 289);
    Image1->setScaledContents(true);
    Image1->setPixmap(assets::KeyPixmap(devicePixelRatioF()));
    ClipToRoundWindow(Image1); // its upper corners reach past the circle

    Label5 = new QLabel(QStringLiteral("..."), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setFont(platform::NamedFont(QStringLiteral("MS Sans Serif"), 16, false, true));
    Label5->setAutoFillBackground(true);
    Label5->move(288, 304);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAccessibleName(QStringLiteral("Гномик"));
    Image2->setGeometry(304, 208, 89, 89);
    Image2->setScaledContents(true);
    Image2->setPixmap(assets::MascotPixmap(devicePixelRatioF()));

    // Pictures and labels take no clicks: a press on them belongs to the window (and drags it on the band).
    for (QWidget* passive : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Label5), static_cast<QWidget*>(Image2)})
        passive->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QFont buttonFont = platform::NamedFont(QStringLiteral("MS Sans Serif"), 11, true);
    for (int k = 1; k <= core::StationCount; ++k) {
        auto* button = new QPushButton(QString::number(k), this);
        button->setObjectName(QStringLiteral("BitBtn%1").arg(k));
        button->setGeometry(QRect(StationButtonPlaces[static_cast<std::size_t>(k - 1)], QSize(25, 25)));
        button->setFont(buttonFont);
        button->setToolTip(q(core::StationAt(k).Hint));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, StationHandlers[static_cast<std::size_t>(k - 1)]);
        BitBtn[static_cast<std::size_t>(k - 1)] = button;
    }

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAccessibleName(QStringLiteral("Бегущая строка"));
    Panel1->setGeometry(72, 344, 353, 33);
    Panel1->setAutoFillBackground(true);
    QPalette desktop = Panel1->palette();
    desktop.setColor(QPalette::Window, platform::DesktopColor());
    desktop.setColor(QPalette::WindowText, Lime);
    Panel1->setPalette(desktop);

    Label6 = new MarqueeLabel(Panel1);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setFont(platform::NamedFont(QStringLiteral("MS Sans Serif"), 16, true, true));
    // The text starts 716 px left of the panel; the label reaches to the panel's right edge.
    Label6->setGeometry(-716, 8, 716 + 353, 20);
    Label6->setText(designedBannerCaption());

    Button1 = new QPushButton(QStringLiteral("Выход"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(176, 392, 121, 33);
    Button1->setFont(platform::NamedFont(QStringLiteral("MS Sans Serif"), 13));
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    // Keyboard order: the exit button first, then the stations in order.
    QWidget* previous = Button1;
    for (QPushButton* button : BitBtn) {
        setTabOrder(previous, button);
        previous = button;
    }
    Button1->setFocus();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();
}

void TForm1::StationClick(int k) {
    const core::Station& station = core::StationAt(k);
    switch (station.Kind) {
    case core::StationKind::Section:
        activities_.Form3->setWindowTitle(q(station.SectionTitle));
        activities_.Form3->RichEdit1->setPlainTextMode(false);
        activities_.Form3->RichEdit1->loadFromFile(q(station.SectionFile)); // throws when it cannot
        activities_.Form3->exec();
        break;
    case core::StationKind::Practicum:
        activities_.Form5->exec();
        break;
    case core::StationKind::Monitoring:
        activities_.Form6->exec();
        break;
    case core::StationKind::Finish:
        activities_.Form4->exec();
        break;
    }
    route_.CompleteStation(static_cast<std::uint8_t>(k));
    if (route_.IsClosed())
        marqueeText_ = q(route_.MarqueeText());
    showRoute();
}

void TForm1::showRoute() {
    for (int k = 1; k <= core::StationCount; ++k) {
        QPushButton* button = BitBtn[static_cast<std::size_t>(k - 1)];
        button->setEnabled(route_.IsEnabled(k));
        button->setText(q(route_.Caption(k)));
    }
    Label5->setText(q(route_.ProgressText()));
    Label5->adjustSize();
}

void TForm1::Button1Click() { close(); }

void TForm1::Timer1Timer() {
    QString text = Label6->text();
    if (!text.isEmpty())
        text.remove(0, 1);
    if (text.size() == 60)
        text = marqueeText_;
    Label6->setText(text);
}

void TForm1::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintRoundBackground(painter, this);
    PaintArcCaption(painter, isActiveWindow());
}

void TForm1::PaintArcCaption(QPainter& painter, bool active) const {
    if (arc_.CenterX == 0)
        return;
    const QColor band = platform::CaptionColor(active);
    painter.setClipRegion(arc_.CaptionRgn);
    painter.fillRect(arc_.CaptionRgn.boundingRect(), band);

    QFont font = platform::NamedFont(QStringLiteral("Arial"), 16, true);
    painter.setFont(font);
    painter.setPen(platform::CaptionTextColor(active));
    const QFontMetricsF metrics(font);
    for (const ArcGlyph& glyph : LayOutArcCaption(windowTitle(), arc_, metrics)) {
        painter.save();
        painter.translate(glyph.x, glyph.y);
        painter.rotate(-glyph.escapement / 10.0); // counter-clockwise on screen
        const QRectF cell(0, 0, metrics.horizontalAdvance(glyph.text), metrics.height());
        painter.fillRect(cell, band); // opaque text background in the band colour
        painter.drawText(QPointF(0, metrics.ascent()), glyph.text);
        painter.restore();
    }
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The band follows the active state and the title at once, as a system title bar would.
    if ((event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowTitleChange) &&
        arc_.CenterX != 0 && isVisible())
        repaint(arc_.CaptionRgn);
}

void TForm1::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && arc_.CaptionRgn.contains(event->position().toPoint())) {
        if (QWindow* window = windowHandle())
            window->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}
