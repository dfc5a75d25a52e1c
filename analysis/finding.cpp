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
    return "unknown";
}

}  // namespace tolvex
