#pragma once

#include "graphics/canvas.h"
#include "graphics/gpen.h"
#include "machine/tool_centre_path.h"

namespace tolvex {

// The tool-centre path of cutter compensation is drawn beside the programmed contour in the
// compensation pen's green, thin and dashed, so that it is not taken for one of the path pens;
// the tool at the current block's end, a circle of its radius, in the same green, solid.
GPen ToolCentrePen();
GPen ToolCirclePen();

// Draws the tool-centre moves of the changed blocks before `bound` and, when block bound - 1 is
// compensated, the tool where that block leaves its centre. The canvas keeps its own pen.
void DrawToolCentre(kCanvas& canvas, const ToolCentrePath& path, int bound);

}  // namespace tolvex
