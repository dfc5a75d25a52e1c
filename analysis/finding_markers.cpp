/*
 * Turns findings that carry a machine position into markers at their X and Y, skipping ones
 * without a place or with lines outside 1 to BlockCount() - 1.
 */
#include "analysis/finding_markers.h"

namespace tolvex {

std::vector<PathMarker> FindingMarkers(std::span<const Finding> findings,
                                       const kNcGeometry& geometry) {
    std::vector<PathMarker> markers;
    for (const Finding& finding : findings) {
        if (!finding.at || finding.line < 1 || finding.line >= geometry.BlockCount()) {
            continue;
        }
        const PathMarker marker{finding.line, kPoint(finding.at->x, finding.at->y)};
        // Only the previous marker is compared, so a repeat is dropped only when adjacent.
        if (markers.empty() || !(markers.back() == marker)) {
            markers.push_back(marker);
        }
    }
    return markers;
}

}  // namespace tolvex
