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

// Builds one element and pen kind per block, sorts the elements of blocks 0 to bound - 1 into
// the pen lists and draws the lists in their fixed order. Returns whether any arc of the whole
// program failed the radius check.
bool DrawPathThrough(kCanvas& canvas, const kNcGeometry& geometry, int bound, GList& graphics,
                     kIntList& blockPenKinds, const PenLists& lists, const PathPens& pens);

// The element list, pen kinds and pen lists of one drawing, for owners that keep no others.
struct PathDrawing {
    GList graphics;
    kIntList blockPenKinds;
    GList listComp;
    GList listFeed;
    GList listFastFeed;
    GList listRapid;
    GList listError;

    PenLists Lists() { return PenLists{listComp, listFeed, listFastFeed, listRapid, listError}; }
};

// The five path pens in drawing order.
PathPens StandardPathPens();

// BeginPathView, then DrawPathThrough with the standard pens.
bool RenderPath(kCanvas& canvas, DrawingSurface& surface, int width, int height,
                const PathView& view, const kNcGeometry& geometry, int bound, PathDrawing& drawing);

}  // namespace tolvex
