#pragma once

#include <cstdint>

namespace tolvex {

// A point in space, in program units.
struct Point3 {
    double x = 0;
    double y = 0;
    double z = 0;

    bool operator==(const Point3&) const = default;
};

// What the machine does in one move, as a controller's motion calls name them.
enum class MoveKind : std::uint8_t {
    kRapid,             // straight, at the rapid rate
    kFeed,              // straight, at the feed rate
    kClockwise,         // arc, G02 in its plane
    kCounterClockwise,  // arc, G03 in its plane
    kDwell,             // stays where it is for `seconds`
};

// Why the machine makes a move: the block's own move, or a step of its canned cycle.
enum class MoveRole : std::uint8_t {
    kProgrammed,  // the move the block writes (one per block without a cycle)
    kPosition,    // cycle: rapid in the plane to a hole, or up to R from below
    kApproach,    // cycle: rapid down to R, or back down to just above the last peck
    kCut,         // cycle: into the hole at the feed rate (each peck one move)
    kClear,       // cycle: out of the hole between pecks
    kBottom,      // cycle: at the bottom: dwell, or the shift of a boring bar off the wall
    kRetract,     // cycle: out of the hole to R or to the initial level
};

enum class Spindle : std::uint8_t { kOff, kClockwise, kCounterClockwise };

// One move of the machine, tied to the block that makes it. It starts where the move before it
// ended (the first move of the program at block 0's end point, (0, 0, 500)).
struct MachineMove {
    Point3 end;          // where the tool is after the move (for a dwell: where it waits)
    Point3 centre;       // arcs: the centre, at the start's height across the plane
    double seconds = 0;  // dwells: how long
    int block = 0;
    MoveKind kind = MoveKind::kRapid;
    MoveRole role = MoveRole::kProgrammed;
    Spindle spindle = Spindle::kOff;  // while the move is made
    std::uint8_t plane = 17;          // arcs: 17 (XY), 18 (ZX) or 19 (YZ)

    bool IsArc() const {
        return kind == MoveKind::kClockwise || kind == MoveKind::kCounterClockwise;
    }
};

}  // namespace tolvex
