#include "activities/ActivityWindows.h"

#include "activities/ControlTestWindow.h"
#include "activities/FinishWindow.h"
#include "activities/PracticeTestWindow.h"
#include "activities/SectionReaderWindow.h"
#include "activities/WarmUp.h"
#include "core/Route.h"

#include <QTimer>

namespace activities {

namespace {

template <typename Window>
std::unique_ptr<Window> announce(std::unique_ptr<Window> window,
                                 const std::function<void(QWidget*)>& created) {
    if (created)
        created(window.get());
    return window;
}

} // namespace

ActivityWindows::ActivityWindows(const std::function<void(QWidget*)>& created) {
    sectionReader_ = announce(std::make_unique<SectionReaderWindow>(run_), created);
    finish_ = announce(std::make_unique<FinishWindow>(run_), created);
    practiceTest_ = announce(std::make_unique<PracticeTestWindow>(run_), created);
    controlTest_ = announce(std::make_unique<ControlTestWindow>(run_), created);
    idleWork_.setInterval(0);
    QObject::connect(&idleWork_, &QTimer::timeout, &idleWork_, [this] {
        if (!idleWarmUp_->runSlice()) {
            idleWork_.stop();
            idleWarmUp_.reset();
        }
    });
}

void ActivityWindows::prepareInIdleTime(const core::Station& station) {
    if (idleWarmUp_)
        while (idleWarmUp_->runSlice()) {
        }
    idleWarmUp_ = std::make_unique<WarmUp>(*this, station);
    idleWork_.start();
}

ActivityWindows::~ActivityWindows() = default;

bool ActivityWindows::openStation(const core::Station& station) {
    // A window shown before it was quite ready does the rest at its showing.
    idleWork_.stop();
    idleWarmUp_.reset();
    switch (station.Kind) {
    case core::StationKind::Section:
        if (!sectionReader_->showSection(station))
            return false;
        break;
    case core::StationKind::Practicum:
        practiceTest_->exec();
        break;
    case core::StationKind::Monitoring:
        controlTest_->exec();
        break;
    case core::StationKind::Finish:
        finish_->exec();
        break;
    }
    if (station.Number < core::StationCount) {
        // Each window is readied only when its station comes next, so that the program holds no
        // memory for a test the pupil is still far from.
        const core::Station& next = core::StationAt(station.Number + 1);
        QTimer::singleShot(NextSectionDelayMs, sectionReader_.get(), [this, &next] {
            if (next.Kind == core::StationKind::Section)
                sectionReader_->prepareSection(next); // the reader is built and warm already
            else
                prepareInIdleTime(next);
        });
    }
    return true;
}

} // namespace activities
