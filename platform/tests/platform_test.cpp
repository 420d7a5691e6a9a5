#include "platform/AppTitle.h"
#include "platform/Application.h"
#include "platform/Error.h"
#include "platform/Jpeg.h"
#include "platform/MessageDialog.h"
#include "platform/SystemColors.h"

#include <QBuffer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class PlatformTest final : public QObject {
    Q_OBJECT

private slots:
    void errorReportText_fullStopRule_data();
    void errorReportText_fullStopRule();
    void title_fromExecutableName_data();
    void title_fromExecutableName();
    void messageDialog_enterAndEscPressOk_data();
    void messageDialog_enterAndEscPressOk();
    void jpeg_roundTripAndDamage();
    void captionColors_haveClassicFallbacks();
};

void PlatformTest::errorReportText_fullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ends in letter") << u"Cannot open file RTF\\punkt1.rtf"_s << u"Cannot open file RTF\\punkt1.rtf."_s;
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

void PlatformTest::title_fromExecutableName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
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
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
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
    QVERIFY(platform::titleBarHeight() > 0);
}

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
