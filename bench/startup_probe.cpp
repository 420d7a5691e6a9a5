// startup_probe MODE: runs the real start-up and leaves at once at a chosen moment, for instruction
// counts (callgrind) and peak memory (/usr/bin/time) of the start-up.
//   splash  - after the first painted frame of the splash (all start-up windows created)
//   main    - after the first painted frame of the main window
//   idle    - main window shown, then 20 s of running with the banner moving (for CPU use)
#include "Application.h"
#include "Fonts.h"
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit7.h"

#include "ExitOnPaint.h"

#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "splash";
    platform::Application app(argc, argv);
    platform::InstallFontSubstitutes();
    ExitOnPaint exitOnPaint;
    shell::StartupObserver observer;
    observer.aboutToShowModal = [&](QWidget* window) {
        if (std::strcmp(mode, "splash") == 0 && qobject_cast<TForm7*>(window))
            window->installEventFilter(&exitOnPaint);
        if (auto* splash = qobject_cast<TForm7*>(window); splash && std::strcmp(mode, "splash") != 0)
            splash->SplashTicks = 99; // the splash's 3 s are not what is measured here
        if (auto* about = qobject_cast<TAboutBox*>(window))
            QTimer::singleShot(0, about, [about] { about->accept(); });
    };
    observer.created = [&](QWidget* window) {
        if (!qobject_cast<TForm1*>(window))
            return;
        if (std::strcmp(mode, "main") == 0)
            window->installEventFilter(&exitOnPaint);
        if (std::strcmp(mode, "idle") == 0)
            QTimer::singleShot(20000, window, [window] { window->close(); });
    };
    return shell::RunProgram(observer);
}
