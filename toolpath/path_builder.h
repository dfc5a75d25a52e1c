#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/gcircle.h"
#include "graphics/gline.h"
#include "graphics/glist.h"
#include "graphics/gpen.h"
#include "machine/machine_path.h"
#include "nc/nc_geometry.h"
#include "nc/value_list.h"
#include "toolpath/path_pens.h"
#include "util/plane_math.h"

namespace tolvex {

struct ArcResult {
    bool ok = false;
    // The start or end point lies 0.002 or more off the interpreter's radius.
    bool radiusCheckFailed = false;
    double radius = 0;    // the signed radius used: negative for G02
    double startOff = 0;  // | |radius| - distance from the start point to the centre |
    double endOff = 0;    // the same for the end point
};

// Builds the arc of circular-motion block `block` (motion 2 or 3) from p0 to p1 into circle,
// checked against the interpreter's centre and radius. A failed arc is still drawn where it fits
// the interpreter's circle. `centreShift` moves the interpreter's centre, for an arc the machine
// starts elsewhere than the interpreter does.
ArcResult BuildArc(const kNcGeometry& geometry, int block, kPoint p0, kPoint p1, int motion,
                   GCircle& circle, kPoint centreShift = kPoint());

// The pen kind of block `block` before its arc is checked: rapid, feed, compensated or fast feed,
// later ones winning. Block 0, the initial state, is a rapid.
PenKind BlockPenKind(const kNcGeometry& geometry, int block);

// The element of block `block` moving from p0 to p1: a segment for G00 and G01, the checked arc
// for G02 and G03 in the XY plane, none for anything else (G33, arcs in other planes).
struct BlockElement {
    enum class Shape { None, Line, Arc };
    Shape shape = Shape::None;
    GLine line;
    GCircle circle;
    ArcResult arc;  // for Arc only
};
BlockElement BuildBlockElement(const kNcGeometry& geometry, int block, kPoint p0, kPoint p1,
                               kPoint centreShift = kPoint());
// The shape BuildBlockElement gives block `block`, without building it.
BlockElement::Shape BlockShape(const kNcGeometry& geometry, int block);

// The pen the full drawing gives block `block`: BlockPenKind, or Error for an arc that fails its
// check. Builds the block's element only when it is an arc.
PenKind DrawnPenKind(const kNcGeometry& geometry, int block);

// Where block `block` (1 or more) starts in the full drawing: where the block before it ended,
// block 0's end (0, 0) for block 1.
kPoint BlockStart(const kNcGeometry& geometry, int block);

// One element per block into graphics (block 0 gets an undefined line; every later block starts
// where the block before it ended) and one pen kind per block into blockPenKinds. Returns whether
// any arc failed the radius check.
bool BuildGraphics(const kNcGeometry& geometry, GList& graphics, kIntList& blockPenKinds);
// BuildGraphics on the machine's path (see the ExtendGraphics below), which must hold every
// block; null for the interpreter's path.
bool BuildGraphics(const kNcGeometry& geometry, const MachinePath* machine, GList& graphics,
                   kIntList& blockPenKinds);

// BuildGraphics for the blocks the interpreter added since graphics was built, up to the block
// before `upTo`: a block's element and pen kind depend on it and the block before it only.
// Returns whether any arc added failed the radius check.
bool ExtendGraphics(const kNcGeometry& geometry, GList& graphics, kIntList& blockPenKinds,
                    int upTo = std::numeric_limits<int>::max());

// ExtendGraphics on the machine's path: a block that follows the interpreter is built as above;
// a cycle block and the blocks after a cycle as BuildMachineElement (cycle_drawing.h) builds
// them. The machine path must hold the blocks before `upTo`.
bool ExtendGraphics(const kNcGeometry& geometry, const MachinePath& machine, GList& graphics,
                    kIntList& blockPenKinds, int upTo = std::numeric_limits<int>::max());

// A block's feed text selects the fast-feed pen: "$FAST_FEED" with nothing after it but line ends.
bool IsFastFeedText(const std::string& feedText);

// Hands the elements of blocks 0 to bound - 1 to the list of their pen kind, which refers to them
// in graphics: graphics must outlive the lists' use. Stops at the last element when bound exceeds
// them.
void SortByPen(int bound, const GList& graphics, const kIntList& blockPenKinds, PenLists& lists);

// How far the pen lists hold the blocks: blocks 0 to bound - 1, which hold `lines` lines and
// `circles` circles of graphics.
struct PenSortPosition {
    int bound = 0;
    int lines = 0;
    int circles = 0;
};

// Brings pen lists that hold the blocks before `from` to those before `bound`, at the cost of the
// blocks in between: the elements of blocks entered are appended, those of blocks left are
// removed from the ends of their lists. The lists must have been filled this way only.
PenSortPosition MoveSortBound(PenSortPosition from, int bound, const GList& graphics,
                              const kIntList& blockPenKinds, PenLists& lists);

// Gives each list its pen, makes it visible and draws the lists in their fixed order; later lists
// are drawn over earlier ones.
void DrawPenLists(kCanvas& canvas, PenLists& lists, const PathPens& pens);

// Draws the elements of blocks 0 to bound - 1 exactly as DrawPenLists draws the lists SortByPen
// fills for that bound, without copying a single element: kind by kind in the drawing order,
// each kind's lines and then its circles, in block order.
void DrawBlocksByPen(kCanvas& canvas, int bound, const GList& graphics,
                     const kIntList& blockPenKinds, const PathPens& pens);

// Where a block's element stands in graphics' sequences: how many lines and circles the blocks
// before it have.
struct ElementCursor {
    int lines = 0;
    int circles = 0;
};
// One byte per block of [from, to): its pen kind times two, plus one when its element is a
// circle. Needs elements and pen kinds for those blocks.
std::vector<std::uint8_t> ElementCodes(const GList& graphics, const kIntList& blockPenKinds,
                                       int from, int to);
// Draws with `pen` the elements of kind `kind` among the blocks whose codes are given, as
// DrawBlocksByPen draws that kind: its lines, then its circles, in block order. `start` is where
// the first of those blocks' element stands.
void DrawPenElements(kCanvas& canvas, PenKind kind, const GPen& pen,
                     std::span<const std::uint8_t> codes, ElementCursor start,
                     const GList& graphics);
// Where the element of the block after those of `codes` stands.
ElementCursor CursorAfter(ElementCursor start, std::span<const std::uint8_t> codes);

}  // namespace tolvex
