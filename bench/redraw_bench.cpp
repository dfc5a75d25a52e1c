// What a user waits for on a program of one million blocks: the full redraw that a click in the
// editor, a resize, a scale change or a re-centring costs, and one arrow-key step. The argument
// picks the program: 0 long jumps, 1 a pocket of short moves.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>

#include <memory>
#include <string>

#include "bench/program_generator.h"
#include "bench/window_bench_main.h"
#include "ui/views/program_text_view.h"
#include "ui/window/main_window.h"

namespace tolvex {

// The loaded windows; main() closes them before the application object goes.
std::unique_ptr<TTolvex_Form1> sharedWindows[2];

namespace {

constexpr int kBlocks = 1'000'000;

// Two programs: moves that jump across a 400 x 300 area (every segment hundreds of pixels long,
// the worst case for the painter), and a pocket of short moves and arcs as a finishing program
// has them.
enum Program { kJumps = 0, kPocket = 1 };

std::string ProgramText(Program program) {
    // The pocket runs along rows 0.3 apart in steps of 0.5, turning at each row's end; its arcs
    // are half circles of radius 0.25 that fit their centres.
    return bench::CycledProgram(
        kBlocks, 2, false,
        [program, x = 0.0, y = 0.0, step = 0.5](int i) mutable -> bench::GeneratedMove {
            if (program == kJumps) {
                x = (i * 37) % 400;
                y = (i * 53) % 300;
            } else if (i % 800 == 0) {
                y += 0.3;
                step = -step;
            } else {
                x += step;
            }
            return {x, y, step / 2};
        });
}

// One window per program, loaded once and shared by the benchmarks.
TTolvex_Form1& LoadedWindow(Program program) {
    static std::unique_ptr<bench::GeneratedFile> files[2];
    std::unique_ptr<TTolvex_Form1>& window = sharedWindows[program];
    if (!window) {
        files[program] = std::make_unique<bench::GeneratedFile>(
            "tolvex_redraw_bench_program" + std::to_string(program), ProgramText(program));
        window = std::make_unique<TTolvex_Form1>();
        window->show();
        QCoreApplication::processEvents();
        window->OpenNcFile(files[program]->Path());
        while (window->IsLoading()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    return *window;
}

ProgramTextView& TextView(TTolvex_Form1& window) {
    return *window.findChild<ProgramTextView*>(QStringLiteral("reditNcFile"));
}

void CaretTo(TTolvex_Form1& window, int line) {
    TextView(window).SetCaret(line);
}

// A click on the last line: the whole path is rebuilt and drawn.
void BM_ClickOnLastLine(benchmark::State& state) {
    TTolvex_Form1& window = LoadedWindow(static_cast<Program>(state.range(0)));
    for (auto _ : state) {
        CaretTo(window, kBlocks);
        window.reditNcFileMouseDown();
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_ClickOnLastLine)
    ->Arg(kJumps)
    ->Arg(kPocket)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Clicks in turn on the middle and the last line: half the program enters or leaves the drawing
// each time.
void BM_ClickMiddleAndLastLine(benchmark::State& state) {
    TTolvex_Form1& window = LoadedWindow(static_cast<Program>(state.range(0)));
    int line = kBlocks;
    for (auto _ : state) {
        line = line == kBlocks ? kBlocks / 2 : kBlocks;
        CaretTo(window, line);
        window.reditNcFileMouseDown();
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_ClickMiddleAndLastLine)
    ->Arg(kJumps)
    ->Arg(kPocket)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

// "SetScale" through the last block, as a scale change, a wheel step or a splitter move does.
void BM_SetScaleThroughLastBlock(benchmark::State& state) {
    TTolvex_Form1& window = LoadedWindow(static_cast<Program>(state.range(0)));
    CaretTo(window, kBlocks);
    window.reditNcFileMouseDown();
    window.findChild<QComboBox*>(QStringLiteral("cboxScale"))->setEditText(QStringLiteral("1.5"));
    for (auto _ : state) {
        window.btnScaleClick();
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_SetScaleThroughLastBlock)
    ->Arg(kJumps)
    ->Arg(kPocket)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// One Down arrow in the middle of the program: the key handler draws one element and the view
// moves the caret.
void BM_DownStep(benchmark::State& state) {
    TTolvex_Form1& window = LoadedWindow(static_cast<Program>(state.range(0)));
    ProgramTextView& text = TextView(window);
    CaretTo(window, kBlocks / 2);
    window.reditNcFileMouseDown();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(&text, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(&text, &release);
    }
    state.counters["line"] = window.CurrentLine();
}
BENCHMARK(BM_DownStep)->Arg(kJumps)->Arg(kPocket)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace tolvex

int main(int argc, char** argv) {
    return tolvex::bench::RunWindowBenchmarks(argc, argv, [] {
        for (auto& window : tolvex::sharedWindows) {
            window.reset();
        }
    });
}
