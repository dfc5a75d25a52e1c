#include "cli/check_run.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "cli/check_json.h"
#include "cli/check_report.h"
#include "cli/exit_status.h"
#include "cli/followed_load.h"
#include "cli/loaded_program.h"
#include "cli/tool_table_option.h"
#include "files/program_file.h"
#include "util/quoted_name.h"
#include "util/text.h"

namespace tolvex {

namespace {

// What one program adds to each stream, and its status.
struct FileReport {
    std::string out;
    std::string err;
    int status = kExitFine;
};

FileReport Unreadable(const std::string& path, const std::string& reason, bool json) {
    return {json ? UnreadableJsonEntry(path, reason) : std::string(),
            withPrefix("tolvex: ", quotedName(path)) + ": " + reason + "\n", kExitTrouble};
}

// The check of one program whose findings are read on a second thread while it loads.
ProgramCheck CheckFollowingTheLoad(const std::string& path, std::string bytes,
                                   const CheckSettings& settings) {
    FollowedLoad load(std::move(bytes));
    FindingsReader findings(load.Program(), settings);
    const LoadedProgram program = load.Run([&findings](int first, int end) {
        for (int block = first; block < end; ++block) {
            findings.Add(block);
        }
    });
    std::vector<Finding> found = findings.Finish();
    return CheckProgram(path, program, settings, std::move(found), findings.Holes());
}

// `bothCores`: the program is checked alone, and may use a second thread.
FileReport CheckFile(const std::string& named, const Options& options,
                     std::span<const ToolOffset> tools, bool bothCores) {
    const bool json = options.format == CheckFormat::Json;
    const std::string path = programFileOf(named);
    try {
        FileBytes file = readFileBytes(path);
        if (!file) {
            return Unreadable(path, file.error, json);
        }
        const CheckSettings settings{
            options.stats || json, options.rapidRate, options.machine, options.ignored, tools,
            options.toolsGiven,    options.maxMoves};
        const ProgramCheck check =
            bothCores ? CheckFollowingTheLoad(path, std::move(file.bytes), settings)
                      : CheckProgram(path, LoadProgramBytes(std::move(file.bytes)), settings);
        return {json ? CheckJsonEntry(check) : CheckText(check), std::string(),
                check.findings.empty() ? kExitFine : kExitFindings};
    } catch (const std::bad_alloc&) {
        // A program larger than memory is one file that cannot be checked, not the end of all.
        return Unreadable(path, "not enough memory to check it", json);
    } catch (const std::exception& e) {
        return Unreadable(path, std::string("cannot be checked: ") + e.what(), json);
    }
}

// The reports of the files, made by workers in any order and handed out in file order.
class ReportQueue {
  public:
    explicit ReportQueue(std::size_t files) : reports_(files) {}

    // The index of the next file to check; past the end when none is left.
    std::size_t Take() { return next_.fetch_add(1); }

    void Put(std::size_t index, FileReport report) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            reports_[index] = std::move(report);
        }
        ready_.notify_all();
    }

    // Waits for the report of file `index` and takes it out.
    FileReport Wait(std::size_t index) {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [&] { return reports_[index].has_value(); });
        FileReport report = std::move(*reports_[index]);
        reports_[index].reset();
        return report;
    }

  private:
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::optional<FileReport>> reports_;
};

}  // namespace

int JobsFor(const Options& options) {
    if (options.jobs > 0) {
        return options.jobs;
    }
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int RunChecks(const Options& options, const WriteText& out, const WriteText& err) {
    const std::optional<std::vector<ToolOffset>> tools = LoadToolsOption(options, err);
    if (!tools) {
        return kExitTrouble;
    }
    const bool json = options.format == CheckFormat::Json;
    const std::vector<std::string>& files = options.files;
    const std::size_t workers = std::min(files.size(), static_cast<std::size_t>(JobsFor(options)));
    // One program at a time with a core to spare: its findings follow its load on that core.
    const bool bothCores = workers <= 1 && JobsFor(options) > 1;
    ReportQueue queue(files.size());
    std::vector<std::jthread> threads;
    if (workers > 1) {
        threads.reserve(workers);
        for (std::size_t w = 0; w < workers; ++w) {
            threads.emplace_back([&queue, &files, &options, &tools] {
                for (std::size_t i = queue.Take(); i < files.size(); i = queue.Take()) {
                    queue.Put(i, CheckFile(files[i], options, *tools, false));
                }
            });
        }
    }

    int status = kExitFine;
    if (json) {
        out(kJsonDocumentStart);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileReport report =
            workers > 1 ? queue.Wait(i) : CheckFile(files[i], options, *tools, bothCores);
        err(report.err);
        if (json && i > 0) {
            out(kJsonEntrySeparator);
        }
        out(report.out);
        status = std::max(status, report.status);
    }
    if (json) {
        out(kJsonDocumentEnd);
    }
    return status;
}

}  // namespace tolvex
