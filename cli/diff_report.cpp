#include "cli/diff_report.h"

#include "cli/report_numbers.h"

namespace tolvex {

namespace {

constexpr std::size_t kPieceSize = std::size_t{1} << 20;

// "old.nc:7" or "old.nc:7-9".
std::string OldLines(std::string_view oldName, const PathDifference& difference) {
    std::string lines = std::string(oldName) + ":" + std::to_string(difference.oldFirst);
    if (difference.oldLast != difference.oldFirst) {
        lines += "-" + std::to_string(difference.oldLast);
    }
    return lines;
}

}  // namespace

std::string DiffLine(std::string_view oldName, std::string_view newName,
                     const PathDifference& difference) {
    std::string line = std::string(newName) + ":" + std::to_string(difference.newLine) + ": ";
    // A change reported only for the blocks it moves keeps to the old path itself.
    const bool onPath = difference.deviation <= kSamePathDistance;
    const std::string off =
        !onPath ? ", up to " + ReportNumber(difference.deviation) + " off the old path"
        : difference.ratesChanged ? std::string(", on the old path at other rates")
                                  : std::string(", on the old path");
    switch (difference.kind) {
        case DifferenceKind::Inserted:
            line += "inserted" + off + ": " + difference.path;
            break;
        case DifferenceKind::Changed:
            line += "changed from " + OldLines(oldName, difference) + off + ": " + difference.path;
            break;
        case DifferenceKind::Removed:
            line += OldLines(oldName, difference) + " removed";
            if (!onPath) {
                line += ", which went up to " + ReportNumber(difference.deviation) +
                        " off the new path";
            }
            break;
        case DifferenceKind::Moved:
            line += (onPath ? std::string("made at other rates")
                            : "moved by up to " + ReportNumber(difference.deviation)) +
                    " (as " + OldLines(oldName, difference) + "): " + difference.path;
            break;
    }
    if (difference.movedBlocks > 0) {
        const std::string blocks = std::to_string(difference.movedBlocks) +
                                   (difference.movedBlocks == 1 ? " block" : " blocks");
        line += difference.movedBy > kSamePathDistance
                    ? "; moves " + blocks + " after it by up to " + ReportNumber(difference.movedBy)
                    : "; changes the rates of " + blocks + " after it";
    }
    return line;
}

std::string DiffSummary(std::string_view oldName, std::string_view newName,
                        const PathComparison& comparison) {
    std::string line = std::string(oldName) + " -> " + std::string(newName) + ": ";
    if (comparison.Same()) {
        return line + "same path";
    }
    line += std::to_string(comparison.differences) +
            (comparison.differences == 1 ? " block differs" : " blocks differ");
    if (comparison.movedBlocks > 0) {
        line += ", " + std::to_string(comparison.movedBlocks) + " more moved";
    }
    return line + "; largest deviation " + ReportNumber(comparison.largest) + " at " +
           std::string(newName) + ":" + std::to_string(comparison.largestLine);
}

PathComparison WriteDiffReport(std::string_view oldName, const LoadedProgram& oldProgram,
                               std::string_view newName, const LoadedProgram& newProgram,
                               const std::function<void(std::string_view)>& write) {
    std::string out;
    const PathComparison comparison = ComparePaths(
        *oldProgram.geometry, *newProgram.geometry, [&](const PathDifference& difference) {
            out += DiffLine(oldName, newName, difference);
            out += '\n';
            if (out.size() > kPieceSize) {
                write(out);
                out.clear();
            }
        });
    out += DiffSummary(oldName, newName, comparison);
    out += '\n';
    write(out);
    return comparison;
}

}  // namespace tolvex
