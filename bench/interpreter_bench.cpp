/*
 * Benchmarks G-code interpretation on generated programs of 10,000 to 1,000,000 blocks, in two
 * ways. BM_LoadProgram runs a ProgramLoader over the whole text and also samples glibc's heap
 * before and after. BM_InterpretBlock splits the same text itself and passes each line straight to
 * InterpretBlock. Both report blocks as items and fit a linear complexity.
 */
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "nc/nc_geometry.h"
#include "nc/program_loader.h"

namespace tolvex {
namespace {

// A program of `blocks` lines cycling through the kinds of block a milling program holds:
// moves, arcs, comments, incremental moves, a dwell, a tool change.
std::string GeneratedProgram(int blocks) {
    // Block n is kLines[n % 16], so each count in the range (10,000, 100,000, 1,000,000) is a
    // whole number of cycles; the block-comment pair always arrives as two consecutive blocks.
    constexpr std::string_view kLines[] = {
        "G90G00X0Y0Z5.\n",
        "G01Z-1.F300.\n",
        "G01X25.Y0F800. (SIDE)\n",
        "G03X35.Y10.I0J10.\n",
        "G01Y40.\n",
        "G02X25.Y50.I-10.J0\n",
        "G91G01X-25.\n",
        "Y-50. // BACK\n",
        "G90G04X0.5\n",
        "/* BLOCK\n",
        "COMMENT */ G00Z5.\n",
        "M06T2\n",
        "G41D1G01X10.Y10.\n",
        "G40G00X0Y0\n",
        "F$FAST_FEED\n",
        "g01 x1.2345 y-6.789\n",
    };
    std::string text;
    // Only a size estimate; the string grows past it if the lines run longer.
    text.reserve(static_cast<std::size_t>(blocks) * 16);
    for (int n = 0; n < blocks; ++n) {
        text += kLines[n % std::size(kLines)];
    }
    return text;
}

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    // Sums bytes in use from ordinary chunks and from mmapped blocks, so large allocations are
    // counted too.
    return info.uordblks + info.hblkhd;
}

// Decoding, upper-casing and interpreting a whole program; heap kept per block afterwards.
void BM_LoadProgram(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    const std::string program = GeneratedProgram(blocks);
    double heapPerBlock = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        kNcGeometry geometry = kNcGeometry::WithParenthesisComments();
        ProgramLoader loader(geometry, program);
        loader.Run();
        benchmark::DoNotOptimize(geometry.maxX);
        // Taken while geometry and loader are still alive, so it counts what the loaded program
        // keeps; only the last iteration's value is reported.
        heapPerBlock = static_cast<double>(HeapInUse() - before) / blocks;
    }
    state.SetComplexityN(blocks);
    state.SetItemsProcessed(state.iterations() * blocks);
    state.counters["heap_bytes_per_block"] = heapPerBlock;
    // The inverted rate shows the time per block.
    state.counters["time_per_block"] = benchmark::Counter(
        static_cast<double>(blocks),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadProgram)
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// InterpretBlock alone, lines already prepared.
void BM_InterpretBlock(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    const std::string program = GeneratedProgram(blocks);
    for (auto _ : state) {
        kNcGeometry geometry = kNcGeometry::WithParenthesisComments();
        SetLoadCommentMarkers(geometry);
        std::size_t start = 0;
        while (start < program.size()) {
            // Every generated line ends in '\n', so the slice includes its newline and find never
            // misses here.
            const std::size_t end = program.find('\n', start) + 1;
            geometry.InterpretBlock(std::string_view(program).substr(start, end - start));
            start = end;
        }
        benchmark::DoNotOptimize(geometry.maxX);
    }
    state.SetComplexityN(blocks);
    state.SetItemsProcessed(state.iterations() * blocks);
}
BENCHMARK(BM_InterpretBlock)
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace tolvex
