/*
 * Runs a cutter-compensation reader over a program's blocks alongside other block-by-block work,
 * turns the issues it reports into findings, and measures how compensation changes the tool path's
 * length. The constructor builds the reader only when tool offsets or a tool table were given and
 * the program uses compensation; otherwise the check is done from the start and adds nothing. Add
 * advances the reader up to a given block. Finish reads the rest, appends one finding per issue,
 * re-sorts the findings by line and, when any block was changed, corrects the statistics' lengths
 * by the difference between tool-centre and programmed moves.
 */
#include "analysis/compensation_check.h"

#include <algorithm>
#include <string>
#include <utility>

#include "machine/move_geometry.h"
#include "util/text.h"

namespace tolvex {

namespace {

std::string Number(double value) {
    return realToText(value, 4);
}

std::string DText(int d) {
    return std::string("D").append(intToText(d, 2));
}

std::string GougeText(const CompensationIssue& issue) {
    const std::string tool = "the tool (radius " + Number(issue.radius) + ") cannot reach this ";
    // Every gouge text shares the radius prefix; NoMeeting leaves the switch and takes the corner
    // wording at the end.
    switch (issue.cause) {
        case GougeCause::Reverses:
            return tool + "move without gouging: its offset runs backwards";
        case GougeCause::Flips:
            return tool + "arc without gouging: its offset arc turns the other way round";
        case GougeCause::NoMeeting:
            break;
    }
    return tool + "corner without gouging: the offset curves do not meet";
}

}  // namespace

Finding CompensationFinding(const CompensationIssue& issue) {
    const std::string radius = Number(issue.radius);
    // Each issue kind maps to its own finding kind and message on the issue's block; ArcEnd leaves
    // the switch and takes the final return.
    switch (issue.kind) {
        case CompensationIssueKind::NoRadius:
            return {FindingKind::CompensationNoRadius, issue.block,
                    "no radius for " + DText(issue.d)};
        case CompensationIssueKind::OutsidePlane:
            return {FindingKind::CompensationOutsideG17, issue.block,
                    std::string("G").append(std::to_string(issue.code)) + " outside G17 (G" +
                        std::to_string(issue.plane) + "): not compensated"};
        case CompensationIssueKind::RadiusChange:
            return {FindingKind::CompensationDChange, issue.block,
                    "D changes from " + DText(issue.previousD) + " to " + DText(issue.d) +
                        " under compensation"};
        case CompensationIssueKind::ConcaveArc:
            return {FindingKind::CompensationConcaveArc, issue.block,
                    "concave arc of radius " + Number(issue.length) +
                        " is not larger than the tool radius " + radius};
        case CompensationIssueKind::Gouge:
            return {FindingKind::CompensationGouge, issue.block, GougeText(issue)};
        case CompensationIssueKind::ShortStart:
            return {FindingKind::CompensationShortStart, issue.block,
                    "compensation starts with a move of " + Number(issue.length) +
                        ", not longer than the tool radius " + radius};
        case CompensationIssueKind::ArcStart:
            return {FindingKind::CompensationArcStart, issue.block,
                    "compensation starts with an arc, drawn as a line"};
        case CompensationIssueKind::ShortEnd:
            return {FindingKind::CompensationShortEnd, issue.block,
                    "compensation ends with a move of " + Number(issue.length) +
                        ", not longer than the tool radius " + radius};
        case CompensationIssueKind::ArcEnd:
            break;
    }
    return {FindingKind::CompensationArcEnd, issue.block,
            "compensation ends with an arc, drawn as a line"};
}

CompensationCheck::CompensationCheck(const kNcGeometry& geometry, std::span<const ToolOffset> tools,
                                     bool tableGiven, const MachineOptions& options) {
    // No tools and no table, or no compensation anywhere, leaves reader_ empty and done_ set, so
    // Add and Finish never reach the reader.
    if ((!tools.empty() || tableGiven) && AnyCompensation(geometry)) {
        MachineOptions read = options;
        read.tools.assign(tools.begin(), tools.end());
        read.toolTableGiven = tableGiven;
        reader_.emplace(geometry, std::move(read));
    } else {
        done_ = true;
    }
}

void CompensationCheck::Read() {
    if (!reader_->Next()) {
        done_ = true;
        return;
    }
    read_ = reader_->Block();
    // Blocks that compensation left unchanged add nothing, so the sums cover only blocks where the
    // two paths differ.
    if (!reader_->Changed()) {
        return;
    }
    changed_ = true;
    // Rapid lengths go to one sum, dwells to none and every other move to feed, each move measured
    // from the end of the one before.
    const auto add = [](std::span<const MachineMove> moves, Point3 from, double& feed,
                        double& rapid) {
        for (const MachineMove& move : moves) {
            const double length = MoveLength(move, from);
            if (move.kind == MoveKind::Rapid) {
                rapid += length;
            } else if (move.kind != MoveKind::Dwell) {
                feed += length;
            }
            from = move.end;
        }
    };
    add(reader_->ProgrammedMoves(), reader_->ProgrammedStart(), programmedFeed_, programmedRapid_);
    add(reader_->Moves(), reader_->Start(), centreFeed_, centreRapid_);
}

void CompensationCheck::Add(int block) {
    // Reads ahead only up to `block`, so calls with rising block numbers spread the reading over
    // the caller's pass.
    while (!done_ && read_ < block) {
        Read();
    }
}

void CompensationCheck::Finish(std::vector<Finding>& findings, ProgramStatistics* statistics) {
    while (!done_) {
        Read();
    }
    if (!reader_) {
        return;
    }
    const std::size_t before = findings.size();
    for (const CompensationIssue& issue : reader_->Issues()) {
        findings.push_back(CompensationFinding(issue));
    }
    if (findings.size() > before) {
        // The stable sort keeps findings on the same line in their prior order, the existing ones
        // ahead of those just appended.
        std::stable_sort(findings.begin(), findings.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
    }
    // Corrects the programmed lengths by the difference over changed blocks: feedLength 1000, with
    // 50 programmed and 53 at the centre, gives 1003.
    if (statistics != nullptr && changed_) {
        statistics->toolCentre =
            ToolCentreLengths{statistics->feedLength + (centreFeed_ - programmedFeed_),
                              statistics->rapidLength + (centreRapid_ - programmedRapid_)};
    }
}

}  // namespace tolvex
