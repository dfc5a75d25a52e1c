#pragma once

#include "machine/machine_move.h"

namespace tolvex {

// How far the tool travels in `move` from `from`: a straight move's length in space, an arc's
// length in its plane combined with its travel across it, as a helix (a whole turn when it ends
// where it starts in its plane); 0 for a dwell.
double MoveLength(const MachineMove& move, const Point3& from);

}  // namespace tolvex
