#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>

#include <cstdlib>
#include <functional>

namespace tolvex::bench {

// The main() of a benchmark that runs windows: the benchmarks under one application object, on
// the offscreen platform unless another is asked for. `beforeQuit` runs while the application
// object still exists, e.g. to close windows kept between benchmarks.
inline int RunWindowBenchmarks(int& argc, char** argv,
                               const std::function<void()>& beforeQuit = {}) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // The benchmark's windows keep their settings apart from the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeQuit) {
        beforeQuit();
    }
    return 0;
}

}  // namespace tolvex::bench
