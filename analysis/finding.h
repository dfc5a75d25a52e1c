#pragma once

#include <string>
#include <string_view>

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

std::string_view KindName(FindingKind kind);

// One problem at one line of the program (1-based; line k is block k).
struct Finding {
    FindingKind kind;
    int line = 0;
    std::string message;

    bool operator==(const Finding&) const = default;
};

}  // namespace tolvex
