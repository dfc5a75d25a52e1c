// What a learner waits for on a program of one million blocks: the words for a line (the Block
// window and the text's tooltip), right after the load and once the timeline is built, and how
// fluid play stays at its fastest.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/program_generator.h"
#include "bench/window_bench_main.h"
#include "ui/document/program_player.h"
#include "ui/views/block_window.h"
#include "ui/views/program_text_view.h"
#include "ui/window/main_window.h"

namespace tolvex {

// The loaded window; main() closes it before the application object goes.
std::unique_ptr<TTolvex_Form1> sharedWindow;

namespace {

constexpr int kBlocks = 1'000'000;

// A pocket of short moves and arcs, as a finishing program has them.
std::string PocketText() {
    return bench::CycledProgram(kBlocks, 2, false, [y = 0.0, step = 0.5, x = 0.0](int i) mutable {
        if (i % 800 == 0) {
            y += 0.3;
            step = -step;
        } else {
            x += step;
        }
        return bench::GeneratedMove{x, y, step / 2};
    });
}

TTolvex_Form1& LoadedWindow() {
    static std::unique_ptr<bench::GeneratedFile> file;
    if (!sharedWindow) {
        file = std::make_unique<bench::GeneratedFile>("tolvex_teach_bench_program", PocketText());
        sharedWindow = std::make_unique<TTolvex_Form1>();
        sharedWindow->show();
        QCoreApplication::processEvents();
        sharedWindow->OpenNcFile(file->Path());
        while (sharedWindow->IsLoading()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    return *sharedWindow;
}

BlockWindow& Block(TTolvex_Form1& window) {
    auto* block = window.findChild<BlockWindow*>(QStringLiteral("blockWindow"));
    block->show();
    return *block;
}

// The words for the last line as soon as the load has ended: the machine path and the running
// time are built through it at once. The first iteration pays for that; the others find it.
void BM_ExplainLastLineAfterTheLoad(benchmark::State& state) {
    TTolvex_Form1& window = LoadedWindow();
    BlockWindow& block = Block(window);
    for (auto _ : state) {
        block.ShowLine(kBlocks);
        benchmark::DoNotOptimize(block.Text());
    }
}
BENCHMARK(BM_ExplainLastLineAfterTheLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// The words for lines here and there, the timeline built: what a tooltip costs.
void BM_ExplainALine(benchmark::State& state) {
    TTolvex_Form1& window = LoadedWindow();
    BlockWindow& block = Block(window);
    int line = 1;
    for (auto _ : state) {
        line = line * 7919 % kBlocks + 1;
        block.ShowLine(line);
        benchmark::DoNotOptimize(block.Text());
    }
}
BENCHMARK(BM_ExplainALine)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Play at ×1000 for a second of the clock from the middle of the program: the ticks the event
// loop gets through, and the longest time between two (fluid while it stays well under 100 ms).
void BM_PlayFastestForASecond(benchmark::State& state) {
    TTolvex_Form1& window = LoadedWindow();
    auto* player = window.findChild<ProgramPlayer*>(QStringLiteral("programPlayer"));
    window.findChild<QAction*>(QStringLiteral("actionSpeed1000"))->trigger();
    int ticks = 0;
    qint64 first = 0;
    qint64 longest = 0;
    QElapsedTimer between;
    QObject::connect(player, &ProgramPlayer::toolMoved, player, [&] {
        // The first tick also finds the current block's picture to draw on.
        (ticks == 0 ? first : longest) = std::max(ticks == 0 ? first : longest, between.restart());
        ++ticks;
    });
    // The current block in the middle, as a click there makes it.
    window.findChild<ProgramTextView*>(QStringLiteral("reditNcFile"))->SetCaret(kBlocks / 2);
    window.reditNcFileMouseDown();
    for (auto _ : state) {
        player->Play(window.CurrentLine());
        between.start();
        QElapsedTimer second;
        second.start();
        while (second.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        player->Stop();
    }
    state.counters["ticks"] = ticks;
    state.counters["first_ms"] = static_cast<double>(first);
    state.counters["longest_ms"] = static_cast<double>(longest);
    state.counters["line"] = window.CurrentLine();
}
BENCHMARK(BM_PlayFastestForASecond)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tolvex

int main(int argc, char** argv) {
    return tolvex::bench::RunWindowBenchmarks(argc, argv, [] { tolvex::sharedWindow.reset(); });
}
