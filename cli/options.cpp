/*
 * Parses the command line of the window-less modes into Options and builds the help, version and
 * error texts. ParseOptions walks the arguments once. Operands, and anything after "--", become
 * files. Each option is classified as taking a value or as a flag, takes its value from after "="
 * or from the next argument, and is checked in its own branch, which also records that it was
 * given. The first error stops the walk. A clean walk goes on to combinationError, which checks
 * what only the whole line shows: one action, options that need a particular action, and how many
 * files were named.
 */
#include "cli/options.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <system_error>

#include "analysis/written_numbers.h"
#include "cli/finding_options.h"
#include "cli/window_arguments.h"
#include "util/paths.h"
#include "util/quoted_name.h"
#include "util/text.h"

#include "tolvex_version.h"

namespace tolvex {

namespace {

constexpr std::string_view kUsage =
    "Usage: tolvex [FILE[:LINE]]\n"
    "  or:  tolvex --line LINE FILE\n"
    "  or:  tolvex --check [--stats] [--format=FMT] [-j N] [FINDINGS] [--tools TBL]\n"
    "                      FILE...\n"
    "  or:  tolvex --dump FILE\n"
    "  or:  tolvex --path [--format=FMT] [--tools TBL] FILE\n"
    "  or:  tolvex --explain FILE:LINE | --explain --line LINE FILE\n"
    "  or:  tolvex --diff OLD NEW\n"
    "  or:  tolvex --render OUT.png [--size WxH] [--through LINE] [--view VIEW]\n"
    "                      [FINDINGS] [--tools TBL] FILE\n"
    "Show an NC program (G-code) and its tool path in a window, or check, tabulate or\n"
    "draw it without one. A FILE that is a folder means the file NcFile.NC in it.\n"
    "\n"
    "  --line=LINE       open FILE in the window with LINE as the current block\n"
    "                      (with --explain: the line to explain)\n"
    "  --check           print each program's block count and X/Y extents (or 'no\n"
    "                      moves'), then one FILE:LINE: message line per finding:\n"
    "                      a comment error or one never closed, an arc given by R,\n"
    "                      without a centre or off its centre, a number out of range;\n"
    "                      a rapid into or across the stock, a feed with the spindle\n"
    "                      stopped or no feed rate, a move beyond the travel limits\n"
    "                      or below the stock, a tool change in the stock\n"
    "  --stats           with --check: also print path lengths, arcs, tool changes,\n"
    "                      dwells, X/Y/Z extents and the estimated running time\n"
    "  --format=FMT      with --check: 'text' (default) or 'json', one JSON document\n"
    "                      with every program's statistics and findings; with\n"
    "                      --path: tab-separated rows or one JSON array\n"
    "  --rapid-rate=R    rapid moves' rate for the running time (default 5000 per\n"
    "                      minute, in the program's units); --check and --explain\n"
    "  -j, --jobs=N      check N programs at once (default: one per processor core);\n"
    "                      the output is the same for any N\n"
    "  --dump            print what the interpreter made of each block, one\n"
    "                      tab-separated row per block\n"
    "  --path            print the moves the machine makes, canned cycles drilled\n"
    "                      hole by hole, one row per move: line, kind (rapid, feed,\n"
    "                      cw, ccw, dwell), end point and arc centre\n"
    "  --explain         tell in words what the block of one line does: its move,\n"
    "                      length and time, what it changes from the block before,\n"
    "                      a canned cycle's moves and the line's findings\n"
    "  --diff            compare the machine paths of two versions of a program:\n"
    "                      NEW:LINE: for each block of NEW whose path differs, and\n"
    "                      the largest distance between the paths; blocks are\n"
    "                      matched as a line diff matches lines, and comments,\n"
    "                      blanks and block numbers do not count\n"
    "  --render=OUT      draw the tool path as the window shows it into the PNG\n"
    "                      image OUT, a name ending in .png that is not FILE\n"
    "  --size=WxH        image size for --render (default 1024x768)\n"
    "  --through=LINE    draw the path through editor line LINE, as a click on that\n"
    "                      line does (default: the last line)\n"
    "  --view=VIEW       the view --render draws: 'top' (XY, default), 'front'\n"
    "                      (XZ), 'right' (YZ), 'iso', or 'rot:AZ,EL', turned by\n"
    "                      the azimuth AZ about Z and seen from the elevation EL\n"
    "                      (-90 to 90) above the XY plane, in degrees; the views\n"
    "                      other than the top draw the machine's moves in space\n"
    "  --max-moves=N     with --check, --path, --explain or --render: the moves the\n"
    "                      machine path makes at most (default 10000000); the block\n"
    "                      that would make more is found and the path stops there\n"
    "  --tools=TBL       with --check, --path or --render: the tool table (lines\n"
    "                      such as 'T1 P1 D10 ;comment', D the diameter) whose radii\n"
    "                      cutter compensation (G41, G42 with D) takes: --check adds\n"
    "                      what it finds wrong, --path and --render the path of the\n"
    "                      tool's centre\n"
    "  --help            display this help and exit\n"
    "  --version         output version information and exit\n"
    "\n"
    "FINDINGS, with --check (and --render, which marks them on the path):\n"
    "  --ignore=KINDS    leave out the findings of these kinds, a comma-separated\n"
    "                      list of unclosed-comment, comment-syntax,\n"
    "                      arc-radius-not-supported, arc-without-centre,\n"
    "                      arc-off-centre, number-out-of-range, cycle-without-z-or-r,\n"
    "                      cycle-r-below-bottom, cycle-without-peck,\n"
    "                      cycle-initial-below-r, cycle-outside-xy-plane,\n"
    "                      cycle-capped, too-many-moves, rapid-into-stock,\n"
    "                      rapid-across-stock, feed-spindle-stopped,\n"
    "                      feed-without-rate, outside-travel-limits,\n"
    "                      below-stock-bottom, tool-change-in-stock, setup-comment\n"
    "  --stock-top=Z     the height of the stock's top (default: the top of the\n"
    "                      stock box, else 0)\n"
    "  --stock=XMIN,YMIN,ZMIN,XMAX,YMAX,ZMAX\n"
    "                    the stock box: the tool may go down beside it, and a move\n"
    "                      below its bottom is found\n"
    "  --limits=XMIN,YMIN,ZMIN,XMAX,YMAX,ZMAX\n"
    "                    the machine's travel in program units: a move beyond it\n"
    "                      is found\n"
    "These replace what the program declares in (TOLVEX STOCK ...) and\n"
    "(TOLVEX LIMITS ...) comments.\n"
    "\n"
    "Exit status:\n"
    " 0  if OK,\n"
    " 1  if --check found something wrong in a program, or --diff a difference,\n"
    " 2  if the command line was wrong or a file could not be read or written.\n";

// A whole decimal number from 1 to maximum, both included; no sign, no blanks.
std::optional<int> positiveNumber(std::string_view text, int maximum) {
    // from_chars reads no '+', so "+3" fails at the error check. "-3" is read and then fails value
    // < 1. Overflow reports an error, "0" is below 1, and "12 " leaves rest short of end.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || rest != end || value < 1 || value > maximum) {
        return std::nullopt;
    }
    return value;
}

// "WxH" or "WXH".
bool parseSize(std::string_view text, Options& options) {
    // The first 'x' or 'X' splits the text, so "10x20x3" gives width "10" and height "20x3", and
    // the height then fails.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        return false;
    }
    const std::optional<int> width = positiveNumber(text.substr(0, x), kMaxImageSide);
    const std::optional<int> height = positiveNumber(text.substr(x + 1), kMaxImageSide);
    if (!width || !height) {
        return false;
    }
    // Both sides are checked before either is stored, so a bad size leaves the width and height
    // unchanged.
    options.width = *width;
    options.height = *height;
    return true;
}

// A plain decimal number above 0 and at most `maximum`, such as "5000" or "2.5".
std::optional<double> positiveRate(std::string_view text, double maximum) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // Written as !(value > 0) so that zero, negatives such as "-2" and a NaN all fail; "+2" fails
    // because from_chars reads no '+'.
    if (text.empty() || error != std::errc() || rest != end || !(value > 0) || value > maximum) {
        return std::nullopt;
    }
    return value;
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // The cast to unsigned char keeps std::tolower defined for bytes above 127, which would be
        // negative as a plain char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

bool isPngName(std::string_view path) {
    // The extension is lowered before comparing, so "out.PNG" and "out.Png" pass.
    return lowerCase(extensionOf(path)) == ".png";
}

// A name that is ".png" and nothing before it.
bool isBarePngName(std::string_view path) {
    // Only the part after the last '/' counts: "dir/.png" and ".PNG" are bare, while "a.png" and
    // "dir/" are not.
    const std::size_t slash = path.rfind('/');
    return lowerCase(slash == std::string_view::npos ? path : path.substr(slash + 1)) == ".png";
}

// A whole number of moves from 1 to kMostMaxMoves.
std::optional<std::int64_t> moveCount(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // The same rules as positiveNumber, but read into a 64-bit integer and checked against
    // kMostMaxMoves: "0", "-5" and "1e6" (stopped at the 'e') fail.
    if (text.empty() || error != std::errc() || rest != end || value < 1 || value > kMostMaxMoves) {
        return std::nullopt;
    }
    return value;
}

std::string setAction(Options& options, Action action) {
    // Naming the same action twice, as in "--check --check", is accepted; only a second, different
    // action is an error.
    if (options.action != Action::None && options.action != action) {
        return "only one of --check, --dump, --path, --explain, --diff and --render can be given";
    }
    options.action = action;
    return {};
}

// The errors only the whole command line shows.
std::string combinationError(const Options& options) {
    // The checks run in this order and the first one that fails is the only one reported, so a
    // missing action hides every later mistake.
    if (options.action == Action::None) {
        return "missing --check, --dump, --path, --explain, --diff or --render";
    }
    if (options.action != Action::Render &&
        (options.sizeGiven || options.throughGiven || options.viewGiven)) {
        // Only one render-only option is named, picked in the order --size, --through, --view,
        // whatever order they were given in.
        const char* given = options.sizeGiven      ? "--size"
                            : options.throughGiven ? "--through"
                                                   : "--view";
        return std::string("option '") + given + "' needs --render";
    }
    // findingOptionGiven holds the last finding option parsed, because each branch overwrites it,
    // so that option is the one named.
    if (options.action != Action::Check && options.action != Action::Render &&
        options.findingOptionGiven != nullptr) {
        return std::string("option '") + options.findingOptionGiven + "' needs --check or --render";
    }
    // checkOptionGiven is set by --stats, -j and --jobs, last one parsed wins, with the spelling
    // the user typed.
    if (options.action != Action::Check && options.checkOptionGiven != nullptr) {
        return std::string("option '") + options.checkOptionGiven + "' needs --check";
    }
    // --format is the one option of --check that --path takes too.
    if (options.formatGiven && options.action != Action::Check && options.action != Action::Path) {
        return "option '--format' needs --check or --path";
    }
    if (options.toolsGiven && options.action == Action::Dump) {
        return "option '--tools' needs --check, --path or --render";
    }
    if (options.maxMovesGiven &&
        (options.action == Action::Dump || options.action == Action::Diff)) {
        return "option '--max-moves' needs --check, --path, --explain or --render";
    }
    if (options.rapidRateGiven && options.action != Action::Check &&
        options.action != Action::Explain) {
        return "option '--rapid-rate' needs --check or --explain";
    }
    // A line can come from --line or, for --explain only, from FILE:LINE after the walk; with any
    // other action a positive line is refused.
    if (options.line > 0 && options.action != Action::Explain) {
        return "option '--line' needs --explain";
    }
    if (options.files.empty()) {
        return "missing file operand";
    }
    // With --diff, a single file gets its own message, which names it as OLD; a third file is
    // caught below as an extra operand.
    if (options.action == Action::Diff && options.files.size() == 1) {
        return withPrefix("missing NEW file operand after ", inQuotes(options.files[0]));
    }
    // --check takes any number of files, --diff two, and every other action one. The first file
    // past that limit is named: the third for --diff, the second for --dump.
    const std::size_t most = options.action == Action::Check  ? options.files.size()
                             : options.action == Action::Diff ? 2
                                                              : 1;
    if (options.files.size() > most) {
        return withPrefix("extra operand ", inQuotes(options.files[most]));
    }
    if (options.action == Action::Explain && options.line == 0) {
        const std::string& named = options.files.front();
        const std::size_t colon = named.rfind(':');
        if (colon != std::string::npos && colon + 1 < named.size() &&
            named.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
            return withPrefix("invalid line number ", inQuotes(named.substr(colon + 1))) +
                   " (lines count from 1)";
        }
        return "missing line: give FILE:LINE or --line LINE FILE";
    }
    // Checked before the extension test, so that a name with nothing before ".png" gets its own
    // message.
    if (options.action == Action::Render && isBarePngName(options.imagePath)) {
        return withPrefix("image file name ", inQuotes(options.imagePath)) +
               " has no name before .png";
    }
    if (options.action == Action::Render && !isPngName(options.imagePath)) {
        // Also catches the image and the program named the wrong way round.
        return withPrefix("image file name ", inQuotes(options.imagePath)) +
               " does not end in .png";
    }
    return {};
}

}  // namespace

// Window options are skipped. Any other argument longer than two characters that starts with "--"
// switches to command-line mode, while a bare "--", a single-dash argument such as "-j4", and
// plain file names do not.
bool IsCommandLineMode(const std::vector<std::string_view>& args) {
    for (const std::string_view arg : args) {
        // Single-dash options such as -platform belong to Qt and the window, and so does
        // --line.
        if (IsWindowOption(arg)) {
            continue;
        }
        if (arg.size() > 2 && arg.starts_with("--")) {
            return true;
        }
    }
    return false;
}

ParsedOptions ParseOptions(const std::vector<std::string_view>& args) {
    ParsedOptions result;
    Options& options = result.options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" is a file operand, and so is every argument after "--", even one that starts
        // with a dash.
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            options.files.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const bool jobsShort = arg.starts_with("-j");
        if (!arg.starts_with("--") && !jobsShort) {
            // Any other single-dash argument is refused by its first character after the dash:
            // "-x5" reports 'x'.
            result.error = withPrefix("invalid option -- ", inQuotes(arg.substr(1, 1)));
            return result;
        }
        // "-jN" and "-j N" are "--jobs=N" and "--jobs N".
        const std::size_t equals =
            jobsShort ? (arg.size() > 2 ? 1 : std::string_view::npos) : arg.find('=');
        // For "-j4", equals is 1, so the value starts at index 2 ('4'); a bare "-j" has no value
        // and takes the next argument. A long option's name runs up to its first '='.
        const std::string_view name = jobsShort ? "--jobs" : arg.substr(0, equals);
        const bool hasValue = equals != std::string_view::npos;
        // An option is known only if it is listed here or among the flags below. Anything else,
        // including a shortened name such as "--chec", is unrecognized.
        const bool takesValue = name == "--render" || name == "--size" || name == "--through" ||
                                name == "--format" || name == "--rapid-rate" || name == "--jobs" ||
                                name == "--stock-top" || name == "--stock" || name == "--limits" ||
                                name == "--ignore" || name == "--tools" || name == "--view" ||
                                name == "--line" || name == "--max-moves";
        const bool flag = name == "--check" || name == "--dump" || name == "--path" ||
                          name == "--explain" || name == "--diff" || name == "--help" ||
                          name == "--version" || name == "--stats";
        if (!takesValue && !flag) {
            result.error = withPrefix("unrecognized option ", inQuotes(arg));
            return result;
        }
        // Any '=' gives a value, even an empty one, so "--check=" fails here as well as
        // "--check=1".
        if (flag && hasValue) {
            result.error = withPrefix("option ", inQuotes(name)) + " doesn't allow an argument";
            return result;
        }
        // --help and --version return at once with no error, so any later arguments, even bad
        // ones, and combinationError are never looked at.
        if (name == "--help" || name == "--version") {
            options.action = name == "--help" ? Action::Help : Action::Version;
            return result;
        }
        std::string_view value;
        if (takesValue) {
            // A value after '=' may be empty, as in "--render=". Without '=', the next argument is
            // taken whatever it is: "--format --check" reads "--check" as the format.
            if (hasValue) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else if (jobsShort) {
                // A bare "-j" as the last argument gets the short-option form of the message.
                result.error = "option requires an argument -- 'j'";
                return result;
            } else {
                result.error = withPrefix("option ", inQuotes(name)) + " requires an argument";
                return result;
            }
        }
        if (name == "--check") {
            result.error = setAction(options, Action::Check);
        } else if (name == "--dump") {
            result.error = setAction(options, Action::Dump);
        } else if (name == "--path") {
            result.error = setAction(options, Action::Path);
        } else if (name == "--explain") {
            result.error = setAction(options, Action::Explain);
        } else if (name == "--diff") {
            result.error = setAction(options, Action::Diff);
        } else if (name == "--line") {
            // LineNumberOf's 0 is taken as an invalid line number.
            options.line = LineNumberOf(value);
            if (options.line == 0) {
                result.error = withPrefix("invalid line number ", inQuotes(value)) + " for --line";
            }
        } else if (name == "--render") {
            // The empty-name check runs after setAction, so its message replaces an error about a
            // conflicting action.
            result.error = setAction(options, Action::Render);
            options.imagePath = value;
            if (value.empty()) {
                result.error = "option '--render' needs an image file name";
            }
        } else if (name == "--tools") {
            options.toolsGiven = true;
            options.toolsPath = value;
            if (value.empty()) {
                result.error = "option '--tools' needs a tool table file name";
            }
        } else if (name == "--max-moves") {
            // The Given flags are set before the value is checked, but a bad value stops the parse
            // anyway, so the fallback stored below is never used.
            options.maxMovesGiven = true;
            const std::optional<std::int64_t> most = moveCount(value);
            if (!most) {
                result.error = withPrefix("invalid number of moves ", inQuotes(value)) + " (1 to " +
                               std::to_string(kMostMaxMoves) + ")";
            }
            options.maxMoves = most.value_or(kDefaultMaxMoves);
        } else if (name == "--stats") {
            options.stats = true;
            options.checkOptionGiven = "--stats";
        } else if (name == "--format") {
            options.formatGiven = true;
            // Only the lower-case spellings "text" and "json" are accepted.
            if (value == "text" || value == "json") {
                options.format = value == "json" ? CheckFormat::Json : CheckFormat::Text;
            } else {
                result.error = withPrefix("invalid format ", inQuotes(value)) + " (text or json)";
            }
        } else if (name == "--rapid-rate") {
            options.rapidRateGiven = true;
            const std::optional<double> rate = positiveRate(value, kLargestProgramNumber);
            if (!rate) {
                result.error = withPrefix("invalid rapid rate ", inQuotes(value)) +
                               " (a number above 0, at most 1000000000)";
            }
            options.rapidRate = rate.value_or(kDefaultRapidRate);
        } else if (name == "--jobs") {
            // Recorded under the spelling the user typed, so a later "needs --check" error names
            // "-j" or "--jobs".
            options.checkOptionGiven = jobsShort ? "-j" : "--jobs";
            const std::optional<int> jobs = positiveNumber(value, kMaxJobs);
            if (!jobs) {
                result.error = withPrefix("invalid number of jobs ", inQuotes(value)) + " (1 to " +
                               std::to_string(kMaxJobs) + ")";
            }
            options.jobs = jobs.value_or(0);
        } else if (name == "--stock-top") {
            options.findingOptionGiven = "--stock-top";
            result.error = ReadStockTop(value, options.machine);
        } else if (name == "--stock") {
            options.findingOptionGiven = "--stock";
            // `name` is "--stock" here, and ReadBox quotes it in its error message.
            result.error = ReadBox(name, value, options.machine.stock);
        } else if (name == "--limits") {
            options.findingOptionGiven = "--limits";
            result.error = ReadBox(name, value, options.machine.limits);
        } else if (name == "--ignore") {
            options.findingOptionGiven = "--ignore";
            result.error = ReadIgnoredKinds(value, options.ignored);
        } else if (name == "--view") {
            options.viewGiven = true;
            const std::optional<PathProjection> view = ParseViewName(value);
            if (!view) {
                result.error = withPrefix("invalid view ", inQuotes(value)) +
                               " (top, front, right, iso or rot:AZ,EL)";
            }
            options.view = view.value_or(PathProjection());
        } else if (name == "--size") {
            options.sizeGiven = true;
            // parseSize stores nothing when it fails.
            if (!parseSize(value, options)) {
                result.error = withPrefix("invalid size ", inQuotes(value)) + " (WxH, each 1 to " +
                               std::to_string(kMaxImageSide) + ")";
            }
        } else {
            // Only --through reaches this branch: every other value-taking option and every flag
            // has its own branch above, and --help and --version returned earlier.
            options.throughGiven = true;
            const std::optional<int> line = positiveNumber(value, kMaxThroughLine);
            if (!line) {
                result.error = withPrefix("invalid line number ", inQuotes(value));
            }
            options.throughLine = line.value_or(0);
        }
        // The first option whose value fails ends the parse with its message, and the arguments
        // after it are not read.
        if (!result.error.empty()) {
            return result;
        }
    }
    // --explain FILE:LINE names its line with the file.
    if (options.action == Action::Explain && options.files.size() == 1 && options.line == 0) {
        FileAndLine named = SplitFileAndLine(options.files.front());
        options.files.front() = std::move(named.path);
        options.line = named.line;
    }
    result.error = combinationError(options);
    return result;
}

std::string_view UsageText() {
    return kUsage;
}

std::string VersionText() {
    return std::string("tolvex (Tolvex) ") + kTolvexVersion + "\n";
}

// Reports a requested line past the program's end, with the valid range 1 to `lines`.
std::string LineOutsideText(int line, std::string_view path, int lines) {
    return withPrefix("line ", std::to_string(line)) + " is outside " + quotedName(path) +
           " (lines 1 to " + std::to_string(lines) + ")";
}

std::string UsageErrorText(std::string_view message) {
    // The message gets the program prefix and a pointer to --help, each ending in a line feed.
    return "tolvex: " + std::string(message) + "\nTry 'tolvex --help' for more information.\n";
}

}  // namespace tolvex
