#include "shell/SplashWindow.h"

#include "assets/Pictures.h"
#include "platform/TitleStrip.h"
#include "shell/PictureLabel.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace shell {

SplashWindow::SplashWindow(QWidget* parent)
    : PlainDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(u"Form7"_s);
    setWindowTitle(u" "_s); // a blank, so that no window manager shows a name of its own
    setFixedSize(822, 613);

    picture_ = unscaledPicture(this, u"Заставка курса"_s, QRect(0, 0, 822, 613), assets::splashPicture());

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(u"ProgressBar1"_s);
    progressBar_->setGeometry(248, 304, 353, 24);
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);

    timer_ = new QTimer(this);
    timer_->setObjectName(u"Timer1"_s);
    timer_->setInterval(30);
    connect(timer_, &QTimer::timeout, this, &SplashWindow::tick);
    timer_->start();

    // Where the decorations would carry buttons, the window's title bar is a blank strip of its own.
    if (platform::decorationsCarryButtons())
        platform::replaceDecorationsWithBlankTitleStrip(*this);
}

void SplashWindow::tick() {
    progressBar_->setValue(ticks_);
    ++ticks_;
    if (ticks_ == 100)
        close();
}

} // namespace shell
