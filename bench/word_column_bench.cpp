/*
 * Measures how appending to word columns scales with the number of entries, using Google
 * Benchmark. One case appends numbers straight to a single kNcWord, one appends by parsing block
 * text, and one feeds each block of a short program to four word groups in turn. Every case runs
 * at three sizes and is fitted to O(N), with throughput counted in appended entries.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "nc/gcode_groups.h"
#include "nc/nc_word.h"
#include "nc/word_groups.h"

namespace tolvex {
namespace {

// Ten thousand to a million entries, fitted to a linear complexity.
void linearFit(benchmark::internal::Benchmark* benchmark) {
    // RangeMultiplier(10) over Range(10'000, 1'000'000) gives exactly the sizes 10,000, 100,000
    // and 1,000,000, and oN fits the times as linear in the value each case passes to
    // SetComplexityN.
    benchmark->RangeMultiplier(10)
        ->Range(10'000, 1'000'000)
        ->Unit(benchmark::kMillisecond)
        ->Complexity(benchmark::oN);
}

void BM_AppendByValue(benchmark::State& state) {
    const auto entries = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // A fresh word on each iteration, so every timed run grows a column from empty to
        // `entries` rather than adding to the one the last run left.
        kNcWord word("X", 1);
        for (int i = 0; i < entries; ++i) {
            // The values step by an eighth, so each is exact in a double.
            word.addValue(i * 0.125, 3);
        }
        // Using the result keeps the compiler from dropping the appends as dead work.
        benchmark::DoNotOptimize(word.count());
    }
    state.SetComplexityN(state.range(0));
    // Iterations times entries, so the reported rate is in appended entries per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendByValue)->Apply(linearFit);

void BM_AppendFromText(benchmark::State& state) {
    const auto entries = static_cast<int>(state.range(0));
    const std::vector<std::string> blocks = {"G01X12.5Y-3.F800.\n", "X-100.125\n", "Y4.\n",
                                             "G00X0Y0Z500.\n"};
    for (auto _ : state) {
        kNcWord word("X", 1);
        for (int i = 0; i < entries; ++i) {
            // Cycles through the four blocks; for example, i = 5 takes blocks[1].
            word.addFromText(blocks[static_cast<std::size_t>(i) % blocks.size()]);
        }
        benchmark::DoNotOptimize(word.count());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendFromText)->Apply(linearFit);

// All word groups of an interpreter (18 columns) reading a typical program, block by block.
void BM_WordGroupsPerBlock(benchmark::State& state) {
    const auto blocks = static_cast<int>(state.range(0));
    const std::vector<std::string> program = {"G90G00X0Y0Z5.\n", "G01Z-1.F200.\n",
                                              "G02X10.Y10.I10.J0\n", "X20.\n",
                                              "G91G01Y-5.F$FAST_FEED // RAPID\n"};
    for (auto _ : state) {
        // All four groups are made anew per iteration and each reads every block, so the time per
        // block is the sum over the groups.
        kNcXYZIJK coordinates;
        kNcTool tool;
        kNcFeed feed;
        kNcGCode codes;
        for (int i = 0; i < blocks; ++i) {
            const std::string& block = program[static_cast<std::size_t>(i) % program.size()];
            coordinates.addFromText(block);
            tool.addFromText(block);
            feed.addFromText(block);
            codes.addFromText(block);
        }
        benchmark::DoNotOptimize(codes.count);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WordGroupsPerBlock)->Apply(linearFit);

}  // namespace
}  // namespace tolvex
