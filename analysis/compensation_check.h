#pragma once

#include <optional>
#include <span>
#include <vector>

#include "analysis/finding.h"
#include "analysis/program_statistics.h"
#include "machine/machine_options.h"
#include "machine/tool_centre_reader.h"
#include "nc/nc_geometry.h"

namespace tolvex {

// What cutter compensation finds wrong in a program with a tool table, and how far the tool
// centre travels: the findings (kinds Compensation*, see below) and the tool-centre lengths of
// the statistics. Without a tool table, or in a program that never turns compensation on, it
// finds nothing and leaves the statistics as they are.
//
// compensation-no-radius    "no radius for D07": G41/G42 with a D the table lacks, once per D
// compensation-outside-g17  "G41 outside G17 (G18): not compensated": once per run of blocks
// compensation-d-change     "D changes from D01 to D02 under compensation"
// compensation-concave-arc  "concave arc of radius R is not larger than the tool radius T"
// compensation-gouge        "the tool (radius T) cannot reach this move without gouging: ..."
//                           the offset move runs backwards, the offset arc turns the other way
//                           round, or the offset curves of the corner do not meet
// compensation-short-start  "compensation starts with a move of L, not longer than the tool
//                           radius T"
// compensation-arc-start    "compensation starts with an arc, drawn as a line"
// compensation-short-end    "compensation ends with a move of L, not longer than the tool
//                           radius T"
// compensation-arc-end      "compensation ends with an arc, drawn as a line"
class CompensationCheck {
  public:
    // With `tableGiven`, an empty `tools` is a table that lacks every D; without, nothing is
    // checked until there are tools. The machine path is read under `options` (its tools
    // aside).
    CompensationCheck(const kNcGeometry& geometry, std::span<const ToolOffset> tools,
                      bool tableGiven = false, const MachineOptions& options = {});

    // Reads the program through block `block` (and as far beyond as a corner needs); blocks
    // in order from 1, each once.
    void Add(int block);
    // Reads the rest, adds the findings to `findings` (in line order, each after the findings
    // of its line already there) and the tool-centre lengths to `statistics` when given.
    void Finish(std::vector<Finding>& findings, ProgramStatistics* statistics);

  private:
    void Read();

    std::optional<ToolCentreReader> reader_;
    int read_ = 0;  // the last block the reader came to
    bool done_ = false;
    bool changed_ = false;
    // Of the blocks compensation changed: their lengths as programmed and as the tool centre
    // goes, feed and rapid.
    double programmedFeed_ = 0;
    double programmedRapid_ = 0;
    double centreFeed_ = 0;
    double centreRapid_ = 0;
};

// The message of a compensation issue, as the findings above give it.
Finding CompensationFinding(const CompensationIssue& issue);

}  // namespace tolvex
