// The four windows the stations open, built once at start-up and owned together with the course run.
#pragma once

#include "activities/CourseRun.h"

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
    /// and the station is not done. When the next station is a section too, the reader reads it a
    /// moment after this one closes.
    bool openStation(const core::Station& station);

    /// How long after a section closes the reader starts reading the next one: long enough for the
    /// main window to show the station completed first.
    static constexpr int NextSectionDelayMs = 100;

private:
    CourseRun run_;
    std::unique_ptr<SectionReaderWindow> sectionReader_;
    std::unique_ptr<FinishWindow> finish_;
    std::unique_ptr<PracticeTestWindow> practiceTest_;
    std::unique_ptr<ControlTestWindow> controlTest_;
};

} // namespace activities
