#include "shell/Startup.h"

#include "activities/ActivityWindows.h"
#include "activities/WarmUp.h"
#include "core/Route.h"
#include "mainwindow/KeyWindow.h"
#include "shell/IntroductionWindow.h"
#include "shell/SplashWindow.h"

#include <QApplication>
#include <QTimer>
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

int runProgram(const StartupObserver& observer) {
    // The shell owns every window. Created hidden in their order: introduction, the four activity
    // windows, splash.
    auto introduction = announce(std::make_unique<IntroductionWindow>(), observer);
    activities::ActivityWindows activities(observer.created);
    if (observer.activitiesCreated)
        observer.activitiesCreated(activities);
    auto splash = announce(std::make_unique<SplashWindow>(), observer);

    // While the bar fills, the first station's window gets ready for its first showing, so that a
    // click on it shows it at once: its controls now, and once the main window is up, its section,
    // whose text and layout then take the place of the start-up's pictures in memory rather than
    // adding to them. Each later window is readied when its station comes next
    // (ActivityWindows::openStation). What the splash leaves undone goes on in the idle moments of
    // the introduction (and, if the pupil is quicker, of the main window).
    activities::WarmUp warmUp(activities, core::StationAt(1), activities::WarmUp::SectionText::LeftOut);
    const auto warmUpSlice = [&warmUp, &observer] {
        const bool more = warmUp.runSlice();
        if (!more && observer.warmedUp)
            observer.warmedUp(warmUp);
        return more;
    };
    QTimer idleWork;
    idleWork.setInterval(0);
    QObject::connect(&idleWork, &QTimer::timeout, &idleWork, [&] {
        if (!warmUpSlice())
            idleWork.stop();
    });
    splash->setIdleWork(warmUpSlice);
    showModal(*splash, observer);
    splash.reset();
    if (!warmUp.done())
        idleWork.start();
    // Decoded here, between the two modal showings and outside any event handler, so that a damaged
    // picture throws to the program's entry and never through an event loop.
    introduction->loadPicture();
    showModal(*introduction, observer);
    introduction.reset();

    auto keyWindow = announce(std::make_unique<mainwindow::KeyWindow>(activities), observer);
    keyWindow->show();
    QTimer::singleShot(activities::ActivityWindows::NextSectionDelayMs, keyWindow.get(),
                       [&activities] { activities.prepareInIdleTime(core::StationAt(1)); });
    QApplication::exec();
    return 0;
}

} // namespace shell
