// The course run the activity windows share: the test windows record into it, their result labels show
// it, and the finish window grades what it holds, not what a label says.
#include "activities/ActivityWindows.h"
#include "activities/ControlTestWindow.h"
#include "activities/CourseRun.h"
#include "activities/FinishWindow.h"
#include "activities/PracticeTestWindow.h"
#include "core/Monitoring.h"
#include "core/Practicum.h"
#include "core/Route.h"
#include "testsupport/ModalDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using activities::ActivityWindows;
using core::TestKind;

namespace {

QString Q(std::u16string_view text) {
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

/// The finish window's rows 1 and 2 as "name|score|grade|degree".
QStringList GradeRows(const activities::FinishWindow& finish) {
    QStringList rows;
    for (int row = 1; row <= 2; ++row) {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells << finish.cell(column, row);
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

class CourseRunTest final : public QObject {
    Q_OBJECT

private slots:
    void recordedScores_reachTheFinishWindowThroughTheRun();
    void resultLabels_showTheRunsScores();
};

// Both tests recorded from their windows at their stations; then the result labels are made to say
// something else. The finish window still grades what was recorded.
void CourseRunTest::recordedScores_reachTheFinishWindowThroughTheRun() {
    ActivityWindows windows;
    const activities::CourseRun& run = windows.courseRun();

    // The practice test: the twenty letters, five of them wrong.
    testsupport::onNextModal(this, [&windows](QWidget*) {
        activities::PracticeTestWindow& practice = windows.practiceTest();
        for (int box = 1; box <= core::PracticumItemCount; ++box)
            practice.letterBox(box)->setText(box <= 5 ? u"ы"_s
                                                      : Q(core::PracticumItems[std::size_t(box - 1)].Letter));
        practice.recordButton()->click();
    });
    QVERIFY(windows.openStation(core::StationAt(8)));
    QCOMPARE(Q(run.score(TestKind::Practicum)), u"15"_s);

    // The control test: only the first option group answered, and rightly.
    testsupport::onNextModal(this, [&windows](QWidget*) {
        activities::ControlTestWindow& control = windows.controlTest();
        control.option(core::MonitoringKey.Groups.front().Right)->setChecked(true);
        control.recordButton()->click();
    });
    QVERIFY(windows.openStation(core::StationAt(9)));
    QCOMPARE(Q(run.score(TestKind::Monitoring)), u"1"_s);

    windows.practiceTest().scoreLabel()->setText(u"20"_s);
    windows.controlTest().scoreLabel()->setText(u"22"_s);
    QStringList rows;
    testsupport::onNextModal(this, [&](QWidget* finish) {
        rows = GradeRows(windows.finish());
        finish->close();
    });
    QVERIFY(windows.openStation(core::StationAt(10)));
    QCOMPARE(rows, (QStringList{u"Практикум|15|3|Студент"_s, u"Мониторинг|1|2|нет степени"_s}));
}

// A label is the run's score on view: it changes when the run's score changes, and only its own test's.
void CourseRunTest::resultLabels_showTheRunsScores() {
    ActivityWindows windows;
    activities::CourseRun& run = windows.courseRun();
    QSignalSpy changes(&run, &activities::CourseRun::scoreChanged);
    QVERIFY(windows.practiceTest().scoreLabel()->text().isEmpty());
    QVERIFY(windows.controlTest().scoreLabel()->text().isEmpty());

    run.setScore(TestKind::Practicum, u"17");
    QCOMPARE(windows.practiceTest().scoreLabel()->text(), u"17"_s);
    QVERIFY(windows.controlTest().scoreLabel()->text().isEmpty());
    run.setScore(TestKind::Monitoring, u"0");
    QCOMPARE(windows.controlTest().scoreLabel()->text(), u"0"_s);
    QCOMPARE(windows.practiceTest().scoreLabel()->text(), u"17"_s);
    run.setScore(TestKind::Monitoring, u"0"); // the same score again: no change to tell
    run.setScore(TestKind::Practicum, {});
    QVERIFY(windows.practiceTest().scoreLabel()->text().isEmpty());
    QCOMPARE(changes.size(), 3);
}

QTEST_MAIN(CourseRunTest)
#include "course_run_test.moc"
