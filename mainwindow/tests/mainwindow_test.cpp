#include "activities/ActivityWindows.h"
#include "activities/SectionReaderWindow.h"
#include "mainwindow/KeyWindow.h"
#include "mainwindow/MarqueeLabel.h"
#include "platform/ErrorReport.h"
#include "platform/Fonts.h"
#include "testsupport/ModalDriver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;
using mainwindow::ArcGeometry;
using mainwindow::layOutArcCaption;
using mainwindow::roundHalfEven;

namespace {

QString q(std::u16string_view text) {
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// Closes the next modal window that comes up, as its close box would.
void closeNextModal(QObject* context) {
    testsupport::onNextModal(context, [](QWidget* window) { window->close(); });
}

// The seven section files in a working directory of the test's own.
void writeSections(const QDir& root) {
    root.mkpath(u"RTF"_s);
    for (int k = 1; k <= 7; ++k) {
        QFile file(root.filePath(u"RTF/punkt%1.rtf"_s.arg(k)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 "
                   "\\'d0\\'e0\\'e7\\'e4\\'e5\\'eb " +
                   QByteArray::number(k) + "\\par}");
    }
}

// The caption's font: Arial 12 pt bold, 16 px, through its substitute.
QFont captionFont() {
    return platform::namedFont(platform::Face::Arial, 16, true);
}

struct Fixture {
    activities::ActivityWindows activityWindows;
    mainwindow::KeyWindow keyWindow{activityWindows};
};

} // namespace

class MainWindowTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void window_isRoundAndSquare();
    void window_cornersAreTransparent();
    void face_picturesAtTheScreensRatio();
    void caption_laysTitleAlongArc();
    void caption_stopsAfterCrossingEnd();
    void face_buttonsCaptionsTooltipsAndOrder();
    void route_walkThroughAllTenStations();
    void route_missingSectionReportsAndStaysPut();
    void banner_refillsOnStep195ThenEvery211();
    void banner_congratulatesAfterStationTen();
    void exitButton_closesWindow();
    void bannerTick_repaintsOnlyTheBanner();
    void band_repaintsAtOnceOnTitleAndActivation();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString oldDir_;
    QStringList reports_;
};

void MainWindowTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    oldDir_ = QDir::currentPath();
    QDir::setCurrent(dir_->path());
    reports_.clear();
    platform::setErrorReporter([this](const QString& text) { reports_ << text; });
}

void MainWindowTest::cleanup() {
    platform::setErrorReporter({});
    QDir::setCurrent(oldDir_);
    dir_.reset();
}

void MainWindowTest::window_isRoundAndSquare() {
    Fixture f;
    mainwindow::KeyWindow& w = f.keyWindow;
    QCOMPARE(w.size(), QSize(480, 480));
    QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(w.windowTitle(), u"                ТАРУМИНА"_s);
    QVERIFY(w.windowHandle());
    const QRegion mask = w.windowHandle()->mask();
    QVERIFY(mask.contains(QPoint(240, 2))); // just inside the circle at the top
    QVERIFY(mask.contains(QPoint(3, 240))); // and at the left
    QVERIFY(!mask.contains(QPoint(2, 2)));  // a corner of the square is not part of the window
    QVERIFY(!mask.contains(QPoint(470, 470)));
    const ArcGeometry& arc = w.arc();
    QCOMPARE(arc.CenterX, 240);
    QCOMPARE(arc.CenterY, 240);
    QVERIFY(qAbs(arc.StartAngle - M_PI / 4) < 1e-12);
    QVERIFY(qAbs(arc.EndAngle - (22.0 / 240 - M_PI / 4)) < 1e-12);
    // The band: the ring's top quarter only.
    QVERIFY(arc.CaptionRgn.contains(QPoint(240, 4 + arc.BandWidth / 2)));
    const double r = (236.0 + 240 - arc.BandWidth) / 2; // the middle of the ring
    for (double degrees : {-40.0, -20.0, 0.0, 20.0, 40.0})
        QVERIFY(arc.CaptionRgn.contains(QPoint(240 - int(r * std::sin(degrees * M_PI / 180)),
                                               240 - int(r * std::cos(degrees * M_PI / 180)))));
    QVERIFY(!arc.CaptionRgn.contains(QPoint(240, 240)));
    QVERIFY(!arc.CaptionRgn.contains(QPoint(240, arc.BandWidth + 6)));
    QVERIFY(!arc.CaptionRgn.contains(QPoint(8, 240))); // the left of the ring lies outside the sector
    QVERIFY(!arc.CaptionRgn.contains(QPoint(240, 474)));
}

void MainWindowTest::window_cornersAreTransparent() {
    Fixture f;
    mainwindow::KeyWindow& w = f.keyWindow;
    w.bannerTimer()->stop();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Where a compositor does not clip the window to its mask, its own pixels make it round.
    const QImage shot = w.grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    auto at = [&](int x, int y) { return shot.pixelColor((QPointF(x, y) * ratio).toPoint()); };
    for (const QPoint corner :
         {QPoint(2, 2), QPoint(477, 2), QPoint(2, 477), QPoint(477, 477), QPoint(66, 50),
          QPoint(414, 50)}) // the last two: the key picture's top corners
        QVERIFY2(at(corner.x(), corner.y()).alpha() == 0,
                 qPrintable(u"(%1, %2)"_s.arg(corner.x()).arg(corner.y())));
    QCOMPARE(at(240, 470), QColor(0, 128, 128)); // inside the circle, teal
    QCOMPARE(at(10, 240), QColor(0, 128, 128));
    QCOMPARE(at(100, 80).alpha(), 255); // the key picture inside the circle
}

void MainWindowTest::face_picturesAtTheScreensRatio() {
    Fixture f;
    mainwindow::KeyWindow& w = f.keyWindow;
    // At a ratio of 2 (ctest's _scale2 entry) the pictures drawn at twice the size are the ones shown.
    const qreal ratio = w.devicePixelRatioF();
    const QPixmap key = w.keyPicture()->pixmap();
    QCOMPARE(key.devicePixelRatio(), ratio);
    QCOMPARE(key.size(), (QSizeF(231, 367) * ratio).toSize());
    const QPixmap mascot = w.mascotPicture()->pixmap();
    QCOMPARE(mascot.devicePixelRatio(), ratio);
    QCOMPARE(mascot.size(), (QSizeF(150, 173) * ratio).toSize());
    QCOMPARE(w.windowIcon().pixmap(QSize(48, 48), ratio).size(), (QSizeF(48, 48) * ratio).toSize());
    if (qFuzzyCompare(ratio, 2.0)) { // sharp: the key drawn at twice the size, not the small one stretched
        const QImage drawn(u":/pictures/key@2x.bmp"_s);
        QVERIFY(!drawn.isNull());
        QCOMPARE(key.toImage().convertToFormat(QImage::Format_RGB32),
                 drawn.convertToFormat(QImage::Format_RGB32));
    }
}

void MainWindowTest::caption_laysTitleAlongArc() {
    const ArcGeometry arc = ArcGeometry::forWindow(480, 480, 23);
    const QFontMetricsF metrics(captionFont());
    const auto glyphs = layOutArcCaption(u"                ТАРУМИНА"_s, arc, metrics);
    QVERIFY(!glyphs.empty());
    // The first character's cell corner sits at 45 degrees on the circle of radius 234.
    QCOMPARE(glyphs.front().x, 240 - roundHalfEven(std::sin(M_PI / 4) * 234));
    QCOMPARE(glyphs.front().y, 75);
    QCOMPARE(glyphs.front().escapement, 450);
    for (std::size_t i = 1; i < glyphs.size(); ++i)
        QVERIFY(glyphs[i].escapement < glyphs[i - 1].escapement); // the text runs clockwise
    QCOMPARE(int(glyphs.size()), 24);                             // the whole title fits on the arc
    QVERIFY(layOutArcCaption(QString(), arc, metrics).empty());
    QVERIFY(layOutArcCaption(u"X"_s, ArcGeometry{}, metrics).empty()); // nothing before the geometry
}

void MainWindowTest::caption_stopsAfterCrossingEnd() {
    const ArcGeometry arc = ArcGeometry::forWindow(480, 480, 23);
    const QFontMetricsF metrics(captionFont());
    const QString title(400, u'Ш');
    const auto glyphs = layOutArcCaption(title, arc, metrics);
    const double step = (std::round(metrics.horizontalAdvance(u'Ш')) + 2) / 240;
    // The character whose step crosses EndAngle is drawn; the next one is not.
    const int drawn = int(std::floor((arc.StartAngle - arc.EndAngle) / step)) + 1;
    QCOMPARE(int(glyphs.size()), drawn);
    QVERIFY(glyphs.back().escapement >= roundHalfEven(arc.EndAngle * 1800 / M_PI));
    // A tiny window: the first character is drawn even though StartAngle lies below EndAngle.
    const ArcGeometry tiny = ArcGeometry::forWindow(28, 28, 2);
    QVERIFY(tiny.StartAngle < tiny.EndAngle);
    QCOMPARE(int(layOutArcCaption(u"ABC"_s, tiny, metrics).size()), 1);
}

void MainWindowTest::face_buttonsCaptionsTooltipsAndOrder() {
    Fixture f;
    mainwindow::KeyWindow& w = f.keyWindow;
    for (int k = 1; k <= 10; ++k) {
        QPushButton* button = w.findChild<QPushButton*>(u"BitBtn%1"_s.arg(k));
        QVERIFY(button);
        QCOMPARE(button->size(), QSize(25, 25));
        QCOMPARE(button->text(), QString::number(k));
        QCOMPARE(button->toolTip(), q(core::StationAt(k).Hint));
        QCOMPARE(button->isEnabled(), k == 1);
    }
    QCOMPARE(w.findChild<QPushButton*>(u"BitBtn10"_s)->pos(), QPoint(144, 264));
    QCOMPARE(w.progressLabel()->text(), u"..."_s);
    QCOMPARE(w.progressLabel()->pos(), QPoint(288, 304));
    QCOMPARE(w.exitButton()->text(), u"Выход"_s);
    QCOMPARE(w.bannerPanel()->geometry(), QRect(72, 344, 353, 33));
    QCOMPARE(w.banner()->x(), -716);
    QCOMPARE(w.banner()->text().size(), 255);
    // Keyboard order: the exit button, then the stations.
    QStringList chain;
    for (QWidget* widget = w.exitButton()->nextInFocusChain(); widget != w.exitButton();
         widget = widget->nextInFocusChain())
        if (widget->focusPolicy() & Qt::TabFocus)
            chain << widget->objectName();
    QCOMPARE(chain.mid(0, 10),
             (QStringList{u"BitBtn1"_s, u"BitBtn2"_s, u"BitBtn3"_s, u"BitBtn4"_s, u"BitBtn5"_s, u"BitBtn6"_s,
                          u"BitBtn7"_s, u"BitBtn8"_s, u"BitBtn9"_s, u"BitBtn10"_s}));

    // Tooltips show over disabled buttons too.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QPushButton* disabled = w.stationButton(4);
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), disabled->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(disabled, &help);
    QTRY_COMPARE(QToolTip::text(), u"\"Звуковой\" - дискурс"_s);
    QToolTip::hideText();
}

void MainWindowTest::route_walkThroughAllTenStations() {
    writeSections(QDir(dir_->path()));
    Fixture f;
    mainwindow::KeyWindow& w = f.keyWindow;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString word = u"ОРФОГРАФИЯ"_s;
    for (int k = 1; k <= 10; ++k) {
        // Only the current station reacts; pressing a later one does nothing.
        if (k < 10) {
            QTest::mouseClick(w.stationButton(k + 1), Qt::LeftButton);
            QCOMPARE(w.stationButton(k + 1)->text(), QString::number(k + 1));
        }
        closeNextModal(this);
        QTest::mouseClick(w.stationButton(k), Qt::LeftButton);
        if (k <= 7)
            QCOMPARE(f.activityWindows.sectionReader().windowTitle(), q(core::StationAt(k).SectionTitle));
        for (int i = 1; i <= 10; ++i) {
            QCOMPARE(w.stationButton(i)->isEnabled(), k < 10 && i == k + 1);
            QCOMPARE(w.stationButton(i)->text(), i <= k ? word.mid(i - 1, 1) : QString::number(i));
        }
        QCOMPARE(w.progressLabel()->text(), k < 10 ? word.left(k) + u"..."_s : word);
    }
    QVERIFY(w.route().IsClosed());
    QVERIFY(reports_.isEmpty());
    QCOMPARE(w.marqueeText().size(), 268);
}

void MainWindowTest::route_missingSectionReportsAndStaysPut() {
    Fixture f;
    mainwindow::KeyWindow& w = f.keyWindow;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.stationButton(1), Qt::LeftButton);
    QCOMPARE(reports_, QStringList{u"Cannot open file RTF\\punkt1.rtf."_s});
    QVERIFY(!f.activityWindows.sectionReader().isVisible());
    QVERIFY(w.stationButton(1)->isEnabled());
    QCOMPARE(w.stationButton(1)->text(), u"1"_s);
    QCOMPARE(w.progressLabel()->text(), u"..."_s);
    QCOMPARE(f.activityWindows.sectionReader().windowTitle(),
             q(core::StationAt(1).SectionTitle)); // set before the load failed

    // Once the file is there, the same station opens and completes.
    writeSections(QDir(dir_->path()));
    closeNextModal(this);
    QTest::mouseClick(w.stationButton(1), Qt::LeftButton);
    QCOMPARE(w.stationButton(1)->text(), u"О"_s);
    QVERIFY(w.stationButton(2)->isEnabled());
    QCOMPARE(reports_.size(), 1);
}

void MainWindowTest::banner_refillsOnStep195ThenEvery211() {
    Fixture f;
    mainwindow::KeyWindow& w = f.keyWindow;
    w.bannerTimer()->stop();
    const QString start = w.marqueeText();
    QCOMPARE(start.size(), 271);
    int step = 0;
    QList<int> refills;
    while (refills.size() < 3) {
        w.stepBanner();
        ++step;
        if (w.banner()->text().size() == 271) {
            QCOMPARE(w.banner()->text(), start);
            refills << step;
        }
        QVERIFY(step < 1000);
    }
    QCOMPARE(refills, (QList<int>{195, 195 + 211, 195 + 2 * 211}));
}

void MainWindowTest::banner_congratulatesAfterStationTen() {
    writeSections(QDir(dir_->path()));
    Fixture f;
    mainwindow::KeyWindow& w = f.keyWindow;
    w.bannerTimer()->stop();
    for (int k = 0; k < 10; ++k) {
        closeNextModal(this);
        w.stationButton(k + 1)->click();
    }
    // The current pass ends with the old text; the next refill brings the congratulation.
    int step = 0;
    QList<int> refills;
    while (refills.size() < 3) {
        w.stepBanner();
        ++step;
        if (w.banner()->text().size() == 268 && w.banner()->text().startsWith(QString(210, u' ')))
            refills << step;
        QVERIFY(step < 2000);
    }
    QCOMPARE(refills[1] - refills[0], 208);
    QCOMPARE(refills[2] - refills[1], 208);
    QCOMPARE(w.banner()->text().mid(210), u"ПОЗДРАВЛЯЕМ ВАС С ПОБЕДОЙ!!! ВЫ УГАДАЛИ КЛЮЧЕВОЕ СЛОВО !!!"_s);
}

void MainWindowTest::exitButton_closesWindow() {
    Fixture f;
    mainwindow::KeyWindow& w = f.keyWindow;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(QApplication::focusWidget(), w.exitButton()); // the exit button holds the focus at first
    QTest::mouseClick(w.exitButton(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

namespace {

// Counts the paint events each widget receives.
class PaintCounter final : public QObject {
public:
    QMap<QString, int> counts;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++counts[watched->objectName()];
        return false;
    }
};

// Shows the window with its banner stopped and everything painted once.
bool showStill(mainwindow::KeyWindow& w) {
    w.bannerTimer()->stop();
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return false;
    QApplication::processEvents();
    return true;
}

} // namespace

void MainWindowTest::bannerTick_repaintsOnlyTheBanner() {
    Fixture f;
    mainwindow::KeyWindow& w = f.keyWindow;
    QVERIFY(showStill(w));
    PaintCounter counter;
    w.installEventFilter(&counter);
    for (QWidget* child : w.findChildren<QWidget*>())
        child->installEventFilter(&counter);
    for (int tick = 0; tick < 20; ++tick) {
        w.stepBanner();
        QApplication::processEvents();
    }
    QVERIFY(counter.counts.value(u"Label6"_s) > 0);
    counter.counts.remove(u"Label6"_s);
    QVERIFY2(counter.counts.isEmpty(), qPrintable(QStringList(counter.counts.keys()).join(u", "_s)));
}

void MainWindowTest::band_repaintsAtOnceOnTitleAndActivation() {
    Fixture f;
    mainwindow::KeyWindow& w = f.keyWindow;
    QVERIFY(showStill(w));
    PaintCounter counter;
    w.installEventFilter(&counter);
    // No trip through the event loop: the band is painted before these calls return.
    w.setWindowTitle(u"ТАРУМИНА"_s);
    QCOMPARE(counter.counts.value(u"Form1"_s), 1);
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(&w, &activation);
    QCOMPARE(counter.counts.value(u"Form1"_s), 2);
    // Before the window is shaped nothing is painted: a hidden window is not painted either.
    w.hide();
    w.setWindowTitle(u"X"_s);
    QCOMPARE(counter.counts.value(u"Form1"_s), 2);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv); // no handler of thrown errors: failures are reported where they happen
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "mainwindow_test.moc"
