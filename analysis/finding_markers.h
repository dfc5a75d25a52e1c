#pragma once

#include <span>
#include <vector>

#include "analysis/finding.h"
#include "nc/nc_geometry.h"
#include "toolpath/path_markers.h"

namespace tolvex {

// Where the views mark each finding: where it puts the machine, or else where its block ends.
// `findings` are in line order, and so are the markers; a place marked twice in one block is
// marked once.
std::vector<PathMarker> FindingMarkers(std::span<const Finding> findings,
                                       const kNcGeometry& geometry);

}  // namespace tolvex
