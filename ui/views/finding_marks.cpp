/*
 * Keeps the path markers built from the findings shown, and draws them over the canvas, either all
 * up to a bound or just for the lines a step passes.
 */
#include "ui/views/finding_marks.h"

#include "analysis/finding_markers.h"

namespace tolvex {

bool FindingMarks::Set(std::span<const Finding> shown, const kNcGeometry& geometry) {
    std::vector<PathMarker> markers = FindingMarkers(shown, geometry);
    // Clearing from an empty list cannot leave stale marks on the picture, so only a change from a
    // non-empty list asks for a redraw.
    const bool dropsSome = !markers_.empty() && markers != markers_;
    markers_ = std::move(markers);
    return dropsSome;
}

void FindingMarks::Draw(kCanvas& canvas, int bound, const GPen& pen) const {
    if (!markers_.empty()) {
        DrawPathMarkers(canvas, markers_, bound, pen);
    }
}

void FindingMarks::Step(kCanvas& canvas, int from, int to, const GPen& pen) const {
    if (!markers_.empty()) {
        DrawMarkerSteps(canvas, markers_, from, to, pen);
    }
}

}  // namespace tolvex
