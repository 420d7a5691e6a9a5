// The start-up sequence and the frame of a run, as a function the program and its tests share.
#pragma once

#include <functional>

class QWidget;

namespace activities {
class ActivityWindows;
class WarmUp;
} // namespace activities

namespace shell {

/// Lets a test or a benchmark watch the run: each window right after it is created, the activity
/// windows together once all four are, each modal window right before it is shown, and the start-up's
/// warm-up once its last slice ran.
struct StartupObserver {
    std::function<void(QWidget*)> created;
    std::function<void(activities::ActivityWindows&)> activitiesCreated;
    std::function<void(QWidget*)> aboutToShowModal;
    std::function<void(const activities::WarmUp&)> warmedUp;
};

/// Creates the windows hidden in their order (introduction, reader, finish, practice test, control
/// test, splash), shows the splash and then the introduction modally, destroying each afterwards,
/// creates the main window and runs the event loop until it closes. Returns the exit code, 0.
/// The first station's window is readied for its first showing in idle moments: after each tick of
/// the splash, then whenever the event loop has nothing else to do, until that work is done.
int runProgram(const StartupObserver& observer = {});

} // namespace shell
