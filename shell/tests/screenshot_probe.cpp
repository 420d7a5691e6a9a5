// screenshot_probe: the real start-up for a screenshot script (scripts/screenshots.sh). It prints a
// line as each window has painted its first frame ("splash", "introduction", "key"), holds the
// introduction for two seconds before pressing its "OK", and closes the key window after four.
#include "mainwindow/KeyWindow.h"
#include "platform/Application.h"
#include "platform/Fonts.h"
#include "shell/IntroductionWindow.h"
#include "shell/SplashWindow.h"
#include "shell/Startup.h"

#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

// Prints `name` once, after the first frame of the watched window is painted.
class AnnounceFirstFrame final : public QObject {
public:
    AnnounceFirstFrame(const char* name, QObject* parent)
        : QObject(parent)
        , name_(name) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !announced_) {
            announced_ = true;
            QTimer::singleShot(400, this, [this] {
                std::printf("%s\n", name_);
                std::fflush(stdout);
            });
        }
        return false;
    }

private:
    const char* name_;
    bool announced_ = false;
};

} // namespace

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    platform::installFontSubstitutes();
    shell::StartupObserver observer;
    observer.aboutToShowModal = [](QWidget* window) {
        if (qobject_cast<shell::SplashWindow*>(window))
            window->installEventFilter(new AnnounceFirstFrame("splash", window));
        if (auto* about = qobject_cast<shell::IntroductionWindow*>(window)) {
            about->installEventFilter(new AnnounceFirstFrame("introduction", about));
            QTimer::singleShot(2000, about, [about] { about->okButton()->click(); });
        }
    };
    observer.created = [](QWidget* window) {
        if (auto* key = qobject_cast<mainwindow::KeyWindow*>(window)) {
            key->installEventFilter(new AnnounceFirstFrame("key", key));
            QTimer::singleShot(4000, key, [key] { key->close(); });
        }
    };
    return shell::runProgram(observer);
}
