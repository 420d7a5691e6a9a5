#include "shell/Startup.h"

#include "activities/ActivityWindows.h"
#include "mainwindow/KeyWindow.h"
#include "shell/IntroductionWindow.h"
#include "shell/SplashWindow.h"

#include <QApplication>
#include <memory>

namespace shell {

namespace {

template <typename Window>
std::unique_ptr<Window> announce(std::unique_ptr<Window> window, const StartupObserver& observer) {
    if (observer.created)
        observer.created(window.get());
    return window;
}

void showModal(QDialog& window, const StartupObserver& observer) {
    if (observer.aboutToShowModal)
        observer.aboutToShowModal(&window);
    window.exec();
}

} // namespace

int RunProgram(const StartupObserver& observer) {
    // The shell owns every window. Created hidden in their order: introduction, the four activity
    // windows, splash.
    auto introduction = announce(std::make_unique<IntroductionWindow>(), observer);
    activities::ActivityWindows activities(observer.created);
    auto splash = announce(std::make_unique<SplashWindow>(), observer);

    showModal(*splash, observer);
    splash.reset();
    showModal(*introduction, observer);
    introduction.reset();

    auto keyWindow = announce(std::make_unique<mainwindow::KeyWindow>(activities), observer);
    keyWindow->show();
    QApplication::exec();
    return 0;
}

} // namespace shell
