#include "shell/SplashWindow.h"

#include "assets/Pictures.h"
#include "shell/PictureLabel.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace shell {

SplashWindow::SplashWindow(QWidget* parent)
    : PlainDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral(" ")); // a blank, so that no window manager shows a name of its own
    setFixedSize(822, 613);

    picture_ = unscaledPicture(this, QStringLiteral("Заставка курса"), QRect(0, 0, 822, 613), assets::splashPicture());

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_->setGeometry(248, 304, 353, 24);
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(30);
    connect(timer_, &QTimer::timeout, this, &SplashWindow::tick);
    timer_->start();
}

void SplashWindow::tick() {
    progressBar_->setValue(ticks_);
    ++ticks_;
    if (ticks_ == 100)
        close();
}

} // namespace shell
