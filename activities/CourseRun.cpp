#include "activities/CourseRun.h"

namespace activities {

CourseRun::CourseRun(QObject* parent)
    : QObject(parent) {}

void CourseRun::setScore(core::TestKind test, const core::ScoreText& score) {
    core::ScoreText& held = scores_[index(test)];
    if (held == score)
        return;
    held = score;
    emit scoreChanged(test);
}

} // namespace activities
