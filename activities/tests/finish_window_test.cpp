// The finish window: its look, and the table of scores, grades and degrees it fills on activation
// from the course run alone.
#include "activities/CourseRun.h"
#include "activities/FinishWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using activities::CourseRun;
using activities::FinishWindow;
using core::TestKind;

namespace {

/// The grid as text, row by row, cells separated by "|".
QStringList GridRows(const FinishWindow& window) {
    QStringList rows;
    for (int row = 0; row < 3; ++row) {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells << window.cell(column, row);
        rows << cells.join(u'|');
    }
    return rows;
}

std::u16string U16(const QString& text) {
    return text.toStdU16String();
}

void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

class FinishWindowTest final : public QObject {
    Q_OBJECT

private slots:
    void layout_windowLabelsGridAndMemo();
    void memo_holdsFiveLinesExactly();
    void grid_showsScoresGradesAndDegrees_data();
    void grid_showsScoresGradesAndDegrees();
    void grid_isRewrittenOnEveryActivation();
    void grid_isNotEditable();
};

void FinishWindowTest::layout_windowLabelsGridAndMemo() {
    const CourseRun run;
    FinishWindow w(run);
    QCOMPARE(w.windowTitle(), u"ФИНИШ (оценка, баллы)"_s);
    QCOMPARE(w.size(), QSize(588, 369));
    QCOMPARE(w.minimumSize(), QSize(588, 369)); // fixed size
    QCOMPARE(w.maximumSize(), QSize(588, 369));
    QVERIFY(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(w.palette().color(QPalette::Window), QColor(0, 128, 0));
    QCOMPARE(w.font().pixelSize(), 11);

    QCOMPARE(w.headlineLabel()->text(), u"Ключевое слово отгадано !!!"_s);
    QCOMPARE(w.headlineLabel()->pos(), QPoint(96, 24));
    QCOMPARE(w.headlineLabel()->font().family(), u"Bookman Old Style"_s);
    QCOMPARE(w.headlineLabel()->font().pixelSize(), 21);
    QVERIFY(w.headlineLabel()->font().bold() && w.headlineLabel()->font().italic());
    QCOMPARE(w.headlineLabel()->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    QCOMPARE(w.keyWordLabel()->text(), u"ОРФОГРАФИЯ !!!"_s);
    QCOMPARE(w.keyWordLabel()->geometry(), QRect(96, 64, 329, 29));
    QVERIFY(w.keyWordLabel()->alignment().testFlag(Qt::AlignHCenter));
    QCOMPARE(w.keyWordLabel()->font().pixelSize(), 24);
    QVERIFY(w.keyWordLabel()->font().bold() && w.keyWordLabel()->font().italic());
    QCOMPARE(w.keyWordLabel()->palette().color(QPalette::WindowText), QColor(255, 0, 255));

    QCOMPARE(w.gradesCaption()->text(), u"Оценки"_s);
    QCOMPARE(w.gradesCaption()->geometry(), QRect(224, 120, 79, 24));
    QCOMPARE(w.gradesCaption()->font().pixelSize(), 19);
    QVERIFY(!w.gradesCaption()->font().bold() && w.gradesCaption()->font().italic());
    QCOMPARE(w.gradesCaption()->palette().color(QPalette::WindowText), QColor(255, 255, 0));

    QTableWidget* grid = w.gradeGrid();
    QCOMPARE(grid->objectName(), u"StringGrid1"_s);
    QCOMPARE(grid->geometry(), QRect(24, 152, 529, 89));
    QCOMPARE(grid->columnCount(), 4);
    QCOMPARE(grid->rowCount(), 3);
    const int widths[] = {119, 95, 92, 207};
    for (int column = 0; column < 4; ++column)
        QCOMPARE(grid->columnWidth(column), widths[column]);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(grid->rowHeight(row), 24);
    QVERIFY(grid->horizontalHeader()->isHidden()); // the fixed row and column are cells
    QVERIFY(grid->verticalHeader()->isHidden());
    QVERIFY(grid->showGrid());
    QCOMPARE(grid->font().pixelSize(), 13);
    QVERIFY(grid->font().bold());
    // Fixed cells in the button-face colour, the others not.
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    QCOMPARE(grid->item(0, 0)->background().color(), face);
    QCOMPARE(grid->item(0, 3)->background().color(), face);
    QCOMPARE(grid->item(2, 0)->background().color(), face);
    QCOMPARE(grid->item(1, 1)->background().style(), Qt::NoBrush);

    QPlainTextEdit* memo = w.degreesMemo();
    QCOMPARE(memo->objectName(), u"Memo1"_s);
    QCOMPARE(memo->geometry(), QRect(24, 264, 529, 81));
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->frameShape(), QFrame::NoFrame);
    QCOMPARE(memo->palette().color(QPalette::Base), QColor(0, 128, 0));
    QCOMPARE(memo->font().pixelSize(), 13);
    QVERIFY(!memo->font().bold());

    // Keyboard order: the grid first, then the memo.
    ShowActive(w);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(memo));
}

void FinishWindowTest::memo_holdsFiveLinesExactly() {
    const CourseRun run;
    FinishWindow w(run);
    const QStringList lines = w.degreesMemo()->toPlainText().split(u'\n');
    const QStringList expected{
        u"Бакалавр (франц. baccalaureus) - первая ученая степень, получаемая лицом "_s,
        u"после сдачи экзаменов за первую (базовую) ступень высшего образования."_s,
        QString(),
        u"Магистр (лат. magister - наставник) - в некоторых странах ученая степень, "_s,
        u"средняя между бакалавром и доктором наук."_s,
    };
    QCOMPARE(lines, expected);
}

void FinishWindowTest::grid_showsScoresGradesAndDegrees_data() {
    QTest::addColumn<QString>("practicum");
    QTest::addColumn<QString>("monitoring");
    QTest::addColumn<QString>("row1");
    QTest::addColumn<QString>("row2");
    QTest::newRow("full scores") << u"20"_s << u"22"_s << u"Практикум|20|5|Магистр"_s
                                 << u"Мониторинг|22|5|Магистр"_s;
    QTest::newRow("16 and 16, different bands")
        << u"16"_s << u"16"_s << u"Практикум|16|4|Бакалавр"_s << u"Мониторинг|16|3|Студент"_s;
    QTest::newRow("neither recorded")
        << QString() << QString() << u"Практикум||2|нет степени"_s << u"Мониторинг||2|нет степени"_s;
    QTest::newRow("practicum 0, monitoring 13")
        << u"0"_s << u"13"_s << u"Практикум|0|2|нет степени"_s << u"Мониторинг|13|2|нет степени"_s;
}

void FinishWindowTest::grid_showsScoresGradesAndDegrees() {
    QFETCH(QString, practicum);
    QFETCH(QString, monitoring);
    QFETCH(QString, row1);
    QFETCH(QString, row2);
    CourseRun run;
    run.setScore(TestKind::Practicum, U16(practicum));
    run.setScore(TestKind::Monitoring, U16(monitoring));
    FinishWindow w(run);
    ShowActive(w);
    const QStringList expected{u"|Баллы|Оценка|Присужденная степень"_s, row1, row2};
    QTRY_COMPARE(GridRows(w), expected);
    QVERIFY(w.cell(0, 0).isEmpty());
}

void FinishWindowTest::grid_isRewrittenOnEveryActivation() {
    CourseRun run;
    run.setScore(TestKind::Monitoring, u"18");
    FinishWindow w(run);
    ShowActive(w);
    QTRY_COMPARE(GridRows(w).value(1), u"Практикум||2|нет степени"_s);
    QCOMPARE(GridRows(w).value(2), u"Мониторинг|18|4|Бакалавр"_s);

    run.setScore(TestKind::Practicum, u"14");
    run.setScore(TestKind::Monitoring, {});
    QWidget other;
    ShowActive(other);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_COMPARE(GridRows(w).value(1), u"Практикум|14|3|Студент"_s);
    QCOMPARE(GridRows(w).value(2), u"Мониторинг||2|нет степени"_s);
    QVERIFY(w.cell(0, 0).isEmpty());
}

void FinishWindowTest::grid_isNotEditable() {
    CourseRun run;
    run.setScore(TestKind::Practicum, u"20");
    run.setScore(TestKind::Monitoring, u"22");
    FinishWindow w(run);
    ShowActive(w);
    QTableWidget* grid = w.gradeGrid();
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            QVERIFY(!(grid->item(row, column)->flags() & Qt::ItemIsEditable));
    }
    grid->setCurrentCell(1, 1);
    QTest::keyClick(grid->viewport(), Qt::Key_F2);
    QTest::keyClicks(grid->viewport(), u"7"_s);
    QCOMPARE(w.cell(1, 1), u"20"_s);
}

QTEST_MAIN(FinishWindowTest)
#include "finish_window_test.moc"
