/*
 * Builds the --diff output. ComparePaths walks the two programs' geometries and calls back once
 * per difference; each difference becomes a DiffLine appended to a buffer. The buffer goes to
 * `write` whenever it passes the piece size, and the summary line then follows in one last write.
 * Names are quoted and the worded descriptions escaped before they are written.
 */
#include "cli/diff_report.h"

#include "util/quoted_name.h"

namespace tolvex {

namespace {

// One mebibyte. The size check runs after each whole line is appended, so every piece ends at a
// line end and can run past this by at most one line.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

}  // namespace

std::string DiffLine(std::string_view oldName, std::string_view newName,
                     const PathDifference& difference) {
    return quotedName(newName) + ":" + std::to_string(difference.newLine) + ": " +
           escapedText(DescribeDifference(difference, quotedName(oldName)));
}

std::string DiffSummary(std::string_view oldName, std::string_view newName,
                        const PathComparison& comparison) {
    return escapedText(DescribeComparison(comparison, quotedName(oldName), quotedName(newName)));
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
    // The summary joins whatever lines are still buffered, so `write` is called at least once,
    // even when no difference was found.
    out += DiffSummary(oldName, newName, comparison);
    out += '\n';
    write(out);
    return comparison;
}

}  // namespace tolvex
