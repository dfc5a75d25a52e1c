#include "app/command_line.h"

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "graphics/canvas.h"
#include "toolpath/path_builder.h"
#include "toolpath/path_render.h"
#include "toolpath/path_viewport.h"
#include "toolpath/view_fit.h"
#include "nc/nc_geometry.h"
#include "nc/program_loader.h"
#include "nc/value_list.h"
#include "ui/qpainter_surface.h"
#include "util/paths.h"
#include "util/text.h"

#ifndef TOLVEX_VERSION
#define TOLVEX_VERSION "0"
#endif

namespace tolvex {

namespace {

constexpr int kExitFine = 0;
constexpr int kExitFindings = 1;
constexpr int kExitTrouble = 2;

constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;
// Large enough for any poster, small enough that the image always fits in memory.
constexpr int kMaxImageSide = 16384;
constexpr int kDecimals = 4;

constexpr std::string_view kUsage =
    "Usage: tolvex [FILE]\n"
    "  or:  tolvex --check FILE...\n"
    "  or:  tolvex --dump FILE\n"
    "  or:  tolvex --render OUT.png [--size WxH] [--through LINE] FILE\n"
    "Show an NC program (G-code) and its tool path in a window, or check, tabulate or\n"
    "draw it without one. A FILE that is a folder means the file NcFile.NC in it.\n"
    "\n"
    "  --check           print each program's block count and X/Y extents, then one\n"
    "                      FILE:LINE: message line per comment syntax error or\n"
    "                      arc that does not fit its centre\n"
    "  --dump            print what the interpreter made of each block, one\n"
    "                      tab-separated row per block\n"
    "  --render=OUT      draw the tool path as the window shows it into the PNG\n"
    "                      image OUT, a name ending in .png that is not FILE\n"
    "  --size=WxH        image size for --render (default 1024x768)\n"
    "  --through=LINE    draw the path through editor line LINE, as a click on that\n"
    "                      line does (default: the last line)\n"
    "  --help            display this help and exit\n"
    "  --version         output version information and exit\n"
    "\n"
    "Exit status:\n"
    " 0  if OK,\n"
    " 1  if --check found a comment syntax error or an arc that does not fit,\n"
    " 2  if the command line was wrong or a file could not be read or written.\n";

enum class Action { None, Check, Dump, Render, Help, Version };

// Building the elements reports every zero-length move (a Z move, a comment line) on the
// diagnostic stream; on the command line standard error is kept for messages about the files.
class QuietDiagnostics {
  public:
    QuietDiagnostics() : saved_(std::cerr.rdbuf(nullptr)) {}
    ~QuietDiagnostics() { std::cerr.rdbuf(saved_); }

    QuietDiagnostics(const QuietDiagnostics&) = delete;
    QuietDiagnostics& operator=(const QuietDiagnostics&) = delete;

  private:
    std::streambuf* saved_;
};

// BuildGraphics without its diagnostics.
struct Options {
    Action action = Action::None;
    std::vector<std::string> files;
    std::string imagePath;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    int throughLine = 0;  // 0: the last line
    bool sizeGiven = false;
    bool throughGiven = false;
};

struct ParseResult {
    Options options;
    std::string error;  // a usage error when not empty
};

void writeOut(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void writeError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

int usageError(const std::string& message) {
    writeError("tolvex: " + message + "\nTry 'tolvex --help' for more information.\n");
    return kExitTrouble;
}

// Flushes standard output; a failed write (full disk, closed pipe) is a failure of the run.
int finish(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        writeError("tolvex: write error\n");
        return kExitTrouble;
    }
    return status;
}

std::optional<int> positiveNumber(std::string_view text, int maximum) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || rest != end || value < 1 || value > maximum) {
        return std::nullopt;
    }
    return value;
}

bool parseSize(std::string_view text, Options& options) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        return false;
    }
    const std::optional<int> width = positiveNumber(text.substr(0, x), kMaxImageSide);
    const std::optional<int> height = positiveNumber(text.substr(x + 1), kMaxImageSide);
    if (!width || !height) {
        return false;
    }
    options.width = *width;
    options.height = *height;
    return true;
}

bool isPngName(std::string_view path) {
    std::string extension = extensionOf(path);
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".png";
}

std::string setAction(Options& options, Action action) {
    if (options.action != Action::None && options.action != action) {
        return "only one of --check, --dump and --render can be given";
    }
    options.action = action;
    return {};
}

// GNU-style long options, "--name VALUE" or "--name=VALUE"; "--" ends the options.
ParseResult parseArguments(const std::vector<std::string_view>& args) {
    ParseResult result;
    Options& options = result.options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            options.files.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!arg.starts_with("--")) {
            result.error = "invalid option -- '" + std::string(arg.substr(1, 1)) + "'";
            return result;
        }
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const bool hasValue = equals != std::string_view::npos;
        const bool takesValue = name == "--render" || name == "--size" || name == "--through";
        const bool flag =
            name == "--check" || name == "--dump" || name == "--help" || name == "--version";
        if (!takesValue && !flag) {
            result.error = "unrecognized option '" + std::string(arg) + "'";
            return result;
        }
        if (flag && hasValue) {
            result.error = "option '" + std::string(name) + "' doesn't allow an argument";
            return result;
        }
        if (name == "--help" || name == "--version") {
            options.action = name == "--help" ? Action::Help : Action::Version;
            return result;
        }
        std::string_view value;
        if (takesValue) {
            if (hasValue) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                result.error = "option '" + std::string(name) + "' requires an argument";
                return result;
            }
        }
        if (name == "--check") {
            result.error = setAction(options, Action::Check);
        } else if (name == "--dump") {
            result.error = setAction(options, Action::Dump);
        } else if (name == "--render") {
            result.error = setAction(options, Action::Render);
            options.imagePath = value;
            if (value.empty()) {
                result.error = "option '--render' needs an image file name";
            }
        } else if (name == "--size") {
            options.sizeGiven = true;
            if (!parseSize(value, options)) {
                result.error = "invalid size '" + std::string(value) + "' (WxH, each 1 to " +
                               std::to_string(kMaxImageSide) + ")";
            }
        } else {
            options.throughGiven = true;
            const std::optional<int> line = positiveNumber(value, 1'000'000'000);
            if (!line) {
                result.error = "invalid line number '" + std::string(value) + "'";
            }
            options.throughLine = line.value_or(0);
        }
        if (!result.error.empty()) {
            return result;
        }
    }

    if (options.action == Action::None) {
        result.error = "missing --check, --dump or --render";
    } else if (options.action != Action::Render && (options.sizeGiven || options.throughGiven)) {
        result.error = std::string("option '") + (options.sizeGiven ? "--size" : "--through") +
                       "' needs --render";
    } else if (options.files.empty()) {
        result.error = "missing file operand";
    } else if (options.action != Action::Check && options.files.size() > 1) {
        result.error = "extra operand '" + options.files[1] + "'";
    } else if (options.action == Action::Render && !isPngName(options.imagePath)) {
        // Also catches the image and the program named the wrong way round.
        result.error = "image file name '" + options.imagePath + "' does not end in .png";
    }
    return result;
}

// The file a named path means: a folder stands for its "NcFile.NC", as in the window.
std::string programPath(const std::string& named) {
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::path(named), error)) {
        std::string folder = named;
        while (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back();
        }
        return folder + "/NcFile.NC";
    }
    return named;
}

// Whether two names reach the same file: the same file system object when both exist (symbolic
// links, hard links, "x/../" forms), else the same path once the links and dots that exist are
// resolved.
bool sameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::equivalent(fs::path(a), fs::path(b), error)) {
        return true;
    }
    std::error_code errorA;
    std::error_code errorB;
    const fs::path resolvedA = fs::weakly_canonical(fs::path(a), errorA);
    const fs::path resolvedB = fs::weakly_canonical(fs::path(b), errorB);
    return !errorA && !errorB && resolvedA == resolvedB;
}

// A program as the window loads it: line k of the file is block k.
struct LoadedProgram {
    std::unique_ptr<kNcGeometry> geometry;
    int commentErrorLine = 0;
    int editorLineCount = 1;
    // The full drawing's elements and pen kinds, for the commands that report on them.
    GList graphics;
    kIntList blockPenKinds;

    void BuildElements() {
        QuietDiagnostics quiet;
        BuildGraphics(*geometry, graphics, blockPenKinds);
    }
};

std::optional<LoadedProgram> loadProgram(const std::string& path) {
    FileBytes file = ReadFileBytes(std::filesystem::path(path));
    if (!file) {
        writeError("tolvex: " + path + ": " + file.error + "\n");
        return std::nullopt;
    }
    LoadedProgram program;
    program.geometry = std::make_unique<kNcGeometry>("(", ")", "", "", "", "");
    ProgramLoader loader(*program.geometry, file.bytes);
    file.bytes = std::string();  // the loader keeps its own decoded copy
    loader.Run();
    program.commentErrorLine = loader.CommentErrorLine();
    const std::string& text = loader.EditorText();
    program.editorLineCount = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return program;
}

std::string number(double value) {
    return realToText(value, kDecimals);
}

struct Finding {
    int line = 0;
    std::string message;
};

// The arcs the full drawing marks as failed, except blocks that keep an arc mode without moving
// (such as a comment line after a G02): the drawing shows nothing there either.
void addArcFindings(const kNcGeometry& geometry, const kIntList& blockPenKinds,
                    std::vector<Finding>& findings) {
    for (int block = 1; block < blockPenKinds.count(); ++block) {
        if (blockPenKinds.at(block) != static_cast<int>(PenKind::Error)) {
            continue;
        }
        const kPoint p0 = BlockStart(geometry, block);
        const kPoint p1(geometry.AbsoluteX(block), geometry.AbsoluteY(block));
        const ArcResult arc = BuildBlockElement(geometry, block, p0, p1).arc;
        if (p0 == p1 && arc.radius == 0) {
            continue;
        }
        findings.push_back({block, "arc does not fit its centre: radius " + number(arc.radius) +
                                       ", start off by " + number(arc.startOff) + ", end off by " +
                                       number(arc.endOff)});
    }
}

// Returns kExitFine, kExitFindings or kExitTrouble for one file.
int checkFile(const std::string& named) {
    const std::string path = programPath(named);
    std::optional<LoadedProgram> program = loadProgram(path);
    if (!program) {
        return kExitTrouble;
    }
    program->BuildElements();
    const kNcGeometry& geometry = *program->geometry;
    const kIntList& blockPenKinds = program->blockPenKinds;

    std::vector<Finding> findings;
    addArcFindings(geometry, blockPenKinds, findings);
    if (program->commentErrorLine > 0) {
        // The load stops at the comment error, so no arc follows it.
        findings.push_back({program->commentErrorLine, "comment syntax error"});
    }

    std::string out = path + ": " + std::to_string(geometry.BlockCount() - 1) + " blocks, X [" +
                      number(geometry.minX) + ", " + number(geometry.maxX) + "], Y [" +
                      number(geometry.minY) + ", " + number(geometry.maxY) + "]\n";
    for (const Finding& finding : findings) {
        out += path + ":" + std::to_string(finding.line) + ": " + finding.message + "\n";
    }
    writeOut(out);
    return findings.empty() ? kExitFine : kExitFindings;
}

int runCheck(const Options& options) {
    int status = kExitFine;
    for (const std::string& file : options.files) {
        status = std::max(status, checkFile(file));
    }
    return status;
}

// One row per block, each column read at the block's own index.
int runDump(const Options& options) {
    std::optional<LoadedProgram> program = loadProgram(programPath(options.files.front()));
    if (!program) {
        return kExitTrouble;
    }
    program->BuildElements();
    const kNcGeometry& geometry = *program->geometry;
    const kIntList& blockPenKinds = program->blockPenKinds;

    std::string out = "block\tmotion\tplane\tdistance\tcomp\tx\ty\tz\tcx\tcy\tr\tcomment\tpen\n";
    for (int block = 0; block < geometry.BlockCount(); ++block) {
        const BlockState state = geometry.StateOf(block);
        out += std::to_string(block) + '\t' + std::to_string(state.motion) + '\t' +
               std::to_string(state.plane) + '\t' + std::to_string(state.distanceMode) + '\t' +
               std::to_string(state.compensation) + '\t' + number(state.x) + '\t' +
               number(state.y) + '\t' + number(state.z) + '\t' + number(state.centreX) + '\t' +
               number(state.centreY) + '\t' + number(state.radius) + '\t' +
               std::to_string(state.commentState) + '\t' +
               std::to_string(blockPenKinds.at(block)) + '\n';
        if (out.size() > (1 << 20)) {
            writeOut(out);
            out.clear();
        }
    }
    out += "extents\t" + number(geometry.minX) + '\t' + number(geometry.maxX) + '\t' +
           number(geometry.minY) + '\t' + number(geometry.maxY) + '\n';
    writeOut(out);
    return kExitFine;
}

// The picture the window shows after loading the file into an image of this size and clicking
// the editor line: the view fitted to the extents, redrawn through that line.
int runRender(const Options& options, const char* programName) {
    const std::string path = programPath(options.files.front());
    if (sameFile(options.imagePath, path)) {
        writeError("tolvex: the image '" + options.imagePath + "' and the program '" + path +
                   "' are the same file; nothing written\n");
        return kExitTrouble;
    }
    std::optional<LoadedProgram> program = loadProgram(path);
    if (!program) {
        return kExitTrouble;
    }
    // Drawing into an image needs no display; the offscreen platform spares looking for one.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    char* qtArgv[] = {const_cast<char*>(programName), nullptr};
    QGuiApplication application(qtArgc, qtArgv);

    const kNcGeometry& geometry = *program->geometry;
    // A click below the text puts the caret on the last line.
    const int lastLine = program->editorLineCount;
    const int line = options.throughLine > 0 ? std::min(options.throughLine, lastLine) : lastLine;
    // A click redraws through the clicked line's block.
    const int bound = line + 1;

    QImage image(options.width, options.height, QImage::Format_RGB32);
    if (image.isNull()) {
        writeError("tolvex: not enough memory for an image of " + std::to_string(options.width) +
                   "x" + std::to_string(options.height) + "\n");
        return kExitTrouble;
    }
    image.fill(Qt::white);
    {
        QPainterSurface surface(image);
        kCanvas canvas;
        PathDrawing drawing;
        PathViewport viewport;
        viewport.Fit(geometry, options.width, options.height);
        QuietDiagnostics quiet;
        RenderPath(canvas, surface, options.width, options.height, viewport.View(), geometry, bound,
                   drawing);
    }
    // Written beside its name and renamed over it, so the name never holds half an image.
    QSaveFile file(QString::fromStdString(options.imagePath));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        writeError("tolvex: " + options.imagePath + ": cannot write the image\n");
        return kExitTrouble;
    }
    return kExitFine;
}

}  // namespace

bool isCommandLineMode(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // Single-dash options such as -platform belong to Qt and the window.
        const std::string_view arg = argv[i];
        if (arg.size() > 2 && arg.starts_with("--")) {
            return true;
        }
    }
    return false;
}

int runCommandLine(int argc, char** argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    const ParseResult parsed = parseArguments(args);
    if (!parsed.error.empty()) {
        return usageError(parsed.error);
    }
    const Options& options = parsed.options;
    switch (options.action) {
        case Action::Help:
            writeOut(kUsage);
            return finish(kExitFine);
        case Action::Version:
            writeOut("tolvex (Tolvex) " TOLVEX_VERSION "\n");
            return finish(kExitFine);
        case Action::Check:
            return finish(runCheck(options));
        case Action::Dump:
            return finish(runDump(options));
        case Action::Render:
            return finish(runRender(options, argc > 0 ? argv[0] : "tolvex"));
        case Action::None:
            break;
    }
    return usageError("missing --check, --dump or --render");
}

}  // namespace tolvex
