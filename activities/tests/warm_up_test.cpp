// The warm-up of the activity windows: it builds them and leaves them as a first showing expects,
// without showing or creating any window; the reader is left holding the first section.
#include "activities/ActivityWindows.h"
#include "activities/ControlTestWindow.h"
#include "activities/FinishWindow.h"
#include "activities/PracticeTestWindow.h"
#include "activities/SectionReaderWindow.h"
#include "activities/WarmUp.h"
#include "richtext/RichEdit.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

class WarmUpTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QDir::setCurrent(QStringLiteral(TARUMINA_SOURCE_DIR))); }
    void runToEnd_buildsEveryWindowAndShowsNone();
    void warmedPracticeTest_opensWithFocusInFirstBox();
};

namespace {

int RunToEnd(activities::WarmUp& warmUp) {
    int slices = 1;
    while (warmUp.runSlice() && slices < 10000)
        ++slices;
    return slices;
}

} // namespace

void WarmUpTest::runToEnd_buildsEveryWindowAndShowsNone() {
    activities::ActivityWindows windows;
    const QWidgetList before = QApplication::topLevelWidgets();
    QStringList nativeBefore; // windows that already have a native window of their own
    for (const QWidget* window : before)
        if (window->testAttribute(Qt::WA_WState_Created))
            nativeBefore << window->objectName();
    QVERIFY(!windows.practiceTest().findChild<QLineEdit*>(u"Edit1"_s)); // built at the first showing
    QVERIFY(!windows.controlTest().findChild<QRadioButton*>(u"RadioButton1"_s));
    QVERIFY(!windows.finish().findChild<QTableWidget*>(u"StringGrid1"_s));

    activities::WarmUp warmUp(windows);
    QVERIFY(!warmUp.done());
    const int slices = RunToEnd(warmUp);
    QVERIFY(warmUp.done());
    QVERIFY(!warmUp.runSlice());
    QCOMPARE(warmUp.sliceDurations().size(), std::size_t(slices));
    QVERIFY2(slices > 4, "the work is cut into slices, not done in one go");

    QVERIFY(windows.practiceTest().findChild<QLineEdit*>(u"Edit1"_s));
    QVERIFY(windows.controlTest().findChild<QRadioButton*>(u"RadioButton1"_s));
    QVERIFY(windows.finish().findChild<QTableWidget*>(u"StringGrid1"_s));
    QCOMPARE(QApplication::topLevelWidgets().size(), before.size()); // no window made
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        QCOMPARE(window->testAttribute(Qt::WA_WState_Created), nativeBefore.contains(window->objectName()));
    }
    // The reader holds the route's first section, read as its opening reads it; the caption waits
    // for the opening.
    richtext::RichEdit firstSection;
    QCOMPARE(firstSection.loadFromFile(u"RTF\\punkt1.rtf"_s).value_or(QString()), QString()); // no failure
    QVERIFY(!firstSection.document()->isEmpty());
    QCOMPARE(windows.sectionReader().editor()->toPlainText(), firstSection.toPlainText());
    QCOMPARE(windows.sectionReader().windowTitle(), u"Form3"_s);
}

void WarmUpTest::warmedPracticeTest_opensWithFocusInFirstBox() {
    activities::ActivityWindows windows;
    activities::WarmUp warmUp(windows);
    RunToEnd(warmUp);
    activities::PracticeTestWindow& window = windows.practiceTest();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.letterBox(1)));
    QVERIFY(window.letterBox(20)->isVisible());
    window.close();
}

QTEST_MAIN(WarmUpTest)
#include "warm_up_test.moc"
