#include "shell/IntroductionWindow.h"

#include "assets/Pictures.h"
#include "platform/Fonts.h"
#include "platform/TitleStrip.h"
#include "shell/PictureLabel.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace shell {

IntroductionWindow::IntroductionWindow(QWidget* parent)
    : PlainDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(u"AboutBox"_s);
    setWindowTitle(u" "_s); // a blank, so that no window manager shows a name of its own
    setFixedSize(785, 591);

    picture_ = unscaledPicture(this, u"Вступление к курсу"_s, QRect(0, 0, 785, 593));

    okButton_ = new QPushButton(u"OK"_s, this);
    okButton_->setObjectName(u"OKButton"_s);
    okButton_->setGeometry(551, 472, 162, 33);
    okButton_->setFont(platform::namedFont(platform::Face::MsSansSerif, 19, true));
    okButton_->setDefault(true);
    okButton_->setFocus();
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    // Where the decorations would carry buttons, the window's title bar is a blank strip of its own.
    if (platform::decorationsCarryButtons())
        platform::replaceDecorationsWithBlankTitleStrip(*this);
}

void IntroductionWindow::loadPicture() {
    if (picture_->pixmap().isNull())
        picture_->setPixmap(QPixmap::fromImage(assets::introPicture())); // an rvalue: no copy of the pixels
}

} // namespace shell
