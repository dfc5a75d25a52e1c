/*
 * Draws the cutter-compensation tool-centre path and the tool circle with thin pens in the
 * compensation pen's colour, then puts the canvas pen back. Each block's moves are drawn in turn
 * from the block's start point. Arcs in plane 17 become circle arcs, and everything else a
 * straight segment.
 */
#include "toolpath/tool_centre_drawing.h"

#include "graphics/gcircle.h"
#include "graphics/gpoint.h"
#include "toolpath/path_pens.h"

namespace tolvex {

namespace {

constexpr Color kWhite = 0xFFFFFF;
// Offset arcs end on their circles to rounding only.
constexpr int kArcDigits = 4;

GPen ThinPen(std::uint8_t style) {
    GPen pen;
    pen.Set(kWhite, StandardPathPens()[IndexOf(PenKind::Comp)].color, style, 1);
    return pen;
}

kPoint XY(const Point3& p) {
    return {p.x, p.y};
}

void DrawMove(kCanvas& canvas, const MachineMove& move, kPoint from) {
    const kPoint to = XY(move.end);
    // Only arcs in plane 17 are drawn as arcs; an arc whose circle cannot be assigned or set falls
    // through to a straight segment.
    if (move.IsArc() && move.plane == 17) {
        const kPoint centre = XY(move.centre);
        const double radius = Distance(from, centre);
        // The radius runs from the move's start point to the centre; clockwise moves pass it
        // negated.
        const double signedRadius = move.kind == MoveKind::Clockwise ? -radius : radius;
        GCircle arc;
        if (arc.Assign(GPoint(centre), signedRadius) && arc.SetArc(from, to, kArcDigits)) {
            canvas.DrawCircle(arc);
            return;
        }
    }
    // A move that starts where it ends draws nothing.
    if (from != to) {
        canvas.DrawSegment(from, to);
    }
}

}  // namespace

GPen ToolCentrePen() {
    return ThinPen(1);
}

GPen ToolCirclePen() {
    return ThinPen(0);
}

void DrawToolCentre(kCanvas& canvas, const ToolCentrePath& path, int bound) {
    if (path.Empty()) {
        return;
    }
    // The canvas is copied as a pen so that its own pen can be set back at the end.
    const GPen saved = canvas;
    const GPen pen = ToolCentrePen();
    canvas.Set(pen.backColor, pen.color, pen.style, pen.width);
    for (const ToolCentrePath::Block& block : path.Blocks()) {
        // The loop stops at the first block at or past bound; no later block is looked at.
        if (block.block >= bound) {
            break;
        }
        kPoint from = XY(block.start);
        for (const MachineMove& move : path.MovesOf(block)) {
            DrawMove(canvas, move, from);
            // Each move starts where the previous one ended.
            from = XY(move.end);
        }
    }
    // The circle needs a compensated block bound - 1 with a positive radius; bound 1, for example,
    // looks up block 0.
    const ToolCentrePath::Block* current = path.Find(bound - 1);
    if (current != nullptr && current->radius > 0) {
        const GPen circle = ToolCirclePen();
        canvas.Set(circle.backColor, circle.color, circle.style, circle.width);
        canvas.DrawCircle(GCircle(GPoint(XY(*path.EndOf(bound - 1))), current->radius));
    }
    canvas.Set(saved.backColor, saved.color, saved.style, saved.width);
}

}  // namespace tolvex
