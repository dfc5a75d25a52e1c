#pragma once

#include <functional>

#include "graphics/canvas.h"
#include "nc/nc_geometry.h"

namespace tolvex {

// Pen kinds a step asks for; the window loads them into the canvas.
inline constexpr int kStepPenEraser = 0;
inline constexpr int kStepPenComp = 3;
inline constexpr int kStepPenFeed = 4;
inline constexpr int kStepPenFastFeed = 5;
inline constexpr int kStepPenRapid = 6;
inline constexpr int kStepPenError = 7;

// Moves the picture from line `from` to line `to` of the editor (line k shows block k) one block
// at a time, over what is drawn already: going down draws the element of every block entered in
// its pen, going up erases the element of every block left with the eraser. Each element runs
// from the end of the block before it. Blocks the interpreter has not made yet are skipped.
// `selectPen` loads one of the kinds above into the canvas. Returns whether the arc of the last
// block stepped over failed the radius check.
bool DrawBlockSteps(kCanvas& canvas, const kNcGeometry& geometry, int from, int to,
                    const std::function<void(int)>& selectPen);

}  // namespace tolvex
