// A generated program of one million blocks, from the file to the fitted drawing: the loader,
// the element building, the sorting by pen and the drawing onto a QImage; and the same through
// the real window, with the longest wait of its event queue during the load.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "graphics/canvas.h"
#include "graphics/glist.h"
#include "graphics/path_builder.h"
#include "nc/nc_geometry.h"
#include "nc/program_loader.h"
#include "nc/value_list.h"
#include "ui/main_window.h"
#include "ui/qpainter_surface.h"

namespace tolvex {
namespace {

constexpr int kBlocks = 1'000'000;

// Lines, rapid moves, quarter arcs, comments, compensation and "$FAST_FEED" in a repeating
// pattern that wanders over a 400 x 300 area.
std::string WriteProgram(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    char line[128];
    double x = 0;
    double y = 0;
    for (int i = 0; i < kBlocks; ++i) {
        const double nx = (i * 37) % 400;
        const double ny = (i * 53) % 300;
        switch (i % 10) {
            case 0:
                std::snprintf(line, sizeof line, "G00 X%.3f Y%.3f (MOVE %d)\n", nx, ny, i);
                x = nx;
                y = ny;
                break;
            case 3:
                // A quarter circle counter-clockwise from the left of its centre to below it.
                std::snprintf(line, sizeof line, "G03 X%.3f Y%.3f I5. J0.\n", x + 5, y - 5);
                x += 5;
                y -= 5;
                break;
            case 5:
                std::snprintf(line, sizeof line, "G41 D07 G01 X%.3f Y%.3f\n", nx, ny);
                x = nx;
                y = ny;
                break;
            case 7:
                std::snprintf(line, sizeof line, "G40 G01 X%.3f Y%.3f F$FAST_FEED\n", nx, ny);
                x = nx;
                y = ny;
                break;
            default:
                std::snprintf(line, sizeof line, "G01 X%.3f Y%.3f F800.\n", nx, ny);
                x = nx;
                y = ny;
                break;
        }
        out << line;
    }
    return path.string();
}

const std::string& ProgramPath() {
    static QTemporaryDir dir;
    static const std::string path =
        WriteProgram(std::filesystem::path(dir.path().toStdString()) / "million.nc");
    return path;
}

struct Loaded {
    kNcGeometry geometry{"(", ")", "", "", "", ""};
};

std::unique_ptr<Loaded> LoadProgramFile() {
    auto loaded = std::make_unique<Loaded>();
    const std::optional<std::string> bytes = ReadFileBytes(ProgramPath());
    ProgramLoader loader(loaded->geometry, *bytes);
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

void BM_SortAndDraw(benchmark::State& state) {
    const std::unique_ptr<Loaded> loaded = LoadProgramFile();
    GList graphics;
    kIntList kinds;
    BuildGraphics(loaded->geometry, graphics, kinds);
    GList comp, feed, fastFeed, rapid, error;
    const PenLists lists{comp, feed, fastFeed, rapid, error};
    const PathPens pens{kPenComp, kPenFeed, kPenFastFeed, kPenRapid, kPenError};
    QImage image(800, 530, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainterSurface surface(image);
        kCanvas canvas;
        canvas.Bind(surface, image.width(), image.height(), 1.0);
        canvas.SetScale(1.2);
        canvas.Clear(0xFFFFFF);
        canvas.MoveOrigin(kPoint(-200, -150));
        SortByPen(kBlocks + 1, graphics, kinds, lists);
        DrawPenLists(canvas, lists, pens);
    }
    benchmark::DoNotOptimize(image.constBits());
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_SortAndDraw)->Unit(benchmark::kMillisecond)->Iterations(3);

// The window opens the file (editor text, interpretation with the event queue serviced, fit,
// first redraw) and then redraws through the last block as a click on it does.
void BM_WindowOpenAndDrawAll(benchmark::State& state) {
    ProgramPath();
    TTolvex_Form1 window;
    window.show();
    QCoreApplication::processEvents();
    auto* editor = window.findChild<QPlainTextEdit*>(QStringLiteral("reditNcFile"));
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
        probe.stop();
        // The stretch after the last tick: the fit and the first redraw.
        gap = std::max(gap, static_cast<double>(sinceTick.elapsed()));
        openMs = static_cast<double>(clock.elapsed());
        QTextCursor cursor(editor->document()->lastBlock());
        editor->setTextCursor(cursor);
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
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
