/*
 * Writes the --path report by stepping ToolCentreReader through the program one block at a time,
 * keeping the moves that Shows accepts, and adding each one as a tab-separated row or a JSON
 * object to a single growing string. The string goes to `write` only after a whole block has been
 * added, so one block's rows always stay in the same piece. The `first` flag is shared by the loop
 * and AppendJson, and it decides the commas and the closing bracket.
 */
#include "cli/path_report.h"

#include <cmath>
#include <string>

#include "cli/report_numbers.h"
#include "machine/tool_centre_reader.h"

namespace tolvex {

namespace {

// The buffer is handed on once it passes 2^20 bytes, and this check runs only after whole blocks,
// so a piece can be larger by one block's rows.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

std::string_view KindText(MoveKind kind) {
    switch (kind) {
        case MoveKind::Rapid:
            return "rapid";
        case MoveKind::Feed:
            return "feed";
        case MoveKind::Clockwise:
            return "cw";
        case MoveKind::CounterClockwise:
            return "ccw";
        case MoveKind::Dwell:
            break;
    }
    return "dwell";
}

std::string JsonNumber(double value) {
    // JSON has no NaN or infinity, so a non-finite coordinate becomes null. Text rows print
    // ReportNumber's result as it is.
    return std::isfinite(value) ? ReportNumber(value) : "null";
}

void AppendText(std::string& out, const MachineMove& move) {
    out += std::to_string(move.block);
    out += '\t';
    out += KindText(move.kind);
    for (const double value : {move.end.x, move.end.y, move.end.z}) {
        out += '\t';
        out += ReportNumber(value);
    }
    // Every row gets all three centre tabs, so it always has eight columns; only arcs put numbers
    // in them.
    for (const double value : {move.centre.x, move.centre.y, move.centre.z}) {
        out += '\t';
        if (move.IsArc()) {
            out += ReportNumber(value);
        }
    }
    out += '\n';
}

void AppendJson(std::string& out, const MachineMove& move, bool first) {
    // The comma goes before each object except the first, so the array never ends with a dangling
    // comma.
    out += first ? "\n  " : ",\n  ";
    out += "{\"line\": " + std::to_string(move.block) + ", \"kind\": \"";
    out += KindText(move.kind);
    out += "\", \"x\": " + JsonNumber(move.end.x) + ", \"y\": " + JsonNumber(move.end.y) +
           ", \"z\": " + JsonNumber(move.end.z);
    if (move.IsArc()) {
        out += ", \"cx\": " + JsonNumber(move.centre.x) + ", \"cy\": " + JsonNumber(move.centre.y) +
               ", \"cz\": " + JsonNumber(move.centre.z) + "}";
    } else {
        out += ", \"cx\": null, \"cy\": null, \"cz\": null}";
    }
}

// Whether a move shows in the report: every move of a cycle, and a block's own move when it
// goes somewhere or waits.
bool Shows(const MachineMove& move, Point3 from) {
    // A programmed straight move is dropped when it ends where `from` already is. For example, a
    // block at X10 while the tool stands at X10 makes no row. Arcs always show, even a full circle
    // whose end equals its start.
    return move.role != MoveRole::Programmed || move.kind == MoveKind::Dwell || move.IsArc() ||
           move.end != from;
}

}  // namespace

void WritePathReport(const LoadedProgram& program, CheckFormat format,
                     const std::function<void(std::string_view)>& write,
                     const MachineOptions& options) {
    const bool json = format == CheckFormat::Json;
    std::string out = json ? "[" : "line\tkind\tx\ty\tz\tcx\tcy\tcz\n";
    bool first = true;
    ToolCentreReader reader(*program.geometry, options);
    while (reader.Next()) {
        // `from` begins at the reader's start for each block and then follows every move's end,
        // hidden ones included, so each comparison is made against the tool's true position.
        Point3 from = reader.Start();
        for (const MachineMove& move : reader.Moves()) {
            if (Shows(move, from)) {
                if (json) {
                    AppendJson(out, move, first);
                } else {
                    AppendText(out, move);
                }
                first = false;
            }
            from = move.end;
        }
        if (out.size() > kPieceSize) {
            write(out);
            out.clear();
        }
    }
    if (json) {
        // An empty path gives "[]\n". Otherwise the last object gets its own newline before the
        // closing bracket.
        out += first ? "]\n" : "\n]\n";
    }
    // This last write runs even when the buffer is empty, for example in text mode right after a
    // flush.
    write(out);
}

}  // namespace tolvex
