#include "cli/check_report.h"

#include <vector>

#include "cli/quiet_diagnostics.h"
#include "cli/report_numbers.h"
#include "toolpath/path_builder.h"
#include "util/plane_math.h"

namespace tolvex {

namespace {

struct Finding {
    int line = 0;
    std::string message;
};

// The arcs the full drawing marks as failed, except blocks that keep an arc mode without moving
// (such as a comment line after a G02): the drawing shows nothing there either. Each arc is built
// on its own, so that a program of any length is checked without holding its drawing.
void addArcFindings(const kNcGeometry& geometry, std::vector<Finding>& findings) {
    QuietDiagnostics quiet;
    for (int block = 1; block < geometry.BlockCount(); ++block) {
        if (BlockShape(geometry, block) != BlockElement::Shape::kArc) {
            continue;
        }
        const kPoint p0 = BlockStart(geometry, block);
        const kPoint p1(geometry.AbsoluteX(block), geometry.AbsoluteY(block));
        const ArcResult arc = BuildBlockElement(geometry, block, p0, p1).arc;
        if (arc.ok || (p0 == p1 && arc.radius == 0)) {
            continue;
        }
        findings.push_back({block, "arc does not fit its centre: radius " +
                                       ReportNumber(arc.radius) + ", start off by " +
                                       ReportNumber(arc.startOff) + ", end off by " +
                                       ReportNumber(arc.endOff)});
    }
}

}  // namespace

CheckReport MakeCheckReport(const std::string& path, const LoadedProgram& program) {
    const kNcGeometry& geometry = *program.geometry;

    std::vector<Finding> findings;
    addArcFindings(geometry, findings);
    if (program.commentErrorLine > 0) {
        // The load stops at the comment error, so no arc follows it.
        findings.push_back({program.commentErrorLine, "comment syntax error"});
    }

    CheckReport report;
    report.text = path + ": " + std::to_string(geometry.BlockCount() - 1) + " blocks, X [" +
                  ReportNumber(geometry.minX) + ", " + ReportNumber(geometry.maxX) + "], Y [" +
                  ReportNumber(geometry.minY) + ", " + ReportNumber(geometry.maxY) + "]\n";
    for (const Finding& finding : findings) {
        report.text += path + ":" + std::to_string(finding.line) + ": " + finding.message + "\n";
    }
    report.hasFindings = !findings.empty();
    return report;
}

}  // namespace tolvex
