// The banner and the arc caption at every scale factor: each factor is rendered by a child process
// of this program (the factor is fixed when the application starts) and compared, step by step, with
// the rendering at scale 1, in logical pixels.
#include "activities/ActivityWindows.h"
#include "mainwindow/KeyWindow.h"
#include "mainwindow/MarqueeLabel.h"
#include "platform/Application.h"
#include "testsupport/BuiltProgram.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <cmath>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The steps compared: the first pass, its refill on step 195, the whole second pass and its refill.
QList<int> sampledSteps() {
    QList<int> steps;
    for (int step = 0; step <= 630; step += 3)
        steps << step;
    for (int step : {194, 195, 196, 405, 406, 407})
        if (!steps.contains(step))
            steps << step;
    std::sort(steps.begin(), steps.end());
    return steps;
}

constexpr QSize PanelSize(353, 33);

// A grabbed picture brought to logical pixels, so that every factor is compared on the same grid.
QImage toLogical(const QPixmap& grabbed, QSize logical) {
    QImage image = grabbed.toImage()
                       .convertToFormat(QImage::Format_RGB32)
                       .scaled(logical, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(1);
    return image;
}

// Of the ratio × ratio blocks of device pixels that hold ink, the share whose pixels are all alike: a
// picture drawn at scale 1 and stretched has all of them alike, one drawn at the device ratio few.
double uniformInkBlocks(const QImage& device, int ratio) {
    int inked = 0;
    int uniform = 0;
    for (int y = 0; y + ratio <= device.height(); y += ratio)
        for (int x = 0; x + ratio <= device.width(); x += ratio) {
            const QRgb first = device.pixel(x, y);
            bool alike = true;
            bool ink = false;
            for (int dy = 0; dy < ratio; ++dy)
                for (int dx = 0; dx < ratio; ++dx) {
                    const QRgb p = device.pixel(x + dx, y + dy);
                    ink = ink || qGreen(p) > 64;
                    alike = alike && qAbs(qGreen(p) - qGreen(first)) <= 8;
                }
            if (ink) {
                ++inked;
                uniform += alike ? 1 : 0;
            }
        }
    return inked == 0 ? 1.0 : double(uniform) / inked;
}

struct Fixture {
    activities::ActivityWindows activityWindows;
    mainwindow::KeyWindow keyWindow{activityWindows};
};

// The child's side: renders the banner at each sampled step and the band once, into `out`:
// banner.png (one strip of the panel per step, logical pixels), steps.txt (text length, offset and
// the share of uniform ink blocks per step) and band.png (the band's bounding box, logical pixels).
int render(const QString& out) {
    Fixture f;
    mainwindow::KeyWindow& w = f.keyWindow;
    w.bannerTimer()->stop();
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 2;
    const int ratio = int(std::lround(w.devicePixelRatioF()));
    const QList<int> steps = sampledSteps();
    QImage strips(PanelSize.width(), PanelSize.height() * int(steps.size()), QImage::Format_RGB32);
    QPainter stripPainter(&strips);
    QFile text(QDir(out).filePath(u"steps.txt"_s));
    if (!text.open(QIODevice::WriteOnly))
        return 3;
    QTextStream lines(&text);
    int step = 0;
    for (int row = 0; row < steps.size(); ++row) {
        while (step < steps[row]) {
            w.stepBanner();
            ++step;
        }
        const QPixmap panel = w.bannerPanel()->grab();
        const bool whole = qFuzzyCompare(w.devicePixelRatioF(), double(ratio)) && ratio > 1;
        lines << step << ' ' << w.banner()->text().size() << ' '
              << QString::number(w.banner()->textOffset(), 'f', 6) << ' '
              << (whole ? uniformInkBlocks(panel.toImage(), ratio) : 0.0) << '\n';
        stripPainter.drawImage(0, PanelSize.height() * row, toLogical(panel, PanelSize));
    }
    stripPainter.end();
    const QRect band = w.arc().CaptionRgn.boundingRect();
    const bool saved = strips.save(QDir(out).filePath(u"banner.png"_s)) &&
                       toLogical(w.grab(band), band.size()).save(QDir(out).filePath(u"band.png"_s));
    return saved ? 0 : 4;
}

// Columns of a strip that hold lime ink.
QList<int> inkColumns(const QImage& strip) {
    QList<int> columns;
    for (int x = 0; x < strip.width(); ++x)
        for (int y = 0; y < strip.height(); ++y) {
            const QRgb p = strip.pixel(x, y);
            if (qGreen(p) > 96 && qRed(p) < 96 && qBlue(p) < 96) {
                columns << x;
                break;
            }
        }
    return columns;
}

// Columns of `ink` with no column of `other` within two pixels.
int stray(const QList<int>& ink, const QList<int>& other) {
    int n = 0;
    for (int x : ink) {
        const auto near = std::lower_bound(other.begin(), other.end(), x - 2);
        n += (near == other.end() || *near > x + 2) ? 1 : 0;
    }
    return n;
}

double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

struct Rendering {
    QStringList steps;
    QImage banner;
    QImage band;
};

} // namespace

class ScaleTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void banner_sameTextAtSamePlace_data();
    void banner_sameTextAtSamePlace();
    void caption_samePicture_data() { banner_sameTextAtSamePlace_data(); }
    void caption_samePicture();

private:
    Rendering renderAt(const QString& factor);
    QTemporaryDir dir_;
    Rendering one_;
};

Rendering ScaleTest::renderAt(const QString& factor) {
    Rendering r;
    const QString out = dir_.filePath(factor);
    QDir().mkpath(out);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_SCALE_FACTOR"_s, factor);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    testsupport::startBuiltProgram(child, QCoreApplication::applicationFilePath(), {u"--render"_s, out});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        qWarning("the child at scale %s failed: %s (%s %s, exit code %d)", qPrintable(factor),
                 qPrintable(child.errorString()), qPrintable(child.program()),
                 qPrintable(child.arguments().join(u' ')), child.exitCode());
        child.kill();
        child.waitForFinished();
        return r;
    }
    QFile steps(QDir(out).filePath(u"steps.txt"_s));
    if (steps.open(QIODevice::ReadOnly))
        r.steps = QString::fromUtf8(steps.readAll()).split(u'\n', Qt::SkipEmptyParts);
    r.banner = QImage(QDir(out).filePath(u"banner.png"_s)).convertToFormat(QImage::Format_RGB32);
    r.band = QImage(QDir(out).filePath(u"band.png"_s)).convertToFormat(QImage::Format_RGB32);
    return r;
}

void ScaleTest::initTestCase() {
    QVERIFY(dir_.isValid());
    one_ = renderAt(u"1"_s);
    QCOMPARE(one_.steps.size(), sampledSteps().size());
    QVERIFY(!one_.banner.isNull());
    QVERIFY(!one_.band.isNull());
    // At scale 1 the message is on the panel by the end of the first pass.
    QVERIFY(!inkColumns(one_.banner.copy(0, PanelSize.height() * int(sampledSteps().indexOf(195)), 353, 33))
                 .isEmpty());
}

void ScaleTest::banner_sameTextAtSamePlace_data() {
    QTest::addColumn<QString>("factor");
    for (const char* factor : {"1.25", "1.5", "2", "3"})
        QTest::newRow(factor) << QString::fromLatin1(factor);
}

void ScaleTest::banner_sameTextAtSamePlace() {
    QFETCH(QString, factor);
    const Rendering r = renderAt(factor);
    QCOMPARE(r.steps.size(), one_.steps.size());
    QCOMPARE(r.banner.size(), one_.banner.size());
    const QList<int> steps = sampledSteps();
    int inkedSteps = 0;
    for (int row = 0; row < steps.size(); ++row) {
        const QStringList mine = r.steps[row].split(u' ');
        const QStringList base = one_.steps[row].split(u' ');
        const QString where = u"step %1 at scale %2"_s.arg(steps[row]).arg(factor);
        // The same characters, starting at the same logical offset.
        QVERIFY2(mine.mid(0, 3) == base.mid(0, 3),
                 qPrintable(where + u": "_s + r.steps[row] + u" / "_s + one_.steps[row]));
        const QRect strip(0, PanelSize.height() * row, PanelSize.width(), PanelSize.height());
        const QList<int> ink = inkColumns(r.banner.copy(strip));
        const QList<int> baseInk = inkColumns(one_.banner.copy(strip));
        QVERIFY2(ink.isEmpty() == baseInk.isEmpty(),
                 qPrintable(where + u": text pixels present at one scale only"_s));
        if (baseInk.isEmpty())
            continue;
        ++inkedSteps;
        // Every inked column has ink within two columns at the other scale; a sliver of a glyph cut by
        // the panel's edge may be antialiased away at one scale only.
        const int strays = stray(ink, baseInk) + stray(baseInk, ink);
        QVERIFY2(strays <= 6, qPrintable(where + u": %1 columns inked at one scale only"_s.arg(strays)));
        QVERIFY2(qAbs(ink.size() - baseInk.size()) <= 4 + baseInk.size() / 10, qPrintable(where));
        QVERIFY2(meanDifference(r.banner.copy(strip), one_.banner.copy(strip)) < 12, qPrintable(where));
        // Drawn at the device pixel ratio, not stretched from a picture at scale 1.
        if (factor == u"2"_s || factor == u"3"_s)
            QVERIFY2(mine[3].toDouble() < 0.75, qPrintable(where + u": uniform ink blocks "_s + mine[3]));
    }
    QVERIFY(inkedSteps > 100);
}

void ScaleTest::caption_samePicture() {
    QFETCH(QString, factor);
    const Rendering r = renderAt(factor);
    QCOMPARE(r.band.size(), one_.band.size());
    QVERIFY2(meanDifference(r.band, one_.band) < 8,
             qPrintable(QString::number(meanDifference(r.band, one_.band))));
    // The title's letters are there: as many text-coloured pixels as at scale 1, give or take.
    auto textPixels = [](const QImage& band) {
        int n = 0;
        for (int y = 0; y < band.height(); ++y)
            for (int x = 0; x < band.width(); ++x)
                n += qGray(band.pixel(x, y)) > 200 ? 1 : 0;
        return n;
    };
    const int base = textPixels(one_.band);
    QVERIFY(base > 100);
    QVERIFY2(qAbs(textPixels(r.band) - base) < base / 4,
             qPrintable(u"%1 / %2"_s.arg(textPixels(r.band)).arg(base)));
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--render") == 0) {
        platform::Application app(argc, argv);
        return render(QString::fromLocal8Bit(argv[2]));
    }
    platform::Application app(argc, argv);
    ScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "scale_test.moc"
