#pragma once

#include <cstdint>
#include <vector>

namespace tolvex {

// A tool's offsets as a tool table gives them, for the cutter compensation that will turn the
// programmed moves into the path of the tool's centre.
struct ToolOffset {
    int number = 0;  // the D (or H) number that selects it
    double radius = 0;
    double length = 0;
};

inline constexpr std::int64_t kDefaultMaxMoves = 10'000'000;

// How the machine carries out what a program leaves to it. The defaults are the common reading
// of a machining centre's control.
struct MachineOptions {
    // G73 backs off this far after each peck; G83 comes back down to this far above the last
    // peck. Program units.
    double peckClearance = 0.254;
    // G76 and G87 shift the boring bar off the wall along +X by Q; -1 shifts along -X.
    int boringShiftSign = 1;
    // Holes per block at most (K or L); a larger count drills this many.
    int maxRepeats = 9999;
    // Pecks per hole at most: a smaller Q is raised so that the hole takes this many.
    int maxPecks = 1000;
    // Moves a run makes at most, as a control bounds the blocks a macro may run: the block that
    // would make more makes none and stops the run (MachineReader::Stopped), so that a few
    // lines cannot ask for hours of work and gigabytes of moves.
    std::int64_t maxMoves = kDefaultMaxMoves;
    // The tool table; empty until cutter compensation reads it.
    std::vector<ToolOffset> tools;
    // A table is given even when `tools` is empty: compensation is worked out all the same, and
    // finds each D of G41/G42 without a radius.
    bool toolTableGiven = false;
};

}  // namespace tolvex
