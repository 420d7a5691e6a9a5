#include "MessageDialog.h"

#include "AppTitle.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace platform {

QMessageBox* CreateMessageDialog(const QString& text, QWidget* parent) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("MessageDialog"));
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    return box;
}

void ShowMessage(const QString& text, QWidget* parent) {
    QMessageBox* box = CreateMessageDialog(text, parent);
    box->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = box->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box->move(frame.topLeft());
    }
    box->exec();
    delete box;
}

} // namespace platform
