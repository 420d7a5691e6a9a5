// CourseRun: what this run of the course has recorded, shared by the activity windows.
#pragma once

#include "core/Grading.h"
#include "core/ScoreText.h"

#include <QObject>
#include <array>

namespace core {
struct Station;
}

namespace activities {

/// The course state of one run, held as data rather than in the windows' controls: the two tests'
/// scores and the section the reader has open. The test windows record their scores into it and
/// show them in their result labels, the finish window grades them from it, and the reader saves the
/// section it names. Nothing in it outlives the run.
class CourseRun final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CourseRun)

public:
    explicit CourseRun(QObject* parent = nullptr);

    /// The test's score: empty until the test is recorded in this run, and again while its window is
    /// being worked in.
    const core::ScoreText& score(core::TestKind test) const { return scores_[index(test)]; }
    /// Sets the test's score (empty to clear it); scoreChanged() follows when it changed.
    void setScore(core::TestKind test, const core::ScoreText& score);

    /// The section station whose file the reader's editor holds, or nullptr before a section has
    /// been opened. It points into core::Stations.
    const core::Station* openSection() const { return openSection_; }
    void setOpenSection(const core::Station* station) { openSection_ = station; }

signals:
    void scoreChanged(core::TestKind test);

private:
    static std::size_t index(core::TestKind test) { return test == core::TestKind::Practicum ? 0 : 1; }

    std::array<core::ScoreText, 2> scores_;
    const core::Station* openSection_ = nullptr;
};

} // namespace activities
