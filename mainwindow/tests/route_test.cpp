// The whole route through the real windows: seven sections, the practice test, the control test and
// the finish window, which shows both results; and a section that cannot be opened, reported by the
// real error box from the station's click. The program runs on a plain QApplication: no handler
// catches what an event handler throws, and none is needed.
#include "activities/ActivityWindows.h"
#include "activities/ControlTestWindow.h"
#include "activities/PracticeTestWindow.h"
#include "activities/SectionReaderWindow.h"
#include "core/Monitoring.h"
#include "core/Practicum.h"
#include "mainwindow/KeyWindow.h"
#include "platform/AppTitle.h"
#include "platform/ErrorReport.h"
#include "testsupport/ModalDriver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Qt::StringLiterals;
using testsupport::onNextModal;

namespace {

QString q(std::u16string_view text) {
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// Types one character as the keyboard does: press and release go to whatever has the focus then.
void type(QWidget* window, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, window->windowHandle(), Qt::Key(text.at(0).toUpper().unicode()), text,
                        Qt::NoModifier);
}

template <typename T> T* child(QWidget* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

} // namespace

class RouteTest final : public QObject {
    Q_OBJECT

private slots:
    void wholeRoute_resultsReachTheFinishGrid();
    void unloadableSection_errorBoxFromTheClick_routeStays();
};

void RouteTest::wholeRoute_resultsReachTheFinishGrid() {
    QTemporaryDir dir;
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QDir(dir.path()).mkpath(u"RTF"_s);
    for (int k = 1; k <= 7; ++k) {
        QFile file(dir.filePath(u"RTF/punkt%1.rtf"_s.arg(k)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 "
                   "\\'d0\\'e0\\'e7\\'e4\\'e5\\'eb\\par}");
    }
    QStringList reports;
    platform::setErrorReporter([&](const QString& text) { reports << text; });

    activities::ActivityWindows activityWindows;
    mainwindow::KeyWindow w(activityWindows);
    const activities::PracticeTestWindow& practiceTest = activityWindows.practiceTest();
    const activities::ControlTestWindow& controlTest = activityWindows.controlTest();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    for (int k = 1; k <= 7; ++k) {
        onNextModal(this, [](QWidget* reader) { reader->close(); });
        QTest::mouseClick(w.stationButton(k), Qt::LeftButton);
    }

    // The practice test: twenty letters typed, five of them wrong; Enter on the button records.
    onNextModal(this, [](QWidget* window) {
        for (int box = 1; box <= core::PracticumItemCount; ++box) {
            QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(window, u"Edit%1"_s.arg(box)));
            const core::PracticumItem& item = core::PracticumItems[std::size_t(box - 1)];
            type(window, box <= 5 ? u"ы"_s : q(item.Letter));
        }
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>(window, u"Button1"_s));
        QTest::sendKeyEvent(QTest::Click, window->windowHandle(), Qt::Key_Return, QString(), Qt::NoModifier);
    });
    QTest::mouseClick(w.stationButton(8), Qt::LeftButton);
    QCOMPARE(q(activityWindows.courseRun().score(core::TestKind::Practicum)), u"15"_s);
    QCOMPARE(practiceTest.scoreLabel()->text(), u"15"_s);
    QVERIFY(!practiceTest.isVisible());

    // The control test: the digits typed, every right option checked, then recorded.
    onNextModal(this, [](QWidget* window) {
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(window, u"Edit1"_s));
        for (const QString& digit : {u"2"_s, u"5"_s, u"6"_s, u"1"_s, u"3"_s})
            type(window, digit);
        for (const core::MonitoringGroup& group : core::MonitoringKey.Groups)
            child<QRadioButton>(window, u"RadioButton%1"_s.arg(group.Right))->click();
        QTest::mouseClick(child<QPushButton>(window, u"Button1"_s), Qt::LeftButton);
    });
    QTest::mouseClick(w.stationButton(9), Qt::LeftButton);
    QCOMPARE(q(activityWindows.courseRun().score(core::TestKind::Monitoring)), u"22"_s);
    QCOMPARE(controlTest.scoreLabel()->text(), u"22"_s);

    // The finish window shows both.
    QStringList grid;
    onNextModal(this, [&grid](QWidget* window) {
        auto* table = child<QTableWidget>(window, u"StringGrid1"_s);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                grid << (table->item(row, column) ? table->item(row, column)->text() : QString());
        window->close();
    });
    QTest::mouseClick(w.stationButton(10), Qt::LeftButton);
    QCOMPARE(grid,
             (QStringList{QString(), u"Баллы"_s, u"Оценка"_s, u"Присужденная степень"_s, u"Практикум"_s,
                          u"15"_s, u"3"_s, u"Студент"_s, u"Мониторинг"_s, u"22"_s, u"5"_s, u"Магистр"_s}));
    QVERIFY(w.route().IsClosed());
    QCOMPARE(w.progressLabel()->text(), u"ОРФОГРАФИЯ"_s);
    QVERIFY(reports.isEmpty());

    platform::setErrorReporter({});
    QDir::setCurrent(oldDir);
}

// No RTF folder: the click on station 1 brings up the real error box from within the click. After "OK"
// no reader has been shown, and the station stays enabled and uncompleted.
void RouteTest::unloadableSection_errorBoxFromTheClick_routeStays() {
    QTemporaryDir dir;
    const QString oldDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    activities::ActivityWindows activityWindows;
    mainwindow::KeyWindow w(activityWindows);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    bool readerShown = true;
    onNextModal(this, [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons().size();
        readerShown = activityWindows.sectionReader().isVisible();
        QVERIFY(box->button(QMessageBox::Ok));
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(w.stationButton(1), Qt::LeftButton);
    QDir::setCurrent(oldDir);

    QCOMPARE(caption, platform::applicationTitle());
    QCOMPARE(text, u"Cannot open file RTF\\punkt1.rtf."_s);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
    QVERIFY(!readerShown);
    QVERIFY(!activityWindows.sectionReader().isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(w.stationButton(1)->isEnabled());
    QCOMPARE(w.stationButton(1)->text(), u"1"_s);
    QVERIFY(!w.route().IsEnabled(2));
    QCOMPARE(w.progressLabel()->text(), u"..."_s);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv); // no handler of thrown errors: failures are reported where they happen
    RouteTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "route_test.moc"
