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
    CycleWithoutLevels,     // "cycle-without-z-or-r"
    CycleRBelowBottom,      // "cycle-r-below-bottom"
    CycleWithoutPeck,       // "cycle-without-peck"
    CycleStartsBelowR,      // "cycle-initial-below-r"
    CycleOutsideXyPlane,    // "cycle-outside-xy-plane"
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
