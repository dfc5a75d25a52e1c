/*
 * Maps each finding kind to the stable lower-case name used in output and options, and back from
 * such a name to the kind. It also gives each kind its severity. KindNamed depends on KindName, so
 * the two stay in step only while every kind has its own case there.
 */
#include "analysis/finding.h"

namespace tolvex {

// Several names differ from the enumerators: CycleWithoutLevels is "cycle-without-z-or-r",
// CycleStartsBelowR is "cycle-initial-below-r", OutsideTravel is "outside-travel-limits", and
// BelowStock is "below-stock-bottom". The switch has no default, so a kind added without a case
// here draws a compiler warning rather than quietly passing.
std::string_view KindName(FindingKind kind) {
    switch (kind) {
        case FindingKind::UnclosedComment:
            return "unclosed-comment";
        case FindingKind::CommentSyntax:
            return "comment-syntax";
        case FindingKind::ArcRadiusNotSupported:
            return "arc-radius-not-supported";
        case FindingKind::ArcWithoutCentre:
            return "arc-without-centre";
        case FindingKind::ArcOffCentre:
            return "arc-off-centre";
        case FindingKind::NumberOutOfRange:
            return "number-out-of-range";
        case FindingKind::CycleWithoutLevels:
            return "cycle-without-z-or-r";
        case FindingKind::CycleRBelowBottom:
            return "cycle-r-below-bottom";
        case FindingKind::CycleWithoutPeck:
            return "cycle-without-peck";
        case FindingKind::CycleStartsBelowR:
            return "cycle-initial-below-r";
        case FindingKind::CycleOutsideXyPlane:
            return "cycle-outside-xy-plane";
        case FindingKind::CycleCapped:
            return "cycle-capped";
        case FindingKind::TooManyMoves:
            return "too-many-moves";
        case FindingKind::RapidIntoStock:
            return "rapid-into-stock";
        case FindingKind::RapidAcrossStock:
            return "rapid-across-stock";
        case FindingKind::FeedSpindleStopped:
            return "feed-spindle-stopped";
        case FindingKind::FeedWithoutRate:
            return "feed-without-rate";
        case FindingKind::OutsideTravel:
            return "outside-travel-limits";
        case FindingKind::BelowStock:
            return "below-stock-bottom";
        case FindingKind::ToolChangeInStock:
            return "tool-change-in-stock";
        case FindingKind::SetupComment:
            return "setup-comment";
        case FindingKind::CompensationNoRadius:
            return "compensation-no-radius";
        case FindingKind::CompensationOutsideG17:
            return "compensation-outside-g17";
        case FindingKind::CompensationDChange:
            return "compensation-d-change";
        case FindingKind::CompensationConcaveArc:
            return "compensation-concave-arc";
        case FindingKind::CompensationGouge:
            return "compensation-gouge";
        case FindingKind::CompensationShortStart:
            return "compensation-short-start";
        case FindingKind::CompensationArcStart:
            return "compensation-arc-start";
        case FindingKind::CompensationShortEnd:
            return "compensation-short-end";
        case FindingKind::CompensationArcEnd:
            return "compensation-arc-end";
    }
    // This is reached only for a value outside the listed enumerators.
    return "unknown";
}

// This is a linear search, so names must be distinct for a name to give one kind back. A kind
// absent from kAllFindingKinds can never be found by name.
std::optional<FindingKind> KindNamed(std::string_view name) {
    for (const FindingKind kind : kAllFindingKinds) {
        if (KindName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

Severity SeverityOf(FindingKind kind) {
    // Only these two kinds are warnings. Every other kind, including any added later, is an error
    // by default.
    switch (kind) {
        case FindingKind::FeedWithoutRate:
        case FindingKind::BelowStock:
            return Severity::Warning;
        default:
            return Severity::Error;
    }
}

std::string_view SeverityName(Severity severity) {
    // Any value other than Warning is named "error".
    return severity == Severity::Warning ? "warning" : "error";
}

}  // namespace tolvex
