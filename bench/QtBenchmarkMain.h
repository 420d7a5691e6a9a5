// The body of main() for a benchmark program that needs a Qt application: the offscreen platform
// unless another one is asked for, then every registered benchmark.
#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

template <typename Application = QApplication> int runQtBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
