#pragma once

#include <functional>

#include "graphics/canvas.h"
#include "machine/machine_path.h"
#include "nc/nc_geometry.h"
#include "toolpath/path_pens.h"

namespace tolvex {

// Moves the picture from line `from` to line `to` of the editor (line k shows block k) one block
// at a time, over what is drawn already: going down draws the element of every block entered in
// its pen, going up erases the element of every block left with the eraser. Each element runs
// from the end of the block before it. Blocks the interpreter has not made yet are skipped.
// `selectPen` loads a path pen or the eraser into the canvas. Returns whether the arc of the last
// block stepped over failed the radius check.
bool DrawBlockSteps(kCanvas& canvas, const kNcGeometry& geometry, int from, int to,
                    const std::function<void(StepPen)>& selectPen);
// DrawBlockSteps on the machine's path, as the full drawing of a PathDrawing shows it: a cycle
// block draws the rapid to its first hole, the rapids between its holes and their marks, and the
// blocks after a cycle start where it left the tool. Builds `machine` as far as the steps go.
bool DrawBlockSteps(kCanvas& canvas, const kNcGeometry& geometry, MachinePath& machine, int from,
                    int to, const std::function<void(StepPen)>& selectPen);

}  // namespace tolvex
