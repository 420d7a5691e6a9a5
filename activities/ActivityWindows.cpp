#include "activities/ActivityWindows.h"

#include "activities/ControlTestWindow.h"
#include "activities/FinishWindow.h"
#include "activities/PracticeTestWindow.h"
#include "activities/SectionReaderWindow.h"
#include "core/Route.h"

#include <QLabel>
#include <QTimer>

namespace activities {

namespace {

template <typename Window>
std::unique_ptr<Window> announce(std::unique_ptr<Window> window, const std::function<void(QWidget*)>& created) {
    if (created)
        created(window.get());
    return window;
}

} // namespace

ActivityWindows::ActivityWindows(const std::function<void(QWidget*)>& created) {
    sectionReader_ = announce(std::make_unique<SectionReaderWindow>(), created);
    // The finish window is made before the test windows, so it reads their result labels when it
    // is activated rather than holding them.
    finish_ = announce(std::make_unique<FinishWindow>(ScoreSources{
                           [this] { return practiceTest_ ? practiceTest_->scoreLabel()->text() : QString(); },
                           [this] { return controlTest_ ? controlTest_->scoreLabel()->text() : QString(); },
                       }),
                       created);
    practiceTest_ = announce(std::make_unique<PracticeTestWindow>(), created);
    controlTest_ = announce(std::make_unique<ControlTestWindow>(), created);
}

ActivityWindows::~ActivityWindows() = default;

void ActivityWindows::openStation(const core::Station& station) {
    switch (station.Kind) {
    case core::StationKind::Section:
        sectionReader_->showSection(station);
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
}

} // namespace activities
