#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "machine/machine_move.h"

namespace tolvex {

// What is wrong with a program, one kind per problem. The kind names are stable: reports and
// scripts match on them.
enum class FindingKind {
    UnclosedComment,        // "unclosed-comment"
    CommentSyntax,          // "comment-syntax"
    ArcRadiusNotSupported,  // "arc-radius-not-supported"
    ArcWithoutCentre,       // "arc-without-centre"
    ArcOffCentre,           // "arc-off-centre"
    NumberOutOfRange,       // "number-out-of-range"
    CycleWithoutLevels,     // "cycle-without-z-or-r"
    CycleRBelowBottom,      // "cycle-r-below-bottom"
    CycleWithoutPeck,       // "cycle-without-peck"
    CycleStartsBelowR,      // "cycle-initial-below-r"
    CycleOutsideXyPlane,    // "cycle-outside-xy-plane"
    CycleCapped,            // "cycle-capped"
    TooManyMoves,           // "too-many-moves"
    // What the machine would do wrong (machine_findings.h).
    RapidIntoStock,      // "rapid-into-stock"
    RapidAcrossStock,    // "rapid-across-stock"
    FeedSpindleStopped,  // "feed-spindle-stopped"
    FeedWithoutRate,     // "feed-without-rate"
    OutsideTravel,       // "outside-travel-limits"
    BelowStock,          // "below-stock-bottom"
    ToolChangeInStock,   // "tool-change-in-stock"
    SetupComment,        // "setup-comment"
    // Cutter compensation, with a tool table only.
    CompensationNoRadius,    // "compensation-no-radius"
    CompensationOutsideG17,  // "compensation-outside-g17"
    CompensationDChange,     // "compensation-d-change"
    CompensationConcaveArc,  // "compensation-concave-arc"
    CompensationGouge,       // "compensation-gouge"
    CompensationShortStart,  // "compensation-short-start"
    CompensationArcStart,    // "compensation-arc-start"
    CompensationShortEnd,    // "compensation-short-end"
    CompensationArcEnd,      // "compensation-arc-end"
};

// Every kind, in the order above: the order of a line's findings.
inline constexpr std::array kAllFindingKinds{
    FindingKind::UnclosedComment,
    FindingKind::CommentSyntax,
    FindingKind::ArcRadiusNotSupported,
    FindingKind::ArcWithoutCentre,
    FindingKind::ArcOffCentre,
    FindingKind::NumberOutOfRange,
    FindingKind::CycleWithoutLevels,
    FindingKind::CycleRBelowBottom,
    FindingKind::CycleWithoutPeck,
    FindingKind::CycleStartsBelowR,
    FindingKind::CycleOutsideXyPlane,
    FindingKind::CycleCapped,
    FindingKind::TooManyMoves,
    FindingKind::RapidIntoStock,
    FindingKind::RapidAcrossStock,
    FindingKind::FeedSpindleStopped,
    FindingKind::FeedWithoutRate,
    FindingKind::OutsideTravel,
    FindingKind::BelowStock,
    FindingKind::ToolChangeInStock,
    FindingKind::SetupComment,
    FindingKind::CompensationNoRadius,
    FindingKind::CompensationOutsideG17,
    FindingKind::CompensationDChange,
    FindingKind::CompensationConcaveArc,
    FindingKind::CompensationGouge,
    FindingKind::CompensationShortStart,
    FindingKind::CompensationArcStart,
    FindingKind::CompensationShortEnd,
    FindingKind::CompensationArcEnd,
};

std::string_view KindName(FindingKind kind);
// The kind of a name KindName gives; none for any other text.
std::optional<FindingKind> KindNamed(std::string_view name);

// How sure a kind is to spoil the part or the machine: an error is wrong wherever the program
// runs, a warning may be meant (a cut through the stock's bottom, an F left from the program
// before).
enum class Severity { Error, Warning };

Severity SeverityOf(FindingKind kind);
std::string_view SeverityName(Severity severity);  // "error", "warning"

// One problem at one line of the program (1-based; line k is block k).
struct Finding {
    FindingKind kind;
    int line = 0;
    std::string message;
    // Where the machine is when it goes wrong, for the findings about its moves.
    std::optional<Point3> at = std::nullopt;

    bool operator==(const Finding&) const = default;
};

}  // namespace tolvex
