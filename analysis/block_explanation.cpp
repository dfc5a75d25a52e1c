/*
 * Turns one block of a loaded NC program into plain-language sentences, grouped under what the
 * block does, what it changes from the block before, the moves of its canned cycle and the
 * findings on its line. Explain checks the line against the block range, hands the block to
 * Describe, then copies the matching findings. Describe first runs DescribeChanges and times and
 * measures the block's moves from the machine path. It then picks sentences for the block's codes
 * and either for its cycle, through DescribeCycle, or for its first move. Every sentence comes
 * from Explained with an ExplainText key and its filled-in arguments, and ExplanationText joins
 * the sections into headed, indented text.
 */
#include "analysis/block_explanation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "analysis/explain_texts.h"
#include "analysis/machine_timing.h"
#include "machine/block_words.h"
#include "machine/move_geometry.h"
#include "nc/block_actions.h"
#include "nc/gcode_groups.h"
#include "nc/nc_word.h"
#include "util/text.h"

namespace tolvex {

namespace {

// A cycle of many holes lists this many moves and counts the rest.
constexpr std::size_t kListedMoves = 24;

using enum ExplainText;

// Strips spaces, tabs, carriage returns and newlines from both ends; a view holding nothing but
// those characters comes back empty, which the callers take as a blank line.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    // The length runs from the first to the last kept character inclusive: for "  G1 " the first
    // is 2 and the last is 3, giving "G1".
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Reads a column's value at a block through truncateToInt, so codes can be compared with plain
// integers.
int Code(const kNcWord& column, int block) {
    return truncateToInt(column.at(block));
}

std::string IntText(int value) {
    return std::to_string(value);
}

// "02", "17": a G or M code as programs write it.
std::string CodeText(int code) {
    // Only codes 0 to 9 get a leading zero: 2 gives "02", 17 stays "17", and a negative value is
    // written as it is.
    return code >= 0 && code < 10 ? std::string("0").append(IntText(code)) : IntText(code);
}

std::string_view PlaneName(int plane) {
    // Plane codes 18 and 19 name ZX and YZ; every other value, 17 included, is reported as XY.
    return plane == 18 ? "ZX" : plane == 19 ? "YZ" : "XY";
}

std::string_view AxisName(int axis) {
    // Axis index 0 is X and 1 is Y; any other index is reported as Z.
    return axis == 0 ? "X" : axis == 1 ? "Y" : "Z";
}

std::string PointText(Point3 point) {
    return ExplainPoint(point.x, point.y, point.z);
}

// Writes only the two in-plane coordinates, in the order of the plane's first and second axes.
std::string PlanePointText(Point3 point, const PlaneAxes& axes) {
    return ExplainPoint(Coordinate(point, axes.first), Coordinate(point, axes.second));
}

// The M codes a block writes, in order.
std::vector<int> MCodes(std::string_view text) {
    std::vector<int> codes;
    // Visits every 'M' in the text, restarting each search one character past the last hit; an M
    // for which wordNumberSpan finds no number is skipped, so "M3 M08" gives {3, 8}.
    for (std::size_t m = text.find('M'); m != std::string_view::npos; m = text.find('M', m + 1)) {
        const std::string_view number = wordNumberSpan(text.substr(m), "M");
        if (!number.empty()) {
            codes.push_back(truncateToInt(textToNumber(number, 1)));
        }
    }
    return codes;
}

// Code 81 and any code not listed fall back to plain drilling.
ExplainText CycleName(int code) {
    switch (code) {
        case 73:
            return CycleHighSpeedPeck;
        case 74:
            return CycleLeftTapping;
        case 76:
            return CycleFineBoring;
        case 82:
            return CycleSpotDrilling;
        case 83:
            return CyclePeckDrilling;
        case 84:
            return CycleTapping;
        case 85:
            return CycleBoringFeedOut;
        case 86:
            return CycleBoringRapidOut;
        case 87:
            return CycleBackBoring;
        case 88:
            return CycleBoringByHand;
        case 89:
            return CycleBoringDwellFeedOut;
        default:
            return CycleDrilling;
    }
}

// Programmed and Retract both leave the switch and share the retract wording of the last return.
ExplainText RoleName(MoveRole role) {
    switch (role) {
        case MoveRole::Position:
            return RolePosition;
        case MoveRole::Approach:
            return RoleApproach;
        case MoveRole::Cut:
            return RoleCut;
        case MoveRole::Clear:
            return RoleClear;
        case MoveRole::Bottom:
            return RoleBottom;
        case MoveRole::Programmed:
        case MoveRole::Retract:
            break;
    }
    return RoleRetract;
}

// Only rapid, feed, the two arcs and G33 have a sentence; other motion codes give nullopt, and
// DescribeChanges then says nothing of the change.
std::optional<ExplainText> MotionChange(int motion) {
    switch (motion) {
        case 0:
            return MotionRapid;
        case 1:
            return MotionFeed;
        case 2:
            return MotionClockwise;
        case 3:
            return MotionCounterClockwise;
        case 33:
            return MotionThread;
        default:
            return std::nullopt;
    }
}

// An empty section writes nothing, not even its heading; otherwise the heading, a colon and each
// line indented by two spaces.
void AddLine(std::string& out, ExplainText heading, const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return;
    }
    out += Explained(heading);
    out += ":\n";
    for (const std::string& line : lines) {
        out += "  ";
        out += line;
        out += '\n';
    }
}

}  // namespace

std::string ExplanationText(const BlockExplanation& explanation) {
    std::string out;
    // Sections come out in a fixed order, each only when it has lines.
    AddLine(out, HeadingDoes, explanation.does);
    AddLine(out, HeadingChanges, explanation.changes);
    AddLine(out, HeadingMoves, explanation.moves);
    AddLine(out, HeadingFindings, explanation.findings);
    return out;
}

// Keeps references to the geometry, path and variables and spans over the findings and tools, so
// all of them must outlive the explainer.
BlockExplainer::BlockExplainer(const kNcGeometry& geometry, const MachinePath& path,
                               const FeedVariables& variables, std::span<const Finding> findings,
                               double rapidRate, std::span<const ToolOffset> tools)
    : geometry_(geometry),
      path_(path),
      variables_(variables),
      findings_(findings),
      rapidRate_(rapidRate),
      tools_(tools) {}

BlockExplanation BlockExplainer::Explain(int line, std::string_view written) const {
    BlockExplanation out;
    out.line = line;
    // Line k is block k, so block 0 is never a line and valid lines run from 1 to BlockCount() -
    // 1; any other line gets a single sentence and zero seconds.
    if (line < 1 || line >= geometry_.BlockCount()) {
        // Past the last block lies an empty last line, or the lines after a comment syntax
        // error, where the load stopped.
        const int last = geometry_.BlockCount() - 1;
        // A last block whose comment state is -1 marks a load stopped by a comment syntax error,
        // so the line is told as not read rather than as empty.
        const bool stopped = last >= 1 && geometry_.CommentState(last) == -1;
        out.does.push_back(Explained(stopped ? NotRead : EmptyLine));
        out.seconds = 0.0;
        return out;
    }
    // Without the editor's text the block's own text is used, which cannot tell a blanked line
    // from an empty one.
    Describe(line, written.empty() ? geometry_.BlockTextView(line) : written, out);
    // Binary search, so findings_ must be sorted by line; the loop then collects every finding on
    // that line in stored order.
    const auto first =
        std::lower_bound(findings_.begin(), findings_.end(), line,
                         [](const Finding& finding, int wanted) { return finding.line < wanted; });
    for (auto finding = first; finding != findings_.end() && finding->line == line; ++finding) {
        out.findings.push_back(finding->message);
    }
    return out;
}

// Changes and the block's time are worked out before any early return, so even an empty or
// comment-only block reports its mode changes and its seconds.
void BlockExplainer::Describe(int block, std::string_view written, BlockExplanation& out) const {
    const std::string clean = geometry_.TextWithoutComments(block);
    DescribeChanges(block, clean, out);
    const BlockMoves moves = path_.MovesOf(block);
    const Point3 from = path_.StartOf(block);

    // The block's time, over all its moves.
    const MoveRates rates{FeedRateAt(geometry_, variables_, block), rapidRate_};
    // The total starts at 0, so a block with no moves is timed at zero seconds; once any move
    // comes back untimed the total stays nullopt, while the length keeps adding up.
    std::optional<double> seconds = 0.0;
    double length = 0;
    // Each move starts where the one before ended, so time and length are measured from the
    // chained point, not from the block's start every time.
    Point3 at = from;
    for (const MachineMove& move : moves) {
        const std::optional<double> taken = MoveSeconds(move, at, rates);
        seconds = seconds && taken ? std::optional<double>(*seconds + *taken) : std::nullopt;
        length += MoveLength(move, at);
        at = move.end;
    }
    out.seconds = seconds;

    if (Trim(written).empty()) {
        out.does.push_back(Explained(EmptyLine));
        return;
    }
    // A comment syntax error is reported and the description goes on with the rest of the block.
    if (geometry_.CommentState(block) == -1) {
        out.does.push_back(Explained(CommentError));
    }
    // A line with nothing left once comments are gone, and no variable declaration on it, ends
    // here; CommentOnly is added only when no comment error was already said.
    if (Trim(clean).empty() && DeclarationAt(block) == nullptr) {
        if (out.does.empty()) {
            out.does.push_back(Explained(CommentOnly));
        }
        return;
    }

    // What the block's codes ask for beyond its move.
    const BlockState initial = geometry_.StateOf(0);
    const Point3 changePosition{initial.x, initial.y, initial.z};
    // ReadBlockActions runs only when MayHoldBlockActions allows it; otherwise a default
    // BlockActions{} is used.
    const BlockActions actions =
        MayHoldBlockActions(clean) ? ReadBlockActions(clean) : BlockActions{};
    const std::string_view group00 = kNcGCode::Scan(clean)[kNcGCode::kGroup00];
    // The value -1 stands for no group 00 code, so neither 28 nor 92 can match.
    const int nonModal = group00.empty() ? -1 : truncateToInt(textToNumber(group00, 1));
    const bool referenceReturn = nonModal == 28;
    if (referenceReturn) {
        out.does.push_back(Explained(ReferenceReturn));
    }
    if (nonModal == 92) {
        out.does.push_back(Explained(CoordinateSetting));
    }
    if (actions.toolChange) {
        out.does.push_back(
            Explained(ToolChange, {std::string("T").append(IntText(Code(geometry_.t, block))),
                                   PointText(changePosition)}));
    }
    if (clean.find("M99") != std::string::npos) {
        out.does.push_back(Explained(SubprogramEnd, {PointText(changePosition)}));
    }
    // Each M code in the block gets its own sentence: M02 and M30 as program ends, M00 and M01 as
    // stops, written with CodeText's leading zero.
    for (const int code : MCodes(clean)) {
        if (code == 2 || code == 30) {
            out.does.push_back(Explained(ProgramEnd, {CodeText(code)}));
        } else if (code == 0 || code == 1) {
            out.does.push_back(Explained(ProgramStop, {CodeText(code)}));
        }
    }
    if (const VariableDeclaration* declaration = DeclarationAt(block)) {
        out.does.push_back(
            Explained(Declaration, {declaration->name, ExplainNumber(declaration->value)}));
    }

    // A cycle block is described by its cycle and its listed moves; any other block only by its
    // first move.
    if (const CycleBlock* cycle = path_.CycleOf(block)) {
        DescribeCycle(block, *cycle, out);
        // The total over all moves is given only when the cycle has holes; CycleUntimed drops the
        // duration when some move had no feed rate.
        if (cycle->holeCount > 0) {
            out.does.push_back(
                seconds ? Explained(CycleTotal, {IntText(static_cast<int>(moves.size())),
                                                 ExplainNumber(length), ExplainDuration(*seconds)})
                        : Explained(CycleUntimed, {IntText(static_cast<int>(moves.size())),
                                                   ExplainNumber(length)}));
        }
        std::size_t number = 0;
        for (const MachineMove& move : moves) {
            if (++number > kListedMoves) {
                out.moves.push_back(
                    Explained(MoreMoves, {IntText(static_cast<int>(moves.size() - kListedMoves))}));
                break;
            }
            out.moves.push_back(
                Explained(MoveLine, {IntText(static_cast<int>(number)),
                                     Explained(RoleName(move.role)), ExplainMove(move)}));
        }
    } else if (!moves.empty()) {
        const MachineMove& move = moves[0];
        const BlockState state = geometry_.StateOf(block);
        // An arc counts as a move even when it ends where it started; a line counts only when its
        // end differs from the block's start.
        const bool moved = move.IsArc() || move.end != from;
        if (move.kind == MoveKind::Dwell) {
            out.does.push_back(
                Explained(Dwell, {ExplainDuration(move.seconds), PointText(move.end)}));
        } else if (move.IsArc()) {
            const PlaneAxes axes = AxesOfPlane(move.plane);
            // The sweep comes in radians: a quarter circle of pi/2 becomes 90 degrees.
            const double degrees = ArcSweep(move, from) * 180 / std::numbers::pi;
            out.does.push_back(Explained(
                Arc, {Explained(move.kind == MoveKind::Clockwise ? Clockwise : CounterClockwise),
                      PlaneName(move.plane), PlanePointText(from, axes),
                      PlanePointText(move.end, axes), PlanePointText(move.centre, axes),
                      ExplainNumber(ArcRadius(move, from)), ExplainNumber(degrees),
                      ExplainNumber(MoveLength(move, from)), RateText(move, from, block)}));
            const double startAcross = Coordinate(from, axes.across);
            const double endAcross = Coordinate(move.end, axes.across);
            // A change along the axis across the arc's plane gets its own sentence with both
            // values.
            if (startAcross != endAcross) {
                out.does.push_back(Explained(
                    ArcAcross,
                    {AxisName(axes.across), ExplainNumber(startAcross), ExplainNumber(endAcross)}));
            }
        } else if (moved) {
            // Arc motion in force but a straight move here: the ArcWithoutCentre sentence names
            // the motion code, and the move is then told as a line.
            if (state.IsArc()) {
                out.does.push_back(Explained(ArcWithoutCentre, {CodeText(state.motion)}));
            }
            out.does.push_back(
                Explained(move.kind == MoveKind::Rapid ? Rapid : Feed,
                          {PointText(from), PointText(move.end),
                           ExplainNumber(MoveLength(move, from)), RateText(move, from, block)}));
        } else if (out.does.empty()) {
            out.does.push_back(Explained(NoMove, {PointText(move.end)}));
        }
        // Compensation is mentioned only for a move that goes somewhere; 41 reads as left and
        // every other compensated code as right.
        if (moved && state.IsCompensated()) {
            out.does.push_back(Explained(
                Compensated,
                {Explained(state.compensation == 41 ? CompensationLeft : CompensationRight),
                 IntText(state.d), RadiusText(state.d)}));
        }
    }
}

void BlockExplainer::DescribeCycle(int block, const CycleBlock& cycle,
                                   BlockExplanation& out) const {
    const std::string code = IntText(cycle.code);
    const std::string name = Explained(CycleName(cycle.code));
    // What the machine does otherwise than written, first: the figures below follow it.
    for (const std::string& cap : CycleCaps(cycle, MachineOptions{})) {
        out.does.push_back(Explained(CycleCapped, {cap}));
    }
    if (cycle.holeCount == 0) {
        // A cycle with everything it needs drills nothing only past the budget of moves.
        const bool levels =
            cycle.r && cycle.bottom && std::isfinite(*cycle.r) && std::isfinite(*cycle.bottom);
        // The first missing piece in this order is reported: a plane other than 17, then R, then
        // the bottom, then zero repeats; with both levels present and finite the cycle only ran
        // past the move budget, while a non-finite level is told as a missing bottom.
        const ExplainText reason = cycle.plane != 17    ? CycleNeedsXY
                                   : !cycle.r           ? CycleNeedsR
                                   : !cycle.bottom      ? CycleNeedsBottom
                                   : cycle.repeats == 0 ? CycleNoRepeats
                                   : levels             ? CyclePastBudget
                                                        : CycleNeedsBottom;
        out.does.push_back(Explained(CycleNoHole, {code, name, Explained(reason)}));
        return;
    }
    const std::span<const kPoint> holes = path_.HolesOf(block);
    // One hole is given by its point and several by their count with the first and last points; an
    // empty hole list adds nothing here.
    if (holes.size() == 1) {
        out.does.push_back(
            Explained(CycleOneHole, {code, name, ExplainPoint(holes[0].x, holes[0].y)}));
    } else if (!holes.empty()) {
        out.does.push_back(
            Explained(ExplainText::CycleHoles, {code, name, IntText(static_cast<int>(holes.size())),
                                                ExplainPoint(holes.front().x, holes.front().y),
                                                ExplainPoint(holes.back().x, holes.back().y)}));
    }
    // The initial level is named only when return level 98 is in force and the clearance level
    // really equals the initial level; otherwise the return is to R.
    const std::string back =
        cycle.ClearLevel() == cycle.initialLevel && cycle.returnLevel == 98
            ? Explained(CycleBackToInitial, {ExplainNumber(cycle.initialLevel)})
            : Explained(CycleBackToR);
    out.does.push_back(
        Explained(CycleLevels, {ExplainNumber(*cycle.r), ExplainNumber(*cycle.bottom), back}));
    if (cycle.q && (cycle.code == 73 || cycle.code == 83)) {
        // The depth the machine pecks by: Q, unless it was raised to bound the pecks.
        const double step = PeckStep(cycle, MachineOptions{});
        // A positive PeckStep is shown; zero or less falls back to Q as written.
        out.does.push_back(Explained(CyclePeck, {ExplainNumber(step > 0 ? step : *cycle.q)}));
    }
    // For 76 and 87 Q is the shift, shown as it stands.
    if (cycle.q && (cycle.code == 76 || cycle.code == 87)) {
        out.does.push_back(Explained(CycleShift, {ExplainNumber(*cycle.q)}));
    }
    if (cycle.p && *cycle.p > 0) {
        // P is taken as milliseconds: P500 is shown as 0.5 s.
        out.does.push_back(Explained(CycleDwell, {ExplainDuration(*cycle.p / 1000)}));
    }
}

void BlockExplainer::DescribeChanges(int block, std::string_view clean,
                                     BlockExplanation& out) const {
    // For block 1 the comparison is with block 0's state, so only what differs from that state is
    // reported.
    const BlockState before = geometry_.StateOf(block - 1);
    const BlockState now = geometry_.StateOf(block);
    std::vector<std::string>& changes = out.changes;
    if (now.motion != before.motion) {
        if (const std::optional<ExplainText> text = MotionChange(now.motion)) {
            changes.push_back(Explained(*text));
        }
    }
    if (now.plane != before.plane) {
        changes.push_back(Explained(Plane, {IntText(now.plane), PlaneName(now.plane)}));
    }
    if (now.distanceMode != before.distanceMode) {
        changes.push_back(Explained(now.distanceMode == 91 ? Incremental : Absolute));
    }
    // Switching compensation on or off is one sentence; a new D while compensation stays on gets
    // its own, and a D change while it is off says nothing.
    if (now.compensation != before.compensation) {
        if (now.IsCompensated()) {
            changes.push_back(
                Explained(CompensationOn,
                          {IntText(now.compensation),
                           Explained(now.compensation == 41 ? CompensationLeft : CompensationRight),
                           IntText(now.d), RadiusText(now.d)}));
        } else {
            changes.push_back(Explained(CompensationOff));
        }
    } else if (now.IsCompensated() && now.d != before.d) {
        changes.push_back(Explained(CompensationOffset, {IntText(now.d), RadiusText(now.d)}));
    }
    const int lengthBefore = Code(geometry_.toolLengthComp, block - 1);
    const int lengthNow = Code(geometry_.toolLengthComp, block);
    if (lengthNow != lengthBefore) {
        const std::string h = IntText(Code(geometry_.h, block));
        // 43 reads as positive length compensation, 44 as negative, and any other value as off.
        changes.push_back(lengthNow == 43   ? Explained(LengthCompensation, {h})
                          : lengthNow == 44 ? Explained(LengthCompensationNegative, {h})
                                            : Explained(LengthCompensationOff));
    }
    // Only a new, non-empty F text is reported; the rate is worked out at this block, and a rate
    // that cannot be found is told as unusable rather than as a number.
    if (now.feedText != before.feedText && !now.feedText.empty()) {
        const std::optional<double> rate = FeedRateAt(geometry_, variables_, block);
        const std::string name = FeedName(block);
        if (!rate) {
            changes.push_back(Explained(FeedUnusable, {name}));
        } else if (now.feedText.starts_with('$')) {
            changes.push_back(Explained(FeedVariable, {name, ExplainNumber(*rate)}));
        } else {
            changes.push_back(Explained(FeedRate, {name, ExplainNumber(*rate)}));
        }
    }
    const int tool = Code(geometry_.t, block);
    if (tool != Code(geometry_.t, block - 1)) {
        changes.push_back(Explained(ToolSelected, {IntText(tool)}));
    }
    const std::vector<int> mCodes = MCodes(clean);
    // Each M3, M4 and M5 in the block is reported, once per occurrence.
    for (const int code : mCodes) {
        if (code == 3) {
            changes.push_back(Explained(SpindleClockwise));
        } else if (code == 4) {
            changes.push_back(Explained(SpindleCounterClockwise));
        } else if (code == 5) {
            changes.push_back(Explained(SpindleStop));
        }
    }
    // Index 6 of the scan is read as the cycle code; 80 is reported only when the previous block's
    // cycle code was not 80, and any other code only when it differs from the previous block's, so
    // repeating the same cycle says nothing.
    const std::string_view cycleCode = kNcGCode::Scan(clean)[6];
    if (!cycleCode.empty()) {
        const int code = truncateToInt(textToNumber(cycleCode, 1));
        if (code == 80) {
            if (Code(geometry_.cannedCycle, block - 1) != 80) {
                changes.push_back(Explained(CycleOff));
            }
        } else if (code != Code(geometry_.cannedCycle, block - 1)) {
            changes.push_back(Explained(CycleOn, {IntText(code), Explained(CycleName(code))}));
        }
    }
    const int returnNow = Code(geometry_.returnLevel, block);
    if (returnNow != Code(geometry_.returnLevel, block - 1)) {
        // 99 reads as return to R and any other new value as return to the initial level.
        changes.push_back(Explained(returnNow == 99 ? ReturnToR : ReturnToInitial));
    }
    const int offsetNow = Code(geometry_.workOffset, block);
    if (offsetNow != Code(geometry_.workOffset, block - 1)) {
        changes.push_back(Explained(WorkOffset, {IntText(offsetNow)}));
    }
}

std::string BlockExplainer::RadiusText(int d) const {
    // The first offset whose number equals D wins; with no match the text says no radius is known.
    const auto tool = std::find_if(tools_.begin(), tools_.end(),
                                   [d](const ToolOffset& offset) { return offset.number == d; });
    return tool == tools_.end() ? Explained(NoRadiusOf)
                                : Explained(RadiusOf, {ExplainNumber(tool->radius)});
}

std::string BlockExplainer::RateText(const MachineMove& move, Point3 from, int block) const {
    const MoveRates rates{FeedRateAt(geometry_, variables_, block), rapidRate_};
    // Times the single move from `from` with the block's feed rate and the rapid rate.
    const std::optional<double> seconds = MoveSeconds(move, from, rates);
    // A rapid always gets a time, zero when MoveSeconds could not time it; an untimed feed move or
    // a missing feed rate gives NoFeedRate.
    if (move.kind == MoveKind::Rapid) {
        return Explained(AtRapidRate,
                         {ExplainNumber(rapidRate_), ExplainDuration(seconds.value_or(0))});
    }
    if (!seconds || !rates.feed) {
        return Explained(NoFeedRate);
    }
    std::string name = FeedName(block);
    if (name.starts_with('$')) {
        // A variable feed also shows its value, as in "$FAST_FEED (1200)".
        name.append(" (").append(ExplainNumber(*rates.feed)).append(")");
    }
    return Explained(AtFeedRate, {name, ExplainDuration(*seconds)});
}

std::string BlockExplainer::FeedName(int block) const {
    const std::string text = geometry_.valueText(block);
    // Without a '$' the number comes from the F column rather than from the text.
    if (!text.starts_with('$')) {
        return ExplainNumber(geometry_.f.at(block - 1));
    }
    // A variable's name runs to the first character that cannot be part of it.
    std::size_t end = 1;
    // Stops at the first character that is neither a letter, a digit nor '_': "$FAST_FEED*2" gives
    // "$FAST_FEED", and a lone "$" stays "$".
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) != 0 || text[end] == '_')) {
        ++end;
    }
    return text.substr(0, end);
}

const VariableDeclaration* BlockExplainer::DeclarationAt(int line) const {
    const std::vector<VariableDeclaration>& declarations = variables_.Declarations();
    // Binary search on line, so Declarations() must be sorted by line; the result points into that
    // vector and is null when no declaration sits on the line.
    const auto found = std::lower_bound(declarations.begin(), declarations.end(), line,
                                        [](const VariableDeclaration& declaration, int wanted) {
                                            return declaration.line < wanted;
                                        });
    return found != declarations.end() && found->line == line ? &*found : nullptr;
}

}  // namespace tolvex
