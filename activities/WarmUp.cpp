#include "activities/WarmUp.h"

#include "activities/ActivityWindows.h"
#include "activities/ControlTestWindow.h"
#include "activities/FinishWindow.h"
#include "activities/PracticeTestWindow.h"
#include "activities/SectionReaderWindow.h"
#include "core/Route.h"
#include "platform/CoreText.h"
#include "richtext/RichEdit.h"
#include "richtext/RtfReader.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace activities {

namespace {

constexpr int BandHeight = 80;      // a window is drawn ahead in bands this high, one unit each
constexpr int PolishChunk = 24;     // widgets polished in one unit
constexpr int SampleWidth = 1024;   // the width texts are laid out in when their glyphs are drawn

// What a pupil can type into a box: its glyphs are drawn ahead too, so the first key shows at once.
constexpr std::u16string_view Typeable = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ0123456789";

/// A font and every character shown in it, each once.
struct FontSample {
    QFont font;
    QString characters;
};

void addCharacters(QString& characters, QStringView text) {
    for (QChar c : text) {
        if (c.isPrint() && !characters.contains(c))
            characters.append(c);
    }
}

void addSample(std::vector<FontSample>& samples, const QFont& font, QStringView text) {
    auto it = std::find_if(samples.begin(), samples.end(), [&](const FontSample& s) { return s.font == font; });
    if (it == samples.end())
        it = samples.insert(samples.end(), FontSample{font, QString()});
    addCharacters(it->characters, text);
}

/// The text a control shows in its own font (for a line edit, what can be typed into it).
QString shownText(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return edit->text() + QStringView(Typeable.data(), qsizetype(Typeable.size())).toString();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&widget))
        return memo->toPlainText();
    if (const auto* grid = qobject_cast<const QTableWidget*>(&widget)) {
        QString text = u"0123456789,."_s;
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 0; column < grid->columnCount(); ++column)
                if (const QTableWidgetItem* item = grid->item(row, column))
                    text += item->text();
        return text;
    }
    return {};
}

/// Loads the font and draws its characters once, so that the font lookup (with its fallbacks) and
/// the glyphs' rasterising are done before a window needs them.
void drawSample(const FontSample& sample) {
    QTextLayout layout(sample.characters.isEmpty() ? u"0"_s : sample.characters, sample.font);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(SampleWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    QPixmap image(SampleWidth, qMax(1, qCeil(height)));
    image.fill(Qt::white);
    QPainter painter(&image);
    layout.draw(&painter, QPointF());
}

/// Every font a window's controls show text in, with their characters.
std::vector<FontSample> windowFonts(const QWidget& window) {
    std::vector<FontSample> samples;
    addSample(samples, window.font(), window.windowTitle());
    const QList<QWidget*> children = window.findChildren<QWidget*>();
    for (const QWidget* child : children)
        addSample(samples, child->font(), shownText(*child));
    return samples;
}

/// Every font the text of a document is set in, with their characters.
std::vector<FontSample> documentFonts(const QTextDocument& document) {
    std::vector<FontSample> samples;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                addSample(samples, fragment.charFormat().font().resolve(document.defaultFont()), fragment.text());
        }
    }
    return samples;
}

/// Lays out a hidden window and hands its controls the move and resize events they would get at its
/// showing. Drawing a hidden window offscreen would otherwise deliver them while it passes for
/// visible, and a scroll bar shown then would make the window's native window before its time.
void settleGeometry(QWidget& window) {
    if (QLayout* layout = window.layout())
        layout->activate();
    const QList<QWidget*> widgets = window.findChildren<QWidget*>(); // each parent before its children
    for (QWidget* widget : widgets) {
        if (widget->testAttribute(Qt::WA_PendingMoveEvent)) {
            widget->setAttribute(Qt::WA_PendingMoveEvent, false);
            QMoveEvent move(widget->pos(), QPoint());
            QCoreApplication::sendEvent(widget, &move);
        }
        if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
            widget->setAttribute(Qt::WA_PendingResizeEvent, false);
            QResizeEvent resize(widget->size(), QSize());
            QCoreApplication::sendEvent(widget, &resize);
        }
    }
}

/// The first station on the route that opens a section.
const core::Station& firstSection() {
    const auto* found = std::find_if(core::Stations.begin(), core::Stations.end(),
                                     [](const core::Station& s) { return s.Kind == core::StationKind::Section; });
    return found != core::Stations.end() ? *found : core::Stations.front();
}

} // namespace

WarmUp::WarmUp(ActivityWindows& windows) {
    // First the sections: each read into a document of its own, the fonts of its text loaded, laid out
    // at the reader's width and its first screen drawn, so that what the reader shows is ready.
    SectionReaderWindow* reader = &windows.sectionReader();
    const QFont textFont = reader->editor()->font();
    const QSize screen(SectionReaderWindow::ClientSize.width(),
                       SectionReaderWindow::ClientSize.height() - SectionReaderWindow::PanelHeight);
    for (const core::Station& station : core::Stations) {
        if (station.Kind != core::StationKind::Section)
            continue;
        const QString path = platform::fromCore(station.SectionFile).replace(u'\\', QDir::separator());
        units_.emplace_back([this, textFont, screen, path] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || file.size() > richtext::RichEdit::MaxFileSize)
                return; // the reader says so when the section is opened
            auto document = std::make_shared<QTextDocument>();
            document->setUndoRedoEnabled(false);
            document->setDefaultFont(textFont);
            if (richtext::RtfReader::read(QByteArrayView(file.readAll()), document.get()) !=
                richtext::RtfReader::Status::Ok)
                return;
            std::vector<Unit> next;
            for (FontSample& sample : documentFonts(*document))
                next.emplace_back([sample = std::move(sample)] { drawSample(sample); });
            next.emplace_back([document, screen] {
                document->setTextWidth(screen.width());
                document->documentLayout()->documentSize();
            });
            for (int top = 0; top < screen.height(); top += BandHeight) {
                next.emplace_back([this, document, screen, top] {
                    QPainter painter(&scratch_);
                    painter.translate(0, -top);
                    document->drawContents(&painter, QRectF(0, top, screen.width(), BandHeight));
                });
            }
            insertNext(std::move(next));
        });
    }

    // Then the controls of each window, its fonts, its styles and its first frame drawn offscreen in
    // bands; the windows in the order of the stations on the key. The reader first takes in the
    // route's first section, so that its first frame is drawn with the text and scroll bar it opens with.
    const std::array<platform::PlainDialog*, 4> all{reader, &windows.practiceTest(), &windows.controlTest(),
                                                    &windows.finish()};
    // Every band is drawn into the same picture: a new picture's memory costs more to touch the first
    // time than the drawing itself.
    int widest = screen.width();
    for (const platform::PlainDialog* window : all)
        widest = std::max(widest, window->width());
    scratch_ = QPixmap(widest, BandHeight);
    for (platform::PlainDialog* window : all)
        units_.emplace_back([this, window, reader] { warmWindow(*window, reader); });
}

WarmUp::~WarmUp() = default;

void WarmUp::warmWindow(platform::PlainDialog& window, SectionReaderWindow* reader) {
    // The controls first, a step at a time, each step a unit of its own.
    if (window.buildNextStep()) {
        insertNext({[this, &window, reader] { warmWindow(window, reader); }});
        return;
    }
    std::vector<Unit> next;
    for (FontSample& sample : windowFonts(window))
        next.emplace_back([sample = std::move(sample)] { drawSample(sample); });
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    std::reverse(widgets.begin(), widgets.end()); // the innermost first, so each unit stays small
    for (qsizetype from = 0; from < widgets.size(); from += PolishChunk) {
        next.emplace_back([chunk = widgets.mid(from, PolishChunk)] {
            for (QWidget* widget : chunk)
                widget->ensurePolished();
        });
    }
    if (&window == reader)
        next.emplace_back([reader] { reader->prepareSection(firstSection()); });
    next.emplace_back([&window] { settleGeometry(window); });
    for (int top = 0; top < window.height(); top += BandHeight) {
        next.emplace_back([this, &window, top] {
            const QRect band(0, top, window.width(), qMin(BandHeight, window.height() - top));
            window.render(&scratch_, QPoint(), QRegion(band));
        });
    }
    insertNext(std::move(next));
}

void WarmUp::insertNext(std::vector<Unit> units) {
    units_.insert(units_.begin(), std::make_move_iterator(units.begin()), std::make_move_iterator(units.end()));
}

bool WarmUp::runSlice() {
    if (units_.empty())
        return false;
    QElapsedTimer clock;
    clock.start();
    do {
        Unit unit = std::move(units_.front());
        units_.pop_front();
        unit();
    } while (!units_.empty() && clock.nsecsElapsed() < SliceBudgetNs);
    sliceDurations_.push_back(clock.nsecsElapsed());
    return !units_.empty();
}

} // namespace activities
