// The banner's step: the main window's tick with its repaint, against a QLabel that lays out its
// text again on every step and against the bare timer's blit, the floor; the banner's refill, with
// the text it drew last and with a text it has not drawn, against the same floor. Each step is one
// function of its own, so that callgrind can count its instructions (bench/banner.sh); the counter
// "steps" says how many times it ran in the whole program.
#include "activities/ActivityWindows.h"
#include "bench/BareBlitter.h"
#include "bench/QtBenchmarkMain.h"
#include "core/Route.h"
#include "mainwindow/KeyWindow.h"
#include "mainwindow/MarqueeLabel.h"
#include "platform/Application.h"
#include "platform/CoreText.h"

#include <QLabel>
#include <QTimer>
#include <benchmark/benchmark.h>

// A step function stays one function for callgrind: GCC's noipa also keeps its callers from assuming
// anything about it; a compiler without it (clang, and clang-tidy reading this file) gets noinline.
#if __has_cpp_attribute(gnu::noipa)
#define BENCH_STEP [[gnu::noipa]]
#else
#define BENCH_STEP [[gnu::noinline]]
#endif

namespace {

using mainwindow::KeyWindow;

struct Windows {
    activities::ActivityWindows activities;
    KeyWindow key{activities};
};

double stepsTaken = 0; // every step function's calls, for instructions per step under callgrind

// Shows the window with its own timer stopped, painted once.
KeyWindow& shownStill(Windows& windows) {
    KeyWindow& w = windows.key;
    w.bannerTimer()->stop();
    w.show();
    QApplication::processEvents();
    return w;
}

// Each step asks for its repaint as the running program does and lets the event loop paint it.

// One banner step.
BENCH_STEP void bannerStep(KeyWindow& w) {
    ++stepsTaken;
    w.stepBanner();
    QApplication::processEvents();
}

// The floor: the bare timer's step and its blit.
BENCH_STEP void bareBlitStep(BareBlitter& panel) {
    ++stepsTaken;
    panel.step();
    QApplication::processEvents();
}

// The refill step, 60 characters left: the banner starts its text again.
BENCH_STEP void refillStep(KeyWindow& w) {
    ++stepsTaken;
    w.stepBanner();
    QApplication::processEvents();
}

// A refill with a text the banner has not drawn (the first refill, the congratulation): the
// character positions and the picture are made anew.
BENCH_STEP void newTextStep(KeyWindow& w, const QString& text) {
    ++stepsTaken;
    w.banner()->setText(text);
    QApplication::processEvents();
}

void BM_BannerTick(benchmark::State& state) {
    Windows windows;
    KeyWindow& w = shownStill(windows);
    for (auto _ : state)
        bannerStep(w);
    state.counters["steps"] = stepsTaken;
}
BENCHMARK(BM_BannerTick);

void BM_BareTimerBlit(benchmark::State& state) {
    BareBlitter panel;
    panel.resize(353, 20);
    panel.show();
    QApplication::processEvents();
    for (auto _ : state)
        bareBlitStep(panel);
    state.counters["steps"] = stepsTaken;
}
BENCHMARK(BM_BareTimerBlit);

void BM_BannerRefill(benchmark::State& state) {
    Windows windows;
    KeyWindow& w = shownStill(windows);
    const QString tail = w.marqueeText().right(61);
    w.banner()->setText(w.marqueeText()); // drawn once, as at the first refill
    for (auto _ : state) {
        w.banner()->setText(tail); // the step before: a tail of the drawn text
        QApplication::processEvents();
        refillStep(w);
    }
    state.counters["steps"] = stepsTaken;
}
BENCHMARK(BM_BannerRefill);

void BM_BannerRefillNewText(benchmark::State& state) {
    Windows windows;
    KeyWindow& w = shownStill(windows);
    const QString texts[] = {platform::fromCore(core::StartMarqueeText()),
                             platform::fromCore(core::FinalMarqueeText())};
    int next = 0;
    for (auto _ : state) {
        newTextStep(w, texts[next]);
        next = 1 - next;
    }
    state.counters["steps"] = stepsTaken;
}
BENCHMARK(BM_BannerRefillNewText);

void BM_QLabelTick(benchmark::State& state) {
    QWidget panel;
    panel.resize(353, 33);
    auto* label = new QLabel(&panel);
    label->move(-716, 8);
    const QString full = platform::fromCore(core::StartMarqueeText());
    QString text = full;
    label->setText(text);
    label->adjustSize();
    panel.show();
    QApplication::processEvents();
    for (auto _ : state) {
        text.remove(0, 1);
        if (text.size() == 60)
            text = full;
        label->setText(text);
        label->adjustSize();
        panel.repaint();
    }
}
BENCHMARK(BM_QLabelTick);

} // namespace

int main(int argc, char** argv) {
    return runQtBenchmarks<platform::Application>(argc, argv);
}
