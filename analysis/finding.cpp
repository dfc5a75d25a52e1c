#include "analysis/finding.h"

namespace tolvex {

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
    }
    return "unknown";
}

}  // namespace tolvex
