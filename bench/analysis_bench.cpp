#include <benchmark/benchmark.h>

#include <time.h>

#include <string>

#include "analysis/feed_variables.h"
#include "analysis/program_statistics.h"
#include "bench/program_generator.h"
#include "cli/check_report.h"
#include "cli/loaded_program.h"

// The statistics beside the rest of --check, in process and on the processor time of this
// thread, which other programs on the machine disturb less than the wall clock: a million-block
// program loaded and checked without statistics, then its statistics alone.
namespace tolvex {
namespace {

constexpr int kBlocks = 1'000'000;

std::string Program() {
    return "VAR $FAST_FEED = 2000\n" + bench::CycledProgram(kBlocks - 1, 3, false, [](int i) {
               const double x = (i % 1000) * 2.0;
               const double y = (i / 1000) * 2.0;
               return bench::GeneratedMove{x, y, -1.0};
           });
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Iteration time: the statistics. Counters: the check without them, and their share of it.
void BM_StatisticsBesideTheCheck(benchmark::State& state) {
    const std::string text = Program();
    double checkSeconds = 0;
    double statisticsSeconds = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        const LoadedProgram program = LoadProgramBytes(text);
        const ProgramCheck check = CheckProgram("p.nc", program, CheckSettings{});
        benchmark::DoNotOptimize(check.findings.data());
        const double checked = ThreadSeconds();
        const ProgramStatistics statistics =
            ComputeStatistics(*program.geometry, program.ReadFeedVariables());
        benchmark::DoNotOptimize(statistics.feedLength);
        const double done = ThreadSeconds();
        checkSeconds += checked - start;
        statisticsSeconds += done - checked;
        state.SetIterationTime(done - checked);
    }
    state.counters["check_s"] =
        benchmark::Counter(checkSeconds, benchmark::Counter::kAvgIterations);
    state.counters["statistics_pct"] = 100 * statisticsSeconds / checkSeconds;
    state.counters["blocks"] = kBlocks;
}
BENCHMARK(BM_StatisticsBesideTheCheck)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Reading the "VAR" lines out of the text, which every load does.
void BM_ReadFeedVariables(benchmark::State& state) {
    const std::string text = Program();
    for (auto _ : state) {
        const FeedVariables variables = FeedVariables::Read(text);
        benchmark::DoNotOptimize(variables.Declarations().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadFeedVariables)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvex
