#include "analysis/finding_markers.h"

#include "machine/plain_move.h"

namespace tolvex {

std::vector<PathMarker> FindingMarkers(std::span<const Finding> findings,
                                       const kNcGeometry& geometry) {
    std::vector<PathMarker> markers;
    for (const Finding& finding : findings) {
        if (finding.line < 1 || finding.line >= geometry.BlockCount()) {
            continue;
        }
        const Point3 at = finding.at ? *finding.at : InterpreterEnd(geometry, finding.line);
        const PathMarker marker{finding.line, kPoint(at.x, at.y)};
        if (markers.empty() || !(markers.back() == marker)) {
            markers.push_back(marker);
        }
    }
    return markers;
}

}  // namespace tolvex
