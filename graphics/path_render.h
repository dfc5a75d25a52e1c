#pragma once

#include "graphics/canvas.h"
#include "graphics/drawing_surface.h"
#include "graphics/glist.h"
#include "graphics/path_builder.h"
#include "graphics/view_fit.h"
#include "nc/nc_geometry.h"
#include "nc/value_list.h"

namespace tolvex {

// The full redraw of the path, shared by the window's Redraw button and the command line's
// rendering so that both show the same pixels.

// Binds the canvas to the surface (origin at its centre), sets the view's scale, clears it to
// white and draws the axes through the view centre, moving the origin there.
void BeginPathView(kCanvas& canvas, DrawingSurface& surface, int width, int height,
                   const PathView& view);

// The element list, pen kinds and pen lists of the full drawing, kept from one redraw to the
// next: a click, a resize or a scale change on a long program then costs the drawing and the
// blocks between the old bound and the new one, not a rebuild of every element.
class PathDrawing {
  public:
    // The program may have changed in a way its block count does not show (a new program that is
    // as long as the last one): the next Prepare builds every element again.
    void Invalidate();

    // BuildGraphics when the program changed since the last call (another interpreter, fewer
    // blocks, or after Invalidate; blocks added since are built on their own), then the pen
    // lists hold the blocks before bound, as SortByPen leaves them. Returns whether any arc of
    // the whole program failed the radius check.
    bool Prepare(const kNcGeometry& geometry, int bound);

    PenLists Lists() { return PenLists{listComp, listFeed, listFastFeed, listRapid, listError}; }

    // For reading: Prepare relies on finding them as it left them.
    GList graphics;
    kIntList blockPenKinds;
    GList listComp;
    GList listFeed;
    GList listFastFeed;
    GList listRapid;
    GList listError;

  private:
    void ClearPenLists();

    // The interpreter graphics was built from; none before the first build and after Invalidate.
    const kNcGeometry* builtFrom_ = nullptr;
    bool anyArcFailed_ = false;
    PenSortPosition sorted_;
};

// Prepares the drawing through the blocks before bound and draws its pen lists in their fixed
// order. Returns whether any arc of the whole program failed the radius check.
bool DrawPathThrough(kCanvas& canvas, const kNcGeometry& geometry, int bound, PathDrawing& drawing,
                     const PathPens& pens);

// The five path pens in drawing order.
PathPens StandardPathPens();

// BeginPathView, then DrawPathThrough with the standard pens.
bool RenderPath(kCanvas& canvas, DrawingSurface& surface, int width, int height,
                const PathView& view, const kNcGeometry& geometry, int bound, PathDrawing& drawing);

}  // namespace tolvex
