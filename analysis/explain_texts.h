#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "machine/machine_move.h"

namespace tolvex {

// Every sentence and word a block's explanation is made of, so that the explanation can be
// translated in one place (explain_texts.cpp). A text's values are filled in for {1}, {2}, ...
enum class ExplainText {
    // Headings of the sections, and of a line in a window.
    HeadingLine,
    HeadingDoes,
    HeadingChanges,
    HeadingMoves,
    HeadingFindings,
    // What a block does.
    EmptyLine,
    CommentOnly,
    CommentError,
    NotRead,
    NoMove,
    Rapid,
    Feed,
    Arc,
    ArcAcross,
    ArcWithoutCentre,
    Dwell,
    AtRapidRate,
    AtFeedRate,
    NoFeedRate,
    Clockwise,
    CounterClockwise,
    Compensated,
    CompensationLeft,
    CompensationRight,
    RadiusOf,
    NoRadiusOf,
    ToolChange,
    ReferenceReturn,
    CoordinateSetting,
    SubprogramEnd,
    ProgramEnd,
    ProgramStop,
    Declaration,
    // A canned cycle.
    CycleHoles,
    CycleOneHole,
    CycleLevels,
    CycleBackToInitial,
    CycleBackToR,
    CyclePeck,
    CycleCapped,
    CycleDwell,
    CycleShift,
    CycleTotal,
    CycleUntimed,
    CycleNoHole,
    CycleNeedsR,
    CycleNeedsBottom,
    CycleNeedsXY,
    CycleNoRepeats,
    CyclePastBudget,
    CycleHighSpeedPeck,
    CycleLeftTapping,
    CycleFineBoring,
    CycleDrilling,
    CycleSpotDrilling,
    CyclePeckDrilling,
    CycleTapping,
    CycleBoringFeedOut,
    CycleBoringRapidOut,
    CycleBackBoring,
    CycleBoringByHand,
    CycleBoringDwellFeedOut,
    // A cycle's moves, one a line.
    MoveLine,
    MoreMoves,
    MoveRapidTo,
    MoveFeedTo,
    MoveArcTo,
    MoveDwell,
    NoMoveShort,
    MovesTo,
    RolePosition,
    RoleApproach,
    RoleCut,
    RoleClear,
    RoleBottom,
    RoleRetract,
    // What changes from the block before.
    MotionRapid,
    MotionFeed,
    MotionClockwise,
    MotionCounterClockwise,
    MotionThread,
    Plane,
    Absolute,
    Incremental,
    CompensationOn,
    CompensationOff,
    CompensationOffset,
    LengthCompensation,
    LengthCompensationNegative,
    LengthCompensationOff,
    FeedRate,
    FeedVariable,
    FeedUnusable,
    ToolSelected,
    SpindleClockwise,
    SpindleCounterClockwise,
    SpindleStop,
    CycleOn,
    CycleOff,
    ReturnToInitial,
    ReturnToR,
    WorkOffset,
    // When a block runs, in a window that has timed the program.
    RunsFromTo,
    // A comparison of two programs by their paths.
    DiffOffOldPath,
    DiffOnOldPath,
    DiffOnOldPathOtherRates,
    DiffInserted,
    DiffChanged,
    DiffRemoved,
    DiffRemovedOff,
    DiffMoved,
    DiffOtherRates,
    DiffMovesAfter,
    DiffRatesAfter,
    DiffOneBlock,
    DiffBlocks,
    DiffSame,
    DiffOneDiffers,
    DiffManyDiffer,
    DiffMoreMoved,
    DiffSummary,
    DiffStopped,
    // Durations.
    Seconds,
    Minutes,
    Hours,
};

// The texts of explanations and comparisons, in English, with {1}, {2}... for their values.
// The text with its values filled in: {1} is the first value, {2} the second, up to {9}.
std::string Explained(ExplainText text, std::initializer_list<std::string_view> values = {});

// A number as an explanation writes it: at most three decimals, no trailing zeros ("15.708",
// "5", "-0.5").
std::string ExplainNumber(double value);
// A point: "(0, 10)" or "(0, 10, -1)".
std::string ExplainPoint(double first, double second);
std::string ExplainPoint(double x, double y, double z);
// A time: "4.7 s", "0.05 s", "2 min 5.3 s", "1 h 2 min 5 s".
std::string ExplainDuration(double seconds);
// One move in a few words: "rapid to (10, 10, 2)", "dwell 0.5 s".
std::string ExplainMove(const MachineMove& move);

}  // namespace tolvex
