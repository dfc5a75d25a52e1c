#include <benchmark/benchmark.h>

#include <string>

#include "cli/check_report.h"
#include "cli/loaded_program.h"
#include "machine/tool_table.h"

// What hostile input costs: a tool table of 145,000 tools (each looked up among those before
// it for a tool listed twice), and seven lines that ask for thirty million moves, checked whole.
namespace tolvex {
namespace {

constexpr int kTools = 145'000;

void BM_ToolTableOfManyTools(benchmark::State& state) {
    std::string text;
    for (int tool = 1; tool <= kTools; ++tool) {
        const std::string number = std::to_string(tool);
        text += "T";
        text += number;
        text += " P";
        text += number;
        text += " D6\n";
    }
    for (auto _ : state) {
        const ToolTableRead read = ParseToolTable(text);
        benchmark::DoNotOptimize(read.entries.data());
    }
    state.counters["tools"] = kTools;
}
BENCHMARK(BM_ToolTableOfManyTools)->Unit(benchmark::kMillisecond);

// 9,999 holes of a thousand pecks: the block is counted, found past the budget of moves and
// makes none.
void BM_SevenLinesOfThirtyMillionMoves(benchmark::State& state) {
    const LoadedProgram program = LoadProgramBytes(
        "%\nO1000\nG90 G54 G17\nS1000 M03\nG00 X0 Y0 Z10\n"
        "G83 X0 Y0 Z-1000 R1 Q0.000001 K9999 F100\nM30\n");
    CheckSettings settings;
    settings.statistics = true;
    for (auto _ : state) {
        const ProgramCheck check = CheckProgram("p.nc", program, settings);
        benchmark::DoNotOptimize(check.findings.data());
    }
}
BENCHMARK(BM_SevenLinesOfThirtyMillionMoves)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvex
