// station_probe STATION [ORDER [ROUNDS]]: what a pupil waits for at a station. Runs the real start-up (the
// splash with its warm-up, the introduction, the key window), readies the station's window as the
// route does (ActivityWindows::prepareInIdleTime), then clicks a station's button
// and times the way from the click to the first painted frame of the window it opens: cold (the first showing
// in the run) and warm (later showings), each beside a plain dialog with the same controls built and shown in
// the same run (bench/PlainCopy.h).
//   STATION - reader (section 1 from RTF/), practice, control or finish
//   ORDER   - window-first (default): the station's window is shown cold, the plain dialog after it;
//             plain-first: the plain dialog is shown cold, the window after it
//   ROUNDS  - warm showings of each (7)
// Prints the warm-up's slices and the splash's ticks while it ran, then one line per showing, in
// milliseconds. Under callgrind (--collect-atstart=no) each showing is collected on its own and dumped
// with its name, for instruction counts (bench/stations.sh).
#include "activities/ActivityWindows.h"
#include "activities/ControlTestWindow.h"
#include "activities/FinishWindow.h"
#include "activities/PracticeTestWindow.h"
#include "activities/SectionReaderWindow.h"
#include "activities/WarmUp.h"
#include "bench/PlainCopy.h"
#include "core/Route.h"
#include "mainwindow/KeyWindow.h"
#include "platform/Application.h"
#include "platform/CoreText.h"
#include "platform/Fonts.h"
#include "shell/IntroductionWindow.h"
#include "shell/SplashWindow.h"
#include "shell/Startup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <valgrind/callgrind.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

/// Calls `done` once, right after the first frame of a window is painted. The window itself may
/// get no paint event at all (its controls can cover it), so any widget painted in it counts.
class FirstFrame final : public QObject {
public:
    FirstFrame(QWidget* window, std::function<void()> done)
        : window_(window)
        , done_(std::move(done)) {
        setParent(window);
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && done_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            qApp->removeEventFilter(this);
            auto done = std::move(done_);
            done_ = nullptr;
            QTimer::singleShot(0, this, done); // after the frame is finished and flushed
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> done_;
};

struct Showing {
    QByteArray name;
    double ms;
    long pageFaults; ///< minor page faults of the process while it lasted (first touches of new pages)
};

long minorPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

int stationNumber(const char* name) {
    const core::StationKind kind = std::strcmp(name, "practice") == 0  ? core::StationKind::Practicum
                                   : std::strcmp(name, "control") == 0 ? core::StationKind::Monitoring
                                   : std::strcmp(name, "finish") == 0  ? core::StationKind::Finish
                                                                       : core::StationKind::Section;
    for (int k = 1; k <= core::StationCount; ++k)
        if (core::StationAt(k).Kind == kind)
            return k; // the first such station: section 1 for the reader
    return 0;
}

/// The window a station opens, as the start-up creates it.
bool opensFor(const QWidget* window, core::StationKind kind) {
    switch (kind) {
    case core::StationKind::Section:
        return qobject_cast<const activities::SectionReaderWindow*>(window);
    case core::StationKind::Practicum:
        return qobject_cast<const activities::PracticeTestWindow*>(window);
    case core::StationKind::Monitoring:
        return qobject_cast<const activities::ControlTestWindow*>(window);
    case core::StationKind::Finish:
        return qobject_cast<const activities::FinishWindow*>(window);
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const char* stationName = argc > 1 ? argv[1] : "reader";
    const bool plainFirst = argc > 2 && std::strcmp(argv[2], "plain-first") == 0;
    const int warmRounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
    const int k = stationNumber(stationName);
    const core::Station& station = core::StationAt(k);
    platform::Application app(argc, argv);
    platform::installFontSubstitutes();

    mainwindow::KeyWindow* keyWindow = nullptr;
    platform::PlainDialog* window = nullptr; // the station's window
    std::unique_ptr<PlainCopy> plain;
    std::unique_ptr<QDialog> plainDialog;
    std::vector<Showing> showings;
    std::vector<std::function<void()>> steps;
    std::size_t nextStep = 0;
    std::vector<qint64> slices;
    bool warmedUp = false;
    QElapsedTimer clock;
    long faultsAtStart = 0;

    std::function<void()> runNext = [&] {
        if (nextStep < steps.size())
            steps[nextStep++]();
        else
            keyWindow->close();
    };
    // Starts the clock and the collection, then `open`, which shows `shown` modally; the first frame
    // of `shown` stops them, closes it and goes on with the next step.
    const auto measure = [&](const QByteArray& name, const std::function<QDialog*()>& make,
                             const std::function<void(QDialog*)>& open) {
        faultsAtStart = minorPageFaults();
        clock.start();
        CALLGRIND_TOGGLE_COLLECT;
        QDialog* shown = make();
        new FirstFrame(shown, [&, name, shown] {
            CALLGRIND_TOGGLE_COLLECT;
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            const long faults = minorPageFaults() - faultsAtStart;
            CALLGRIND_DUMP_STATS_AT(name.constData());
            showings.push_back({name, ms, faults});
            shown->done(0);
            QTimer::singleShot(100, keyWindow, runNext);
        });
        open(shown);
    };
    const auto windowStep = [&](const QByteArray& name, bool byClick) {
        return [&, name, byClick] {
            measure(
                name, [&] { return window; },
                [&, byClick](QDialog*) {
                    if (byClick) {
                        // As if the route had come to this station; the click itself is the pupil's.
                        keyWindow->stationButton(k)->setEnabled(true);
                        keyWindow->stationButton(k)->click();
                    } else if (auto* reader = qobject_cast<activities::SectionReaderWindow*>(window))
                        reader->showSection(station); // what the click does; a station clicked once is closed
                    else
                        window->exec();
                });
        };
    };
    // The plain dialog is built inside the measured time, as the window's controls are at its click.
    const auto plainStep = [&](const QByteArray& name) {
        return [&, name] {
            plainDialog.reset(); // the last one goes before the clock starts
            measure(
                name,
                [&] {
                    plainDialog = plain->build();
                    return plainDialog.get();
                },
                [](QDialog* shown) { shown->exec(); });
        };
    };

    if (plainFirst) {
        steps.push_back(plainStep("plain-cold"));
        steps.push_back(windowStep("window-cold", true));
    } else {
        steps.push_back(windowStep("window-cold", true));
        steps.push_back(plainStep("plain-cold"));
    }
    for (int round = 0; round < warmRounds; ++round) {
        steps.push_back(windowStep("window-warm", false));
        steps.push_back(plainStep("plain-warm"));
    }

    shell::StartupObserver observer;
    activities::ActivityWindows* activities = nullptr;
    observer.activitiesCreated = [&](activities::ActivityWindows& created) { activities = &created; };
    QPointer<shell::IntroductionWindow> introduction;
    // The splash's ticks (its 30 ms timer): the gaps between them while the warm-up runs show whether a
    // slice held a tick back.
    std::vector<double> ticks;
    QElapsedTimer tickClock;
    observer.warmedUp = [&](const activities::WarmUp& warmUp) {
        warmedUp = true;
        slices = warmUp.sliceDurations();
        if (introduction)
            QTimer::singleShot(0, introduction, [introduction] { introduction->accept(); });
    };
    observer.aboutToShowModal = [&](QWidget* shown) {
        if (auto* about = qobject_cast<shell::IntroductionWindow*>(shown)) {
            // The pupil reads the introduction at least until the warm-up is over.
            introduction = about;
            if (warmedUp)
                QTimer::singleShot(0, about, [about] { about->accept(); });
            QTimer::singleShot(60000, about, [about] { about->accept(); });
        }
    };
    observer.created = [&](QWidget* created) {
        if (auto* splash = qobject_cast<shell::SplashWindow*>(created)) {
            auto* timer = splash->findChild<QTimer*>(u"Timer1"_s);
            QObject::connect(timer, &QTimer::timeout, splash, [&] {
                if (warmedUp)
                    return;
                if (!tickClock.isValid())
                    tickClock.start();
                ticks.push_back(double(tickClock.nsecsElapsed()) / 1e6);
            });
        }
        if (opensFor(created, station.Kind))
            window = static_cast<platform::PlainDialog*>(created);
        if (auto* key = qobject_cast<mainwindow::KeyWindow*>(created)) {
            keyWindow = key;
            // The yardstick is taken from the window as the warm-up left it.
            window->ensureBuilt();
            const QString rtf = platform::fromCore(station.SectionFile).replace(u'\\', QDir::separator());
            plain = std::make_unique<PlainCopy>(*window, rtf);
            // Once the key window is up and has settled, the first click. The station's window is
            // readied first, as the route readies it (the first section once the key window is up, a
            // test's window when the station before closes); the pupil clicks once that is done.
            new FirstFrame(key, [&] {
                activities->prepareInIdleTime(
                    station); // for the first section, ahead of the start-up's own call
                auto* waiting = new QTimer(keyWindow);
                QObject::connect(waiting, &QTimer::timeout, keyWindow, [&, waiting] {
                    if (activities->preparing())
                        return;
                    waiting->deleteLater();
                    QTimer::singleShot(300, keyWindow, runNext);
                });
                waiting->start(10);
            });
        }
    };
    const int code = shell::runProgram(observer);
    plainDialog.reset();

    std::vector<double> windowWarm, plainWarm;
    for (const Showing& s : showings) {
        if (s.name == "window-warm")
            windowWarm.push_back(s.ms);
        else if (s.name == "plain-warm")
            plainWarm.push_back(s.ms);
    }
    const auto cold = [&](const char* name) {
        for (const Showing& s : showings)
            if (s.name == name)
                return s;
        return Showing{name, 0, 0};
    };
    std::vector<double> sliceMs;
    sliceMs.reserve(slices.size());
    for (qint64 ns : slices)
        sliceMs.push_back(double(ns) / 1e6);
    std::printf("%s: warm-up %s in %zu slices, longest %.2f ms, median %.2f ms\n", stationName,
                warmedUp ? "done" : "NOT done", slices.size(),
                sliceMs.empty() ? 0 : *std::max_element(sliceMs.begin(), sliceMs.end()), median(sliceMs));
    double longestGap = 0;
    for (std::size_t i = 1; i < ticks.size(); ++i)
        longestGap = std::max(longestGap, ticks[i] - ticks[i - 1]);
    std::printf("%s: splash ticks while warming up: %zu, longest gap between ticks %.2f ms (timer 30 ms)\n",
                stationName, ticks.size(), longestGap);
    std::printf("%s: cold (%s): window %.2f ms, plain dialog %.2f ms; minor page faults: window %ld, plain "
                "dialog %ld\n",
                stationName, plainFirst ? "plain shown first" : "window shown first", cold("window-cold").ms,
                cold("plain-cold").ms, cold("window-cold").pageFaults, cold("plain-cold").pageFaults);
    std::printf("%s: warm (median of %d): window %.2f ms, plain dialog %.2f ms\n", stationName, warmRounds,
                median(windowWarm), median(plainWarm));
    return code;
}
