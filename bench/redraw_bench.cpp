// What a user waits for on a program of one million blocks: the full redraw that a click in the
// editor, a resize, a scale change or a re-centring costs, and one arrow-key step. The argument
// picks the program: 0 long jumps, 1 a pocket of short moves.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ui/main_window.h"

namespace tolvex {

// The loaded windows; main() closes them before the application object goes.
std::unique_ptr<TTolvex_Form1> sharedWindows[2];

namespace {

constexpr int kBlocks = 1'000'000;

// Two programs: moves that jump across a 400 x 300 area (every segment hundreds of pixels long,
// the worst case for the painter), and a pocket of short moves and arcs as a finishing program
// has them.
enum Program { kJumps = 0, kPocket = 1 };

void WriteProgram(const std::filesystem::path& path, Program program) {
    std::ofstream out(path, std::ios::binary);
    char line[96];
    // The pocket runs along rows 0.3 apart in steps of 0.5, turning at each row's end; its arcs
    // are half circles of radius 0.25 that fit their centres.
    double x = 0;
    double y = 0;
    double step = 0.5;
    for (int i = 0; i < kBlocks; ++i) {
        if (program == kJumps) {
            x = (i * 37) % 400;
            y = (i * 53) % 300;
        } else if (i % 800 == 0) {
            y += 0.3;
            step = -step;
        } else {
            x += step;
        }
        switch (i % 10) {
            case 0:
                std::snprintf(line, sizeof line, "G00 X%.2f Y%.2f\n", x, y);
                break;
            case 3:
                std::snprintf(line, sizeof line, "G03 X%.2f Y%.2f I%.2f J0.\n", x, y, step / 2);
                break;
            case 5:
                std::snprintf(line, sizeof line, "G41 D07 G01 X%.2f Y%.2f\n", x, y);
                break;
            case 7:
                std::snprintf(line, sizeof line, "G40 G01 X%.2f Y%.2f F$FAST_FEED\n", x, y);
                break;
            default:
                std::snprintf(line, sizeof line, "G01 X%.2f Y%.2f F800.\n", x, y);
                break;
        }
        out << line;
    }
}

// One window per program, loaded once and shared by the benchmarks.
TTolvex_Form1& LoadedWindow(Program program) {
    static QTemporaryDir dir;
    std::unique_ptr<TTolvex_Form1>& window = sharedWindows[program];
    if (!window) {
        const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) /
                                           ("program" + std::to_string(program) + ".nc");
        WriteProgram(path, program);
        window = std::make_unique<TTolvex_Form1>();
        window->show();
        QCoreApplication::processEvents();
        window->OpenNcFile(path.string());
    }
    return *window;
}

QPlainTextEdit& Editor(TTolvex_Form1& window) {
    return *window.findChild<QPlainTextEdit*>(QStringLiteral("reditNcFile"));
}

void CaretTo(TTolvex_Form1& window, int line) {
    QPlainTextEdit& editor = Editor(window);
    editor.setTextCursor(QTextCursor(editor.document()->findBlockByNumber(line - 1)));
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

// One Down arrow in the middle of the program: the key handler draws one element and the
// editor moves the caret.
void BM_DownStep(benchmark::State& state) {
    TTolvex_Form1& window = LoadedWindow(static_cast<Program>(state.range(0)));
    QPlainTextEdit& editor = Editor(window);
    CaretTo(window, kBlocks / 2);
    window.reditNcFileMouseDown();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(&editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(&editor, &release);
    }
    state.counters["line"] = window.CurrentLine();
}
BENCHMARK(BM_DownStep)->Arg(kJumps)->Arg(kPocket)->Unit(benchmark::kMicrosecond)->Iterations(2000);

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
    for (auto& window : tolvex::sharedWindows) {
        window.reset();
    }
    return 0;
}
