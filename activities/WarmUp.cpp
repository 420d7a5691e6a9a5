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

namespace activities {

namespace {

constexpr int BandHeight = 80;  // a window is drawn ahead in bands this high (logical pixels), one unit each
constexpr int PolishChunk = 24; // widgets polished in one unit

platform::PlainDialog& windowFor(const ActivityWindows& windows, core::StationKind kind) {
    switch (kind) {
    case core::StationKind::Section:
        return windows.sectionReader();
    case core::StationKind::Practicum:
        return windows.practiceTest();
    case core::StationKind::Monitoring:
        return windows.controlTest();
    case core::StationKind::Finish:
        break;
    }
    return windows.finish();
}

} // namespace

WarmUp::WarmUp(ActivityWindows& windows, const core::Station& station, SectionText text)
    : station_(station) {
    platform::PlainDialog& window = windowFor(windows, station.Kind);
    if (station.Kind == core::StationKind::Section && text == SectionText::ReadIn)
        reader_ = &windows.sectionReader();
    units_.emplace_back([this, &window] { warmWindow(window); });
}

WarmUp::~WarmUp() = default;

void WarmUp::warmWindow(platform::PlainDialog& window) {
    // The controls first, a step at a time, each step a unit of its own.
    if (window.buildNextStep()) {
        insertNext({[this, &window] { warmWindow(window); }});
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
    if (reader_)
        next.emplace_back([this] { reader_->prepareSection(station_); });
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
