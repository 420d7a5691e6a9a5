#include "Unit2.h"

#include "Fonts.h"
#include "PictureLabel.h"
#include "Pictures.h"
#include "platform/TitleStrip.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral(" ")); // a blank, so that no window manager shows a name of its own
    setFixedSize(785, 591);

    Image1 = UnscaledPicture(this, QStringLiteral("Вступление к курсу"), QRect(0, 0, 785, 593));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(551, 472, 162, 33);
    OKButton->setFont(platform::NamedFont(QStringLiteral("MS Sans Serif"), 19, true));
    OKButton->setDefault(true);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    // Where the decorations would carry buttons, the window's title bar is a blank strip of its own.
    if (platform::DecorationsCarryButtons())
        platform::ReplaceDecorationsWithBlankTitleStrip(this);
}

void TAboutBox::showEvent(QShowEvent* event) {
    // The picture is decoded when the window first comes up, not while the start-up creates it.
    if (Image1->pixmap().isNull())
        Image1->setPixmap(QPixmap::fromImage(assets::IntroPicture()));
    QDialog::showEvent(event);
}

void TAboutBox::OKButtonClick() { accept(); }

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // Only "OK" (by click, Enter or Space) ends the introduction; it has no cancel button for Esc.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
