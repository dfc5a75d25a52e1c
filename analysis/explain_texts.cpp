/*
 * Keeps the English texts in a table indexed by ExplainText and builds explanation strings from
 * them. Explained fills the numbered placeholders of a text. The number, point, duration and move
 * helpers format values and call Explained, so every word shown comes from this one table. A
 * compile-time check keeps the table's order tied to the enum's order, because a text is found by
 * the enum's value.
 */
#include "analysis/explain_texts.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

namespace tolvex {

namespace {

// The English texts, in the order of ExplainText. A translation replaces this table.
constexpr std::pair<ExplainText, std::string_view> kTexts[] = {
    {ExplainText::HeadingLine, "Line {1}: {2}"},
    {ExplainText::HeadingDoes, "What it does"},
    {ExplainText::HeadingChanges, "What changes"},
    {ExplainText::HeadingMoves, "The machine's moves"},
    {ExplainText::HeadingFindings, "Findings"},
    {ExplainText::EmptyLine, "Empty line: nothing happens."},
    {ExplainText::CommentOnly, "Comment only: nothing happens."},
    {ExplainText::CommentError,
     "Comment syntax error: the interpreter reads no line after this one."},
    {ExplainText::NotRead, "Not read: the interpreter stopped before this line."},
    {ExplainText::NoMove, "No move: the tool stays at {1}."},
    {ExplainText::Rapid, "Rapid move from {1} to {2}, length {3} {4}."},
    {ExplainText::Feed, "Straight feed from {1} to {2}, length {3} {4}."},
    {ExplainText::Arc,
     "{1} arc in {2} from {3} to {4} about {5}, radius {6}, {7}°, length {8} {9}."},
    {ExplainText::ArcAcross, "On the way {1} goes from {2} to {3}: a helix."},
    {ExplainText::ArcWithoutCentre, "G{1} without centre offsets: the tool goes straight."},
    {ExplainText::Dwell, "Dwell: the tool waits {1} at {2}."},
    {ExplainText::AtRapidRate, "at the rapid rate {1}: {2}"},
    {ExplainText::AtFeedRate, "at F{1}: {2}"},
    {ExplainText::NoFeedRate, "with no feed rate, so not timed"},
    {ExplainText::Clockwise, "Clockwise"},
    {ExplainText::CounterClockwise, "Counter-clockwise"},
    {ExplainText::Compensated, "Under cutter compensation {1} of the path with D{2} ({3})."},
    {ExplainText::CompensationLeft, "left"},
    {ExplainText::CompensationRight, "right"},
    {ExplainText::RadiusOf, "radius {1}"},
    {ExplainText::NoRadiusOf, "radius from the machine's tool table"},
    {ExplainText::ToolChange, "Tool change (M06) to {1} at the change position {2}."},
    {ExplainText::ReferenceReturn, "Reference return (G28): the tool does not move here."},
    {ExplainText::CoordinateSetting,
     "Coordinate setting (G92), read as an incremental rapid by the values it names."},
    {ExplainText::SubprogramEnd, "Subprogram end (M99): back to {1}, absolute, at the rapid rate."},
    {ExplainText::ProgramEnd, "Program end (M{1})."},
    {ExplainText::ProgramStop, "Program stop (M{1})."},
    {ExplainText::Declaration, "Declares {1} = {2}: feeds written F{1} below run at {2}."},
    {ExplainText::CycleHoles, "Canned cycle G{1}, {2}: {3} holes from {4} to {5}."},
    {ExplainText::CycleOneHole, "Canned cycle G{1}, {2}: one hole at {3}."},
    {ExplainText::CycleLevels, "R level {1}, bottom {2}, {3} after each hole."},
    {ExplainText::CycleBackToInitial, "back to the initial level {1} (G98)"},
    {ExplainText::CycleBackToR, "back to the R level (G99)"},
    {ExplainText::CyclePeck, "Pecks of {1}."},
    {ExplainText::CycleCapped, "Not as written: {1}."},
    {ExplainText::CycleDwell, "Dwells {1} at the bottom."},
    {ExplainText::CycleShift, "Moves the bar {1} off the wall at the bottom."},
    {ExplainText::CycleTotal, "{1} moves, length {2}: {3}."},
    {ExplainText::CycleUntimed, "{1} moves, length {2}, with no feed rate, so not timed."},
    {ExplainText::CycleNoHole, "Canned cycle G{1}, {2}, in force, but no hole is made: {3}."},
    {ExplainText::CycleNeedsR, "no R level is given"},
    {ExplainText::CycleNeedsBottom, "no bottom (Z) is given"},
    {ExplainText::CycleNeedsXY, "cycles are carried out in G17 (XY) only"},
    {ExplainText::CycleNoRepeats, "K0 repeats it no times"},
    {ExplainText::CyclePastBudget, "its moves would pass the most a run makes (--max-moves)"},
    {ExplainText::CycleHighSpeedPeck, "high-speed peck drilling"},
    {ExplainText::CycleLeftTapping, "left-hand tapping"},
    {ExplainText::CycleFineBoring, "fine boring"},
    {ExplainText::CycleDrilling, "drilling"},
    {ExplainText::CycleSpotDrilling, "spot drilling"},
    {ExplainText::CyclePeckDrilling, "peck drilling"},
    {ExplainText::CycleTapping, "tapping"},
    {ExplainText::CycleBoringFeedOut, "boring, out at the feed rate"},
    {ExplainText::CycleBoringRapidOut, "boring, out at the rapid rate with the spindle stopped"},
    {ExplainText::CycleBackBoring, "back boring"},
    {ExplainText::CycleBoringByHand, "boring, out by hand"},
    {ExplainText::CycleBoringDwellFeedOut, "boring with a dwell, out at the feed rate"},
    {ExplainText::MoveLine, "{1}. {2}: {3}"},
    {ExplainText::MoreMoves, "... and {1} more moves"},
    {ExplainText::MoveRapidTo, "rapid to {1}"},
    {ExplainText::MoveFeedTo, "feed to {1}"},
    {ExplainText::MoveArcTo, "arc to {1}"},
    {ExplainText::MoveDwell, "dwell {1}"},
    {ExplainText::NoMoveShort, "no move"},
    {ExplainText::MovesTo, "{1} moves, to {2}"},
    {ExplainText::RolePosition, "position"},
    {ExplainText::RoleApproach, "approach"},
    {ExplainText::RoleCut, "cut"},
    {ExplainText::RoleClear, "clear"},
    {ExplainText::RoleBottom, "at the bottom"},
    {ExplainText::RoleRetract, "retract"},
    {ExplainText::MotionRapid, "G00: rapid moves from here on."},
    {ExplainText::MotionFeed, "G01: straight feeds from here on."},
    {ExplainText::MotionClockwise, "G02: clockwise arcs from here on."},
    {ExplainText::MotionCounterClockwise, "G03: counter-clockwise arcs from here on."},
    {ExplainText::MotionThread, "G33: thread cutting from here on."},
    {ExplainText::Plane, "G{1}: arcs in {2} from here on."},
    {ExplainText::Absolute, "G90: absolute from here on."},
    {ExplainText::Incremental, "G91: incremental from here on."},
    {ExplainText::CompensationOn,
     "G{1}: cutter compensation {2} of the path with D{3} ({4}) from here on."},
    {ExplainText::CompensationOff, "G40: cutter compensation off from here on."},
    {ExplainText::CompensationOffset, "D{1}: compensation offset {1} ({2}) from here on."},
    {ExplainText::LengthCompensation, "G43: tool length compensation with H{1} from here on."},
    {ExplainText::LengthCompensationNegative,
     "G44: negative tool length compensation with H{1} from here on."},
    {ExplainText::LengthCompensationOff, "G49: tool length compensation off from here on."},
    {ExplainText::FeedRate, "F{1}: feed rate {2} per minute from here on."},
    {ExplainText::FeedVariable, "F{1}: feed rate {2} per minute, as declared, from here on."},
    {ExplainText::FeedUnusable, "F{1}: no usable feed rate from here on."},
    {ExplainText::ToolSelected, "T{1}: tool {1} is selected."},
    {ExplainText::SpindleClockwise, "M03: spindle on, clockwise."},
    {ExplainText::SpindleCounterClockwise, "M04: spindle on, counter-clockwise."},
    {ExplainText::SpindleStop, "M05: spindle stops."},
    {ExplainText::CycleOn, "G{1}: canned cycle, {2}, from here on."},
    {ExplainText::CycleOff, "G80: canned cycle off."},
    {ExplainText::ReturnToInitial, "G98: cycles go back to the initial level from here on."},
    {ExplainText::ReturnToR, "G99: cycles go back to the R level from here on."},
    {ExplainText::WorkOffset,
     "G{1}: work offset G{1} from here on; the drawing does not shift it."},
    {ExplainText::RunsFromTo, "It runs from {1} to {2} of the program's running time."},
    {ExplainText::DiffOffOldPath, ", up to {1} off the old path"},
    {ExplainText::DiffOnOldPath, ", on the old path"},
    {ExplainText::DiffOnOldPathOtherRates, ", on the old path at other rates"},
    {ExplainText::DiffInserted, "inserted{1}: {2}"},
    {ExplainText::DiffChanged, "changed from {1}{2}: {3}"},
    {ExplainText::DiffRemoved, "{1} removed"},
    {ExplainText::DiffRemovedOff, "{1} removed, which went up to {2} off the new path"},
    {ExplainText::DiffMoved, "moved by up to {1} (as {2}): {3}"},
    {ExplainText::DiffOtherRates, "made at other rates (as {1}): {2}"},
    {ExplainText::DiffMovesAfter, "; moves {1} after it by up to {2}"},
    {ExplainText::DiffRatesAfter, "; changes the rates of {1} after it"},
    {ExplainText::DiffOneBlock, "1 block"},
    {ExplainText::DiffBlocks, "{1} blocks"},
    {ExplainText::DiffSame, "{1} -> {2}: same path"},
    {ExplainText::DiffOneDiffers, "1 block differs"},
    {ExplainText::DiffManyDiffer, "{1} blocks differ"},
    {ExplainText::DiffMoreMoved, ", {1} more moved"},
    {ExplainText::DiffSummary, "{1} -> {2}: {3}{4}; largest deviation {5} at {6}"},
    {ExplainText::DiffStopped, "{1} -> {2}: the comparison was stopped"},
    {ExplainText::Seconds, "{1} s"},
    {ExplainText::Minutes, "{1} min {2} s"},
    {ExplainText::Hours, "{1} h {2} min {3} s"},
};

// Each entry's enum value must equal its index, and the table must end at Hours. A value added to
// ExplainText without a row in the same place therefore stops the build instead of shifting every
// later text.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < std::size(kTexts); ++i) {
        if (static_cast<std::size_t>(kTexts[i].first) != i) {
            return false;
        }
    }
    return static_cast<std::size_t>(ExplainText::Hours) + 1 == std::size(kTexts);
}
static_assert(InOrder(), "one text per ExplainText, in its order");

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;

// snprintf returns the length it needs, not counting the terminating NUL. Short results fit the
// 32-byte buffer. A value such as 1e300 with three decimals needs over 300 characters, so the text
// is formatted again into a string of that size plus one. The extra NUL is then cut off. A
// negative return is a formatting error and gives an empty string.
std::string Fixed(double value, int decimals) {
    std::array<char, 32> small{};
    const int needed = std::snprintf(small.data(), small.size(), "%.*f", decimals, value);
    if (needed < 0) {
        return {};
    }
    if (static_cast<std::size_t>(needed) < small.size()) {
        return std::string(small.data(), static_cast<std::size_t>(needed));
    }
    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    text.resize(static_cast<std::size_t>(needed));
    return text;
}

// `value` with `decimals` decimals, trailing zeros and a bare point dropped, never "-0".
std::string Trimmed(double value, int decimals) {
    // Non-finite values get fixed spellings, whatever printf would write for them.
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    }
    std::string text = Fixed(value, decimals);
    // Trailing zeros are dropped only after a point, so "100" formatted with no decimals keeps its
    // zeros. For example, 5 with 3 decimals gives "5.000", then "5.", then "5", and 15.70796 gives
    // "15.708".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    // A small negative value such as -0.0001 at 3 decimals becomes "-0.000", then "-0"; that
    // result is written as "0".
    return text == "-0" ? "0" : text;
}

}  // namespace

std::string Explained(ExplainText text, std::initializer_list<std::string_view> values) {
    const std::string_view pattern = kTexts[static_cast<std::size_t>(text)].second;
    std::string out;
    out.reserve(pattern.size() + 32);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The bound keeps the closing brace inside the pattern, so a "{1" at the very end is
        // copied literally.
        const bool placeholder = pattern[i] == '{' && i + 2 < pattern.size() &&
                                 pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
                                 pattern[i + 2] == '}';
        if (!placeholder) {
            out += pattern[i];
            continue;
        }
        const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
        if (index < values.size()) {
            out += *(values.begin() + index);
        }
        // This skips the digit; the loop's increment then skips the '}'.
        i += 2;
    }
    return out;
}

std::string ExplainNumber(double value) {
    return Trimmed(value, 3);
}

std::string ExplainPoint(double first, double second) {
    return std::string("(")
        .append(ExplainNumber(first))
        .append(", ")
        .append(ExplainNumber(second))
        .append(")");
}

std::string ExplainPoint(double x, double y, double z) {
    return std::string("(")
        .append(ExplainNumber(x))
        .append(", ")
        .append(ExplainNumber(y))
        .append(", ")
        .append(ExplainNumber(z))
        .append(")");
}

std::string ExplainDuration(double seconds) {
    if (!std::isfinite(seconds) || seconds < 1) {
        return Explained(ExplainText::Seconds, {ExplainNumber(seconds)});
    }
    const double tenths = std::round(seconds * 10);
    // 59.96 rounds to 600 tenths and so falls through to the minute form as "1 min 0 s", not "60
    // s".
    if (tenths < kSecondsPerMinute * 10) {
        return Explained(ExplainText::Seconds, {Trimmed(tenths / 10, 1)});
    }
    // The hour test rounds to whole seconds, so 3599.96, which would come out as 60 minutes in the
    // minute form, goes to the hour form as "1 h 0 min 0 s".
    if (std::round(seconds) < kSecondsPerHour) {
        const double minutes = std::floor(tenths / (kSecondsPerMinute * 10));
        const double rest = (tenths - minutes * kSecondsPerMinute * 10) / 10;
        return Explained(ExplainText::Minutes, {Trimmed(minutes, 0), Trimmed(rest, 1)});
    }
    // In the hour form the time is rounded to whole seconds: 3725.4 gives 3725, which is 1 h, then
    // 125 s, which is 2 min, with 5 s left.
    const double whole = std::round(seconds);
    const double hours = std::floor(whole / kSecondsPerHour);
    const double minutes = std::floor((whole - hours * kSecondsPerHour) / kSecondsPerMinute);
    const double rest = whole - hours * kSecondsPerHour - minutes * kSecondsPerMinute;
    return Explained(ExplainText::Hours,
                     {Trimmed(hours, 0), Trimmed(minutes, 0), Trimmed(rest, 0)});
}

// All moves end with the same three-coordinate point. Clockwise and counter-clockwise arcs share
// one text. Dwell leaves the switch and is written with its duration, not an end point.
std::string ExplainMove(const MachineMove& move) {
    const std::string end = ExplainPoint(move.end.x, move.end.y, move.end.z);
    switch (move.kind) {
        case MoveKind::Rapid:
            return Explained(ExplainText::MoveRapidTo, {end});
        case MoveKind::Feed:
            return Explained(ExplainText::MoveFeedTo, {end});
        case MoveKind::Clockwise:
        case MoveKind::CounterClockwise:
            return Explained(ExplainText::MoveArcTo, {end});
        case MoveKind::Dwell:
            break;
    }
    // Any kind not matched above also ends here, written as a dwell.
    return Explained(ExplainText::MoveDwell, {ExplainDuration(move.seconds)});
}

}  // namespace tolvex
