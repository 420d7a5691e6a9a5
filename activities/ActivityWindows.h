// The four windows the stations open, built once at start-up and owned together with the course run.
#pragma once

#include "activities/CourseRun.h"

#include <QTimer>
#include <QtGlobal>
#include <functional>
#include <memory>

class QWidget;

namespace core {
struct Station;
}

namespace activities {

class ControlTestWindow;
class FinishWindow;
class PracticeTestWindow;
class SectionReaderWindow;
class WarmUp;

/// Owns the course run and the four windows that share it: the section reader, the finish window and
/// the two test windows. The test windows record their scores in the run, the finish window grades
/// them from it, and the reader saves the section it names as open.
class ActivityWindows final {
    Q_DISABLE_COPY_MOVE(ActivityWindows)

public:
    /// Creates the windows hidden, in the start-up order: reader, finish, practice test, control test.
    /// `created` sees each one right after it is made.
    explicit ActivityWindows(const std::function<void(QWidget*)>& created = {});
    ~ActivityWindows();

    CourseRun& courseRun() { return run_; }
    const CourseRun& courseRun() const { return run_; }
    SectionReaderWindow& sectionReader() const { return *sectionReader_; }
    FinishWindow& finish() const { return *finish_; }
    PracticeTestWindow& practiceTest() const { return *practiceTest_; }
    ControlTestWindow& controlTest() const { return *controlTest_; }

    /// Shows the station's window modally and returns true once it is closed, however it was
    /// closed. A section that cannot be loaded is reported by the reader and nothing is shown: false,
    /// and the station is not done. A moment after a station closes, the next one's window is readied:
    /// the reader reads the next section, or the next test's window is warmed up in idle time.
    bool openStation(const core::Station& station);

    /// Readies the window `station` opens for its first showing (activities::WarmUp), a slice at a
    /// time whenever the event loop is idle. What was being readied before is finished first.
    void prepareInIdleTime(const core::Station& station);
    /// True while a window is being readied in idle time.
    bool preparing() const { return idleWarmUp_ != nullptr; }

    /// How long after a station closes the next one's window starts being readied: long enough for
    /// the main window to show the station completed first.
    static constexpr int NextSectionDelayMs = 100;

private:
    CourseRun run_;
    std::unique_ptr<SectionReaderWindow> sectionReader_;
    std::unique_ptr<FinishWindow> finish_;
    std::unique_ptr<PracticeTestWindow> practiceTest_;
    std::unique_ptr<ControlTestWindow> controlTest_;
    std::unique_ptr<WarmUp> idleWarmUp_; ///< the window being readied in idle time, if any
    QTimer idleWork_;                    ///< runs its slices
};

} // namespace activities
