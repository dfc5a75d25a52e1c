#include "cli/explain_report.h"

#include <vector>

#include "analysis/block_explanation.h"
#include "analysis/program_findings.h"
#include "machine/machine_path.h"
#include "util/quoted_name.h"

namespace tolvex {

namespace {

// Line `line` (1-based) of `text`, without its line end; "" past the end.
std::string_view LineOf(std::string_view text, int line) {
    std::size_t start = 0;
    for (int at = 1; at < line; ++at) {
        const std::size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos) {
            return {};
        }
        start = feed + 1;
    }
    std::string_view rest = text.substr(start);
    rest = rest.substr(0, rest.find('\n'));
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ' || rest.back() == '\t')) {
        rest.remove_suffix(1);
    }
    return rest;
}

}  // namespace

void WriteExplainReport(std::string_view name, const LoadedProgram& program, int line,
                        double rapidRate, const std::function<void(std::string_view)>& write,
                        const MachineOptions& options) {
    const kNcGeometry& geometry = *program.geometry;
    // Only the explained block's moves are kept: those before it would cost memory for nothing.
    MachinePath path;
    path.Extend(geometry, line + 1, options, line);
    const FeedVariables variables = program.ReadFeedVariables();
    const std::vector<Finding> findings = FindProblems(geometry, options);
    const BlockExplainer explainer(geometry, path, variables, findings, rapidRate);
    const std::string_view written = LineOf(*program.text, line);
    const BlockExplanation explanation = explainer.Explain(line, written);
    std::string out = quotedName(name) + ":" + std::to_string(line) + ":";
    if (!written.empty()) {
        out += " ";
        out += written;
    }
    out.append("\n").append(ExplanationText(explanation));
    // The line, its comments and the findings quoting them are the program's own bytes.
    write(escapedText(out));
}

}  // namespace tolvex
