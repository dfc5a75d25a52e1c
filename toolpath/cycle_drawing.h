#pragma once

#include <functional>

#include "graphics/canvas.h"
#include "machine/machine_path.h"
#include "nc/nc_geometry.h"
#include "toolpath/path_builder.h"
#include "toolpath/path_pens.h"

namespace tolvex {

// The drawing of the machine path where it departs from the interpreter's: a canned cycle's
// holes and the rapids between them, and the blocks after a cycle, which start where the cycle
// left the tool. A program without cycles draws exactly as the interpreter's path.

// The pen a cycle block's holes are marked in: the block drills, so a feed, unless compensation
// or the fast feed is in force.
PenKind CyclePenKind(const kNcGeometry& geometry, int block);

// Block `block`'s element on the machine's path in XY, and the pen kind it is drawn in. A cycle
// block's element is the rapid from where the tool was to its first hole (none without holes);
// any other block's runs from where the machine path has the tool (an arc around the centre its
// offsets give from there). Needs the block built in `machine`.
struct MachineElement {
    BlockElement element;
    PenKind pen = PenKind::Rapid;
};
MachineElement BuildMachineElement(const kNcGeometry& geometry, const MachinePath& machine,
                                   int block);

// The marks of the holes of cycle block `block` and the rapids between its holes, in the pens
// that `selectPen` loads: the rapid pen, then the cycle's pen (or the eraser, with `erasing`).
void DrawCycleHolesOfBlock(kCanvas& canvas, const kNcGeometry& geometry, const MachinePath& machine,
                           int block, const std::function<void(StepPen)>& selectPen);

// DrawCycleHolesOfBlock for every cycle block before `bound`, with the path pens.
void DrawCycleHoles(kCanvas& canvas, const kNcGeometry& geometry, const MachinePath& machine,
                    int bound, const PathPens& pens);

}  // namespace tolvex
