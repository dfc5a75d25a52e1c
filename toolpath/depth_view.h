#pragma once

#include <optional>

#include "graphics/canvas.h"
#include "graphics/drawing_surface.h"
#include "machine/machine_path.h"
#include "machine/tool_centre_path.h"
#include "nc/nc_geometry.h"
#include "toolpath/depth_path.h"
#include "toolpath/nearest_block.h"
#include "toolpath/path_pens.h"
#include "toolpath/path_projection.h"
#include "toolpath/path_render.h"
#include "toolpath/path_viewport.h"
#include "toolpath/view_fit.h"

namespace tolvex {

// The machine path drawn in any view (see PathProjection): the same pens by block kind as the
// XY picture, arcs of every plane and helices as such, a cycle's plunges and retracts, through
// the same canvas. The view's coordinates take the place of X and Y, so a PathView, the canvas
// and PathViewport work on them unchanged.
//
// What pixels cannot show is not drawn: moves that end in the pixel the pen stands on are
// merged into the next move that leaves it, and arcs are drawn as chords no farther than a
// quarter pixel from the arc (at most kMaxArcChords of them).

inline constexpr double kArcChordPixels = 0.25;
inline constexpr int kMaxArcChords = 4096;

struct DepthViewOptions {
    // Rapid moves drawn; without them a view shows what is cut.
    bool showRapids = true;
    // A rough picture, quick enough to follow a drag: of the straight moves and XY arcs only
    // every nth block's end is visited, joined by straight lines in that block's pen (and the
    // last block's). 1 draws every move.
    int everyNth = 1;
};

// Draws the moves of the blocks before `bound` by pen, in the pens' drawing order. `depth`
// must be up to date with the machine path (DepthPath::Update).
void DrawDepthPath(kCanvas& canvas, const PathProjection& projection, const MachinePath& machine,
                   const DepthPath& depth, int bound, const PathPens& pens = StandardPathPens(),
                   const DepthViewOptions& options = {});

// DrawDepthPath for blocks `first` to bound - 1 only, over what is drawn: a step forward.
void DrawDepthBlocks(kCanvas& canvas, const PathProjection& projection, const MachinePath& machine,
                     const DepthPath& depth, int first, int bound,
                     const PathPens& pens = StandardPathPens(),
                     const DepthViewOptions& options = {});

// Draws the tool-centre moves of the blocks before `bound` in the view, and the tool (a circle
// in the XY plane) where block bound - 1 leaves its centre, as DrawToolCentre does in XY.
void DrawToolCentreInView(kCanvas& canvas, const PathProjection& projection,
                          const ToolCentrePath& path, int bound);

// The view fitted to the box around the path since the last tool change as the view shows it,
// as FitExtents fits the XY extents (the same margin and rules). The top, front and right views
// fit the path's own extents; a turned view fits the box's corners.
PathView FitDepthView(const PathProjection& projection, const DepthPath& depth, int imageWidth,
                      int imageHeight);

// The block whose moves, as drawn in the view, pass nearest `pixel` of a width × height picture
// drawn with `viewport`, among blocks before `bound` and no farther than `pixels` pixels; of
// moves equally near the earliest block wins. Hidden rapids are not found.
std::optional<NearestBlock> FindBlockInView(const PathProjection& projection,
                                            const PathViewport& viewport, int width, int height,
                                            const MachinePath& machine, const DepthPath& depth,
                                            int bound, kPoint pixel, double pixels,
                                            const DepthViewOptions& options = {});

// The whole picture of a view, as the window and the command line draw it. The top view with
// its rapids is RenderPath itself, pixel for pixel; any other view begins the picture the same
// way (white, the axes through the view centre) and draws the machine path with
// DrawDepthPath. Prepares `drawing` and brings `depth` up to date with it. Returns whether any
// arc of the whole program failed the radius check.
bool RenderView(kCanvas& canvas, DrawingSurface& surface, int width, int height,
                const PathView& view, const PathProjection& projection, const kNcGeometry& geometry,
                int bound, PathDrawing& drawing, DepthPath& depth,
                const DepthViewOptions& options = {}, const PathPens& pens = StandardPathPens());

}  // namespace tolvex
