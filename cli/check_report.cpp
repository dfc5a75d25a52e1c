/*
 * Works out what --check reports for one program and writes it as text. FindingsReader collects
 * findings block by block from three sources: the program's setup comments, a MachineFinder that
 * follows the machine path, and a ProblemFinder over the interpreted blocks. Along the way it
 * widens HoleExtents with the holes the machine reader reports. CheckProgram runs that reader over
 * the blocks, then fills a ProgramCheck with the block count, the interpreter's X/Y extents
 * widened by the holes, and statistics when they are asked for. When a tool table is given, it
 * adds the compensation check's results. CheckText formats the result, and MakeCheckReport joins
 * the two steps.
 */
#include "cli/check_report.h"

#include <algorithm>

#include "analysis/compensation_check.h"
#include "analysis/machine_findings.h"
#include "analysis/program_analysis.h"
#include "analysis/program_findings.h"
#include "analysis/setup_comments.h"
#include "cli/quiet_diagnostics.h"
#include "cli/report_numbers.h"
#include "util/quoted_name.h"
#include "util/text.h"

namespace tolvex {

namespace {

std::string Range(double min, double max) {
    std::string text = "[";
    text += ReportNumber(min);
    text += ", ";
    text += ReportNumber(max);
    text += ']';
    return text;
}

// An axis of the interpreter's extents; "none" while no block has named it.
std::string AxisText(const char* axis, double min, double max) {
    // The empty mark min > max prints as "X none" instead of a range.
    return std::string(axis) + " " + (min > max ? std::string("none") : Range(min, max));
}

std::string StatisticsText(const ProgramStatistics& s) {
    std::string text = "  feed length " + ReportNumber(s.feedLength) + ", rapid length " +
                       ReportNumber(s.rapidLength) + ", arcs " + std::to_string(s.arcs) +
                       ", tool changes " + std::to_string(s.toolChanges) + ", dwells " +
                       std::to_string(s.dwells) + "\n";
    if (s.toolCentre) {
        text += "  tool centre: feed length " + ReportNumber(s.toolCentre->feedLength) +
                ", rapid length " + ReportNumber(s.toolCentre->rapidLength) + "\n";
    }
    text += "  extents ";
    if (s.extents) {
        const auto& e = *s.extents;
        text += "X " + Range(e[0].min, e[0].max) + ", Y " + Range(e[1].min, e[1].max) + ", Z " +
                Range(e[2].min, e[2].max) + "\n";
    } else {
        text += "none\n";
    }
    text += "  time " + ReportNumber(s.TotalMinutes()) + " min: feed " +
            ReportNumber(s.feedMinutes) + ", rapid " + ReportNumber(s.rapidMinutes) + ", dwell " +
            ReportNumber(s.dwellMinutes) + "\n";
    if (!s.cappedCycles.empty()) {
        text += "  canned cycles carried out otherwise than written at line";
        text += s.cappedCycles.size() == 1 ? " " : "s ";
        // The first few name the rest: their findings list every one.
        constexpr std::size_t namedLines = 10;
        for (std::size_t i = 0; i < s.cappedCycles.size() && i < namedLines; ++i) {
            text += i == 0 ? "" : ", ";
            text += std::to_string(s.cappedCycles[i]);
        }
        if (s.cappedCycles.size() > namedLines) {
            text += " and ";
            text += std::to_string(s.cappedCycles.size() - namedLines);
            text += " more";
        }
        text += " (see their findings)\n";
    }
    // The figures cover only the lines before the stop, so the report says where the stop falls.
    if (s.stoppedAt > 0) {
        text += withPrefix("  the machine path stops at line ", std::to_string(s.stoppedAt)) +
                ", past the moves a run makes at most: these figures are of the lines before it\n";
    }
    if (s.untimedFeedMoves > 0) {
        text += "  " + std::to_string(s.untimedFeedMoves) +
                (s.untimedFeedMoves == 1 ? " feed move" : " feed moves") + " without a feed rate " +
                (s.untimedFeedMoves == 1 ? "is" : "are") + " not timed\n";
    }
    return text;
}

}  // namespace

// Only maxMoves is carried over; every other machine option keeps its default.
MachineOptions CheckSettings::Machine() const {
    MachineOptions options;
    options.maxMoves = maxMoves;
    return options;
}

// Members start in declaration order, which this list follows. declared_ must be built before
// machine_ reads declared_.setup, and machine_ before problems_ takes machine_.Reader().
// Reordering the fields in the class would hand them members that are not yet constructed.
FindingsReader::FindingsReader(const LoadedProgram& program, const CheckSettings& settings)
    : settings_(settings),
      declared_(ReadSetupComments(*program.text)),
      machine_(*program.geometry, SetupChoice{{}, settings.machine}.With(declared_.setup),
               settings.Machine()),
      problems_(*program.geometry, nullptr, machine_.Reader()) {}

void HoleExtents::Widen(double x, double y) {
    // The starting state 1 > 0 marks no hole yet. A first hole (3, -2) sets all four bounds to it,
    // and a second (1, 5) gives X [1, 3] and Y [-2, 5].
    const bool first = minX > maxX;
    minX = first ? x : std::min(minX, x);
    maxX = first ? x : std::max(maxX, x);
    minY = first ? y : std::min(minY, y);
    maxY = first ? y : std::max(maxY, y);
}

// Both finders see every block. Holes are taken only when the machine reader stands on this block;
// otherwise its state and holes are not this block's, and they are left out.
void FindingsReader::Add(int block) {
    machine_.Add(block);
    problems_.Add(block);
    const MachineReader& reader = machine_.Reader();
    if (reader.Block() != block) {
        return;
    }
    // The interpreter's extents start again at a tool change; so do these.
    if (reader.State().toolChange) {
        // The reset comes before widening, so holes drilled in the tool-change block itself count
        // toward the new extents.
        holes_ = {};
    }
    for (const kPoint& hole : reader.Holes()) {
        holes_.Widen(hole.x, hole.y);
    }
}

std::vector<Finding> FindingsReader::Finish() {
    // The three sources are merged into one list; each finding's kind is then looked up in the
    // ignored list, and every kind found there is dropped.
    std::vector<Finding> findings = MergeFindings(
        MergeFindings(problems_.Finish(), std::move(declared_.findings)), machine_.Finish());
    std::erase_if(findings, [this](const Finding& finding) {
        return std::find(settings_.ignored.begin(), settings_.ignored.end(), finding.kind) !=
               settings_.ignored.end();
    });
    return findings;
}

std::vector<Finding> CheckFindings(const LoadedProgram& program, const CheckSettings& settings) {
    FindingsReader reader(program, settings);
    // Block 0 is not added: blocks run from 1 to BlockCount() - 1, the same count check.blocks
    // reports.
    for (int block = 1; block < program.geometry->BlockCount(); ++block) {
        reader.Add(block);
    }
    return reader.Finish();
}

ProgramCheck CheckProgram(const std::string& path, const LoadedProgram& program,
                          const CheckSettings& settings) {
    FindingsReader reader(program, settings);
    for (int block = 1; block < program.geometry->BlockCount(); ++block) {
        reader.Add(block);
    }
    std::vector<Finding> findings = reader.Finish();
    // The holes the reader found are handed on, so the extents include where cycles drill.
    return CheckProgram(path, program, settings, std::move(findings), reader.Holes());
}

ProgramCheck CheckProgram(const std::string& path, const LoadedProgram& program,
                          const CheckSettings& settings, std::vector<Finding> findings,
                          const HoleExtents& holes) {
    const kNcGeometry& geometry = *program.geometry;
    ProgramCheck check;
    check.path = path;
    check.blocks = geometry.BlockCount() - 1;
    check.minX = geometry.minX;
    check.maxX = geometry.maxX;
    check.minY = geometry.minY;
    check.maxY = geometry.maxY;
    // Holes only widen axes when at least one was found. If the interpreter named no X, the hole
    // bounds are used as they stand; otherwise interpreter X [0, 40] with holes X [-5, 10] gives
    // [-5, 40].
    if (holes.minX <= holes.maxX) {
        check.minX = check.minX > check.maxX ? holes.minX : std::min(check.minX, holes.minX);
        check.maxX = std::max(check.maxX, holes.maxX);
        check.minY = check.minY > check.maxY ? holes.minY : std::min(check.minY, holes.minY);
        check.maxY = std::max(check.maxY, holes.maxY);
    }
    check.findings = std::move(findings);
    if (settings.statistics) {
        check.statistics = ComputeStatistics(geometry, program.ReadFeedVariables(),
                                             settings.rapidRate, settings.Machine());
        // With statistics the move count already answers hasMoves; without them HasMoves walks the
        // geometry instead.
        check.hasMoves = check.statistics->moves > 0;
    } else {
        check.hasMoves = HasMoves(geometry);
    }
    // Compensation runs when --tools was given, even with an empty table, or whenever the table
    // has entries. It receives the findings and, when present, the statistics for its tool-centre
    // lengths.
    if (settings.toolsGiven || !settings.tools.empty()) {
        CompensationCheck compensation(geometry, settings.tools, settings.toolsGiven,
                                       settings.Machine());
        compensation.Finish(check.findings, check.statistics ? &*check.statistics : nullptr);
    }
    return check;
}

std::string CheckText(const ProgramCheck& check) {
    // A name with a line feed in it could otherwise forge a line of the report.
    const std::string name = quotedName(check.path);
    std::string text = name + ": " + std::to_string(check.blocks) + " blocks, ";
    if (check.hasMoves) {
        text += AxisText("X", check.minX, check.maxX) + ", " +
                AxisText("Y", check.minY, check.maxY) + "\n";
    } else {
        text += "no moves\n";
    }
    if (check.statistics) {
        text += StatisticsText(*check.statistics);
    }
    for (const Finding& finding : check.findings) {
        text +=
            name + ":" + std::to_string(finding.line) + ": " + escapedText(finding.message) + "\n";
    }
    return text;
}

CheckReport MakeCheckReport(const std::string& path, const LoadedProgram& program,
                            const CheckSettings& settings) {
    const ProgramCheck check = CheckProgram(path, program, settings);
    // hasFindings counts what is left after ignored kinds are dropped and compensation findings
    // are added.
    return {CheckText(check), !check.findings.empty()};
}

}  // namespace tolvex
