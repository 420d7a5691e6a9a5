// startup_probe MODE: runs the real start-up and leaves at a chosen moment, for instruction counts
// (callgrind) of the start-up and the CPU use of the running program. Peak memory is measured on the
// program itself (bench/spine.sh).
//   splash  - after the first painted frame of the splash (all start-up windows created)
//   idle    - main window shown, then 20 s of running with the banner moving (for CPU use)
#include "bench/ExitOnPaint.h"
#include "mainwindow/KeyWindow.h"
#include "platform/Application.h"
#include "platform/Fonts.h"
#include "shell/IntroductionWindow.h"
#include "shell/SplashWindow.h"
#include "shell/Startup.h"

#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using mainwindow::KeyWindow;
using shell::IntroductionWindow;
using shell::SplashWindow;

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "splash";
    platform::Application app(argc, argv);
    platform::installFontSubstitutes();
    ExitOnPaint exitOnPaint;
    shell::StartupObserver observer;
    observer.aboutToShowModal = [&](QWidget* window) {
        if (std::strcmp(mode, "splash") == 0 && qobject_cast<SplashWindow*>(window))
            window->installEventFilter(&exitOnPaint);
        if (auto* splash = qobject_cast<SplashWindow*>(window); splash && std::strcmp(mode, "splash") != 0)
            splash->skipToTick(99); // the splash's 3 s are not what is measured here
        if (auto* about = qobject_cast<IntroductionWindow*>(window))
            QTimer::singleShot(0, about, [about] { about->accept(); });
    };
    observer.created = [&](QWidget* window) {
        if (!qobject_cast<KeyWindow*>(window))
            return;
        if (std::strcmp(mode, "idle") == 0)
            QTimer::singleShot(20000, window, [window] { window->close(); });
    };
    return shell::runProgram(observer);
}
