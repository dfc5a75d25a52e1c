/*
 * Writes the --dump table. Each block's row is built from the geometry's state at that block, plus
 * the pen kind the full drawing gives that block. Rows gather in one string that goes to `write`
 * whenever it passes the piece size, and the extents row ends the last piece.
 */
#include "cli/dump_report.h"

#include <string>

#include "cli/quiet_diagnostics.h"
#include "cli/report_numbers.h"
#include "toolpath/path_builder.h"

namespace tolvex {

namespace {

// 1 << 20 bytes. The check follows each appended row, so a piece is never cut inside a row and can
// exceed this by at most one row.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

}  // namespace

void WriteDumpReport(const LoadedProgram& program,
                     const std::function<void(std::string_view)>& write) {
    const kNcGeometry& geometry = *program.geometry;
    // The pen of each block as the full drawing gives it, one block at a time.
    QuietDiagnostics quiet;

    std::string out = "block\tmotion\tplane\tdistance\tcomp\tx\ty\tz\tcx\tcy\tr\tcomment\tpen\n";
    for (int block = 0; block < geometry.BlockCount(); ++block) {
        const BlockState state = geometry.StateOf(block);
        out += std::to_string(block) + '\t' + std::to_string(state.motion) + '\t' +
               std::to_string(state.plane) + '\t' + std::to_string(state.distanceMode) + '\t' +
               std::to_string(state.compensation) + '\t' + ReportNumber(state.x) + '\t' +
               ReportNumber(state.y) + '\t' + ReportNumber(state.z) + '\t' +
               ReportNumber(state.centreX) + '\t' + ReportNumber(state.centreY) + '\t' +
               ReportNumber(state.radius) + '\t' + std::to_string(state.commentState) + '\t' +
               std::to_string(static_cast<int>(DrawnPenKind(geometry, block))) + '\n';
        if (out.size() > kPieceSize) {
            write(out);
            out.clear();
        }
    }
    // The extents row always goes out in a final `write`, so a geometry with no blocks still
    // produces the header and extents rows in one piece.
    out += "extents\t" + ReportNumber(geometry.minX) + '\t' + ReportNumber(geometry.maxX) + '\t' +
           ReportNumber(geometry.minY) + '\t' + ReportNumber(geometry.maxY) + '\n';
    write(out);
}

}  // namespace tolvex
