#include "platform/MessageDialog.h"

#include "platform/AppTitle.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace platform {

QMessageBox* createMessageDialog(const QString& text, QWidget* parent) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::NoButton, parent);
    box->setObjectName(u"MessageDialog"_s);
    QPushButton* ok = box->addButton(u"OK"_s, QMessageBox::AcceptRole);
    ok->setObjectName(u"OKButton"_s);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    return box;
}

void showMessage(const QString& text, QWidget* parent) {
    QMessageBox* box = createMessageDialog(text, parent);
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
