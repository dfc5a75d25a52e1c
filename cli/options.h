#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <cstdint>

#include "analysis/finding.h"
#include "analysis/machine_setup.h"
#include "analysis/program_statistics.h"
#include "machine/machine_options.h"
#include "toolpath/path_projection.h"

namespace tolvex {

// What the command line was asked to do, checked but not yet done.
enum class Action { None, Check, Dump, Path, Explain, Diff, Render, Help, Version };

inline constexpr int kDefaultImageWidth = 1024;
inline constexpr int kDefaultImageHeight = 768;
// Large enough for any poster, small enough that the image always fits in memory.
inline constexpr int kMaxImageSide = 16384;
inline constexpr int kMaxThroughLine = 1'000'000'000;
// More workers than this would only wait for the disk and each other.
inline constexpr int kMaxJobs = 256;
// A budget of moves beyond this would outlast any memory.
inline constexpr std::int64_t kMostMaxMoves = 1'000'000'000'000;

// How --check and --path write their reports.
enum class CheckFormat { Text, Json };

struct Options {
    Action action = Action::None;
    std::vector<std::string> files;  // as given: a folder is not yet its NcFile.NC; --diff: OLD NEW
    std::string imagePath;           // --render's image
    int width = kDefaultImageWidth;
    int height = kDefaultImageHeight;
    int throughLine = 0;  // 0: the last line
    int line = 0;         // --explain's line: from --line, or FILE:LINE; 0 until given
    bool sizeGiven = false;
    bool throughGiven = false;
    // The view --render draws: the top by default, the window's picture.
    PathProjection view;
    bool viewGiven = false;
    // --check's own options.
    bool stats = false;
    CheckFormat format = CheckFormat::Text;
    int jobs = 0;                          // programs checked at once; 0: one per processor core
    double rapidRate = kDefaultRapidRate;  // --check and --explain
    bool rapidRateGiven = false;
    // The name of the last option given that only --check takes, for a usage error.
    const char* checkOptionGiven = nullptr;
    bool formatGiven = false;  // --check and --path take it
    // The stock and travel the machine's findings take, over the program's own declarations,
    // and the kinds of finding left out: --check, and --render for the markers it draws.
    MachineSetup machine = {};
    std::vector<FindingKind> ignored = {};
    // The name of the last such option given, for a usage error.
    const char* findingOptionGiven = nullptr;
    // The tool table for cutter compensation (--check, --path and --render); "" for none.
    std::string toolsPath;
    bool toolsGiven = false;
    // The moves the machine path makes at most before the run stops (--max-moves).
    std::int64_t maxMoves = kDefaultMaxMoves;
    bool maxMovesGiven = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // a usage error when not empty; then options is incomplete
};

// True when an argument (the program's name left out) is a long option ("--check", "--foo"),
// so the command line rather than the window handles the run. No arguments, a FILE, the
// window's "--line N" and Qt's own "-platform NAME" and the like go to the window.
bool IsCommandLineMode(const std::vector<std::string_view>& args);

// Reads the arguments (the program's name left out) as GNU-style long options, "--name VALUE"
// or "--name=VALUE", with "--" ending the options and "-" a file; the one short option,
// "-j N" or "-jN", is "--jobs=N". --help and --version end the
// reading where they stand. The first usage error found is returned without "tolvex: ".
ParsedOptions ParseOptions(const std::vector<std::string_view>& args);

// The text --help prints.
std::string_view UsageText();
// The line --version prints.
std::string VersionText();
// What standard error gets for a usage error.
std::string UsageErrorText(std::string_view message);
// The usage error of a line past the end of `path`, which has `lines` lines.
std::string LineOutsideText(int line, std::string_view path, int lines);

}  // namespace tolvex
