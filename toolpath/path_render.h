#pragma once

#include <cstdint>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/drawing_surface.h"
#include "graphics/glist.h"
#include "machine/machine_path.h"
#include "nc/nc_geometry.h"
#include "nc/value_list.h"
#include "toolpath/path_builder.h"
#include "toolpath/path_pens.h"
#include "toolpath/view_fit.h"

namespace tolvex {

// The full redraw of the path, shared by the window's Redraw button and the command line's
// rendering so that both show the same pixels.

// Binds the canvas to the surface (origin at its centre), sets the view's scale, clears it to
// white and draws the axes through the view centre, moving the origin there.
void BeginPathView(kCanvas& canvas, DrawingSurface& surface, int width, int height,
                   const PathView& view);

// The element list and pen kinds of the full drawing, kept from one redraw to the next: a
// click, a resize or a scale change on a long program then costs the drawing alone, and a load
// that is still adding blocks costs the blocks added.
class PathDrawing {
  public:
    PathDrawing() = default;
    // The pen lists refer into graphics, so a drawing stays where it was made.
    PathDrawing(const PathDrawing&) = delete;
    PathDrawing& operator=(const PathDrawing&) = delete;

    // The program may have changed in a way its block count does not show (a new program that is
    // as long as the last one): the next Prepare builds every element again.
    void Invalidate();
    // Makes room for a program of `blocks` blocks, so that elements built while it loads are
    // never moved.
    void Reserve(int blocks);

    // BuildGraphics when the program changed since the last call (another interpreter, fewer
    // blocks, or after Invalidate; blocks added since are built on their own). Returns whether
    // any arc of the whole program failed the radius check.
    bool Prepare(const kNcGeometry& geometry);
    // Prepare for the blocks before `upTo` only, for a window that builds the rest a slice at a
    // time. Returns whether any arc built so far failed the radius check.
    bool PrepareBefore(const kNcGeometry& geometry, int upTo);
    // Every block of `geometry` has its element.
    bool IsComplete(const kNcGeometry& geometry) const;
    // Counts the times the elements were started afresh: what was drawn of them before holds
    // while it stays the same.
    unsigned Generation() const { return generation_; }

    // For reading: Prepare relies on finding them as it left them. The machine path holds at
    // least the blocks graphics holds.
    GList graphics;
    kIntList blockPenKinds;
    MachinePath machine;
    // How the machine path is read (its move budget), and from which block its cycles' moves
    // are kept (a picture of the top view needs none: it draws their holes); set before the
    // first Prepare.
    MachineOptions options;
    int keepMovesFrom = 1;
    // ElementCodes of every block with an element, kept with them: a redraw and the layers
    // made on another thread read them without touching the columns.
    std::vector<std::uint8_t> elementCodes;

  private:
    // Brings elementCodes up to the elements built.
    void UpdateCodes();

    // The interpreter graphics was built from; none before the first build and after Invalidate.
    const kNcGeometry* builtFrom_ = nullptr;
    bool anyArcFailed_ = false;
    unsigned generation_ = 0;
};

// Prepares the drawing and draws the blocks before bound by pen, in the pens' fixed order.
// Returns whether any arc of the whole program failed the radius check.
bool DrawPathThrough(kCanvas& canvas, const kNcGeometry& geometry, int bound, PathDrawing& drawing,
                     const PathPens& pens);
// Draws the blocks before bound that the drawing has elements for, by pen, then the holes of the
// canned cycles among them.
void DrawPreparedPath(kCanvas& canvas, int bound, const PathDrawing& drawing, const PathPens& pens);
// The holes alone, drawn over the blocks.
void DrawPreparedHoles(kCanvas& canvas, int bound, const PathDrawing& drawing,
                       const PathPens& pens);

// The whole picture, as the window and the command line draw it: BeginPathView, then
// DrawPathThrough.
bool RenderPath(kCanvas& canvas, DrawingSurface& surface, int width, int height,
                const PathView& view, const kNcGeometry& geometry, int bound, PathDrawing& drawing,
                const PathPens& pens = StandardPathPens());

}  // namespace tolvex
