#include "Application.h"
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit7.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class ShellTest final : public QObject {
    Q_OBJECT

private slots:
    void splash_barShowsZeroToNinetyNineAndClosesOnTick100();
    void introduction_enterAndOkClose_data();
    void introduction_enterAndOkClose();
    void run_createsWindowsInOrderAndEndsWithMainWindow();
};

void ShellTest::splash_barShowsZeroToNinetyNineAndClosesOnTick100() {
    TForm7 splash;
    splash.Timer1->stop();
    QCOMPARE(splash.size(), QSize(822, 613));
    QCOMPARE(splash.ProgressBar1->geometry(), QRect(248, 304, 353, 24));
    QCOMPARE(splash.Timer1->interval(), 30);
    QVERIFY(splash.windowTitle().trimmed().isEmpty());
    QVERIFY(!splash.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    splash.show();
    QList<int> shown;
    for (int tick = 1; tick <= 100; ++tick) {
        splash.Timer1Timer();
        shown << splash.ProgressBar1->value();
        QCOMPARE(splash.isVisible(), tick < 100);
    }
    QCOMPARE(shown.first(), 0);
    QCOMPARE(shown.last(), 99);
    QVERIFY(!shown.contains(100));
}

void ShellTest::introduction_enterAndOkClose_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("Enter") << true;
    QTest::newRow("click OK") << false;
}

void ShellTest::introduction_enterAndOkClose() {
    QFETCH(bool, byEnter);
    TAboutBox about;
    QCOMPARE(about.size(), QSize(785, 591));
    QVERIFY(about.windowTitle().trimmed().isEmpty());
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(about.OKButton->text(), u"OK"_s);
    QVERIFY(about.OKButton->isDefault());
    QTimer::singleShot(0, this, [&] {
        QTest::keyClick(&about, Qt::Key_Escape); // Esc does not end the introduction
        QVERIFY(about.isVisible());
        if (byEnter)
            QTest::keyClick(&about, Qt::Key_Return);
        else
            QTest::mouseClick(about.OKButton, Qt::LeftButton);
    });
    about.exec();
    QVERIFY(!about.isVisible());
}

void ShellTest::run_createsWindowsInOrderAndEndsWithMainWindow() {
    QStringList created;
    QStringList modal;
    shell::StartupObserver observer;
    observer.created = [&](QWidget* window) {
        QVERIFY(!window->isVisible()); // every window is created hidden
        created << window->objectName();
        if (auto* main = qobject_cast<TForm1*>(window)) {
            // The main window comes up after the introduction; "Выход" ends the run.
            QTimer::singleShot(50, main, [main] { QTest::mouseClick(main->Button1, Qt::LeftButton); });
        }
    };
    observer.aboutToShowModal = [&](QWidget* window) {
        modal << window->objectName();
        if (auto* about = qobject_cast<TAboutBox*>(window))
            QTimer::singleShot(0, about, [about] { QTest::keyClick(about, Qt::Key_Return); });
        if (auto* splash = qobject_cast<TForm7*>(window))
            QTimer::singleShot(0, splash, [splash] { splash->SplashTicks = 97; }); // skip most of the 3 s
    };
    QCOMPARE(shell::RunProgram(observer), 0);
    QCOMPARE(created, (QStringList{u"AboutBox"_s, u"Form3"_s, u"Form4"_s, u"Form5"_s, u"Form6"_s, u"Form7"_s,
                                   u"Form1"_s}));
    QCOMPARE(modal, (QStringList{u"Form7"_s, u"AboutBox"_s}));
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    ShellTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "shell_test.moc"
