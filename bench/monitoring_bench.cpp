// The control test window: building its sheet, its first paint and painting it while it scrolls,
// beside a plain dialog with the same controls.
#include "activities/ControlTestWindow.h"
#include "activities/CourseRun.h"
#include "bench/PlainCopy.h"
#include "bench/QtBenchmarkMain.h"

#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

using activities::ControlTestWindow;

namespace {

// The window with its whole sheet: the constructor builds only the frame and the bottom bar, the
// sheet waits for the first showing (or the warm-up), so both are timed.
void BM_BuildWindow(benchmark::State& state) {
    activities::CourseRun run;
    for (auto _ : state) {
        ControlTestWindow form(run);
        form.ensureBuilt();
        benchmark::DoNotOptimize(form.sheet());
    }
}
BENCHMARK(BM_BuildWindow)->Unit(benchmark::kMillisecond);

// The yardstick: a plain dialog with the same controls, texts and fonts.
void BM_BuildPlainCopy(benchmark::State& state) {
    activities::CourseRun run;
    ControlTestWindow form(run);
    form.ensureBuilt();
    const PlainCopy copy(form);
    for (auto _ : state) {
        auto dialog = copy.build();
        benchmark::DoNotOptimize(dialog.get());
    }
}
BENCHMARK(BM_BuildPlainCopy)->Unit(benchmark::kMillisecond);

// The first showing: sheet built, styles polished, geometry settled and the first screen painted.
void BM_ConstructAndFirstPaint(benchmark::State& state) {
    activities::CourseRun run;
    for (auto _ : state) {
        ControlTestWindow form(run);
        form.show();
        QImage frame(form.size(), QImage::Format_ARGB32_Premultiplied);
        form.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
        form.hide();
    }
}
BENCHMARK(BM_ConstructAndFirstPaint)->Unit(benchmark::kMillisecond);

void BM_PlainCopyFirstPaint(benchmark::State& state) {
    activities::CourseRun run;
    ControlTestWindow form(run);
    form.ensureBuilt();
    const PlainCopy copy(form);
    for (auto _ : state) {
        auto dialog = copy.build();
        dialog->show();
        QImage frame(dialog->size(), QImage::Format_ARGB32_Premultiplied);
        dialog->render(&frame);
        benchmark::DoNotOptimize(frame.bits());
        dialog->hide();
    }
}
BENCHMARK(BM_PlainCopyFirstPaint)->Unit(benchmark::kMillisecond);

// A full scroll from top to bottom, one scroll-bar step (or one page) at a time; every position is
// painted whole, so this is an upper bound: a real scroll moves the pixels and paints only the strip
// that comes into view.
void fullScroll(benchmark::State& state, bool byPage) {
    activities::CourseRun run;
    auto form = std::make_unique<ControlTestWindow>(run);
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

void BM_FullScrollByStep(benchmark::State& state) {
    fullScroll(state, false);
}
BENCHMARK(BM_FullScrollByStep)->Unit(benchmark::kMillisecond);

void BM_FullScrollByPage(benchmark::State& state) {
    fullScroll(state, true);
}
BENCHMARK(BM_FullScrollByPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runQtBenchmarks(argc, argv);
}
