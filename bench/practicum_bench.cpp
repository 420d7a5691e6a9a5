// The practice test window: building it (sixty controls and the rule chart), its first and later
// paints (the chart is smoothed down to its box once), and the walk of twenty letters with the
// focus rules, against a bare dialog with the same controls and no rules. What a pupil waits for
// at the click, cold and warm, is station_probe's.
#include "activities/CourseRun.h"
#include "activities/PracticeTestWindow.h"
#include "assets/Pictures.h"
#include "bench/QtBenchmarkMain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

using activities::PracticeTestWindow;

namespace {

QString Letter(int box) {
    const std::u16string_view letter = core::PracticumItems[std::size_t(box - 1)].Letter;
    return QStringView(letter.data(), qsizetype(letter.size())).toString();
}

/// Presses and releases a key in whatever widget has the focus at that moment.
void Type(const QString& letter) {
    const auto key = Qt::Key(letter.at(0).toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, letter);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, letter);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
}

bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    const QDeadlineTimer deadline(5000);
    while (!window.isActiveWindow() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return window.isActiveWindow();
}

/// The same controls as the practice test, plain: forty labels, twenty boxes, the chart.
std::unique_ptr<QDialog> BareDialog(const QPixmap& chart) {
    auto dialog = std::make_unique<QDialog>();
    dialog->resize(880, 686);
    for (int i = 0; i < core::PracticumItemCount; ++i) {
        (new QLabel(u"Слева"_s, dialog.get()))->move(24, 8 + 32 * i);
        (new QLabel(u"справа"_s, dialog.get()))->move(130, 8 + 32 * i);
        auto* edit = new QLineEdit(dialog.get());
        edit->setGeometry(100, 5 + 32 * i, 20, 28);
        edit->setMaxLength(1);
    }
    auto* image = new QLabel(dialog.get());
    image->setGeometry(296, 9, 561, 624);
    image->setScaledContents(true);
    image->setPixmap(chart);
    return dialog;
}

// The window with all its controls: the constructor builds only the bottom bar, the rest waits
// for the first showing (or the warm-up), so both are timed.
void BM_BuildPracticumWindow(benchmark::State& state) {
    activities::CourseRun run;
    for (auto _ : state) {
        PracticeTestWindow window(run);
        window.ensureBuilt();
        benchmark::DoNotOptimize(window.ruleChart());
    }
}
BENCHMARK(BM_BuildPracticumWindow)->Unit(benchmark::kMillisecond);

void BM_BuildBareDialog(benchmark::State& state) {
    for (auto _ : state) {
        const QPixmap chart = QPixmap::fromImage(assets::ruleChartPicture());
        auto dialog = BareDialog(chart);
        benchmark::DoNotOptimize(dialog.get());
    }
}
BENCHMARK(BM_BuildBareDialog)->Unit(benchmark::kMillisecond);

void BM_DecodeRuleChart(benchmark::State& state) {
    for (auto _ : state) {
        QImage chart = assets::ruleChartPicture();
        benchmark::DoNotOptimize(chart.constBits());
    }
}
BENCHMARK(BM_DecodeRuleChart)->Unit(benchmark::kMicrosecond);

// The first paint of the built window smooths the 722 x 900 chart down to 561 x 624; later paints
// reuse it. The bare dialog with the same controls beside it.
void BM_FirstPaint(benchmark::State& state) {
    activities::CourseRun run;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<PracticeTestWindow>(run);
        window->ensureBuilt();
        state.ResumeTiming();
        QPixmap frame = window->grab();
        benchmark::DoNotOptimize(frame.cacheKey());
    }
}
BENCHMARK(BM_FirstPaint)->Unit(benchmark::kMillisecond);

void BM_BareFirstPaint(benchmark::State& state) {
    const QPixmap chart = QPixmap::fromImage(assets::ruleChartPicture());
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = BareDialog(chart);
        state.ResumeTiming();
        QPixmap frame = dialog->grab();
        benchmark::DoNotOptimize(frame.cacheKey());
    }
}
BENCHMARK(BM_BareFirstPaint)->Unit(benchmark::kMillisecond);

void BM_Repaint(benchmark::State& state) {
    activities::CourseRun run;
    PracticeTestWindow window(run);
    window.ensureBuilt();
    window.grab();
    for (auto _ : state) {
        QPixmap frame = window.grab();
        benchmark::DoNotOptimize(frame.cacheKey());
    }
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond);

// Twenty letters typed, each press and release going to the focused box;
// each release moves the focus on. The boxes are emptied between rounds.
void BM_WalkTwentyLetters(benchmark::State& state) {
    activities::CourseRun run;
    PracticeTestWindow window(run);
    if (!ShowActive(window)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    for (auto _ : state) {
        for (int box = 1; box <= core::PracticumItemCount; ++box)
            Type(Letter(box));
        if (QApplication::focusWidget() != static_cast<QWidget*>(window.recordButton())) {
            state.SkipWithError("the walk did not reach the button");
            return;
        }
        state.PauseTiming();
        for (int box = core::PracticumItemCount; box >= 1; --box)
            window.letterBox(box)->clear();
        window.letterBox(1)->setFocus(Qt::OtherFocusReason); // every box is empty again: no rule applies
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["letters"] = benchmark::Counter(
        double(core::PracticumItemCount) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WalkTwentyLetters)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runQtBenchmarks(argc, argv);
}
