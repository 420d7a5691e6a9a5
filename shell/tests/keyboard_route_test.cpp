// The whole course by keyboard alone: from the introduction through every station to the closed
// route and "Выход", with Tab and Shift+Tab, Space, Enter, arrow keys, typing and the window system's
// close command, and no mouse at all.
#include "activities/ActivityWindows.h"
#include "activities/ControlTestWindow.h"
#include "activities/PracticeTestWindow.h"
#include "core/Monitoring.h"
#include "core/Practicum.h"
#include "core/Route.h"
#include "mainwindow/KeyWindow.h"
#include "platform/CoreText.h"
#include "platform/ErrorReport.h"
#include "shell/IntroductionWindow.h"
#include "testsupport/ModalDriver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;
using testsupport::onNextModal;

namespace {

QWidget* focus() {
    return QApplication::focusWidget();
}

// A key as the keyboard sends it: press and release go to whatever holds the focus at that moment.
void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = {}) {
    QTest::sendKeyEvent(QTest::Click, window->windowHandle(), key, text, modifiers);
}

void type(QWidget* window, const QString& letter) {
    press(window, Qt::Key(letter.at(0).toUpper().unicode()), Qt::NoModifier, letter);
}

// Tabs forward until `target` holds the focus; false when it never comes.
bool tabTo(QWidget* window, const QWidget* target, int limit = 80) {
    for (int i = 0; i < limit && focus() != target; ++i)
        press(window, Qt::Key_Tab);
    return focus() == target;
}

// The window system's close command, as the close box or Alt+F4 sends it.
void systemClose(QWidget* window) {
    QCloseEvent event;
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

// Selects a group's right option with the arrow keys (which move and check in a group) or Space.
bool chooseWithArrows(QWidget* window, const QRadioButton* right) {
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left}) {
        for (int step = 0; step < 6 && focus() != right; ++step) {
            const QWidget* before = focus();
            press(window, key);
            if (focus() == before)
                break;
        }
    }
    if (focus() == right && !right->isChecked())
        press(window, Qt::Key_Space);
    return focus() == right && right->isChecked();
}

} // namespace

class KeyboardRouteTest final : public QObject {
    Q_OBJECT

private slots:
    void wholeCourse_byKeyboardAlone();
};

void KeyboardRouteTest::wholeCourse_byKeyboardAlone() {
    QTemporaryDir dir;
    const QString oldDir = QDir::currentPath();
    QDir(dir.path()).mkpath(u"RTF"_s);
    for (int k = 1; k <= 7; ++k)
        QVERIFY(QFile::copy(QStringLiteral(TARUMINA_SOURCE_DIR "/RTF/punkt%1.rtf").arg(k),
                            dir.filePath(u"RTF/punkt%1.rtf"_s.arg(k))));
    QDir::setCurrent(dir.path());
    QStringList reports;
    platform::setErrorReporter([&](const QString& text) { reports << text; });

    // The introduction: Enter on "OK".
    shell::IntroductionWindow introduction;
    onNextModal(this, [](QWidget* window) {
        press(window, Qt::Key_Escape); // no cancel button: nothing happens
        QVERIFY(window->isVisible());
        press(window, Qt::Key_Return);
    });
    QCOMPARE(introduction.exec(), int(QDialog::Accepted));

    activities::ActivityWindows windows;
    mainwindow::KeyWindow key(windows);
    key.show();
    key.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&key));
    QCOMPARE(focus(), key.exitButton());

    for (int station = 1; station <= core::StationCount; ++station) {
        QPushButton* button = key.stationButton(station);
        QVERIFY2(tabTo(&key, button), qPrintable(u"station %1"_s.arg(station)));
        const core::Station& info = core::StationAt(station);
        switch (info.Kind) {
        case core::StationKind::Section:
            onNextModal(this, [station](QWidget* window) {
                auto* editor = window->findChild<QTextEdit*>(u"RichEdit1"_s);
                QCOMPARE(focus(), editor);
                const int blocks = editor->document()->blockCount();
                press(window, Qt::Key_Return); // a new paragraph in the text, not a button
                QCOMPARE(editor->document()->blockCount(), blocks + 1);
                QVERIFY(window->isVisible());
                press(window, Qt::Key_Tab);
                QCOMPARE(focus(), window->findChild<QPushButton*>(u"Button1"_s));
                press(window, Qt::Key_Tab);
                auto* close = window->findChild<QPushButton*>(u"Button2"_s);
                QCOMPARE(focus(), close);
                press(window, Qt::Key_Tab, Qt::ShiftModifier);
                press(window, Qt::Key_Tab);
                QCOMPARE(focus(), close);
                // By turns: Enter on "Закрыть", Space on "Закрыть", the window system's close.
                if (station % 3 == 1)
                    press(window, Qt::Key_Return);
                else if (station % 3 == 2)
                    press(window, Qt::Key_Space);
                else
                    systemClose(window);
            });
            break;
        case core::StationKind::Practicum:
            onNextModal(this, [](QWidget* window) {
                for (int box = 1; box <= core::PracticumItemCount; ++box) {
                    QCOMPARE(focus()->objectName(), u"Edit%1"_s.arg(box));
                    type(window, platform::fromCore(core::PracticumItems[std::size_t(box - 1)].Letter));
                }
                QCOMPARE(focus()->objectName(), u"Button1"_s);
                press(window, Qt::Key_Return);
            });
            break;
        case core::StationKind::Monitoring:
            onNextModal(this, [](QWidget* window) {
                for (const QString& digit : {u"2"_s, u"5"_s, u"6"_s, u"1"_s, u"3"_s})
                    type(window, digit);
                for (const core::MonitoringGroup& group : core::MonitoringKey.Groups) {
                    auto* right = window->findChild<QRadioButton*>(u"RadioButton%1"_s.arg(group.Right));
                    QVERIFY(right);
                    // Into the group by Tab, then choose by arrows.
                    for (int i = 0; i < 12 && focus()->parentWidget() != right->parentWidget(); ++i)
                        press(window, Qt::Key_Tab);
                    QCOMPARE(focus()->parentWidget(), right->parentWidget());
                    QVERIFY2(chooseWithArrows(window, right), qPrintable(right->objectName()));
                }
                auto* record = window->findChild<QPushButton*>(u"Button1"_s);
                QVERIFY(tabTo(window, record, 12));
                press(window, Qt::Key_Space);
            });
            break;
        case core::StationKind::Finish:
            onNextModal(this, [](QWidget* window) {
                auto* grid = window->findChild<QTableWidget*>(u"StringGrid1"_s);
                QVERIFY(tabTo(window, grid, 4));
                QCOMPARE(grid->item(1, 1)->text(), u"20"_s);
                QCOMPARE(grid->item(2, 1)->text(), u"22"_s);
                press(window, Qt::Key_Escape); // no cancel button
                QVERIFY(window->isVisible());
                systemClose(window);
            });
            break;
        }
        // Enter and Space by turns press the station button.
        press(&key, station % 2 ? Qt::Key_Return : Qt::Key_Space);
        QVERIFY2(!QTest::currentTestFailed(), qPrintable(u"station %1"_s.arg(station)));
        QCOMPARE(key.route().IsEnabled(station), false);
        key.activateWindow(); // as the desktop does when a modal window goes
        QVERIFY(QTest::qWaitForWindowActive(&key));
    }

    QVERIFY(key.route().IsClosed());
    QCOMPARE(key.progressLabel()->text(), u"ОРФОГРАФИЯ"_s);
    QCOMPARE(windows.practiceTest().scoreLabel()->text(), u"20"_s);
    QCOMPARE(windows.controlTest().scoreLabel()->text(), u"22"_s);
    // Only "Выход" is left to reach; Enter presses it and the run ends.
    QVERIFY(tabTo(&key, key.exitButton(), 12));
    press(&key, Qt::Key_Return);
    QVERIFY(!key.isVisible());
    QVERIFY(reports.isEmpty());

    platform::setErrorReporter({});
    QDir::setCurrent(oldDir);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv); // no handler of thrown errors: failures are reported where they happen
    KeyboardRouteTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "keyboard_route_test.moc"
