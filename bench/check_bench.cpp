#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/program_generator.h"

// `tolvex --check` run as its own process: on a generated program of one million blocks (wall
// time per run and the child's peak resident memory; what --stats adds to it), and over eight
// programs of a hundred thousand blocks with one job and with two.
namespace tolvex {
namespace {

constexpr int kBlocks = 1'000'000;
constexpr int kParallelFiles = 8;
constexpr int kParallelBlocks = 100'000;
// Blocks per pocket; the pockets are laid out on a grid.
constexpr int kBlocksPerPocket = 10;

// Rounded pockets whose arcs fit their centres, with comments and compensation, so the check
// finds nothing and its output is one line.
std::string GeneratedProgram(int blocks = kBlocks) {
    std::string text;
    text.reserve(static_cast<std::size_t>(blocks) * 22);
    char line[96];
    for (int k = 0; k < blocks / kBlocksPerPocket; ++k) {
        const int x = (k % 100) * 30;
        const int y = (k / 100 % 100) * 30;
        const auto add = [&](int length) { text.append(line, static_cast<std::size_t>(length)); };
        add(std::snprintf(line, sizeof line, "G00 X%d. Y%d. Z5.\n", x, y));
        add(std::snprintf(line, sizeof line, "G01 Z-1. F300.\n"));
        add(std::snprintf(line, sizeof line, "G01 X%d.\n", x + 10));
        add(std::snprintf(line, sizeof line, "G03 X%d. Y%d. I0. J10.\n", x + 20, y + 10));
        add(std::snprintf(line, sizeof line, "G01 Y%d.\n", y + 20));
        add(std::snprintf(line, sizeof line, "G02 X%d. Y%d. I-10. J0.\n", x + 10, y + 30));
        add(std::snprintf(line, sizeof line, "(POCKET %d)\n", k));
        add(std::snprintf(line, sizeof line, "G41 D07 G01 X%d.\n", x));
        add(std::snprintf(line, sizeof line, "G40 G01 Y%d.\n", y));
        add(std::snprintf(line, sizeof line, "G00 Z5.\n"));
    }
    return text;
}

// The program file, written on first use and removed when the benchmark program ends.
std::string ProgramPath() {
    static const bench::GeneratedFile file("tolvex_check_bench", GeneratedProgram());
    return file.Path();
}

struct ChildRun {
    int status = -1;
    double seconds = 0;
    long peakKiB = 0;
    double cpuSeconds = 0;  // user and system time of the child, steadier than wall time
};

// Eight programs of a hundred thousand blocks each.
std::vector<std::string> ParallelPaths() {
    static const std::vector<std::unique_ptr<bench::GeneratedFile>> files = [] {
        const std::string text = GeneratedProgram(kParallelBlocks);
        std::vector<std::unique_ptr<bench::GeneratedFile>> made;
        for (int i = 0; i < kParallelFiles; ++i) {
            made.push_back(std::make_unique<bench::GeneratedFile>(
                "tolvex_parallel_bench_" + std::to_string(i), text));
        }
        return made;
    }();
    std::vector<std::string> paths;
    for (const auto& file : files) {
        paths.push_back(file->Path());
    }
    return paths;
}

// Runs tolvex with `arguments` (the program's name left out), standard output to /dev/null.
ChildRun RunTolvex(std::vector<std::string> arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string executable = TOLVEX_EXECUTABLE;
    std::vector<char*> argv = {executable.data()};
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) {
            run.status = WEXITSTATUS(status);
        }
        run.peakKiB = usage.ru_maxrss;
        const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
        run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

ChildRun RunCheck(const std::string& program) {
    return RunTolvex({"--check", program});
}

void BM_CheckMillionBlocks(benchmark::State& state) {
    const std::string program = ProgramPath();
    long peakKiB = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        const ChildRun run = RunCheck(program);
        if (run.status != 0) {
            state.SkipWithError("tolvex --check did not exit with 0");
            break;
        }
        state.SetIterationTime(run.seconds);
        peakKiB = std::max(peakKiB, run.peakKiB);
        cpuSeconds += run.cpuSeconds;
    }
    state.counters["child_cpu_s"] =
        benchmark::Counter(cpuSeconds, benchmark::Counter::kAvgIterations);
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024;
    state.counters["file_MiB"] =
        static_cast<double>(std::filesystem::file_size(program)) / (1024 * 1024);
    state.counters["blocks"] = kBlocks;
}
BENCHMARK(BM_CheckMillionBlocks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// --check --stats against --check on the million blocks, run in turns so that a busy machine
// weighs on both alike; compared on the children's processor time. Iteration time: --stats.
// Goal: statistics_pct at most 5.
void BM_CheckStatisticsMillionBlocks(benchmark::State& state) {
    const std::string program = ProgramPath();
    double plainSeconds = 0;
    double statisticsSeconds = 0;
    bool statisticsFirst = false;
    for (auto _ : state) {
        ChildRun plain;
        ChildRun statistics;
        if (statisticsFirst) {
            statistics = RunTolvex({"--check", "--stats", program});
            plain = RunTolvex({"--check", program});
        } else {
            plain = RunTolvex({"--check", program});
            statistics = RunTolvex({"--check", "--stats", program});
        }
        statisticsFirst = !statisticsFirst;
        if (plain.status != 0 || statistics.status != 0) {
            state.SkipWithError("tolvex --check did not exit with 0");
            break;
        }
        state.SetIterationTime(statistics.seconds);
        plainSeconds += plain.cpuSeconds;
        statisticsSeconds += statistics.cpuSeconds;
    }
    state.counters["check_cpu_s"] =
        benchmark::Counter(plainSeconds, benchmark::Counter::kAvgIterations);
    state.counters["stats_cpu_s"] =
        benchmark::Counter(statisticsSeconds, benchmark::Counter::kAvgIterations);
    state.counters["statistics_pct"] = 100 * (statisticsSeconds - plainSeconds) / plainSeconds;
}
BENCHMARK(BM_CheckStatisticsMillionBlocks)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// Eight programs of a hundred thousand blocks with -j 1 and -j 2, in turns, on the wall clock.
// Iteration time: -j 2. Goal: speedup at least 1.6 on two otherwise idle cores.
void BM_CheckEightFilesOnTwoJobs(benchmark::State& state) {
    const std::vector<std::string> paths = ParallelPaths();
    const auto run = [&](const char* jobs) {
        std::vector<std::string> arguments = {"--check", jobs};
        arguments.insert(arguments.end(), paths.begin(), paths.end());
        return RunTolvex(arguments);
    };
    double oneJobSeconds = 0;
    double twoJobsSeconds = 0;
    double oneJobCpu = 0;
    double twoJobsCpu = 0;
    for (auto _ : state) {
        const ChildRun one = run("-j1");
        const ChildRun two = run("-j2");
        if (one.status != 0 || two.status != 0) {
            state.SkipWithError("tolvex --check did not exit with 0");
            break;
        }
        state.SetIterationTime(two.seconds);
        oneJobSeconds += one.seconds;
        twoJobsSeconds += two.seconds;
        oneJobCpu += one.cpuSeconds;
        twoJobsCpu += two.cpuSeconds;
    }
    state.counters["one_job_s"] =
        benchmark::Counter(oneJobSeconds, benchmark::Counter::kAvgIterations);
    state.counters["speedup"] = oneJobSeconds / twoJobsSeconds;
    // The processor time of both runs: equal when the jobs share nothing but the cores, so that
    // a speedup below the goal on a busy machine is the machine's, not the program's.
    state.counters["one_job_cpu_s"] =
        benchmark::Counter(oneJobCpu, benchmark::Counter::kAvgIterations);
    state.counters["two_jobs_cpu_s"] =
        benchmark::Counter(twoJobsCpu, benchmark::Counter::kAvgIterations);
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(BM_CheckEightFilesOnTwoJobs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace tolvex
