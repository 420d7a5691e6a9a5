// The start-up sequence and the frame of a run, as a function the program and its tests share.
#pragma once

#include <functional>

class QWidget;

namespace shell {

/// Lets a test or a benchmark watch the run: each window right after it is created, and each modal
/// window right before it is shown.
struct StartupObserver {
    std::function<void(QWidget*)> created;
    std::function<void(QWidget*)> aboutToShowModal;
};

/// Creates the windows hidden in their order (introduction, reader, finish, practice test, control
/// test, splash), shows the splash and then the introduction modally, destroying each afterwards,
/// creates the main window and runs the event loop until it closes. Returns the exit code, 0.
int runProgram(const StartupObserver& observer = {});

} // namespace shell
