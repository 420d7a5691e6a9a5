/*
 * Exercises the platform layer under QTest: error-report wording, exceptions escaping event
 * handlers, titles taken from executable names, the message box's keys, JPEG decoding of good and
 * damaged data, caption-colour fallbacks, the blank title strip and PlainDialog's staged building.
 * main creates platform::Application rather than a bare application, because the escaped-exception
 * test relies on that object catching what a handler throws. Several checks assume the offscreen
 * platform, whose palette and decorations say nothing of a desktop.
 */
#include "platform/AppTitle.h"
#include "platform/Application.h"
#include "platform/Error.h"
#include "platform/ErrorReport.h"
#include "platform/Jpeg.h"
#include "platform/MessageDialog.h"
#include "platform/PlainDialog.h"
#include "platform/SystemColors.h"
#include "platform/TitleStrip.h"
#include "testsupport/ModalDriver.h"

#include <QBuffer>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace Qt::StringLiterals;

class PlatformTest final : public QObject {
    Q_OBJECT

private slots:
    void errorReportText_fullStopRule_data();
    void errorReportText_fullStopRule();
    void escapedException_isLoggedReportedAndTheLoopGoesOn();
    void title_fromExecutableName_data();
    void title_fromExecutableName();
    void messageDialog_enterAndEscPressOk_data();
    void messageDialog_enterAndEscPressOk();
    void jpeg_roundTripAndDamage();
    void captionColors_haveClassicFallbacks();
    void titleStrip_keepsClientAreaAndHasNoButtons();
    void buildSteps_runInOrderAheadOrAtTheFirstShowing();
};

// The rows fix which endings get a full stop added: letters, digits, '/' and '?' do; '.', '!' and
// ',' do not; an empty message stays empty.
void PlatformTest::errorReportText_fullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ends in letter") << u"Cannot open file RTF\\punkt1.rtf"_s
                                    << u"Cannot open file RTF\\punkt1.rtf."_s;
    QTest::newRow("ends in Cyrillic") << u"Ошибка"_s << u"Ошибка."_s;
    QTest::newRow("ends in digit") << u"Code 5"_s << u"Code 5."_s;
    QTest::newRow("ends in slash") << u"a/"_s << u"a/."_s; // '/' sorts above '.'
    QTest::newRow("ends in full stop") << u"Done."_s << u"Done."_s;
    QTest::newRow("ends in question mark") << u"Why?"_s << u"Why?."_s; // '?' sorts above '.'
    QTest::newRow("ends in exclamation mark") << u"Stop!"_s << u"Stop!"_s;
    QTest::newRow("ends in comma") << u"a,"_s << u"a,"_s;
    QTest::newRow("empty") << QString() << QString();
}

void PlatformTest::errorReportText_fullStopRule() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(platform::errorReportText(message), shown);
}

// No handler is meant to throw; should an exception escape one all the same, the application object
// writes it to stderr and shows it in the error report, and the event loop goes on.
void PlatformTest::escapedException_isLoggedReportedAndTheLoopGoesOn() {
    class Thrower final : public QObject {
    public:
        bool event(QEvent* event) override {
            if (event->type() == QEvent::User)
                throw std::runtime_error("broken handler");
            return QObject::event(event);
        }
    };
    QStringList reports;
    // The reporter collects texts instead of showing them, and the guard restores an empty
    // reporter when the test leaves, even after a failed check.
    platform::setErrorReporter([&reports](const QString& text) { reports << text; });
    const auto restore = qScopeGuard([] { platform::setErrorReporter({}); });
    Thrower thrower;

    // ignoreMessage expects the critical log line and keeps it out of the output; the test fails
    // if the line never comes.
    QTest::ignoreMessage(QtCriticalMsg, "tarumina: an error escaped an event handler: broken handler");
    QEvent sent(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &sent);
    QCOMPARE(reports, QStringList{u"broken handler."_s});

    QTest::ignoreMessage(QtCriticalMsg, "tarumina: an error escaped an event handler: broken handler");
    // Posted, the event throws inside the running loop; the zero-delay timer queued after it shows
    // that the loop still dispatches.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    bool later = false;
    QTimer::singleShot(0, &thrower, [&later] { later = true; });
    QTRY_VERIFY(later); // the loop went on past the event that threw
    QCOMPARE(reports.size(), 2);
}

void PlatformTest::title_fromExecutableName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // Directory and extension are dropped, the first letter is upper case and the rest lower case;
    // with two dots only the last part goes, so my.Prog.exe gives My.prog.
    QTest::newRow("plain") << u"/usr/bin/tarumina"_s << u"Tarumina"_s;
    QTest::newRow("windows style") << u"C:/Games/TARUMINA.EXE"_s << u"Tarumina"_s;
    QTest::newRow("two dots") << u"/opt/my.Prog.exe"_s << u"My.prog"_s;
}

void PlatformTest::title_fromExecutableName() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(platform::titleFromExecutable(path), title);
}

void PlatformTest::messageDialog_enterAndEscPressOk_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void PlatformTest::messageDialog_enterAndEscPressOk() {
    QFETCH(int, key);
    bool seen = false;
    // The checks run while the box is up, and the key click that closes it is what lets
    // showMessage return.
    testsupport::onNextModal(this, [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), platform::applicationTitle());
        QCOMPARE(box->text(), u"Поставьте пропущенную букву"_s);
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().first()->text(), u"OK"_s);
        seen = true;
        QTest::keyClick(box, Qt::Key(key));
    });
    platform::showMessage(u"Поставьте пропущенную букву"_s);
    QVERIFY(seen);
}

void PlatformTest::jpeg_roundTripAndDamage() {
    QImage picture(40, 30, QImage::Format_RGB888);
    picture.fill(QColor(200, 100, 50));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, "JPG", 95));
    const QImage decoded = platform::decodeJpeg(bytes);
    QCOMPARE(decoded.size(), picture.size());
    QVERIFY(qAbs(QColor(decoded.pixel(20, 15)).red() - 200) < 8);

    // Empty data, the first 20 bytes, half the file, and text that is no JPEG at all: each must
    // throw platform::Error.
    const QList<QByteArray> damaged{QByteArray(), bytes.left(20), bytes.left(bytes.size() / 2),
                                    QByteArray("not a picture at all")};
    for (const QByteArray& bad : damaged)
        QVERIFY_THROWS_EXCEPTION(platform::Error, platform::decodeJpeg(bad));
}

void PlatformTest::captionColors_haveClassicFallbacks() {
    // The offscreen platform's palette is Qt's own, which says nothing: the classic colours apply.
    QCOMPARE(platform::captionColor(true), QColor(0, 0, 128));
    QCOMPARE(platform::captionColor(false), QColor(128, 128, 128));
    QCOMPARE(platform::captionTextColor(true), QColor(255, 255, 255));
    QCOMPARE(platform::captionTextColor(false), QColor(192, 192, 192));
    // Only a positive height is required, whether the style gives one or the fallback of 23
    // applies.
    QVERIFY(platform::titleBarHeight() > 0);
}

void PlatformTest::titleStrip_keepsClientAreaAndHasNoButtons() {
    // The strip is applied by hand here, since this platform would not call for it.
    QVERIFY(!platform::decorationsCarryButtons()); // the offscreen platform draws no decorations
    QDialog dialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // A fixed size, so the replacement must grow minimum and maximum alike by the strip height.
    dialog.setFixedSize(300, 200);
    auto* picture = new QLabel(&dialog);
    picture->setGeometry(0, 0, 300, 200);
    auto* button = new QPushButton(u"OK"_s, &dialog);
    button->setGeometry(200, 150, 80, 30);
    platform::replaceDecorationsWithBlankTitleStrip(dialog);
    const int strip = platform::titleBarHeight(&dialog);
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.minimumSize(), QSize(300, 200 + strip));
    QCOMPARE(dialog.maximumSize(), QSize(300, 200 + strip));
    // Children move down by exactly the strip height and keep their size.
    QCOMPARE(picture->geometry(), QRect(0, strip, 300, 200));
    QCOMPARE(button->geometry(), QRect(200, 150 + strip, 80, 30));
    auto* title = dialog.findChild<QWidget*>(u"TitleStrip"_s);
    QVERIFY(title);
    QCOMPARE(title->geometry(), QRect(0, 0, 300, strip));
    // No child widgets: the strip draws nothing but its fill.
    QVERIFY(title->findChildren<QWidget*>().isEmpty()); // no buttons, no text
    // Blank: one colour, the title bar's.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage shown = title->grab().toImage();
    const QRgb colour = shown.pixel(0, 0);
    // Every seventh pixel along the middle row must match the first, so the strip is one colour.
    for (int x = 0; x < shown.width(); x += 7)
        QCOMPARE(shown.pixel(x, shown.height() / 2), colour);
    // Whether the offscreen window counts as active is not fixed, so either caption colour is
    // accepted.
    QVERIFY(colour == platform::captionColor(true).rgb() || colour == platform::captionColor(false).rgb());
    dialog.close();
}

namespace {

/// A window whose controls are built in three steps, each leaving a label.
class SteppedWindow final : public platform::PlainDialog {
public:
    QStringList built;

protected:
    // Each step copies its name, because the loop's temporary list is gone by the time the step
    // runs; it records the name and adds a label of that name.
    std::vector<BuildStep> buildSteps() override {
        std::vector<BuildStep> steps;
        for (const QString& name : {u"first"_s, u"second"_s, u"third"_s})
            steps.emplace_back([this, name] {
                built << name;
                (new QLabel(name, this))->setObjectName(name);
            });
        return steps;
    }
};

} // namespace

// Building ahead runs one step at a time; whatever is left runs before the first showing, and
// nothing runs twice.
void PlatformTest::buildSteps_runInOrderAheadOrAtTheFirstShowing() {
    SteppedWindow window;
    QVERIFY(window.built.isEmpty()); // nothing at creation
    // True after one step, because two remain.
    QVERIFY(window.buildNextStep());
    QCOMPARE(window.built, QStringList{u"first"_s});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Showing runs the two remaining steps, in order, before the window appears.
    QCOMPARE(window.built, (QStringList{u"first"_s, u"second"_s, u"third"_s}));
    // A label built during the first showing is visible with the window.
    QVERIFY(window.findChild<QLabel*>(u"third"_s)->isVisible());
    // With every step run, building ahead reports nothing left, and neither ensureBuilt() nor a
    // second showing runs any step again.
    QVERIFY(!window.buildNextStep());
    window.ensureBuilt();
    window.hide();
    window.show();
    QCOMPARE(window.built.size(), 3);
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    PlatformTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "platform_test.moc"
