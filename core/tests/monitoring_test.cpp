#include "core/Monitoring.h"
#include "core/tests/CoreTestSupport.h"

#include <QTest>
#include <set>

using namespace core;

namespace {

MonitoringAnswers rightSheet() {
    MonitoringAnswers answers;
    answers.Digit(1) = u"2";
    answers.Digit(4) = u"1";
    answers.Digit(5) = u"3";
    for (const MonitoringGroup& group : MonitoringKey.Groups)
        answers.SetChecked(group.Right, true);
    return answers;
}

} // namespace

class MonitoringTest final : public QObject {
    Q_OBJECT

private slots:
    void key_coversEveryOptionOnce();
    void emptySheet_scoresZero();
    void rightSheet_scoresTwentyTwo();
    void digitItem_readsOnlyEdit1Edit4Edit5_data();
    void digitItem_readsOnlyEdit1Edit4Edit5();
    void groupItem_needsRightCheckedOthersUnchecked_data();
    void groupItem_needsRightCheckedOthersUnchecked();
};

void MonitoringTest::key_coversEveryOptionOnce() {
    std::set<int> seen;
    int panel = 3;
    int item = 2;
    for (const MonitoringGroup& group : MonitoringKey.Groups) {
        QCOMPARE(group.Panel, panel++);
        QCOMPARE(group.Item, item++);
        bool rightInGroup = false;
        for (const MonitoringOption& option : group) {
            QVERIFY2(seen.insert(option.RadioButton).second, "an option is named twice");
            rightInGroup = rightInGroup || option.RadioButton == group.Right;
        }
        QVERIFY(rightInGroup);
    }
    QCOMPARE(int(seen.size()), MonitoringOptionCount);
    QCOMPARE(*seen.begin(), 1);
    QCOMPARE(*seen.rbegin(), MonitoringOptionCount);
    QCOMPARE(q(MonitoringGroupOfPanel(9).Options[3].Caption), u"веешь"_s);
    QVERIFY(MonitoringGroupOfPanel(9).Options[4].Caption.empty());
}

void MonitoringTest::emptySheet_scoresZero() {
    QCOMPARE(MonitoringScore(MonitoringAnswers{}), 0);
}

void MonitoringTest::rightSheet_scoresTwentyTwo() {
    QCOMPARE(MonitoringScore(rightSheet()), MonitoringMaxScore);
}

void MonitoringTest::digitItem_readsOnlyEdit1Edit4Edit5_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("score"); // with every group answered right
    QTest::newRow("2, -, -, 1, 3") << QStringList{u"2"_s, {}, {}, u"1"_s, u"3"_s} << 22;
    QTest::newRow("2, 7, 9, 1, 3") << QStringList{u"2"_s, u"7"_s, u"9"_s, u"1"_s, u"3"_s} << 22;
    QTest::newRow("2, -, -, 1, -") << QStringList{u"2"_s, {}, {}, u"1"_s, {}} << 21;
    QTest::newRow("blank in Edit1") << QStringList{u" "_s, {}, {}, u"1"_s, u"3"_s} << 21;
    QTest::newRow("wrong Edit4") << QStringList{u"2"_s, {}, {}, u"7"_s, u"3"_s} << 21;
    QTest::newRow("2 with blank in Edit1") << QStringList{u"2 "_s, {}, {}, u"1"_s, u"3"_s} << 21;
    QTest::newRow("full-width 3 in Edit5") << QStringList{u"2"_s, {}, {}, u"1"_s, u"３"_s} << 21;
}

void MonitoringTest::digitItem_readsOnlyEdit1Edit4Edit5() {
    QFETCH(QStringList, boxes);
    QFETCH(int, score);
    MonitoringAnswers answers = rightSheet();
    for (int box = 1; box <= 5; ++box)
        answers.Digit(box) = u16(boxes[box - 1]);
    QCOMPARE(MonitoringScore(answers), score);
}

void MonitoringTest::groupItem_needsRightCheckedOthersUnchecked_data() {
    QTest::addColumn<QList<int>>("uncheck");
    QTest::addColumn<QList<int>>("check");
    QTest::addColumn<int>("score");
    QTest::newRow("group left unanswered") << QList<int>{2} << QList<int>{} << 21;
    QTest::newRow("two checked in one group") << QList<int>{} << QList<int>{3} << 21;
    QTest::newRow("uncaptioned option of II.4") << QList<int>{51} << QList<int>{52} << 21;
    QTest::newRow("both II.4 options") << QList<int>{} << QList<int>{52} << 21;
    QTest::newRow("wrong option of V.3") << QList<int>{50} << QList<int>{49} << 21;
    QTest::newRow("two groups wrong") << QList<int>{29, 46} << QList<int>{28, 45} << 20;
}

void MonitoringTest::groupItem_needsRightCheckedOthersUnchecked() {
    QFETCH(QList<int>, uncheck);
    QFETCH(QList<int>, check);
    QFETCH(int, score);
    MonitoringAnswers answers = rightSheet();
    for (int rb : uncheck)
        answers.SetChecked(rb, false);
    for (int rb : check)
        answers.SetChecked(rb, true);
    QCOMPARE(MonitoringScore(answers), score);
}

QTEST_GUILESS_MAIN(MonitoringTest)
#include "monitoring_test.moc"
