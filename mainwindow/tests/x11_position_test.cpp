// On a real X server: the key window is where the program (and so a screen reader or a magnifier
// following the focus) believes it is, start after start.
#include "activities/ActivityWindows.h"
#include "mainwindow/KeyWindow.h"
#include "platform/Application.h"
#include "testsupport/SharedFiles.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace {

// Where the X server shows the window's top-left corner, in root coordinates.
QPoint serverPosition(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto cookie = xcb_translate_coordinates(connection, window, root, 0, 0);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(connection, cookie, nullptr), &std::free);
    return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
}

} // namespace

class X11PositionTest final : public QObject {
    Q_OBJECT

private slots:
    void keyWindow_mappedWhereTheServerShowsIt();
};

void X11PositionTest::keyWindow_mappedWhereTheServerShowsIt() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        TARUMINA_SKIP_OR_FAIL("not on the X platform (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (int start = 0; start < 8; ++start) {
        activities::ActivityWindows activityWindows;
        mainwindow::KeyWindow key(activityWindows);
        key.bannerTimer()->stop();
        key.show();
        QVERIFY(QTest::qWaitForWindowExposed(&key));
        QCoreApplication::processEvents();
        const QPoint server = serverPosition(x11->connection(), xcb_window_t(key.winId()));
        const QPoint known = key.mapToGlobal(QPoint(0, 0));
        QCOMPARE(known, server);
        QCOMPARE(QRect(server, key.size()).center(), available.center());
        // What a focus tracker asks for: the exit button's place on screen.
        QCOMPARE(key.exitButton()->mapToGlobal(QPoint(0, 0)), server + key.exitButton()->pos());
    }
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    X11PositionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "x11_position_test.moc"
