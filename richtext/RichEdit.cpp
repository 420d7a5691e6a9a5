#include "richtext/RichEdit.h"

#include "richtext/Codepage.h"
#include "richtext/RichEditAccessible.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextDocument>

#include <unistd.h>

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

// Writes every byte to an unbuffered `file`, checking each write (a full disk shows as a short count,
// sometimes without an error) and that nothing is left pending.
bool writeWhole(QFileDevice& file, QByteArrayView bytes) {
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            return false;
        written += n;
    }
    return file.flush() && file.error() == QFileDevice::NoError;
}

// Writes `bytes` over the file itself, for a folder that takes no temporary file. The old content is
// read first; when the new one cannot be written whole, the old one goes back in its place (it fits
// the space the file already holds, even on a full disk), so a failure leaves the file as it was.
RichEdit::Failure overwriteInPlace(const QString& local, const QByteArray& bytes,
                                   const QString& cannotCreate) {
    QFile file(local);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return cannotCreate;
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return cannotCreate; // nothing is written yet
    const auto writeOver = [&file](const QByteArray& content) {
        file.unsetError();
        return file.seek(0) && writeWhole(file, content) && file.resize(content.size()) &&
               ::fsync(file.handle()) == 0;
    };
    if (writeOver(bytes))
        return std::nullopt;
    writeOver(old);
    return u"Failed to Save Stream"_s;
}

} // namespace

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent) { installRichEditAccessibility(); }

void RichEdit::replaceDocument(QTextDocument* doc) {
    doc->setDefaultFont(font());
    doc->setModified(false);
    // Without a page size the document is not laid out when the control adopts it; the control then
    // lays it out once, at the width of its viewport.
    doc->setPageSize(QSizeF(0, 0));
    const QPointer<QTextDocument> old = document();
    // A hidden control lays the text out at the width it will be shown at. When the scroll bar
    // appears only as needed, a long text would be laid out at the full width, bring up the scroll
    // bar and be laid out again at the narrower width; so the text is laid out with the bar shown,
    // and the bar goes again only if the text turns out to fit. (A hidden scroll area places its
    // bars only when asked to, hence the margins set to what they are.)
    const Qt::ScrollBarPolicy barPolicy = verticalScrollBarPolicy();
    const bool holdBar = !isVisible() && barPolicy == Qt::ScrollBarAsNeeded && lineWrapMode() == WidgetWidth;
    if (holdBar) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setViewportMargins(viewportMargins());
    }
    setDocument(doc);
    if (holdBar) {
        setVerticalScrollBarPolicy(barPolicy);
        setViewportMargins(viewportMargins());
    }
    if (old && old != doc && old->parent() == this)
        delete old; // a document an earlier load made (the control deletes its own first one)
    moveCursor(QTextCursor::Start);
}

void RichEdit::resizeEvent(QResizeEvent* event) {
    // A resize held back while the control was hidden comes at its showing with no old size, and the
    // control would lay the whole text out again although it is laid out at this very width already.
    if (lineWrapMode() == WidgetWidth && document()->pageSize().width() == viewport()->width()) {
        QResizeEvent sameWidth(event->size(), event->size());
        QTextEdit::resizeEvent(&sameWidth);
        return;
    }
    QTextEdit::resizeEvent(event);
}

RichEdit::Failure RichEdit::loadFromFile(const QString& path) {
    QFile file(localPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return u"Cannot open file %1"_s.arg(path);
    if (file.size() > MaxFileSize)
        return u"Failed to Load Stream"_s;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return u"Failed to Load Stream"_s;
    file.close();

    if (holdsUntouched(bytes)) {
        // The control shows these very bytes, read the same way and not changed since: reading them
        // again would give the same text, so only the caret and the view go back to the start.
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
        moveCursor(QTextCursor::Start);
        return std::nullopt;
    }

    auto* doc = new QTextDocument(this);
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(font());
    if (plainTextMode_ || RtfReader::read(QByteArrayView(bytes), doc) != RtfReader::Status::Ok)
        setPlainCp1251(doc, bytes);
    doc->setUndoRedoEnabled(true);
    replaceDocument(doc);
    loaded_ = bytes.size() <= RememberedFileSize ? Loaded{doc, bytes, doc->revision(), plainTextMode_} : Loaded{};
    return std::nullopt;
}

bool RichEdit::holdsUntouched(const QByteArray& bytes) const {
    return loaded_.document && loaded_.document == document() && loaded_.plainTextMode == plainTextMode_ &&
           loaded_.revision == document()->revision() && !document()->isModified() && loaded_.bytes == bytes;
}

RichEdit::Failure RichEdit::saveToFile(const QString& path) {
    const QString local = localPath(path);
    const QString cannotCreate = u"Cannot create file %1"_s.arg(path);
    // An existing file must take writing itself: opening it to append changes nothing in it. A file
    // that is not there yet is made only by the commit below, so a failed save leaves nothing behind.
    const bool existed = QFileInfo::exists(local);
    if (existed) {
        QFile probe(local);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            return cannotCreate;
    }

    const QByteArray bytes = plainTextMode_ ? plainCp1251(*document()) : RtfWriter::toRtf(*document());

    // The new content goes completely into a temporary file beside the old one, which it then
    // replaces. Unbuffered, so that a short write on a full disk shows at once and not in commit().
    QSaveFile out(local);
    if (out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (!writeWhole(out, bytes)) {
            out.cancelWriting();
            return u"Failed to Save Stream"_s;
        }
        if (!out.commit())
            return u"Failed to Save Stream"_s;
        return std::nullopt;
    }
    // No temporary file can be made beside it: the folder takes no new file (read-only, or another
    // user's folder with the file shared). A file that was not there cannot be made either; one that
    // is there and takes writing is written over in place, the only way left to save it.
    if (!existed)
        return cannotCreate;
    return overwriteInPlace(local, bytes, cannotCreate);
}

} // namespace richtext
