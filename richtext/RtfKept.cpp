/*
 * Stores what the reader keeps of a file with the document and reads it back, lays out and draws
 * boxes for pictures the document cannot show, and checks kept bytes for balanced groups.
 * Document-wide data lives in the root frame's format: one property per part, absent when the part
 * is empty or zero, so documentKept reads an absent part back as the same empty value. InlineItems
 * gathers items at offsets into the current run with add; insertRun puts them on the characters
 * they precede, each marked with its bytes and a fresh serial; items with no character after them
 * wait as one item at offset 0, for the next run or for takeInto and takeAll.
 */
#include "richtext/RtfKept.h"

#include "richtext/RtfTokenizer.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextObjectInterface>

namespace richtext::kept {

namespace {

void setOrClear(QTextFrameFormat& f, int property, const QByteArray& bytes) {
    if (bytes.isEmpty())
        f.clearProperty(property);
    else
        f.setProperty(property, bytes);
}

// Zero clears the property; intProperty gives 0 for an absent one, so a PageSetup round-trips
// unchanged.
void setOrClear(QTextFrameFormat& f, int property, int value) {
    if (value == 0)
        f.clearProperty(property);
    else
        f.setProperty(property, value);
}

// The length of the character at `at`: 2 for a surrogate pair, which keeps one format.
qsizetype characterLength(QStringView text, qsizetype at) {
    // The bounds test comes before the second read, so a lone high surrogate at the end counts as
    // 1.
    return QChar::isHighSurrogate(text[at].unicode()) && at + 1 < text.size() &&
                   QChar::isLowSurrogate(text[at + 1].unicode())
               ? 2
               : 1;
}

// Draws a box: a light grey field in a darker frame, so that the reader sees that something stands there.
class BoxHandler final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override {
        // Sizes in pixels of a 96 dpi screen, scaled to the layout's device (a zoomed view, a printer).
        const QPaintDevice* device = doc->documentLayout()->paintDevice();
        // Example: a device at 192 logical dpi gives scale 2, so a 100×50 box is laid out at
        // 200×100; with no device the size is used as stored.
        const double scale = device != nullptr ? device->logicalDpiY() / 96.0 : 1.0;
        return QSizeF(format.doubleProperty(BoxWidth), format.doubleProperty(BoxHeight)) * scale;
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat&) override {
        painter->save();
        painter->setPen(QColor(160, 160, 160));
        painter->setBrush(QColor(240, 240, 240));
        // A half-pixel inset keeps the one-pixel frame inside the object's rectangle.
        painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
        // Restoring drops the box's pen and brush before the layout draws anything else.
        painter->restore();
    }
};

} // namespace

void registerBoxes(QTextDocument* doc) {
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    if (layout->handlerForObject(BoxObject) == nullptr)
        layout->registerHandler(BoxObject, new BoxHandler(doc));
}

void setDocumentKept(QTextDocument* doc, const DocumentKept& kept) {
    QTextFrameFormat f = doc->rootFrame()->frameFormat();
    setOrClear(f, DocumentHeader, kept.header);
    setOrClear(f, DocumentTrailer, kept.trailer);
    setOrClear(f, PaperWidth, kept.page.paperWidth);
    setOrClear(f, PaperHeight, kept.page.paperHeight);
    setOrClear(f, MarginLeft, kept.page.left);
    setOrClear(f, MarginRight, kept.page.right);
    setOrClear(f, MarginTop, kept.page.top);
    setOrClear(f, MarginBottom, kept.page.bottom);
    setOrClear(f, FontTable, kept.fontTable);
    // Fonts are stored as three parallel lists, one entry per font in kept.fonts order.
    if (kept.fonts.empty()) {
        for (int property : {FontNumbers, FontFamilies, FontCodepages})
            f.clearProperty(property);
    } else {
        QList<int> numbers;
        QStringList families;
        QList<int> codepages;
        for (const KeptFont& font : kept.fonts) {
            numbers << font.number;
            families << font.family;
            codepages << font.codepage;
        }
        f.setProperty(FontNumbers, QVariant::fromValue(numbers));
        f.setProperty(FontFamilies, families);
        f.setProperty(FontCodepages, QVariant::fromValue(codepages));
    }
    setOrClear(f, ColorTable, kept.colorTable);
    if (kept.colors.isEmpty())
        f.clearProperty(Colors);
    else
        f.setProperty(Colors, QVariant::fromValue(kept.colors));
    // The frame format is a copy; nothing is stored until it is set back.
    doc->rootFrame()->setFrameFormat(f);
}

DocumentKept documentKept(const QTextDocument& doc) {
    const QTextFrameFormat f = doc.rootFrame()->frameFormat();
    DocumentKept kept;
    kept.header = f.property(DocumentHeader).toByteArray();
    kept.trailer = f.property(DocumentTrailer).toByteArray();
    kept.page = {f.intProperty(PaperWidth),  f.intProperty(PaperHeight), f.intProperty(MarginLeft),
                 f.intProperty(MarginRight), f.intProperty(MarginTop),   f.intProperty(MarginBottom)};
    kept.fontTable = f.property(FontTable).toByteArray();
    const QList<int> numbers = f.property(FontNumbers).value<QList<int>>();
    const QStringList families = f.property(FontFamilies).toStringList();
    const QList<int> codepages = f.property(FontCodepages).value<QList<int>>();
    // Reading stops at the shortest of the three lists, so lists of unequal length lose their
    // extra entries.
    for (qsizetype i = 0; i < numbers.size() && i < families.size() && i < codepages.size(); ++i)
        kept.fonts.push_back({numbers.at(i), families.at(i), codepages.at(i)});
    kept.colorTable = f.property(ColorTable).toByteArray();
    kept.colors = f.property(Colors).value<QList<uint>>();
    return kept;
}

std::optional<PageSetup> pageSetup(const QTextDocument& doc) {
    const PageSetup page = documentKept(doc).page;
    // A missing or non-positive paper width or height gives no page setup, whatever the margins
    // hold.
    if (page.paperWidth <= 0 || page.paperHeight <= 0)
        return std::nullopt;
    return page;
}

bool isBalanced(QByteArrayView bytes) {
    RtfTokenizer tokens(bytes);
    for (;;) {
        switch (tokens.next().type) {
        case RtfTokenType::End:
            return true;
        case RtfTokenType::GroupStart:
            // A group opened at top level must be closed by skipGroup; "{a}}" fails at the second
            // brace, where a GroupEnd closes a group never opened.
            if (!tokens.skipGroup())
                return false;
            break;
        case RtfTokenType::GroupEnd:
            return false;
        default:
            break;
        }
    }
}

void InlineItems::add(qsizetype at, QByteArrayView bytes) {
    ++added_;
    // Consecutive adds at one offset become one item, their bytes in call order; added_ still
    // counts each call.
    if (!items_.empty() && items_.back().at == at) {
        items_.back().bytes += bytes; // items side by side go onto the same character
        return;
    }
    items_.push_back({at, bytes.toByteArray()});
}

void InlineItems::mark(QTextCharFormat& format, const QByteArray& bytes) {
    format.setProperty(Before, bytes);
    // Each mark takes a new serial, so two characters carrying identical bytes are still told
    // apart.
    format.setProperty(BeforeSerial, ++serial_);
}

void InlineItems::insertRun(QTextCursor& cursor, QStringView text, const QTextCharFormat& format) {
    // Each item goes onto the character it stands before; one before a paragraph end stands before the
    // next paragraph's first character, and items that reach the same character are joined.
    std::vector<Item> placed;
    QByteArray waiting;
    for (Item& item : items_) {
        qsizetype at = item.at;
        while (at < text.size() && text[at] == QChar::ParagraphSeparator)
            ++at;
        if (at >= text.size())
            waiting += item.bytes;
        else if (!placed.empty() && at < placed.back().at + characterLength(text, placed.back().at))
            placed.back().bytes += item.bytes;
        else
            placed.push_back({at, std::move(item.bytes)});
    }
    // done is the offset up to which text has been inserted; the stretch before each placed item
    // goes in with the plain format.
    qsizetype done = 0;
    for (Item& item : placed) {
        if (item.at > done)
            cursor.insertText(text.sliced(done, item.at - done).toString(), format);
        QTextCharFormat marked = format;
        mark(marked, item.bytes);
        const qsizetype length = characterLength(text, item.at);
        // The whole character, both halves of a surrogate pair, takes the marked format.
        cursor.insertText(text.sliced(item.at, length).toString(), marked);
        done = item.at + length;
    }
    if (done < text.size())
        cursor.insertText(text.sliced(done).toString(), format);
    items_.clear();
    // The waiting bytes become one item at offset 0, so they land on the next run's first
    // character that is no paragraph end.
    if (!waiting.isEmpty())
        items_.push_back({0, std::move(waiting)});
}

void InlineItems::takeInto(QTextCharFormat& format) {
    QByteArray bytes = takeAll();
    // With nothing waiting the format is left untouched and no serial is used.
    if (!bytes.isEmpty())
        mark(format, bytes);
}

QByteArray InlineItems::takeAll() {
    QByteArray bytes;
    for (Item& item : items_)
        bytes += item.bytes;
    items_.clear();
    return bytes;
}

} // namespace richtext::kept

#include "RtfKept.moc"
