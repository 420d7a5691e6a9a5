// The windows as a desktop shows them: scripts/screenshots.sh runs the real start-up on Xvfb and on
// a headless weston, and the shots are checked against the empty desktop: the key window's corners
// show the desktop, and the splash's title area is blank, without buttons.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize SplashClient(822, 613);

bool alike(QRgb a, QRgb b, int tolerance) {
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The bounding box of the pixels of `shot` that differ from the empty desktop.
QRect changedArea(const QImage& shot, const QImage& desktop) {
    QRect box;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (!alike(shot.pixel(x, y), desktop.pixel(x, y), 24))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The bounding box of the window's teal.
QRect tealArea(const QImage& shot) {
    QRect box;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (alike(shot.pixel(x, y), qRgb(0, 128, 128), 3))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class DesktopTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keyWindow_cornersShowTheDesktop_data();
    void keyWindow_cornersShowTheDesktop();
    void splash_titleAreaIsBlank_data() { keyWindow_cornersShowTheDesktop_data(); }
    void splash_titleAreaIsBlank();

private:
    QImage shot(const QString& desktop, const QString& window) const {
        return QImage(dir_.filePath(desktop + u'/' + window + u".png"_s))
            .convertToFormat(QImage::Format_RGB32);
    }
    QTemporaryDir dir_;
};

void DesktopTest::initTestCase() {
    QVERIFY(dir_.isValid());
    for (const QString& kind : {u"x11"_s, u"wayland"_s}) {
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        script.setWorkingDirectory(QStringLiteral(TARUMINA_SOURCE_DIR));
        script.start(QStringLiteral(TARUMINA_SOURCE_DIR "/scripts/screenshots.sh"),
                     {kind, u"1"_s, dir_.filePath(kind), QStringLiteral(TARUMINA_BINARY_DIR)});
        const bool finished = script.waitForFinished(90000);
        if (!finished)
            script.kill();
        QVERIFY2(finished && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0,
                 qPrintable(kind + u": the screenshot script failed"_s));
    }
}

void DesktopTest::keyWindow_cornersShowTheDesktop_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("x11") << u"x11"_s;
    QTest::newRow("wayland") << u"wayland"_s;
}

void DesktopTest::keyWindow_cornersShowTheDesktop() {
    QFETCH(QString, kind);
    const QImage desktop = shot(kind, u"desktop"_s);
    const QImage key = shot(kind, u"key"_s);
    QVERIFY(!desktop.isNull() && !key.isNull());
    const QRect circle = tealArea(key);
    QVERIFY2(circle.width() > 400 && qAbs(circle.width() - circle.height()) <= 8,
             qPrintable(u"teal area %1 x %2"_s.arg(circle.width()).arg(circle.height())));
    const int inset = circle.width() / 20; // well outside the circle, inside its square
    for (const QPoint corner :
         {circle.topLeft() + QPoint(inset, inset), circle.topRight() + QPoint(-inset, inset),
          circle.bottomLeft() + QPoint(inset, -inset), circle.bottomRight() + QPoint(-inset, -inset)})
        QVERIFY2(alike(key.pixel(corner), desktop.pixel(corner), 8),
                 qPrintable(u"(%1, %2) is not the desktop"_s.arg(corner.x()).arg(corner.y())));
}

void DesktopTest::splash_titleAreaIsBlank() {
    QFETCH(QString, kind);
    const QImage desktop = shot(kind, u"desktop"_s);
    const QImage splash = shot(kind, u"splash"_s);
    QVERIFY(!desktop.isNull() && !splash.isNull());
    const QRect window = changedArea(splash, desktop);
    QVERIFY2(window.width() >= SplashClient.width() && window.height() >= SplashClient.height(),
             qPrintable(u"splash %1 x %2"_s.arg(window.width()).arg(window.height())));
    // Whatever stands above the picture is the title area: one colour, no text, no buttons.
    const int titleHeight = window.height() - SplashClient.height();
    for (int y = window.top() + 1; y < window.top() + titleHeight - 1; ++y)
        for (int x = window.left() + 1; x < window.right(); ++x)
            QVERIFY2(alike(splash.pixel(x, y), splash.pixel(window.left() + 1, window.top() + 1), 12),
                     qPrintable(u"(%1, %2) in the title area"_s.arg(x).arg(y)));
}

QTEST_GUILESS_MAIN(DesktopTest)

#include "desktop_test.moc"
