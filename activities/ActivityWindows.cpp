#include "activities/ActivityWindows.h"

#include "activities/ControlTestWindow.h"
#include "activities/FinishWindow.h"
#include "activities/PracticeTestWindow.h"
#include "activities/SectionReaderWindow.h"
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
}

ActivityWindows::~ActivityWindows() = default;

bool ActivityWindows::openStation(const core::Station& station) {
    switch (station.Kind) {
    case core::StationKind::Section:
        if (!sectionReader_->showSection(station))
            return false;
        if (station.Number < core::StationCount) {
            const core::Station& next = core::StationAt(station.Number + 1);
            QTimer::singleShot(NextSectionDelayMs, sectionReader_.get(),
                               [reader = sectionReader_.get(), &next] { reader->prepareSection(next); });
        }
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
    return true;
}

} // namespace activities
