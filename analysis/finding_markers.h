#pragma once

#include <span>
#include <vector>

#include "analysis/finding.h"
#include "nc/nc_geometry.h"
#include "toolpath/path_markers.h"

namespace tolvex {

// Where the views mark the findings about the machine's moves: where each puts the machine.
// Findings without a place (today's checks of the blocks, the setup comments) have their own
// signs or none. `findings` are in line order, and so are the markers; a place marked twice in
// one block is marked once.
std::vector<PathMarker> FindingMarkers(std::span<const Finding> findings,
                                       const kNcGeometry& geometry);

}  // namespace tolvex
