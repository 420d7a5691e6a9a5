#include "richtext/RichEdit.h"

#include "richtext/Codepage.h"
#include "richtext/RichEditAccessible.h"
#include "platform/Error.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace richtext {

namespace {

QString localPath(const QString& path) {
    QString local = path;
    local.replace(u'\\', QDir::separator());
    return local;
}

// Plain text as a document in the default font: CR LF, CR and LF all end a line.
void setPlainCp1251(QTextDocument* doc, QByteArrayView bytes) {
    QString text = fromCp1251(bytes);
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    text.replace(QChar(0), QChar(QChar::ReplacementCharacter));
    doc->setPlainText(text);
}

QByteArray plainCp1251(const QTextDocument& doc) {
    QString text = doc.toPlainText();
    text.replace(u'\n', u"\r\n"_s);
    return encodeCp1251(text);
}

} // namespace

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent) { installRichEditAccessibility(); }

void RichEdit::replaceDocument(QTextDocument* doc) {
    doc->setDefaultFont(font());
    doc->setModified(false);
    const QPointer<QTextDocument> old = document();
    setDocument(doc);
    if (old && old != doc && old->parent() == this)
        delete old; // a document an earlier load made (the control deletes its own first one)
    moveCursor(QTextCursor::Start);
}

void RichEdit::loadFromFile(const QString& path) {
    QFile file(localPath(path));
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(u"Cannot open file %1"_s.arg(path));
    if (file.size() > MaxFileSize)
        throw platform::Error(u"Failed to Load Stream"_s);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw platform::Error(u"Failed to Load Stream"_s);
    file.close();

    auto* doc = new QTextDocument(this);
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(font());
    if (plainTextMode_ || RtfReader::read(QByteArrayView(bytes), doc) != RtfReader::Status::Ok)
        setPlainCp1251(doc, bytes);
    doc->setUndoRedoEnabled(true);
    replaceDocument(doc);
}

void RichEdit::saveToFile(const QString& path) {
    const QString local = localPath(path);
    const QString cannotCreate = u"Cannot create file %1"_s.arg(path);
    // Can the file itself be opened for writing? Opening to append changes nothing in an existing
    // file; a file that did not exist is removed again if the save fails.
    const bool existed = QFile::exists(local);
    {
        QFile probe(local);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            throw platform::Error(cannotCreate);
    }
    const auto fail = [&](const QString& message) {
        if (!existed)
            QFile::remove(local);
        throw platform::Error(message);
    };

    const QByteArray bytes = plainTextMode_ ? plainCp1251(*document()) : RtfWriter::toRtf(*document());

    // The new content goes completely into a temporary file beside the old one, which it then
    // replaces. Unbuffered, so that a short write on a full disk shows at once and not in commit().
    QSaveFile out(local);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(cannotCreate);
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = out.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    const bool complete = written == bytes.size() && out.flush() && out.error() == QFileDevice::NoError;
    if (!complete) {
        out.cancelWriting();
        fail(u"Failed to Save Stream"_s);
    }
    if (!out.commit())
        fail(u"Failed to Save Stream"_s);
}

} // namespace richtext
