// The warm-up of a station's window: it builds that window alone without showing any, the reader is
// left holding the station's section, each window's first showing after it looks as it does without a
// warm-up, and the route readies each test's window only once the station before it has closed.
#include "activities/ActivityWindows.h"
#include "activities/ControlTestWindow.h"
#include "activities/FinishWindow.h"
#include "activities/PracticeTestWindow.h"
#include "activities/SectionReaderWindow.h"
#include "activities/WarmUp.h"
#include "core/Route.h"
#include "richtext/RichEdit.h"
#include "testsupport/ModalDriver.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <array>

using namespace Qt::StringLiterals;

class WarmUpTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void runToEnd_buildsTheStationsWindowAloneAndShowsNone_data();
    void runToEnd_buildsTheStationsWindowAloneAndShowsNone();
    void closingAStation_readiesTheNextTestsWindowInIdleTime_data();
    void closingAStation_readiesTheNextTestsWindowInIdleTime();
    void warmedWindow_firstShowingLooksAsWithoutWarmUp_data();
    void warmedWindow_firstShowingLooksAsWithoutWarmUp();
    void warmedPracticeTest_opensWithFocusInFirstBox();
};

namespace {

int RunToEnd(activities::WarmUp& warmUp) {
    int slices = 1;
    while (warmUp.runSlice() && slices < 10000)
        ++slices;
    return slices;
}

enum class Kind { Reader, Practice, Control, Finish };

/// The first station on the route whose window is of this kind: section 1 for the reader.
const core::Station& StationOf(Kind kind) {
    const core::StationKind wanted = kind == Kind::Reader     ? core::StationKind::Section
                                     : kind == Kind::Practice ? core::StationKind::Practicum
                                     : kind == Kind::Control  ? core::StationKind::Monitoring
                                                              : core::StationKind::Finish;
    for (int k = 1; k <= core::StationCount; ++k)
        if (core::StationAt(k).Kind == wanted)
            return core::StationAt(k);
    return core::StationAt(1);
}

/// Whether a test's window has its controls built (the reader builds its own at once).
bool Built(const activities::ActivityWindows& windows, Kind kind) {
    switch (kind) {
    case Kind::Reader:
        return true;
    case Kind::Practice:
        return windows.practiceTest().findChild<QLineEdit*>(u"Edit1"_s) != nullptr;
    case Kind::Control:
        return windows.controlTest().findChild<QRadioButton*>(u"RadioButton1"_s) != nullptr;
    case Kind::Finish:
        return windows.finish().findChild<QTableWidget*>(u"StringGrid1"_s) != nullptr;
    }
    return false;
}

constexpr std::array<Kind, 3> Tests{Kind::Practice, Kind::Control, Kind::Finish};

platform::PlainDialog& WindowOf(const activities::ActivityWindows& windows, Kind kind) {
    switch (kind) {
    case Kind::Reader:
        return windows.sectionReader();
    case Kind::Practice:
        return windows.practiceTest();
    case Kind::Control:
        return windows.controlTest();
    case Kind::Finish:
        return windows.finish();
    }
    return windows.finish();
}

/// Shows a station's window as its station does, without the modal loop (the reader with the route's
/// first section), and returns its frame as the screen shows it; the window is hidden again.
QImage ShownFrame(platform::PlainDialog& window, Kind kind) {
    if (kind == Kind::Reader)
        static_cast<activities::SectionReaderWindow&>(window).loadSection(core::StationAt(1));
    window.show();
    window.activateWindow();
    const bool active = QTest::qWaitForWindowActive(&window);
    QTest::qWait(50); // what the window does once it is active (the practice test moves the focus)
    QImage frame = active ? window.screen()->grabWindow(window.winId()).toImage() : QImage();

    window.hide();
    return frame;
}

} // namespace

void WarmUpTest::initTestCase() {
    QVERIFY(QDir::setCurrent(QStringLiteral(TARUMINA_SOURCE_DIR)));
    QApplication::setCursorFlashTime(0); // a caret that does not blink, so two frames can be compared
}

void WarmUpTest::runToEnd_buildsTheStationsWindowAloneAndShowsNone_data() {
    QTest::addColumn<Kind>("kind");
    QTest::newRow("reader, section 1") << Kind::Reader;
    QTest::newRow("practice test") << Kind::Practice;
    QTest::newRow("control test") << Kind::Control;
    QTest::newRow("finish") << Kind::Finish;
}

void WarmUpTest::runToEnd_buildsTheStationsWindowAloneAndShowsNone() {
    QFETCH(Kind, kind);
    activities::ActivityWindows windows;
    const QWidgetList before = QApplication::topLevelWidgets();
    for (Kind test : Tests)
        QVERIFY(!Built(windows, test)); // built at the first showing, or by a warm-up

    activities::WarmUp warmUp(windows, StationOf(kind));
    QVERIFY(!warmUp.done());
    const int slices = RunToEnd(warmUp);
    QVERIFY(warmUp.done());
    QVERIFY(!warmUp.runSlice());
    QCOMPARE(warmUp.sliceDurations().size(), std::size_t(slices));
    QVERIFY2(slices > 1, "the work is cut into slices, not done in one go");

    for (Kind test : Tests)
        QCOMPARE(Built(windows, test), test == kind); // the others hold nothing for a showing far off
    QCOMPARE(QApplication::topLevelWidgets().size(), before.size()); // no window made
    for (const QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    for (const QWindow* window : QGuiApplication::topLevelWindows())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName())); // nothing on the screen either
    if (kind != Kind::Reader)
        return;
    // The reader holds the route's first section, read as its opening reads it; the caption waits
    // for the opening.
    richtext::RichEdit firstSection;
    QCOMPARE(firstSection.loadFromFile(u"RTF\\punkt1.rtf"_s).value_or(QString()), QString()); // no failure
    QVERIFY(!firstSection.document()->isEmpty());
    QCOMPARE(windows.sectionReader().editor()->toPlainText(), firstSection.toPlainText());
    QCOMPARE(windows.sectionReader().windowTitle(), u"Form3"_s);
}

void WarmUpTest::closingAStation_readiesTheNextTestsWindowInIdleTime_data() {
    QTest::addColumn<Kind>("next");
    QTest::newRow("last section, then the practice test") << Kind::Practice;
    QTest::newRow("practice test, then the control test") << Kind::Control;
    QTest::newRow("control test, then the finish") << Kind::Finish;
}

void WarmUpTest::closingAStation_readiesTheNextTestsWindowInIdleTime() {
    QFETCH(Kind, next);
    activities::ActivityWindows windows;
    const core::Station& station = core::StationAt(StationOf(next).Number - 1);
    testsupport::onNextModal(&windows.sectionReader(), [](QWidget* shown) {
        QVERIFY(!shown->objectName().isEmpty());
        static_cast<QDialog*>(shown)->reject();
    });
    QVERIFY(windows.openStation(station));
    // Nothing is readied while the station's window is up; a moment after it closes, the next one
    // is, in idle time, and the idle work stops once it is done.
    QVERIFY(!Built(windows, next));
    QVERIFY(!windows.preparing());
    QTRY_VERIFY(Built(windows, next));
    QTRY_VERIFY(!windows.preparing());
    const Kind opened = next == Kind::Practice  ? Kind::Reader
                        : next == Kind::Control ? Kind::Practice
                                                : Kind::Control;
    for (Kind test : Tests)
        QCOMPARE(Built(windows, test), test == next || test == opened); // the one shown was built then
    for (const QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
}

void WarmUpTest::warmedWindow_firstShowingLooksAsWithoutWarmUp_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("coldShowing"); // the showing of the window without warm-up to compare with
    // A reader shown for the first time right after a section is loaded into it opens with its text
    // scrolled down by a pixel; from its second showing on it opens at the start of the text.
    QTest::newRow("reader, section 1") << Kind::Reader << 2;
    QTest::newRow("practice test") << Kind::Practice << 1;
    QTest::newRow("control test") << Kind::Control << 1;
    QTest::newRow("finish") << Kind::Finish << 1;
}

// Drawn offscreen while hidden, a window must still come up as it would have: same size and layout,
// same scroll bars and focus, the same text at the same place.
void WarmUpTest::warmedWindow_firstShowingLooksAsWithoutWarmUp() {
    QFETCH(Kind, kind);
    QFETCH(int, coldShowing);
    activities::ActivityWindows warmed;
    activities::WarmUp warmUp(warmed, StationOf(kind));
    RunToEnd(warmUp);
    activities::ActivityWindows cold;

    const QImage warmedFrame = ShownFrame(WindowOf(warmed, kind), kind);
    if (kind == Kind::Reader)
        QCOMPARE(warmed.sectionReader().editor()->verticalScrollBar()->value(), 0); // the text from its start
    QImage coldFrame;
    for (int showing = 1; showing <= coldShowing; ++showing)
        coldFrame = ShownFrame(WindowOf(cold, kind), kind);
    QVERIFY(!coldFrame.isNull());
    QCOMPARE(warmedFrame.size(), coldFrame.size());
    QVERIFY2(warmedFrame == coldFrame, "the warmed window's first frame differs from a cold one's");
}

void WarmUpTest::warmedPracticeTest_opensWithFocusInFirstBox() {
    activities::ActivityWindows windows;
    activities::WarmUp warmUp(windows, StationOf(Kind::Practice));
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
