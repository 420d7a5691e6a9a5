#include "richtext/RichEdit.h"

#include "richtext/Codepage.h"
#include "richtext/RichEditAccessible.h"
#include "richtext/RtfHiddenText.h"
#include "richtext/RtfKept.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPagedPaintDevice>
#include <QPointer>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif
#include <vector>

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

// Flushes what was written to `fd` to the disk itself.
bool syncToDisk(int fd) {
#ifdef _WIN32
    return ::_commit(fd) == 0;
#else
    return ::fsync(fd) == 0;
#endif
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
               syncToDisk(file.handle());
    };
    if (writeOver(bytes))
        return std::nullopt;
    writeOver(old);
    return u"Failed to Save Stream"_s;
}

// Sizes given in pixels are design pixels of a 96 dpi screen: 0.75 point each.
constexpr double DesignDpi = 96.0;
constexpr double PointsPerDesignPixel = 72.0 / DesignDpi;

// The font with a size in pixels given in points instead, so that it follows the resolution of the
// device it is laid out for (a printer, a zoomed view) as every size in points does.
QFont inPoints(QFont font, double pixelsPerInch) {
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / pixelsPerInch);
    return font;
}

// Gives every text sized in pixels (pasted from a web page, say) its size in points, as a save writes it.
void sizeTextInPoints(QTextDocument& doc) {
    struct Run {
        int position;
        int length;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(QTextFormat::FontPixelSize))
                continue;
            const double points = format.intProperty(QTextFormat::FontPixelSize) * PointsPerDesignPixel;
            format.clearProperty(QTextFormat::FontPixelSize);
            format.setFontPointSize(points);
            runs.push_back({fragment.position(), fragment.length(), format});
        }
    }
    QTextCursor cursor(&doc);
    for (const Run& run : runs) {
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
}

} // namespace

RichEdit::RichEdit(QWidget* parent)
    : QTextEdit(parent) {
    installRichEditAccessibility();
}

void RichEdit::replaceDocument(QTextDocument* doc) {
    showHiddenTextAsNothing(doc);
    kept::registerBoxes(doc); // pictures the document cannot show stand as boxes of their size
    doc->setDefaultFont(font());
    doc->setModified(false);
    // Without a page size the document is not laid out when the control adopts it; the control then
    // lays it out once, at the width of its viewport.
    doc->setPageSize(QSizeF(0, 0));
    if (zoom_ != 100)
        applyZoom(doc); // before the control adopts it, so that it is laid out once, zoomed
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

void RichEdit::applyZoom(QTextDocument* doc) {
    if (zoom_ == 100) {
        doc->documentLayout()->setPaintDevice(nullptr);
        doc->setDefaultFont(font());
    } else {
        // The layout takes the resolution of its paint device for every size in points, pictures,
        // tables, list indents and tab stops: a device of the zoomed resolution zooms all of them.
        const double screenDpi = logicalDpiY();
        const int dotsPerMetre = qRound(screenDpi * zoom_ / 100.0 / 0.0254);
        if (zoomDevice_.isNull())
            zoomDevice_ = QImage(1, 1, QImage::Format_Mono);
        zoomDevice_.setDotsPerMeterX(dotsPerMetre);
        zoomDevice_.setDotsPerMeterY(dotsPerMetre);
        doc->documentLayout()->setPaintDevice(&zoomDevice_);
        doc->setDefaultFont(inPoints(font(), screenDpi));
    }
    doc->markContentsDirty(0, doc->characterCount());
}

void RichEdit::setZoom(int percent) {
    percent = std::clamp(percent, MinZoom, MaxZoom);
    if (percent == zoom_)
        return;
    // The line at the top of the view stays where it stands; a view at the start of the text stays there.
    QScrollBar* bar = verticalScrollBar();
    const bool atStart = bar->value() == 0;
    const QTextCursor top = cursorForPosition(QPoint(0, 0));
    const int before = cursorRect(top).top();
    zoom_ = percent;
    applyZoom(document());
    bar->setValue(atStart ? 0 : bar->value() + cursorRect(top).top() - before);
}

void RichEdit::stepZoom(int steps) {
    int percent = zoom_;
    for (; steps > 0; --steps) {
        const auto above = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), percent);
        if (above == ZoomSteps.end())
            break;
        percent = *above;
    }
    for (; steps < 0; ++steps) {
        const auto below = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), percent);
        if (below == ZoomSteps.begin())
            break;
        percent = *std::prev(below);
    }
    setZoom(percent);
}

void RichEdit::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        wheelRemainder_ = 0;
        QTextEdit::wheelEvent(event);
        return;
    }
    // One notch of an ordinary wheel is one step; finer wheels add up to it.
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRemainder_ -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        stepZoom(steps);
    event->accept();
}

void RichEdit::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event); // a new font becomes the document's default font, unzoomed
    if (event->type() == QEvent::FontChange && zoom_ != 100)
        applyZoom(document());
}

void RichEdit::keyPressEvent(QKeyEvent* event) {
    // The menu key and Shift+F10 open the context menu at the caret. Some window systems turn the
    // menu key into a context menu request of their own as well; the menu then opens once.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        const QRect view = viewport()->rect();
        const QPoint caret = cursorRect().center();
        const QPoint place(std::clamp(caret.x(), 0, view.width() - 1),
                           std::clamp(caret.y(), 0, view.height() - 1));
        showContextMenu(place, viewport()->mapToGlobal(place));
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichEdit::contextMenuEvent(QContextMenuEvent* event) {
    // A click comes through the viewport, in its coordinates; a request from the keyboard comes to
    // the control itself, at the caret.
    const QPoint position = event->reason() == QContextMenuEvent::Keyboard
                                ? viewport()->mapFrom(this, event->pos())
                                : event->pos();
    showContextMenu(position, event->globalPos());
    event->accept();
}

void RichEdit::showContextMenu(const QPoint& position, const QPoint& globalPos) {
    if (contextMenu_ && contextMenu_->isVisible())
        return;
    QMenu* menu = createStandardContextMenu(position);
    if (const QList<QAction*> own = actions(); !own.isEmpty()) {
        menu->addSeparator();
        menu->addActions(own);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    contextMenu_ = menu;
    menu->popup(globalPos);
}

void RichEdit::print(QPagedPaintDevice* device) const {
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    showHiddenTextAsNothing(copy.get());
    kept::registerBoxes(copy.get());
    // The copy has the document's own sizes, never the view's zoom: the default font is the control's,
    // and sizes in pixels, which a printer would take as its own tiny dots, become points.
    copy->setDefaultFont(inPoints(font(), DesignDpi));
    sizeTextInPoints(*copy);
    copy->setPageSize(QSizeF()); // no page size: print() lays the text out anew on the device's pages
    copy->print(device);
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
    loaded_ =
        bytes.size() <= RememberedFileSize ? Loaded{doc, bytes, doc->revision(), plainTextMode_} : Loaded{};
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
