/*
 * Registers a handler for the hidden-text object type that gives each such character zero size and
 * draws nothing, so the character stays in the document but takes no room and shows nothing.
 */
#include "richtext/RtfHiddenText.h"

#include "richtext/RtfFormatProperties.h"

#include <QAbstractTextDocumentLayout>
#include <QObject>
#include <QTextDocument>
#include <QTextObjectInterface>

namespace richtext {

namespace {

class HiddenTextObject final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat&) override { return {0, 0}; }
    void drawObject(QPainter*, const QRectF&, QTextDocument*, int, const QTextFormat&) override {}
};

} // namespace

void showHiddenTextAsNothing(QTextDocument* doc) {
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    // Only the first call for a layout adds a handler, which the document owns as its QObject
    // parent.
    if (layout->handlerForObject(rtf::HiddenTextObject) == nullptr)
        layout->registerHandler(rtf::HiddenTextObject, new HiddenTextObject(doc));
}

} // namespace richtext

#include "RtfHiddenText.moc"
