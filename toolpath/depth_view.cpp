#include "toolpath/depth_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "toolpath/arc_walk.h"
#include "toolpath/tool_centre_drawing.h"

namespace tolvex {

namespace {

bool Shown(PenKind pen, const DepthViewOptions& options) {
    return options.showRapids || pen != PenKind::Rapid;
}

// Hands `visitor` the straight moves (Line) and arcs (Arc) of blocks `first` to bound - 1 in
// order, those of pen `only` when given; dwells and hidden rapids are left out. A block's first
// move starts where the block before it ended.
template <typename Visitor>
void WalkMoves(const MachinePath& machine, const DepthPath& depth, int first, int bound,
               std::optional<PenKind> only, const DepthViewOptions& options, Visitor& visitor) {
    const int last = std::min(bound, depth.Blocks());
    int arc = depth.ArcsBefore(std::max(1, first));
    const int nth = std::max(1, options.everyNth);
    // block % nth, counted along: a division for every block would cost more than the rest.
    int phase = std::max(1, first) % nth;
    for (int block = std::max(1, first); block < last;
         ++block, phase = phase + 1 == nth ? 0 : phase + 1) {
        const DepthPath::Shape shape = depth.ShapeOf(block);
        if (nth > 1 && (shape == DepthPath::Shape::Line || shape == DepthPath::Shape::Arc)) {
            arc += shape == DepthPath::Shape::Arc ? 1 : 0;
            if (phase != 0 && block + 1 != last) {
                continue;
            }
            const PenKind pen = depth.PenOf(block);
            if ((!only || pen == *only) && Shown(pen, options)) {
                // From where the block visited before ended, or a block drawn otherwise
                // between them left the tool.
                const int visited = std::max(0, block - (phase == 0 ? nth : phase));
                int from = block - 1;
                while (from > visited && (depth.ShapeOf(from) == DepthPath::Shape::Line ||
                                          depth.ShapeOf(from) == DepthPath::Shape::Arc)) {
                    --from;
                }
                visitor.Line(block, depth.End(from), depth.End(block));
            }
            continue;
        }
        switch (shape) {
            case DepthPath::Shape::None:
                break;
            case DepthPath::Shape::Arc: {
                const PenKind pen = depth.PenOf(block);
                if ((!only || pen == *only) && Shown(pen, options)) {
                    const Point3 from = depth.End(block - 1);
                    visitor.Arc(block, depth.ArcOf(arc, block, from), from);
                }
                ++arc;
                break;
            }
            case DepthPath::Shape::Line: {
                const PenKind pen = depth.PenOf(block);
                if ((!only || pen == *only) && Shown(pen, options)) {
                    visitor.Line(block, depth.End(block - 1), depth.End(block));
                }
                break;
            }
            case DepthPath::Shape::Moves: {
                Point3 from = machine.StartOf(block);
                for (const MachineMove& move : machine.MovesOf(block)) {
                    const PenKind pen = depth.PenOfMove(block, move);
                    if (move.kind != MoveKind::Dwell && (!only || pen == *only) &&
                        Shown(pen, options)) {
                        if (move.IsArc()) {
                            visitor.Arc(block, move, from);
                        } else {
                            visitor.Line(block, from, move.end);
                        }
                    }
                    from = move.end;
                }
                break;
            }
        }
    }
}

// The lines one pen has drawn lately, by their pixels: drawing a line again in the same pen,
// with nothing drawn in another pen in between, changes no pixel. A small table, which stays in
// the processor's cache, that forgets a line whose slot another takes: a line found there was
// drawn, one not found is drawn again.
class DrawnLines {
  public:
    DrawnLines() : slots_(kSlots) {}

    // Pixels within this far of the picture's corner take part.
    static constexpr double kReach = 1 << 15;

    // False when the line from pixel (x0, y0) to (x1, y1), each within kReach, was drawn since
    // the last Forget; else notes it and returns true.
    bool Note(int x0, int y0, int x1, int y1) {
        const auto bits = [](int v) { return static_cast<std::uint64_t>(v) & 0xFFFF; };
        const std::uint64_t key = bits(x0) | bits(y0) << 16 | bits(x1) << 32 | bits(y1) << 48;
        Slot& slot = slots_[(key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
        const Slot line{key, generation_};
        if (slot == line) {
            return false;
        }
        slot = line;
        return true;
    }
    // Another pen draws from now on.
    void Forget() { ++generation_; }

  private:
    struct Slot {
        std::uint64_t key = 0;
        std::uint64_t generation = 0;

        bool operator==(const Slot&) const = default;
    };
    static constexpr int kSlotBits = 12;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;

    std::vector<Slot> slots_;
    std::uint64_t generation_ = 1;
};

// Draws connected moves as one polyline through the canvas, with the canvas's pen, leaving out
// what adds no pixel: the points that lie less than a pixel across and down from where the pen
// stands (a move that stays that near waits for the next one that leaves), and lines `drawn`
// already. A polyline that never leaves its first pixel is drawn as that point.
class PixelPolyline {
  public:
    PixelPolyline(kCanvas& canvas, const PathProjection& projection, DrawnLines& drawn)
        : canvas_(canvas),
          projection_(projection),
          drawnLines_(drawn),
          origin_(canvas.Origin()),
          scale_(canvas.Scale()),
          arcTolerance_(kArcChordPixels / canvas.Scale()) {
        canvas_.BeginScreenPolyline();
    }
    ~PixelPolyline() { Finish(); }
    PixelPolyline(const PixelPolyline&) = delete;
    PixelPolyline& operator=(const PixelPolyline&) = delete;

    void Line(int /*block*/, const Point3& from, const Point3& to) {
        StartAt(from);
        To(to);
    }
    void Arc(int /*block*/, const MachineMove& arc, const Point3& from) {
        StartAt(from);
        const ArcWalk walk(arc, from);
        walk.ForEachChordEnd(walk.Segments(arcTolerance_, kMaxArcChords),
                             [this](const Point3& p) { To(p); });
    }
    // Ends the polyline; the next move starts another.
    void Finish() {
        if (open_ && waiting_ && !drawn_) {
            DrawTo(waitingPoint_);
        }
        open_ = false;
    }

  private:
    // As kCanvas::ToScreen of the projected point.
    kPoint ToScreen(const Point3& p) const {
        const kPoint v = projection_.Project(p);
        return kPoint(origin_.x + v.x * scale_, origin_.y - v.y * scale_);
    }
    void StartAt(const Point3& from) {
        if (open_ && from == last_) {
            return;
        }
        Finish();
        pen_ = ToScreen(from);
        surfaceAtPen_ = false;
        open_ = true;
        drawn_ = false;
        waiting_ = false;
        last_ = from;
    }
    void To(const Point3& to) {
        last_ = to;
        const kPoint screen = ToScreen(to);
        if (std::abs(screen.x - pen_.x) < 1 && std::abs(screen.y - pen_.y) < 1) {
            waiting_ = true;
            waitingPoint_ = screen;
            return;
        }
        DrawTo(screen);
        drawn_ = true;
        waiting_ = false;
    }
    void DrawTo(kPoint screen) {
        const kPoint from = pen_;
        pen_ = screen;
        if (Counted(from) && Counted(screen) &&
            !drawnLines_.Note(static_cast<int>(from.x), static_cast<int>(from.y),
                              static_cast<int>(screen.x), static_cast<int>(screen.y))) {
            surfaceAtPen_ = false;
            return;
        }
        if (!surfaceAtPen_) {
            canvas_.MoveToScreen(from);
        }
        canvas_.LineToScreen(screen);
        surfaceAtPen_ = true;
    }
    static bool Counted(kPoint p) {
        return std::abs(p.x) < DrawnLines::kReach && std::abs(p.y) < DrawnLines::kReach;
    }

    kCanvas& canvas_;
    const PathProjection& projection_;
    DrawnLines& drawnLines_;
    kPoint origin_;
    double scale_;
    double arcTolerance_;
    bool open_ = false;
    bool drawn_ = false;
    bool waiting_ = false;
    // The canvas's pen stands where this one does.
    bool surfaceAtPen_ = false;
    Point3 last_;
    // Where the pen stands and the point waiting to be drawn, on the screen.
    kPoint pen_;
    kPoint waitingPoint_;
};

double DistanceToSegment(kPoint p, kPoint a, kPoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = 0;
    if (length2 > 0) {
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    }
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The earliest block of the nearest move, in view coordinates.
class NearestInView {
  public:
    NearestInView(const PathProjection& projection, kPoint at, double within, double tolerance)
        : projection_(projection), at_(at), within_(within), tolerance_(tolerance) {}

    void Line(int block, const Point3& from, const Point3& to) {
        Consider(block, projection_.Project(from), projection_.Project(to));
    }
    void Arc(int block, const MachineMove& arc, const Point3& from) {
        const ArcWalk walk(arc, from);
        kPoint a = projection_.Project(from);
        walk.ForEachChordEnd(walk.Segments(tolerance_, kMaxArcChords), [&](const Point3& p) {
            const kPoint b = projection_.Project(p);
            Consider(block, a, b);
            a = b;
        });
    }

    std::optional<NearestBlock> found;

  private:
    void Consider(int block, kPoint a, kPoint b) {
        const double d = DistanceToSegment(at_, a, b);
        if (d <= within_ && (!found || d < found->distance)) {
            found = NearestBlock{block, d};
        }
    }

    const PathProjection& projection_;
    kPoint at_;
    double within_;
    double tolerance_;
};

// A full circle of radius `radius` around `centre` in the XY plane, as an arc move.
MachineMove CircleAround(const Point3& centre, double radius) {
    MachineMove circle;
    circle.kind = MoveKind::CounterClockwise;
    circle.plane = 17;
    circle.centre = centre;
    circle.end = {centre.x + radius, centre.y, centre.z};
    return circle;
}

}  // namespace

void DrawDepthPath(kCanvas& canvas, const PathProjection& projection, const MachinePath& machine,
                   const DepthPath& depth, int bound, const PathPens& pens,
                   const DepthViewOptions& options) {
    DrawDepthBlocks(canvas, projection, machine, depth, 1, bound, pens, options);
}

void DrawDepthBlocks(kCanvas& canvas, const PathProjection& projection, const MachinePath& machine,
                     const DepthPath& depth, int first, int bound, const PathPens& pens,
                     const DepthViewOptions& options) {
    DrawnLines drawn;
    for (const PenKind kind : kDrawingOrder) {
        if (!Shown(kind, options) || !depth.Uses(kind)) {
            continue;
        }
        const GPen saved = canvas;
        const GPen& pen = pens[IndexOf(kind)];
        canvas.Set(pen.backColor, pen.color, pen.style, pen.width);
        drawn.Forget();
        {
            PixelPolyline polyline(canvas, projection, drawn);
            WalkMoves(machine, depth, first, bound, kind, options, polyline);
        }
        canvas.Set(saved.backColor, saved.color, saved.style, saved.width);
    }
}

void DrawToolCentreInView(kCanvas& canvas, const PathProjection& projection,
                          const ToolCentrePath& path, int bound) {
    if (path.Empty()) {
        return;
    }
    const GPen saved = canvas;
    const GPen pen = ToolCentrePen();
    canvas.Set(pen.backColor, pen.color, pen.style, pen.width);
    DrawnLines drawn;
    {
        PixelPolyline polyline(canvas, projection, drawn);
        for (const ToolCentrePath::Block& block : path.Blocks()) {
            if (block.block >= bound) {
                break;
            }
            Point3 from = block.start;
            for (const MachineMove& move : path.MovesOf(block)) {
                if (move.IsArc()) {
                    polyline.Arc(block.block, move, from);
                } else if (move.kind != MoveKind::Dwell) {
                    polyline.Line(block.block, from, move.end);
                }
                from = move.end;
            }
        }
    }
    const ToolCentrePath::Block* current = path.Find(bound - 1);
    if (current != nullptr && current->radius > 0) {
        const GPen circle = ToolCirclePen();
        canvas.Set(circle.backColor, circle.color, circle.style, circle.width);
        const MachineMove tool = CircleAround(*path.EndOf(bound - 1), current->radius);
        drawn.Forget();
        PixelPolyline polyline(canvas, projection, drawn);
        polyline.Arc(bound - 1, tool, tool.end);
    }
    canvas.Set(saved.backColor, saved.color, saved.style, saved.width);
}

PathView FitDepthView(const PathProjection& projection, const DepthPath& depth, int imageWidth,
                      int imageHeight) {
    // As the interpreter's extents before any point: max below min.
    double maxX = -9999;
    double minX = 9999;
    double maxY = -9999;
    double minY = 9999;
    const DepthPath::Box& box = depth.Extents();
    if (!box.Empty()) {
        maxX = maxY = -std::numeric_limits<double>::infinity();
        minX = minY = std::numeric_limits<double>::infinity();
        for (int corner = 0; corner < 8; ++corner) {
            const Point3 p{(corner & 1) != 0 ? box.max.x : box.min.x,
                           (corner & 2) != 0 ? box.max.y : box.min.y,
                           (corner & 4) != 0 ? box.max.z : box.min.z};
            const kPoint v = projection.Project(p);
            maxX = std::max(maxX, v.x);
            minX = std::min(minX, v.x);
            maxY = std::max(maxY, v.y);
            minY = std::min(minY, v.y);
        }
    }
    return FitExtents(maxX, minX, maxY, minY, imageWidth, imageHeight);
}

std::optional<NearestBlock> FindBlockInView(const PathProjection& projection,
                                            const PathViewport& viewport, int width, int height,
                                            const MachinePath& machine, const DepthPath& depth,
                                            int bound, kPoint pixel, double pixels,
                                            const DepthViewOptions& options) {
    const double scale = viewport.DrawnScale();
    NearestInView nearest(projection, viewport.ToProgram(pixel, width, height), pixels / scale,
                          kArcChordPixels / scale);
    WalkMoves(machine, depth, 1, bound, std::nullopt, options, nearest);
    return nearest.found;
}

bool RenderView(kCanvas& canvas, DrawingSurface& surface, int width, int height,
                const PathView& view, const PathProjection& projection, const kNcGeometry& geometry,
                int bound, PathDrawing& drawing, DepthPath& depth, const DepthViewOptions& options,
                const PathPens& pens) {
    if (projection.Kind() == ViewKind::Top && options.showRapids) {
        return RenderPath(canvas, surface, width, height, view, geometry, bound, drawing, pens);
    }
    BeginPathView(canvas, surface, width, height, view);
    const bool anyArcFailed = drawing.Prepare(geometry);
    depth.Update(drawing.machine, drawing.blockPenKinds);
    DrawDepthPath(canvas, projection, drawing.machine, depth, bound, pens, options);
    return anyArcFailed;
}

}  // namespace tolvex
