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
    Rapid,             // straight, at the rapid rate
    Feed,              // straight, at the feed rate
    Clockwise,         // arc, G02 in its plane
    CounterClockwise,  // arc, G03 in its plane
    Dwell,             // stays where it is for `seconds`
};

// Why the machine makes a move: the block's own move, or a step of its canned cycle.
enum class MoveRole : std::uint8_t {
    Programmed,  // the move the block writes (one per block without a cycle)
    Position,    // cycle: rapid in the plane to a hole, or up to R from below
    Approach,    // cycle: rapid down to R, or back down to just above the last peck
    Cut,         // cycle: into the hole at the feed rate (each peck one move)
    Clear,       // cycle: out of the hole between pecks
    Bottom,      // cycle: at the bottom: dwell, or the shift of a boring bar off the wall
    Retract,     // cycle: out of the hole to R or to the initial level
};

enum class Spindle : std::uint8_t { Off, Clockwise, CounterClockwise };

// One move of the machine, tied to the block that makes it. It starts where the move before it
// ended (the first move of the program at block 0's end point, (0, 0, 500)).
struct MachineMove {
    Point3 end;          // where the tool is after the move (for a dwell: where it waits)
    Point3 centre;       // arcs: the centre, at the start's height across the plane
    double seconds = 0;  // dwells: how long
    int block = 0;
    MoveKind kind = MoveKind::Rapid;
    MoveRole role = MoveRole::Programmed;
    Spindle spindle = Spindle::Off;  // while the move is made
    std::uint8_t plane = 17;         // arcs: 17 (XY), 18 (ZX) or 19 (YZ)

    bool IsArc() const { return kind == MoveKind::Clockwise || kind == MoveKind::CounterClockwise; }
};

}  // namespace tolvex
