#include "activities/WarmUp.h"

#include "activities/ActivityWindows.h"
#include "activities/ControlTestWindow.h"
#include "activities/FinishWindow.h"
#include "activities/PracticeTestWindow.h"
#include "activities/SectionReaderWindow.h"
#include "core/Route.h"

#include <QElapsedTimer>
#include <QLayout>
#include <algorithm>
#include <array>

namespace activities {

namespace {

constexpr int BandHeight = 80;  // a window is drawn ahead in bands this high (logical pixels), one unit each
constexpr int PolishChunk = 24; // widgets polished in one unit

/// The first station on the route that opens a section.
const core::Station& firstSection() {
    const auto* found =
        std::find_if(core::Stations.begin(), core::Stations.end(),
                     [](const core::Station& s) { return s.Kind == core::StationKind::Section; });
    return found != core::Stations.end() ? *found : core::Stations.front();
}

} // namespace

WarmUp::WarmUp(ActivityWindows& windows) {
    // The windows in the order of the stations on the key. The reader first takes in the route's first
    // section, so that its frame is drawn ahead with the text it opens with.
    SectionReaderWindow* reader = &windows.sectionReader();
    const std::array<platform::PlainDialog*, 4> all{reader, &windows.practiceTest(), &windows.controlTest(),
                                                    &windows.finish()};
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
    next.emplace_back([&window] {
        if (QLayout* layout = window.layout())
            layout->activate();
    });
    // The first frame, drawn offscreen in bands at the pixel ratio of the screen the window will
    // show on: this loads the fonts the window's texts are set in, with their fallbacks, rasterises
    // their glyphs at the scale and positions the screen needs, and fills the styles' caches.
    for (int top = 0; top < window.height(); top += BandHeight) {
        next.emplace_back([this, &window, top] {
            const qreal ratio = window.devicePixelRatioF();
            // One picture for all the bands, made again only for a wider window or another ratio.
            if (band_.devicePixelRatio() != ratio || band_.deviceIndependentSize().width() < window.width()) {
                band_ = QPixmap(QSize(window.width(), BandHeight) * ratio);
                band_.setDevicePixelRatio(ratio);
            }
            window.render(&band_, QPoint(),
                          QRegion(0, top, window.width(), qMin(BandHeight, window.height() - top)));
        });
    }
    insertNext(std::move(next));
}

void WarmUp::insertNext(std::vector<Unit> units) {
    units_.insert(units_.begin(), std::make_move_iterator(units.begin()),
                  std::make_move_iterator(units.end()));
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
    if (units_.empty())
        band_ = QPixmap(); // nothing is drawn ahead any more
    return !units_.empty();
}

} // namespace activities
