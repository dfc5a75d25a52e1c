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
#include <string>

#include "bench/program_generator.h"

// `tolvex --check` on a generated program of one million blocks, run as its own process:
// wall time per run and the child's peak resident memory.
namespace tolvex {
namespace {

constexpr int kBlocks = 1'000'000;
// Blocks per pocket; the pockets are laid out on a grid.
constexpr int kBlocksPerPocket = 10;

// Rounded pockets whose arcs fit their centres, with comments and compensation, so the check
// finds nothing and its output is one line.
std::string GeneratedProgram() {
    std::string text;
    text.reserve(static_cast<std::size_t>(kBlocks) * 22);
    char line[96];
    for (int k = 0; k < kBlocks / kBlocksPerPocket; ++k) {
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

ChildRun RunCheck(const std::string& program) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string executable = TOLVEX_EXECUTABLE;
    std::string option = "--check";
    std::string file = program;
    char* argv[] = {executable.data(), option.data(), file.data(), nullptr};

    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv, environ) == 0) {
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

}  // namespace
}  // namespace tolvex
