#include "Unit7.h"

#include "PictureLabel.h"
#include "Pictures.h"
#include "platform/TitleStrip.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>

TForm7::TForm7(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral(" ")); // a blank, so that no window manager shows a name of its own
    setFixedSize(822, 613);

    Image1 = UnscaledPicture(this, QStringLiteral("Заставка курса"), QRect(0, 0, 822, 613), assets::SplashPicture());

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(248, 304, 353, 24);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(30);
    connect(Timer1, &QTimer::timeout, this, &TForm7::Timer1Timer);
    Timer1->start();

    // Where the decorations would carry buttons, the window's title bar is a blank strip of its own.
    if (platform::DecorationsCarryButtons())
        platform::ReplaceDecorationsWithBlankTitleStrip(this);
}

void TForm7::Timer1Timer() {
    ProgressBar1->setValue(SplashTicks);
    ++SplashTicks;
    if (SplashTicks == 100)
        close();
}

void TForm7::keyPressEvent(QKeyEvent* event) {
    // The splash has no buttons: Esc does not end it early.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
