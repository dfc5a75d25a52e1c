#pragma once

#include <span>
#include <vector>

#include "analysis/finding.h"
#include "graphics/canvas.h"
#include "graphics/gpen.h"
#include "nc/nc_geometry.h"
#include "toolpath/path_markers.h"

namespace tolvex {

// The markers the picture shows over the path: where the findings shown put the machine. The
// window draws them after the path, as `tolvex --render` does, and steps them with the path.
class FindingMarks {
  public:
    // A new program: nothing to mark until its findings come.
    void Clear() { markers_.clear(); }
    // The findings now shown for `geometry`. Returns whether the picture must be drawn anew
    // to lose markers it may show.
    bool Set(std::span<const Finding> shown, const kNcGeometry& geometry);
    bool Empty() const { return markers_.empty(); }

    // Over the path drawn through the blocks before `bound`.
    void Draw(kCanvas& canvas, int bound, const GPen& pen) const;
    // As the path steps from line `from` to line `to` (DrawBlockSteps).
    void Step(kCanvas& canvas, int from, int to, const GPen& pen) const;

  private:
    std::vector<PathMarker> markers_;
};

}  // namespace tolvex
