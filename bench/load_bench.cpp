// A generated program of one million blocks, from the file to the fitted drawing: the loader,
// the element building and the drawing by pen onto a QImage; and the same through the real
// window, with the longest wait of its event queue during the load.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/program_generator.h"
#include "bench/window_bench_main.h"
#include "files/program_file.h"
#include "graphics/canvas.h"
#include "graphics/glist.h"
#include "nc/nc_geometry.h"
#include "nc/program_loader.h"
#include "nc/value_list.h"
#include "toolpath/path_builder.h"
#include "ui/views/program_text_view.h"
#include "ui/views/qpainter_surface.h"
#include "ui/window/main_window.h"

namespace tolvex {
namespace {

constexpr int kBlocks = 1'000'000;

// Moves that wander over a 400 x 300 area; each arc is a quarter circle counter-clockwise from
// the left of its centre to below it.
std::string MillionBlocks() {
    return bench::CycledProgram(kBlocks, 3, true,
                                [x = 0.0, y = 0.0](int i) mutable -> bench::GeneratedMove {
                                    if (i % 10 == 3) {
                                        x += 5;
                                        y -= 5;
                                        return {x, y, 5};
                                    }
                                    x = (i * 37) % 400;
                                    y = (i * 53) % 300;
                                    return {x, y, 0};
                                });
}

std::string ProgramPath() {
    static const bench::GeneratedFile file("tolvex_load_bench", MillionBlocks());
    return file.Path();
}

struct Loaded {
    kNcGeometry geometry = kNcGeometry::WithParenthesisComments();
};

std::unique_ptr<Loaded> LoadProgramFile() {
    auto loaded = std::make_unique<Loaded>();
    const FileBytes file = readFileBytes(ProgramPath());
    ProgramLoader loader(loaded->geometry, file.bytes);
    loader.Run();
    return loaded;
}

void BM_LoadFile(benchmark::State& state) {
    ProgramPath();
    for (auto _ : state) {
        std::unique_ptr<Loaded> loaded = LoadProgramFile();
        benchmark::DoNotOptimize(loaded->geometry.BlockCount());
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BuildGraphics(benchmark::State& state) {
    const std::unique_ptr<Loaded> loaded = LoadProgramFile();
    GList graphics;
    kIntList kinds;
    for (auto _ : state) {
        BuildGraphics(loaded->geometry, graphics, kinds);
        benchmark::DoNotOptimize(graphics.Count());
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_BuildGraphics)->Unit(benchmark::kMillisecond)->Iterations(3);

// The drawing of a click on the last line: every block by pen, straight from the elements.
void BM_DrawByPen(benchmark::State& state) {
    const std::unique_ptr<Loaded> loaded = LoadProgramFile();
    GList graphics;
    kIntList kinds;
    BuildGraphics(loaded->geometry, graphics, kinds);
    const PathPens& pens = StandardPathPens();
    QImage image(800, 530, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainterSurface surface(image);
        kCanvas canvas;
        canvas.Bind(surface, image.width(), image.height(), 1.0);
        canvas.SetScale(1.2);
        canvas.Clear(0xFFFFFF);
        canvas.MoveOrigin(kPoint(-200, -150));
        DrawBlocksByPen(canvas, kBlocks + 1, graphics, kinds, pens);
    }
    benchmark::DoNotOptimize(image.constBits());
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_DrawByPen)->Unit(benchmark::kMillisecond)->Iterations(3);

// The window opens the file (text read and shown, interpretation in slices from the event loop,
// fit, first redraw) and then redraws through the last block as a click on it does.
void BM_WindowOpenAndDrawAll(benchmark::State& state) {
    ProgramPath();
    TTolvex_Form1 window;
    window.show();
    QCoreApplication::processEvents();
    auto* text = window.findChild<ProgramTextView*>(QStringLiteral("reditNcFile"));
    double longestGapMs = 0;
    double openMs = 0;
    for (auto _ : state) {
        // A timer that should fire every 5 ms tells how long the queue was left waiting.
        QElapsedTimer sinceTick;
        sinceTick.start();
        double gap = 0;
        QTimer probe;
        probe.setInterval(5);
        QObject::connect(&probe, &QTimer::timeout,
                         [&] { gap = std::max(gap, static_cast<double>(sinceTick.restart())); });
        QElapsedTimer clock;
        clock.start();
        probe.start();
        window.OpenNcFile(ProgramPath());
        while (window.IsLoading()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        probe.stop();
        // The stretch after the last tick: the fit and the first redraw.
        gap = std::max(gap, static_cast<double>(sinceTick.elapsed()));
        openMs = static_cast<double>(clock.elapsed());
        text->SetCaret(text->RowCount());
        window.reditNcFileMouseDown();
        longestGapMs = gap;
    }
    state.counters["open_ms"] = openMs;
    state.counters["longest_queue_wait_ms"] = longestGapMs;
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_WindowOpenAndDrawAll)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace tolvex

int main(int argc, char** argv) {
    return tolvex::bench::RunWindowBenchmarks(argc, argv);
}
