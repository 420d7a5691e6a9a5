#include "platform/AppTitle.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {

QString titleFromExecutable(const QString& path) {
    QString name = QFileInfo(path).completeBaseName();
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString applicationTitle() {
    return titleFromExecutable(QCoreApplication::applicationFilePath());
}

} // namespace platform
