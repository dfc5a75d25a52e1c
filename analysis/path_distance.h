#pragma once

#include <vector>

#include "machine/machine_move.h"

namespace tolvex {

// A stretch of a machine path: where it starts and the moves after.
struct PathPiece {
    Point3 start;
    std::vector<MachineMove> moves;

    Point3 End() const { return moves.empty() ? start : moves.back().end; }
};

// The same start and the same moves (how long a dwell waits aside).
bool SamePiece(const PathPiece& a, const PathPiece& b);

// Pieces one after another, as one; a piece at `start` without moves when there are none.
PathPiece Joined(const std::vector<PathPiece>& pieces, Point3 start);

// How far the path of `from` lies from the path of `to` at most: points along each move of
// `from` measured against the exact lines and arcs of `to`. A piece without moves is its start.
double FarthestFrom(const PathPiece& from, const PathPiece& to);

// The distance between two pieces: the farthest either lies from the other.
double PiecesApart(const PathPiece& a, const PathPiece& b);

// Whether the two pieces make the same path at other rates: their rapid moves, or their feed
// moves, lie apart, or one piece has such moves and the other none. (A feed turned rapid over
// the same line changes no point of the path, but it is not the same program.)
bool RatesDiffer(const PathPiece& a, const PathPiece& b, double tolerance);

}  // namespace tolvex
