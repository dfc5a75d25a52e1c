// Find on a program of a million lines: preparing the text once (each time it changes) and one
// F3 that goes round the whole text because the needle is only on the line before the start.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/program_generator.h"
#include "util/line_search.h"

namespace tolvex {
namespace {

std::string MillionLines() {
    return bench::CycledProgram(1'000'000, 3, true, [](int i) {
        return bench::GeneratedMove{static_cast<double>(i % 400), static_cast<double>(i % 300),
                                    5.0};
    });
}

void BM_PrepareMillionLines(benchmark::State& state) {
    const std::string text = MillionLines();
    const bool matchCase = state.range(0) != 0;
    for (auto _ : state) {
        LineSearch search(text, matchCase);
        benchmark::DoNotOptimize(search.LineCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PrepareMillionLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FindRoundMillionLines(benchmark::State& state) {
    const LineSearch search(MillionLines(), false);
    // Block 499990 is the only rapid numbered so: the search runs over the whole text.
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.Find("(MOVE 499990)", 499'991, SearchDirection::Forward));
    }
}
BENCHMARK(BM_FindRoundMillionLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvex
