// The banner's step: the main window's tick with its repaint, against a QLabel that lays out its
// text again on every step. Run under callgrind for instructions per tick.
#include "Application.h"
#include "QtBenchmarkMain.h"
#include "MarqueeLabel.h"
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

void BM_BannerTick(benchmark::State& state) {
    Windows windows;
    TForm1& w = windows.form1;
    w.Timer1->stop();
    w.show();
    QApplication::processEvents();
    for (auto _ : state) {
        w.Timer1Timer();
        w.Label6->repaint(w.Label6->visibleRegion()); // the tick's whole paint, synchronously
    }
}
BENCHMARK(BM_BannerTick);

void BM_QLabelTick(benchmark::State& state) {
    QWidget panel;
    panel.resize(353, 33);
    auto* label = new QLabel(&panel);
    label->move(-716, 8);
    QString text = QString(208, u' ') + QStringLiteral("ПРОЙДИТЕ ПО КНОПКАМ, УКАЗАННЫМ НА КЛЮЧЕ, И ОТГАДАЙТЕ СЛОВО !!!");
    label->setText(text);
    label->adjustSize();
    panel.show();
    QApplication::processEvents();
    for (auto _ : state) {
        text.remove(0, 1);
        if (text.size() == 60)
            text = QString(208, u' ') + QStringLiteral("ПРОЙДИТЕ ПО КНОПКАМ, УКАЗАННЫМ НА КЛЮЧЕ, И ОТГАДАЙТЕ СЛОВО !!!");
        label->setText(text);
        label->adjustSize();
        panel.repaint();
    }
}
BENCHMARK(BM_QLabelTick);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<platform::Application>(argc, argv); }
