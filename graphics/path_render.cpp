/*
 * Draws the path picture in order: the view is prepared, then every element is built, the blocks
 * before bound are sorted into the pen lists, and the lists are drawn with their pens.
 */
#include "graphics/path_render.h"

namespace tolvex {

namespace {

constexpr Color kWhite = 0xFFFFFF;

}  // namespace

void BeginPathView(kCanvas& canvas, DrawingSurface& surface, int width, int height,
                   const PathView& view) {
    canvas.Bind(surface, width, height, 1.0);
    canvas.SetScale(view.scale);
    canvas.Clear(kWhite);
    canvas.MoveOrigin(view.viewCentre);
}

bool DrawPathThrough(kCanvas& canvas, const kNcGeometry& geometry, int bound, GList& graphics,
                     kIntList& blockPenKinds, const PenLists& lists, const PathPens& pens) {
    // The flag comes from the build alone; the sort needs the built graphics and blockPenKinds,
    // and drawing needs the lists that the sort filled.
    const bool anyArcFailed = BuildGraphics(geometry, graphics, blockPenKinds);
    SortByPen(bound, graphics, blockPenKinds, lists);
    DrawPenLists(canvas, lists, pens);
    return anyArcFailed;
}

PathPens StandardPathPens() {
    // Same order as PathDrawing::Lists, so each pen meets its own list.
    return PathPens{kPenComp, kPenFeed, kPenFastFeed, kPenRapid, kPenError};
}

bool RenderPath(kCanvas& canvas, DrawingSurface& surface, int width, int height,
                const PathView& view, const kNcGeometry& geometry, int bound,
                PathDrawing& drawing) {
    BeginPathView(canvas, surface, width, height, view);
    return DrawPathThrough(canvas, geometry, bound, drawing.graphics, drawing.blockPenKinds,
                           drawing.Lists(), StandardPathPens());
}

}  // namespace tolvex
