// The program's entry.
#include "platform/Application.h"
#include "platform/Error.h"
#include "platform/ErrorReport.h"
#include "platform/Fonts.h"
#include "shell/SectionFolder.h"
#include "shell/Startup.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts when it cannot reach a display; say so in one line instead.
bool displayReachable() {
#ifdef _WIN32
    return true; // Windows always has its desktop
#endif
    if (std::getenv("QT_QPA_PLATFORM"))
        return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

int main(int argc, char** argv) {
    if (!displayReachable()) {
        std::fputs("tarumina: no display to show the windows on (DISPLAY is not set)\n", stderr);
        return 1;
    }
    platform::Application app(argc, argv);
    platform::installFontSubstitutes();
    // Installed, the sections are the user's own copy; from a folder that holds RTF/, those.
    shell::enterSectionFolder(QCoreApplication::applicationDirPath(), shell::userSectionFolder());
    try {
        return shell::runProgram();
    } catch (const platform::Error& error) {
        // Only the compiled-in pictures can fail here. The start-up decodes them outside any event
        // handler: the splash's as the splash is created, the introduction's before its showing.
        std::fprintf(stderr, "tarumina: %s\n", error.what());
        platform::showErrorReport(error.message());
        return 1;
    }
}
