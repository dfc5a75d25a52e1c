/*
 * Builds and keeps the path's drawing elements in PathDrawing, and draws them onto a canvas set up
 * for a view. Prepare and PrepareBefore bring graphics, blockPenKinds, the machine path and
 * elementCodes up to the program: they start afresh when the interpreter differs or has fewer
 * blocks, and otherwise extend. DrawPreparedPath then draws the codes of the blocks before the
 * bound, one pen kind at a time, and then the cycle holes. The generation counts each fresh start,
 * so callers can tell that what they drew earlier is stale.
 */
#include "toolpath/path_render.h"

#include <algorithm>
#include <span>

#include "graphics/standard_colors.h"
#include "toolpath/cycle_drawing.h"

namespace tolvex {

void BeginPathView(kCanvas& canvas, DrawingSurface& surface, int width, int height,
                   const PathView& view) {
    canvas.Bind(surface, width, height, 1.0);
    canvas.SetScale(view.scale);
    canvas.Clear(clWhite);
    canvas.MoveOrigin(view.viewCentre);
}

// Clearing builtFrom_ sends the next Prepare or PrepareBefore down the rebuild branch, even for
// the same interpreter.
void PathDrawing::Invalidate() {
    ++generation_;
    builtFrom_ = nullptr;
    machine.Clear();
}

void PathDrawing::Reserve(int blocks) {
    // Room for every block as a line and as a circle: only what is filled is ever touched.
    graphics.Reserve(blocks, blocks);
}

bool PathDrawing::Prepare(const kNcGeometry& geometry) {
    const int blocks = geometry.BlockCount();
    // Example: a program of 40 blocks reloaded into the same interpreter, after 100 were built,
    // takes this branch.
    if (&geometry != builtFrom_ || blocks < graphics.Count()) {
        ++generation_;
        machine.Clear();
        machine.Extend(geometry, blocks, options, keepMovesFrom);
        // A full build replaces the failure flag instead of combining it with the last one.
        anyArcFailed_ = BuildGraphics(geometry, &machine, graphics, blockPenKinds);
        builtFrom_ = &geometry;
        // Emptied so that UpdateCodes recomputes every code, from element 0, for the new elements.
        elementCodes.clear();
    } else if (blocks > graphics.Count()) {
        // A load still adding blocks: the blocks already built never change.
        machine.Extend(geometry, blocks, options, keepMovesFrom);
        // The flag only ever turns on while extending; it goes back to false only through a
        // rebuild.
        anyArcFailed_ = ExtendGraphics(geometry, machine, graphics, blockPenKinds) || anyArcFailed_;
    }
    UpdateCodes();
    return anyArcFailed_;
}

bool PathDrawing::PrepareBefore(const kNcGeometry& geometry, int upTo) {
    if (&geometry != builtFrom_ || geometry.BlockCount() < graphics.Count()) {
        // Cleared, not released: the room a load made for its blocks stays.
        ++generation_;
        graphics.Clear();
        blockPenKinds.clear();
        elementCodes.clear();
        machine.Clear();
        anyArcFailed_ = false;
        builtFrom_ = &geometry;
    }
    // When upTo is at or below what is built, nothing is built or dropped: upTo 50 with 80 built
    // keeps all 80.
    if (upTo > graphics.Count()) {
        machine.Extend(geometry, upTo, options, keepMovesFrom);
        anyArcFailed_ =
            ExtendGraphics(geometry, machine, graphics, blockPenKinds, upTo) || anyArcFailed_;
    }
    UpdateCodes();
    return anyArcFailed_;
}

void PathDrawing::UpdateCodes() {
    // Only elements that have both a graphic and a pen kind get a code. Codes past that count are
    // dropped and missing ones are computed from `known` onward, so a call after an extension
    // costs only the new blocks.
    const int built = std::min(graphics.Count(), blockPenKinds.count());
    const int known = static_cast<int>(elementCodes.size());
    if (known > built) {
        elementCodes.resize(static_cast<std::size_t>(built));
    } else if (known < built) {
        const std::vector<std::uint8_t> more = ElementCodes(graphics, blockPenKinds, known, built);
        elementCodes.insert(elementCodes.end(), more.begin(), more.end());
    }
}

bool PathDrawing::IsComplete(const kNcGeometry& geometry) const {
    return &geometry == builtFrom_ && graphics.Count() == geometry.BlockCount();
}

bool DrawPathThrough(kCanvas& canvas, const kNcGeometry& geometry, int bound, PathDrawing& drawing,
                     const PathPens& pens) {
    const bool anyArcFailed = drawing.Prepare(geometry);
    DrawPreparedPath(canvas, bound, drawing, pens);
    return anyArcFailed;
}

void DrawPreparedPath(kCanvas& canvas, int bound, const PathDrawing& drawing,
                      const PathPens& pens) {
    // The bound is clamped to the codes held, so a negative bound draws no path and a bound past
    // the end draws it all.
    const int last = std::clamp(bound, 0, static_cast<int>(drawing.elementCodes.size()));
    // One pass per kind in kDrawingOrder, so the Error elements land on top.
    for (const PenKind kind : kDrawingOrder) {
        DrawPenElements(canvas, kind, pens[IndexOf(kind)],
                        std::span<const std::uint8_t>(drawing.elementCodes)
                            .first(static_cast<std::size_t>(last)),
                        ElementCursor{}, drawing.graphics);
    }
    DrawPreparedHoles(canvas, bound, drawing, pens);
}

void DrawPreparedHoles(kCanvas& canvas, int bound, const PathDrawing& drawing,
                       const PathPens& pens) {
    // While the machine path reports no geometry, no holes are drawn.
    if (const kNcGeometry* geometry = drawing.machine.Geometry()) {
        // The bound is capped at the built blocks, so holes never run ahead of the elements drawn.
        DrawCycleHoles(canvas, *geometry, drawing.machine, Min(bound, drawing.graphics.Count()),
                       pens);
    }
}

bool RenderPath(kCanvas& canvas, DrawingSurface& surface, int width, int height,
                const PathView& view, const kNcGeometry& geometry, int bound, PathDrawing& drawing,
                const PathPens& pens) {
    BeginPathView(canvas, surface, width, height, view);
    return DrawPathThrough(canvas, geometry, bound, drawing, pens);
}

}  // namespace tolvex
