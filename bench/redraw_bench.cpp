// What a user waits for on a program of one million blocks: the full redraw that a click in the
// editor, a resize, a scale change or a re-centring costs, and one arrow-key step.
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

// One window with the program loaded, shared by the benchmarks; main() closes it before the
// application object goes.
std::unique_ptr<TTolvex_Form1> sharedWindow;

namespace {

constexpr int kBlocks = 1'000'000;

// Rapid moves, lines, quarter arcs, compensation and "$FAST_FEED" over a 400 x 300 area.
void WriteProgram(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    char line[96];
    for (int i = 0; i < kBlocks; ++i) {
        const int x = (i * 37) % 400;
        const int y = (i * 53) % 300;
        switch (i % 10) {
            case 0:
                std::snprintf(line, sizeof line, "G00 X%d. Y%d.\n", x, y);
                break;
            case 3:
                std::snprintf(line, sizeof line, "G03 X%d. Y%d. I5. J0.\n", x, y);
                break;
            case 5:
                std::snprintf(line, sizeof line, "G41 D07 G01 X%d. Y%d.\n", x, y);
                break;
            case 7:
                std::snprintf(line, sizeof line, "G40 G01 X%d. Y%d. F$FAST_FEED\n", x, y);
                break;
            default:
                std::snprintf(line, sizeof line, "G01 X%d. Y%d. F800.\n", x, y);
                break;
        }
        out << line;
    }
}

TTolvex_Form1& LoadedWindow() {
    static QTemporaryDir dir;
    if (!sharedWindow) {
        const std::filesystem::path path =
            std::filesystem::path(dir.path().toStdString()) / "million.nc";
        WriteProgram(path);
        sharedWindow = std::make_unique<TTolvex_Form1>();
        sharedWindow->show();
        QCoreApplication::processEvents();
        sharedWindow->OpenNcFile(path.string());
    }
    return *sharedWindow;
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
    TTolvex_Form1& window = LoadedWindow();
    for (auto _ : state) {
        CaretTo(window, kBlocks);
        window.reditNcFileMouseDown();
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_ClickOnLastLine)->Unit(benchmark::kMillisecond)->Iterations(5);

// "SetScale" through the last block, as a scale change, a wheel step or a splitter move does.
void BM_SetScaleThroughLastBlock(benchmark::State& state) {
    TTolvex_Form1& window = LoadedWindow();
    CaretTo(window, kBlocks);
    window.reditNcFileMouseDown();
    window.findChild<QComboBox*>(QStringLiteral("cboxScale"))->setEditText(QStringLiteral("1.5"));
    for (auto _ : state) {
        window.btnScaleClick();
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_SetScaleThroughLastBlock)->Unit(benchmark::kMillisecond)->Iterations(5);

// One Down arrow in the middle of the program: the key handler draws one element and the
// editor moves the caret.
void BM_DownStep(benchmark::State& state) {
    TTolvex_Form1& window = LoadedWindow();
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
BENCHMARK(BM_DownStep)->Unit(benchmark::kMicrosecond)->Iterations(2000);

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
    tolvex::sharedWindow.reset();
    return 0;
}
