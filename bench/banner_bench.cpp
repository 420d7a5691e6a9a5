// The banner's step: the main window's tick with its repaint, against a QLabel that lays out its
// text again on every step. Run under callgrind for instructions per tick.
#include "platform/Application.h"
#include "bench/QtBenchmarkMain.h"
#include "mainwindow/MarqueeLabel.h"
#include "mainwindow/KeyWindow.h"
#include "activities/ActivityWindows.h"

#include <QLabel>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

void BM_BannerTick(benchmark::State& state) {
    activities::ActivityWindows activityWindows;
    mainwindow::KeyWindow w(activityWindows);
    w.bannerTimer()->stop();
    w.show();
    QApplication::processEvents();
    for (auto _ : state) {
        w.stepBanner();
        w.banner()->repaint(w.banner()->visibleRegion()); // the tick's whole paint, synchronously
    }
}
BENCHMARK(BM_BannerTick);

void BM_QLabelTick(benchmark::State& state) {
    QWidget panel;
    panel.resize(353, 33);
    auto* label = new QLabel(&panel);
    label->move(-716, 8);
    QString text = QString(208, u' ') + u"ПРОЙДИТЕ ПО КНОПКАМ, УКАЗАННЫМ НА КЛЮЧЕ, И ОТГАДАЙТЕ СЛОВО !!!"_s;
    label->setText(text);
    label->adjustSize();
    panel.show();
    QApplication::processEvents();
    for (auto _ : state) {
        text.remove(0, 1);
        if (text.size() == 60)
            text = QString(208, u' ') + u"ПРОЙДИТЕ ПО КНОПКАМ, УКАЗАННЫМ НА КЛЮЧЕ, И ОТГАДАЙТЕ СЛОВО !!!"_s;
        label->setText(text);
        label->adjustSize();
        panel.repaint();
    }
}
BENCHMARK(BM_QLabelTick);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<platform::Application>(argc, argv); }
