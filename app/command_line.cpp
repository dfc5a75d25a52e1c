#include "app/command_line.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "analysis/finding_markers.h"
#include "cli/check_report.h"
#include "cli/check_run.h"
#include "cli/diff_report.h"
#include "cli/dump_report.h"
#include "cli/exit_status.h"
#include "cli/explain_report.h"
#include "cli/loaded_program.h"
#include "cli/options.h"
#include "cli/path_report.h"
#include "cli/quiet_diagnostics.h"
#include "cli/tool_table_option.h"
#include "files/program_file.h"
#include "files/save_file_ops.h"
#include "files/signal_cleanup.h"
#include "graphics/canvas.h"
#include "machine/tool_centre_path.h"
#include "toolpath/depth_path.h"
#include "toolpath/depth_view.h"
#include "toolpath/path_markers.h"
#include "toolpath/path_render.h"
#include "toolpath/path_viewport.h"
#include "toolpath/tool_centre_drawing.h"
#include "ui/views/picture_file.h"
#include "ui/views/qpainter_surface.h"
#include "util/paths.h"
#include "util/quoted_name.h"
#include "util/text.h"

namespace tolvex {

namespace {

void writeOut(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void writeError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

// Qt's debug notes and warnings are dropped; what is worse is told, escaped as every other
// text that did not come from Tolvex itself.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        writeError(withPrefix("tolvex: ", escapedText(message.toStdString())) + "\n");
    }
}

int usageError(std::string_view message) {
    writeError(UsageErrorText(message));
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

// The program at `path`, or nullopt after saying on standard error why it cannot be read.
std::optional<LoadedProgram> loadProgram(const std::string& path) {
    std::string error;
    std::optional<LoadedProgram> program = LoadProgramFile(path, error);
    if (!program) {
        writeError(withPrefix("tolvex: ", quotedName(path)) + ": " + error + "\n");
    }
    return program;
}

int runDump(const Options& options) {
    const std::optional<LoadedProgram> program = loadProgram(programFileOf(options.files.front()));
    if (!program) {
        return kExitTrouble;
    }
    WriteDumpReport(*program, writeOut);
    return kExitFine;
}

int runPath(const Options& options) {
    std::optional<std::vector<ToolOffset>> tools = LoadToolsOption(options, writeError);
    if (!tools) {
        return kExitTrouble;
    }
    const std::optional<LoadedProgram> program = loadProgram(programFileOf(options.files.front()));
    if (!program) {
        return kExitTrouble;
    }
    MachineOptions machine;
    machine.tools = std::move(*tools);
    machine.maxMoves = options.maxMoves;
    WritePathReport(*program, options.format, writeOut, machine);
    return kExitFine;
}

int runExplain(const Options& options) {
    const std::string path = programFileOf(options.files.front());
    const std::optional<LoadedProgram> program = loadProgram(path);
    if (!program) {
        return kExitTrouble;
    }
    if (options.line > program->editorLineCount) {
        return usageError(LineOutsideText(options.line, path, program->editorLineCount));
    }
    MachineOptions machine;
    machine.maxMoves = options.maxMoves;
    WriteExplainReport(path, *program, options.line, options.rapidRate, writeOut, machine);
    return kExitFine;
}

int runDiff(const Options& options) {
    const std::string oldPath = programFileOf(options.files[0]);
    const std::string newPath = programFileOf(options.files[1]);
    const std::optional<LoadedProgram> oldProgram = loadProgram(oldPath);
    const std::optional<LoadedProgram> newProgram = loadProgram(newPath);
    if (!oldProgram || !newProgram) {
        return kExitTrouble;
    }
    const PathComparison comparison =
        WriteDiffReport(oldPath, *oldProgram, newPath, *newProgram, writeOut);
    return comparison.Same() ? kExitFine : kExitFindings;
}

// The picture the window shows after loading the file into an image of this size and clicking
// the editor line: the view fitted to the extents, redrawn through that line.
int runRender(const Options& options, const char* programName) {
    const std::string path = programFileOf(options.files.front());
    if (isSameFile(options.imagePath, path)) {
        writeError(withPrefix("tolvex: the image ", inQuotes(options.imagePath)) +
                   " and the program " + inQuotes(path) + " are the same file; nothing written\n");
        return kExitTrouble;
    }
    std::optional<std::vector<ToolOffset>> tools = LoadToolsOption(options, writeError);
    if (!tools) {
        return kExitTrouble;
    }
    const std::optional<LoadedProgram> program = loadProgram(path);
    if (!program) {
        return kExitTrouble;
    }
    if (options.throughLine > program->editorLineCount) {
        return usageError(LineOutsideText(options.throughLine, path, program->editorLineCount));
    }
    // Drawing into an image needs no display; the offscreen platform spares looking for one.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt's own notes (a runtime folder it had to choose, a font it lacks) are not the run's
    // outcome, which the exit status and the messages below tell.
    qInstallMessageHandler(quietQtMessages);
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
        QuietDiagnostics quiet;
        MachineOptions machine;
        machine.tools = std::move(*tools);
        machine.maxMoves = options.maxMoves;
        drawing.options = machine;
        drawing.options.tools.clear();
        ToolCentrePath toolCentre;
        toolCentre.Build(geometry, machine);
        if (options.view.Kind() == ViewKind::Top) {
            // The top view draws the holes of cycles, not their moves: none are kept.
            drawing.keepMovesFrom = geometry.BlockCount();
            viewport.Fit(geometry, options.width, options.height);
            RenderPath(canvas, surface, options.width, options.height, viewport.View(), geometry,
                       bound, drawing);
            // The findings are marked over the path, as the window marks those it shows.
            CheckSettings settings;
            settings.machine = options.machine;
            settings.ignored = options.ignored;
            settings.maxMoves = options.maxMoves;
            const std::vector<PathMarker> markers =
                FindingMarkers(CheckFindings(*program, settings), geometry);
            DrawPathMarkers(canvas, markers, bound, StandardPathPens()[IndexOf(PenKind::Error)]);
            // With a tool table, the tool centre's path beside the contour, as the window shows
            // it.
            DrawToolCentre(canvas, toolCentre, bound);
        } else {
            // The findings' markers stand in the XY plane: the other views leave them out.
            DepthPath depth;
            drawing.Prepare(geometry);
            depth.Update(drawing.machine, drawing.blockPenKinds);
            const PathView view = FitDepthView(options.view, depth, options.width, options.height);
            RenderView(canvas, surface, options.width, options.height, view, options.view, geometry,
                       bound, drawing, depth);
            DrawToolCentreInView(canvas, options.view, toolCentre, bound);
        }
    }
    // Written as the window saves its picture: only over a regular file, never half an image,
    // nor a half-made file left behind by a signal.
    removeTemporaryOnSignals();
    const std::string failure = writePicturePng(
        image, options.imagePath, path, withTemporaryWatched(SaveFileOps::system()), quotedName);
    if (!failure.empty()) {
        writeError("tolvex: " + failure + "\n");
        return kExitTrouble;
    }
    return kExitFine;
}

std::vector<std::string_view> argumentsOf(int argc, char** argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return args;
}

}  // namespace

bool isCommandLineMode(int argc, char** argv) {
    return IsCommandLineMode(argumentsOf(argc, argv));
}

int runCommandLine(int argc, char** argv) {
    const ParsedOptions parsed = ParseOptions(argumentsOf(argc, argv));
    if (!parsed.error.empty()) {
        return usageError(parsed.error);
    }
    const Options& options = parsed.options;
    switch (options.action) {
        case Action::Help:
            writeOut(UsageText());
            return finish(kExitFine);
        case Action::Version:
            writeOut(VersionText());
            return finish(kExitFine);
        case Action::Check:
            return finish(RunChecks(options, writeOut, writeError));
        case Action::Dump:
            return finish(runDump(options));
        case Action::Path:
            return finish(runPath(options));
        case Action::Explain:
            return finish(runExplain(options));
        case Action::Diff:
            return finish(runDiff(options));
        case Action::Render:
            return finish(runRender(options, argc > 0 ? argv[0] : "tolvex"));
        case Action::None:
            break;
    }
    // ParseOptions reports a missing action as a usage error.
    return usageError("missing --check, --dump, --path, --explain, --diff or --render");
}

}  // namespace tolvex
