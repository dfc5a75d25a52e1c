#pragma once

#include "machine/machine_move.h"
#include "nc/nc_geometry.h"

namespace tolvex {

// The interpreter's end point of block `block`; block 0's is the start point (0, 0, 500).
Point3 InterpreterEnd(const kNcGeometry& geometry, int block);

// `point` moved by `offset`; an axis without offset keeps its value exactly.
Point3 Shifted(Point3 point, Point3 offset);

// The one move of block `block` (1 or more), which has no cycle, from `start` to `end`: a dwell
// for G04, else by the block's motion a rapid (G00), an arc (G02, G03 with centre offsets in
// their plane; the centre is `start` plus the offsets) or a feed (G01, G33, and an arc without
// offsets, which goes straight).
MachineMove PlainMove(const kNcGeometry& geometry, int block, Point3 start, Point3 end,
                      Spindle spindle);
// The same for a caller that has asked MayHoldBlockActions of the block's text already.
MachineMove PlainMove(const kNcGeometry& geometry, int block, Point3 start, Point3 end,
                      Spindle spindle, bool mayHoldActions);

}  // namespace tolvex
