#include "RichEdit.h"

#include "Error.h"

#include <QDir>
#include <QFile>

namespace richtext {

namespace {

QString localPath(const QString& path) {
    QString local = path;
    local.replace(u'\\', QDir::separator());
    return local;
}

} // namespace

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent) {}

void RichEdit::loadFromFile(const QString& path) {
    QFile file(localPath(path));
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(QStringLiteral("Cannot open file %1").arg(path));
    setPlainText(QString::fromLatin1(file.readAll()));
}

void RichEdit::saveToFile(const QString& path) {
    QFile file(localPath(path));
    if (!file.open(QIODevice::WriteOnly))
        throw platform::Error(QStringLiteral("Cannot create file %1").arg(path));
    file.write(toPlainText().toUtf8());
}

} // namespace richtext
