#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/finding.h"
#include "analysis/machine_findings.h"
#include "analysis/machine_setup.h"
#include "analysis/program_findings.h"
#include "analysis/program_statistics.h"
#include "analysis/setup_comments.h"
#include "cli/loaded_program.h"
#include "cli/quiet_diagnostics.h"
#include "machine/machine_options.h"

namespace tolvex {

struct CheckSettings {
    bool statistics = false;
    double rapidRate = kDefaultRapidRate;
    // The command line's stock and travel, over the program's own declarations.
    MachineSetup machine = {};
    std::vector<FindingKind> ignored = {};  // kinds left out of the findings
    // The tool table of cutter compensation; its findings and tool-centre lengths join the
    // others when it is given, empty or not.
    std::span<const ToolOffset> tools = {};
    bool toolsGiven = false;
    // The moves the machine path makes at most (--max-moves).
    std::int64_t maxMoves = kDefaultMaxMoves;

    // How the machine path is read for these settings, the tool table aside.
    MachineOptions Machine() const;
};

// What --check found in one program, named by `path`: worked out once, written as text or JSON.
struct ProgramCheck {
    std::string path;
    int blocks = 0;
    bool hasMoves = false;
    // The interpreter's X/Y extents (since the last tool change); min > max for an axis no
    // block has named.
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
    std::vector<Finding> findings;
    std::optional<ProgramStatistics> statistics;  // when the settings ask for them
};

// Where canned cycles drill in XY since the last tool change, beyond the interpreter's extents
// (which take a cycle block's end point only): min > max while none has.
struct HoleExtents {
    double minX = 1;
    double maxX = 0;
    double minY = 1;
    double maxY = 0;

    void Widen(double x, double y);
};

ProgramCheck CheckProgram(const std::string& path, const LoadedProgram& program,
                          const CheckSettings& settings);
// The same with the findings of CheckFindings and the holes found already (by a
// FindingsReader).
ProgramCheck CheckProgram(const std::string& path, const LoadedProgram& program,
                          const CheckSettings& settings, std::vector<Finding> findings,
                          const HoleExtents& holes = {});

// The findings CheckProgram lists: today's checks of the interpreted blocks, the program's
// setup comments and the machine's moves under the settings' stock and travel (over what the
// program declares), the ignored kinds left out. In line order.
std::vector<Finding> CheckFindings(const LoadedProgram& program, const CheckSettings& settings);

// CheckFindings a block at a time, for a reader that follows the load: made once the program
// has block 0 and its text, then Add for each block from 1 on, in order, and Finish once the
// program is loaded whole. The machine path is read once for all the findings.
class FindingsReader {
  public:
    FindingsReader(const LoadedProgram& program, const CheckSettings& settings);

    void Add(int block);
    std::vector<Finding> Finish();
    // The holes of the blocks added so far.
    const HoleExtents& Holes() const { return holes_; }

  private:
    const CheckSettings& settings_;
    // Each arc is built on its own, so that a program of any length is checked without
    // holding its drawing; what an element would say of itself is not for the command line.
    QuietDiagnostics quiet_;
    SetupDeclarations declared_;
    MachineFinder machine_;
    ProblemFinder problems_;
    HoleExtents holes_;
};

// The text --check prints for a program: the line "PATH: N blocks, X [MIN, MAX], Y [MIN, MAX]"
// ("X none" for an axis no block named; "PATH: N blocks, no moves" when nothing moves); with
// statistics, four lines indented by two blanks:
//   feed length F, rapid length R, arcs A, tool changes T, dwells D
//   tool centre: feed length F, rapid length R     (when compensation moved the tool centre)
//   extents X [MIN, MAX], Y [MIN, MAX], Z [MIN, MAX]     ("extents none" without a move)
//   time T min: feed F, rapid R, dwell D
//   and, when some feed moves have no rate, "N feed moves without a feed rate are not timed"
// then "PATH:LINE: MESSAGE" for each finding in line order. Numbers have four decimals.
std::string CheckText(const ProgramCheck& check);

struct CheckReport {
    std::string text;
    bool hasFindings = false;
};

// CheckText of CheckProgram.
CheckReport MakeCheckReport(const std::string& path, const LoadedProgram& program,
                            const CheckSettings& settings = {});

}  // namespace tolvex
