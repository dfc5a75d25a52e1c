#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/program_generator.h"
#include "graphics/glist.h"
#include "nc/nc_geometry.h"
#include "nc/program_loader.h"
#include "nc/value_list.h"
#include "toolpath/nearest_block.h"
#include "toolpath/path_builder.h"

// One Ctrl+click or tooltip on the picture of a million-block program: the walk over every
// drawn element for the one nearest the pointer.
namespace tolvex {
namespace {

constexpr int kBlocks = 1'000'000;

void BM_NearestBlockOfAMillion(benchmark::State& state) {
    kNcGeometry geometry = kNcGeometry::WithParenthesisComments();
    SetLoadCommentMarkers(geometry);
    const std::string text = bench::CycledProgram(kBlocks, 3, false, [](int i) {
        return bench::GeneratedMove{(i % 1000) * 2.0, (i / 1000) * 2.0, -1.0};
    });
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        geometry.InterpretBlock(std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
    GList graphics;
    kIntList kinds;
    BuildGraphics(geometry, graphics, kinds);
    // Off the path: nothing is found, every element is looked at.
    const kPoint pointer(-50, -50);
    for (auto _ : state) {
        const std::optional<NearestBlock> found =
            FindNearestBlock(graphics, graphics.Count(), pointer, 0.5);
        benchmark::DoNotOptimize(found);
    }
    state.counters["blocks"] = graphics.Count();
}
BENCHMARK(BM_NearestBlockOfAMillion)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvex
