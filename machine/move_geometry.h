#pragma once

#include "machine/machine_move.h"

namespace tolvex {

// An arc's plane as two axes in it and one across it, indexes into (x, y, z). The arcs turn in
// these axes as the machine turns G02 and G03, G03 from the first towards the second: XY in G17,
// ZX in G18 (counter-clockwise seen from +Y), YZ in G19.
struct PlaneAxes {
    int first = 0;
    int second = 1;
    int across = 2;
};

PlaneAxes AxesOfPlane(int plane);

// Coordinate `axis` (0 x, 1 y, 2 z) of `point`.
double Coordinate(Point3 point, int axis);

// How far an arc from `from` turns about its centre in its direction, in radians: more than 0,
// a whole turn when it ends where it starts in its plane.
double ArcSweep(const MachineMove& move, Point3 from);
// The distance of `from` from an arc's centre in its plane.
double ArcRadius(const MachineMove& move, Point3 from);

// The length of a move from `from`: a straight move's in space, an arc's in its plane combined
// with its travel across it, as a helix; 0 for a dwell.
double MoveLength(const MachineMove& move, Point3 from);

// Where the tool is a fraction `t` (0 to 1) of the way through a move from `from`: along the
// line, or around the arc at its radius from the start (the end's own distance from the centre
// may differ a little) and across its plane in proportion.
Point3 PointAlong(const MachineMove& move, Point3 from, double t);

}  // namespace tolvex
