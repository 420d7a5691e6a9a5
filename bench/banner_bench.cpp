// The banner's step: the main window's tick with its repaint, against a QLabel that lays out its
// text again on every step and against the bare timer's blit, the floor; the banner's refill, with
// the text it drew last and with a text it has not drawn, against the same floor. Each step is one
// function of its own, so that callgrind can count its instructions (bench/banner.sh); the counter
// "steps" says how many times it ran in the whole program.
#include "Application.h"
#include "BareBlitter.h"
#include "QtBenchmarkMain.h"
#include "MarqueeLabel.h"
#include "Route.h"
#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

#include <QLabel>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

struct Windows {
    TForm3 form3;
    TForm5 form5;
    TForm6 form6;
    TForm4 form4{ScoreSources{[] { return QString(); }, [] { return QString(); }}};
    TForm1 form1{ActivityWindows{&form3, &form4, &form5, &form6}};
};

QString q(const std::u16string& text) { return QString::fromStdU16String(text); }

double stepsTaken = 0; // every step function's calls, for instructions per step under callgrind

// Shows the window with its own timer stopped, painted once.
TForm1& shownStill(Windows& windows) {
    TForm1& w = windows.form1;
    w.Timer1->stop();
    w.show();
    QApplication::processEvents();
    return w;
}

// Each step asks for its repaint as the running program does and lets the event loop paint it.

// One banner step.
[[gnu::noipa]] void bannerStep(TForm1& w) {
    ++stepsTaken;
    w.Timer1Timer();
    QApplication::processEvents();
}

// The floor: the bare timer's step and its blit.
[[gnu::noipa]] void bareBlitStep(BareBlitter& panel) {
    ++stepsTaken;
    panel.step();
    QApplication::processEvents();
}

// The refill step, 60 characters left: the banner starts its text again.
[[gnu::noipa]] void refillStep(TForm1& w) {
    ++stepsTaken;
    w.Timer1Timer();
    QApplication::processEvents();
}

// A refill with a text the banner has not drawn (the first refill, the congratulation): the
// character positions and the picture are made anew.
[[gnu::noipa]] void newTextStep(TForm1& w, const QString& text) {
    ++stepsTaken;
    w.Label6->setText(text);
    QApplication::processEvents();
}

void BM_BannerTick(benchmark::State& state) {
    Windows windows;
    TForm1& w = shownStill(windows);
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
    TForm1& w = shownStill(windows);
    const QString tail = w.MarqueeText().right(61);
    w.Label6->setText(w.MarqueeText()); // drawn once, as at the first refill
    for (auto _ : state) {
        w.Label6->setText(tail); // the step before: a tail of the drawn text
        QApplication::processEvents();
        refillStep(w);
    }
    state.counters["steps"] = stepsTaken;
}
BENCHMARK(BM_BannerRefill);

void BM_BannerRefillNewText(benchmark::State& state) {
    Windows windows;
    TForm1& w = shownStill(windows);
    const QString texts[] = {q(core::StartMarqueeText()), q(core::FinalMarqueeText())};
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
    const QString full = q(core::StartMarqueeText());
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

int main(int argc, char** argv) { return RunQtBenchmarks<platform::Application>(argc, argv); }
