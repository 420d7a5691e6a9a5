// The control test window: building its sheet at start-up, and painting it while it scrolls.
#include "bench/QtBenchmarkMain.h"
#include "activities/ControlTestWindow.h"

#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using activities::ControlTestWindow;

namespace {

// Start-up creates the window hidden: the whole sheet is built in its constructor.
void BM_ConstructHidden(benchmark::State& state) {
    for (auto _ : state) {
        ControlTestWindow form;
        benchmark::DoNotOptimize(form.scoreLabel());
    }
}
BENCHMARK(BM_ConstructHidden)->Unit(benchmark::kMillisecond);

// The first showing: styles polished, geometry settled and the first screen painted.
void BM_ConstructAndFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        ControlTestWindow form;
        form.show();
        QImage frame(form.size(), QImage::Format_ARGB32_Premultiplied);
        form.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
        form.hide();
    }
}
BENCHMARK(BM_ConstructAndFirstPaint)->Unit(benchmark::kMillisecond);

// A full scroll from top to bottom, one scroll-bar step (or one page) at a time; every position is
// painted whole, so this is an upper bound: a real scroll moves the pixels and paints only the strip
// that comes into view.
void fullScroll(benchmark::State& state, bool byPage) {
    auto form = std::make_unique<ControlTestWindow>();
    form->show();
    QWidget* viewport = form->scrollArea()->viewport();
    QScrollBar* bar = form->scrollArea()->verticalScrollBar();
    const int step = byPage ? bar->pageStep() : bar->singleStep();
    QImage frame(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    int frames = 0;
    for (auto _ : state) {
        for (int value = 0;; value += step) {
            bar->setValue(std::min(value, bar->maximum()));
            viewport->render(&frame);
            ++frames;
            if (value >= bar->maximum())
                break;
        }
        benchmark::DoNotOptimize(frame.bits());
    }
    state.counters["frames_per_scroll"] = benchmark::Counter(double(frames) / double(state.iterations()));
    state.counters["frame_time"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FullScrollByStep(benchmark::State& state) { fullScroll(state, false); }
BENCHMARK(BM_FullScrollByStep)->Unit(benchmark::kMillisecond);

void BM_FullScrollByPage(benchmark::State& state) { fullScroll(state, true); }
BENCHMARK(BM_FullScrollByPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
