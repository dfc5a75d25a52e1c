#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/feed_variables.h"
#include "analysis/finding.h"
#include "analysis/program_statistics.h"
#include "machine/machine_options.h"
#include "machine/machine_path.h"
#include "nc/nc_geometry.h"

namespace tolvex {

// One block told in words for someone learning to read NC programs: what it does, what it
// changes from the block before, the moves of its canned cycle and what is wrong with it. The
// words come from explain_texts.h.
struct BlockExplanation {
    int line = 0;
    std::vector<std::string> does;      // a sentence or two; never empty
    std::vector<std::string> changes;   // modes, feed, tool, compensation, spindle, cycle
    std::vector<std::string> moves;     // a canned cycle's moves, one a line
    std::vector<std::string> findings;  // the messages of the block's findings
    // How long the block runs, in seconds; nullopt when a move of it has no feed rate.
    std::optional<double> seconds;
};

// The sections that have something, each under its heading, a line each indented by two:
//     What it does:
//       Clockwise arc in XY ...
std::string ExplanationText(const BlockExplanation& explanation);

// Explains the blocks of one loaded program. Reads the geometry as every read does (the value
// lists move their cursor), so not while another thread reads it.
class BlockExplainer {
  public:
    // `path` must be built (MachinePath::Extend) through every block to be explained;
    // `findings` are the program's, in line order (FindProblems); `variables` give "F$NAME" its
    // rate; `tools` give cutter compensation its radius, when known.
    BlockExplainer(const kNcGeometry& geometry, const MachinePath& path,
                   const FeedVariables& variables, std::span<const Finding> findings,
                   double rapidRate = kDefaultRapidRate, std::span<const ToolOffset> tools = {});

    // Line `line` (1-based; line k is block k). A line after the last block is the empty last
    // line, or one the interpreter never read after a comment syntax error.
    // `written` is the line as the editor shows it, when known: a line the loader blanked (one
    // starting with "*") is then told from an empty one.
    BlockExplanation Explain(int line, std::string_view written = {}) const;

  private:
    void Describe(int block, std::string_view written, BlockExplanation& out) const;
    void DescribeCycle(int block, const CycleBlock& cycle, BlockExplanation& out) const;
    void DescribeChanges(int block, std::string_view clean, BlockExplanation& out) const;
    std::string RadiusText(int d) const;
    // "at F200: 4.7 s", "at the rapid rate 5000: 5.9 s" or "with no feed rate, so not timed".
    std::string RateText(const MachineMove& move, Point3 from, int block) const;
    // "200" for F200., "$FAST_FEED" for F$FAST_FEED.
    std::string FeedName(int block) const;
    const VariableDeclaration* DeclarationAt(int line) const;

    const kNcGeometry& geometry_;
    const MachinePath& path_;
    const FeedVariables& variables_;
    std::span<const Finding> findings_;
    double rapidRate_;
    std::span<const ToolOffset> tools_;
};

}  // namespace tolvex
