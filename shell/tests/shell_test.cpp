/*
 * Tests the start-up windows. They check the splash bar's values and its closing, and the slices
 * of idle work it runs between drawn ticks. They check that the introduction closes on Enter or OK
 * but not on Esc. They check the order in which runProgram creates windows and shows them modally.
 * runProgram is driven through a StartupObserver whose callbacks schedule the key presses and
 * clicks, so the whole run ends with no user.
 */
#include "mainwindow/KeyWindow.h"
#include "platform/Application.h"
#include "shell/IntroductionWindow.h"
#include "shell/SplashWindow.h"
#include "shell/Startup.h"
#include "testsupport/ModalDriver.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using mainwindow::KeyWindow;
using shell::IntroductionWindow;
using shell::SplashWindow;

class ShellTest final : public QObject {
    Q_OBJECT

private slots:
    void splash_barShowsZeroToNinetyNineAndClosesOnTick100();
    void splash_runsOneSliceOfIdleWorkAfterEachDrawnTick();
    void introduction_enterAndOkClose_data();
    void introduction_enterAndOkClose();
    void run_createsWindowsInOrderAndEndsWithMainWindow();
};

void ShellTest::splash_barShowsZeroToNinetyNineAndClosesOnTick100() {
    SplashWindow splash;
    // The timer is stopped so that ticks come only from the loop below.
    splash.timer()->stop();
    QCOMPARE(splash.size(), QSize(822, 613));
    QCOMPARE(splash.progressBar()->geometry(), QRect(248, 304, 353, 24));
    QCOMPARE(splash.timer()->interval(), 30);
    QVERIFY(splash.windowTitle().trimmed().isEmpty());
    QVERIFY(!splash.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    splash.show();
    QList<int> shown;
    // The bar lags one behind the tick: tick 1 shows 0 and tick 99 shows 98. Tick 100 hides the
    // window and leaves 99, so 100 is never shown.
    for (int tick = 1; tick <= 100; ++tick) {
        splash.tick();
        shown << splash.progressBar()->value();
        QCOMPARE(splash.isVisible(), tick < 100);
    }
    QCOMPARE(shown.first(), 0);
    QCOMPARE(shown.last(), 99);
    QVERIFY(!shown.contains(100));
}

void ShellTest::splash_runsOneSliceOfIdleWorkAfterEachDrawnTick() {
    SplashWindow splash;
    splash.timer()->stop();
    QStringList events;
    int slicesLeft = 3;
    splash.setIdleWork([&] {
        events << u"slice"_s;
        // With 3 slices left the calls return true, true, then false (2, 1, 0), so the fourth and
        // fifth ticks run no slice.
        return --slicesLeft > 0;
    });
    // A local filter that records "bar" each time the progress bar is painted.
    struct PaintSpy final : QObject {
        QStringList* events;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                *events << u"bar"_s;
            return false;
        }
    } spy;
    spy.events = &events;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QCoreApplication::processEvents();
    // The spy goes on only after the window is exposed and its pending events are handled, so the
    // paints of the first show are not counted.
    splash.progressBar()->installEventFilter(&spy);
    QStringList perTick;
    for (int tick = 1; tick <= 5; ++tick) {
        // Jumping by 10 changes the bar's value every time, so each tick really repaints it.
        splash.skipToTick(10 * tick); // far enough for the bar to be drawn again
        events.clear();
        splash.tick();
        QCoreApplication::processEvents();
        // Several paint events can arrive for one tick, and they should count as a single "bar".
        events.removeDuplicates();
        perTick << events.join(u' ');
    }
    // Each tick draws the bar before its slice runs; once the work says it is done, no more slices.
    QCOMPARE(perTick, (QStringList{u"bar slice"_s, u"bar slice"_s, u"bar slice"_s, u"bar"_s, u"bar"_s}));
    QCOMPARE(slicesLeft, 0);
    splash.close();
}

void ShellTest::introduction_enterAndOkClose_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("Enter") << true;
    QTest::newRow("click OK") << false;
}

void ShellTest::introduction_enterAndOkClose() {
    QFETCH(bool, byEnter);
    IntroductionWindow about;
    QCOMPARE(about.size(), QSize(785, 591));
    QVERIFY(about.windowTitle().trimmed().isEmpty());
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(about.okButton()->text(), u"OK"_s);
    QVERIFY(about.okButton()->isDefault());
    // The callback runs once the dialog is up inside exec. Esc is pressed first to prove it leaves
    // the dialog open.
    testsupport::onNextModal(this, [&](QWidget*) {
        QTest::keyClick(&about, Qt::Key_Escape); // Esc does not end the introduction
        QVERIFY(about.isVisible());
        if (byEnter)
            QTest::keyClick(&about, Qt::Key_Return);
        else
            QTest::mouseClick(about.okButton(), Qt::LeftButton);
    });
    about.exec();
    QVERIFY(!about.isVisible());
}

void ShellTest::run_createsWindowsInOrderAndEndsWithMainWindow() {
    QStringList created;
    QStringList modal;
    shell::StartupObserver observer;
    observer.created = [&](QWidget* window) {
        // The order of created windows is recorded. The main window's "Выход" button is clicked 50
        // ms after its creation, which ends the run.
        QVERIFY(!window->isVisible()); // every window is created hidden
        created << window->objectName();
        if (auto* main = qobject_cast<KeyWindow*>(window)) {
            // The main window comes up after the introduction; "Выход" ends the run.
            QTimer::singleShot(50, main, [main] { QTest::mouseClick(main->exitButton(), Qt::LeftButton); });
        }
    };
    bool introPictureReady = false;
    observer.aboutToShowModal = [&](QWidget* window) {
        modal << window->objectName();
        if (auto* about = qobject_cast<IntroductionWindow*>(window)) {
            // Decoded by the start-up before the showing, not by a handler of the showing.
            introPictureReady = !about->picture()->pixmap().isNull();
            // A zero delay defers the key press until the dialog's own event loop runs.
            QTimer::singleShot(0, about, [about] { QTest::keyClick(about, Qt::Key_Return); });
        }
        if (auto* splash = qobject_cast<SplashWindow*>(window))
            QTimer::singleShot(0, splash, [splash] { splash->skipToTick(97); }); // skip most of the 3 s
    };
    // runProgram returns 0 once the exit button has ended the run.
    QCOMPARE(shell::runProgram(observer), 0);
    QCOMPARE(created, (QStringList{u"AboutBox"_s, u"Form3"_s, u"Form4"_s, u"Form5"_s, u"Form6"_s, u"Form7"_s,
                                   u"Form1"_s}));
    // Only two windows are shown modally, in this order.
    QCOMPARE(modal, (QStringList{u"Form7"_s, u"AboutBox"_s}));
    QVERIFY(introPictureReady);
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    ShellTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "shell_test.moc"
