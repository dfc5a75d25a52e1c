/*
 * Works out how the machine's path is drawn where canned cycles move the tool: a cycle block
 * becomes a rapid from the tool's start to its first hole, and any other block's element is
 * shifted to start where the machine path has the tool. DrawCycleHoles walks the cycle blocks
 * below a bound and, through a pen-loading callback, hands each one to DrawCycleHolesOfBlock. That
 * draws the rapids joining the holes in the rapid pen, then a fixed-pixel circle on each hole in
 * the cycle's pen. The canvas pen is saved first and restored at the end.
 */
#include "toolpath/cycle_drawing.h"

#include <cmath>

#include "graphics/gcircle.h"
#include "graphics/gline.h"
#include "graphics/gpoint.h"

namespace tolvex {

namespace {

// A hole is marked by a circle of this radius in pixels, whatever the scale.
constexpr double kHoleMarkPixels = 3;

// Drops Z, so every element lies in the XY plane.
kPoint InPlane(Point3 point) {
    return kPoint(point.x, point.y);
}

GLine Segment(kPoint from, kPoint to) {
    GLine line;
    // A move that stays in place gives no line.
    if (line.Assign(GPoint(from), GPoint(to))) {
        line.SetSegment(from, to);
    }
    return line;
}

}  // namespace

PenKind CyclePenKind(const kNcGeometry& geometry, int block) {
    const BlockState state = geometry.StateOf(block);
    PenKind kind = PenKind::Feed;
    if (state.IsCompensated()) {
        kind = PenKind::Comp;
    }
    // Checked after compensation, so the fast feed wins when both are in force.
    if (IsFastFeedText(state.feedText)) {
        kind = PenKind::FastFeed;
    }
    return kind;
}

MachineElement BuildMachineElement(const kNcGeometry& geometry, const MachinePath& machine,
                                   int block) {
    MachineElement result;
    const kPoint start = InPlane(machine.StartOf(block));
    if (machine.CycleOf(block) != nullptr) {
        result.element.shape = BlockElement::Shape::Line;
        const auto holes = machine.HolesOf(block);
        if (!holes.empty()) {
            result.element.line = Segment(start, holes.front());
        }
        result.pen = PenKind::Rapid;
        return result;
    }
    const kPoint end = InPlane(machine.EndOf(block));
    // An arc's centre is its offsets from where the machine starts it.
    const kPoint interpreted = BlockStart(geometry, block);
    // Example: a machine start of (10, 5) against an interpreted start of (8, 5) gives a shift of
    // (2, 0), which moves the arc's centre along with its start.
    const kPoint shift(start.x - interpreted.x, start.y - interpreted.y);
    result.element = BuildBlockElement(geometry, block, start, end, shift);
    result.pen = BlockPenKind(geometry, block);
    if (result.element.shape == BlockElement::Shape::Arc && !result.element.arc.ok) {
        result.pen = PenKind::Error;
    }
    return result;
}

void DrawCycleHolesOfBlock(kCanvas& canvas, const kNcGeometry& geometry, const MachinePath& machine,
                           int block, const std::function<void(StepPen)>& selectPen) {
    const auto holes = machine.HolesOf(block);
    if (holes.empty()) {
        return;
    }
    selectPen(PenKind::Rapid);
    // Starts at 1, so n holes give n - 1 rapids, and a single hole gives none.
    for (std::size_t i = 1; i < holes.size(); ++i) {
        const GLine line = Segment(holes[i - 1], holes[i]);
        canvas.DrawLine(line);
    }
    selectPen(CyclePenKind(geometry, block));
    // Turns pixels into program units: at a scale of 2 pixels a unit this is 1.5 units, so the
    // mark stays 3 pixels across.
    const double radius = kHoleMarkPixels / canvas.Scale();
    // A mark this far off the picture cannot show, and a surface takes no such coordinates.
    constexpr double kFarPixels = 32768;
    for (const kPoint& hole : holes) {
        const kPoint screen = canvas.ToScreen(hole);
        if (std::fabs(screen.x) < kFarPixels && std::fabs(screen.y) < kFarPixels) {
            canvas.DrawCircle(GCircle(hole.x, hole.y, radius));
        }
    }
}

void DrawCycleHoles(kCanvas& canvas, const kNcGeometry& geometry, const MachinePath& machine,
                    int bound, const PathPens& pens) {
    if (!machine.HasCycles()) {
        return;
    }
    const GPen saved = canvas;
    const auto usePen = [&canvas, &pens](StepPen pen) {
        // A StepPen without a value loads the rapid pen.
        const GPen& chosen = pens[IndexOf(pen.value_or(PenKind::Rapid))];
        canvas.Set(chosen.backColor, chosen.color, chosen.style, chosen.width);
    };
    for (const int block : machine.CycleBlocks()) {
        // Stops at the first listed block at or past the bound.
        if (block >= bound) {
            break;
        }
        DrawCycleHolesOfBlock(canvas, geometry, machine, block, usePen);
    }
    canvas.Set(saved.backColor, saved.color, saved.style, saved.width);
}

}  // namespace tolvex
