#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>

#include "graphics/canvas.h"
#include "graphics/drawing_surface.h"
#include "nc/nc_geometry.h"
#include "nc/program_loader.h"
#include "toolpath/cycle_drawing.h"
#include "toolpath/depth_path.h"
#include "toolpath/depth_view.h"
#include "toolpath/path_builder.h"
#include "toolpath/path_render.h"
#include "toolpath/view_fit.h"
#include "util/encoding.h"

// Any bytes as a program, drawn as the window draws it: the elements built while the load is
// still adding blocks, then the rest, must match a build of the whole program; drawing the
// blocks by pen straight from the elements must draw what the sorted pen lists draw; the canvas
// must keep everything it hands a surface inside the surface's clipping margin, at any zoom. The
// text must also survive the save's encoding, unedited and with a line added at the top.
namespace {

using namespace tolvex;

// The canvas's clipping margin around the surface, with one pixel for truncation.
constexpr double kReach = 65536 + 1;

[[noreturn]] void fail() {
    __builtin_trap();
}

void check(bool condition) {
    if (!condition) {
        fail();
    }
}

// Keeps only what the checks need: a million polyline segments must not become a million
// records.
class CheckingSurface : public DrawingSurface {
  public:
    CheckingSurface(int width, int height) : width_(width), height_(height) {}

    void MoveTo(int x, int y) override { CheckPoint(x, y); }
    void LineTo(int x, int y) override { CheckPoint(x, y); }
    void AngleArc(int x, int y, unsigned radius, float startAngle, float sweepAngle) override {
        CheckPoint(x, y);
        check(radius <= 2 * kReach + std::max(width_, height_));
        check(std::isfinite(startAngle) && std::isfinite(sweepAngle));
    }
    void FillRect(int left, int top, int right, int bottom) override {
        check(left == 0 && top == 0 && right == width_ && bottom == height_);
    }
    void SetPenColor(Color) override {}
    void SetPenStyle(std::uint8_t style) override { check(style <= 3); }
    void SetPenWidth(int width) override { check(width >= 1); }
    void SetBrushColor(Color) override {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }

  private:
    void CheckPoint(int x, int y) const {
        check(x >= -kReach && x <= width_ + kReach && y >= -kReach && y <= height_ + kReach);
    }

    int width_;
    int height_;
};

// Folds every call into one number: two drawings are the same when their numbers are.
class HashingSurface : public CheckingSurface {
  public:
    using CheckingSurface::CheckingSurface;

    void MoveTo(int x, int y) override {
        CheckingSurface::MoveTo(x, y);
        Add({1, x, y});
    }
    void LineTo(int x, int y) override {
        CheckingSurface::LineTo(x, y);
        Add({2, x, y});
    }
    void AngleArc(int x, int y, unsigned radius, float startAngle, float sweepAngle) override {
        CheckingSurface::AngleArc(x, y, radius, startAngle, sweepAngle);
        Add({3, x, y, radius, static_cast<std::int64_t>(startAngle * 1e4),
             static_cast<std::int64_t>(sweepAngle * 1e4)});
    }
    void SetPenColor(Color color) override { Add({4, color}); }
    void SetPenStyle(std::uint8_t style) override {
        CheckingSurface::SetPenStyle(style);
        Add({5, style});
    }
    void SetPenWidth(int width) override {
        CheckingSurface::SetPenWidth(width);
        Add({6, width});
    }

    std::uint64_t hash = 0xcbf29ce484222325ull;

  private:
    void Add(std::initializer_list<std::int64_t> values) {
        for (const std::int64_t v : values) {
            hash = (hash ^ static_cast<std::uint64_t>(v)) * 0x100000001b3ull;
        }
    }
};

bool same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool same(kPoint a, kPoint b) {
    return same(a.x, b.x) && same(a.y, b.y);
}

bool sameGraphic(const Graphic& a, const Graphic& b) {
    return same(a.x, b.x) && same(a.y, b.y) && a.kind == b.kind && a.valid == b.valid &&
           a.bounded == b.bounded && same(a.start, b.start) && same(a.end, b.end);
}

bool sameList(const GList& a, const GList& b) {
    if (a.Count() != b.Count() || a.LineCount() != b.LineCount() ||
        a.CircleCount() != b.CircleCount()) {
        return false;
    }
    for (int i = 0; i < a.Count(); ++i) {
        if (a.KindLetter(i) != b.KindLetter(i)) {
            return false;
        }
    }
    for (int i = 0; i < a.LineCount(); ++i) {
        const GLine& la = a.Line(i);
        const GLine& lb = b.Line(i);
        if (!sameGraphic(la, lb) || !same(la.angle, lb.angle)) {
            return false;
        }
    }
    for (int i = 0; i < a.CircleCount(); ++i) {
        const GCircle& ca = a.Circle(i);
        const GCircle& cb = b.Circle(i);
        if (!sameGraphic(ca, cb) || !same(ca.radius, cb.radius) ||
            !same(ca.startAngle, cb.startAngle) || !same(ca.endAngle, cb.endAngle)) {
            return false;
        }
    }
    return true;
}

bool sameKinds(const kIntList& a, const kIntList& b) {
    if (a.count() != b.count()) {
        return false;
    }
    for (int i = 0; i < a.count(); ++i) {
        if (a.at(i) != b.at(i)) {
            return false;
        }
    }
    return true;
}

bool sameFormat(const TextFormat& a, const TextFormat& b) {
    return a.encoding == b.encoding && a.lineEnding == b.lineEnding;
}

// What a save writes must load back as the text the editor held, in the same format.
void checkSavedText(const std::string& text, const TextFormat& format) {
    const EncodedText saved = encodeText(text, format);
    check(saved.unencodable == 0);
    const DecodedText reloaded = decodeText(saved.bytes);
    check(reloaded.text == text && sameFormat(reloaded.format, format));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Building the elements reports every zero-length move on the diagnostic stream.
    std::cerr.rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int linesBeforeRedraw = input.ConsumeIntegralInRange(0, 64);
    const int firstBound = input.ConsumeIntegralInRange(-1, 2048);
    const int secondBound = input.ConsumeIntegralInRange(-1, 2048);
    const int width = input.ConsumeIntegralInRange(1, 1024);
    const int height = input.ConsumeIntegralInRange(1, 1024);
    // Powers of two from far out to far in, around the fitted view.
    const int zoom = input.ConsumeIntegralInRange(-30, 60);
    const double azimuth = input.ConsumeFloatingPointInRange(-720.0, 720.0);
    const double elevation = input.ConsumeFloatingPointInRange(-90.0, 90.0);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const DecodedText decoded = decodeText(bytes);
    checkSavedText(decoded.text, decoded.format);
    checkSavedText("G01 X1. Y2.\n" + decoded.text, decoded.format);

    // A redraw while the load is still adding blocks, then one after it ended.
    kNcGeometry geometry = kNcGeometry::WithParenthesisComments();
    ProgramLoader loader(geometry, bytes);
    loader.Step(linesBeforeRedraw);
    PathDrawing drawing;
    {
        CheckingSurface early(width, height);
        kCanvas canvas;
        RenderPath(canvas, early, width, height, FitExtents(geometry, width, height), geometry,
                   firstBound, drawing);
    }
    DepthPath earlyDepth;
    earlyDepth.Update(drawing.machine, drawing.blockPenKinds);
    loader.Run();
    drawing.Prepare(geometry);

    // The whole program built at once, on the machine's path as the window draws it (after a
    // canned cycle the tool is where the machine left it).
    MachinePath machine;
    machine.Extend(geometry, geometry.BlockCount());
    GList graphics;
    kIntList blockPenKinds;
    BuildGraphics(geometry, &machine, graphics, blockPenKinds);
    check(graphics.Count() == geometry.BlockCount());
    check(blockPenKinds.count() == geometry.BlockCount());
    for (int i = 0; i < blockPenKinds.count(); ++i) {
        check(PenKindFromInt(blockPenKinds.at(i)).has_value());
    }
    check(sameList(drawing.graphics, graphics));
    check(sameKinds(drawing.blockPenKinds, blockPenKinds));

    PenLists lists;
    SortByPen(secondBound, graphics, blockPenKinds, lists);
    int sorted = 0;
    for (std::size_t kind = 0; kind < kPenKindCount; ++kind) {
        sorted += lists[kind].Count();
    }
    check(sorted == std::clamp(secondBound, 0, graphics.Count()));

    PathView view = FitExtents(geometry, width, height);
    view.scale = std::ldexp(view.scale, zoom);
    HashingSurface fromLists(width, height);
    HashingSurface byPen(width, height);
    {
        kCanvas canvas;
        BeginPathView(canvas, fromLists, width, height, view);
        DrawPenLists(canvas, lists, StandardPathPens());
        // The canned cycles' holes come after the blocks, as the full redraw draws them.
        DrawCycleHoles(canvas, geometry, machine, std::clamp(secondBound, 0, graphics.Count()),
                       StandardPathPens());
    }
    {
        kCanvas canvas;
        RenderPath(canvas, byPen, width, height, view, geometry, secondBound, drawing);
    }
    check(fromLists.hash == byPen.hash);

    // The views of depth: the copy of the machine path made a slice at a time as the load adds
    // blocks is the copy made at once; every view draws inside the clipping margin at any zoom,
    // and picking in it finds a block that is drawn.
    DepthPath depth;
    depth.Update(drawing.machine, drawing.blockPenKinds);
    earlyDepth.Update(drawing.machine, drawing.blockPenKinds);
    check(depth.Blocks() == drawing.machine.BuiltBlocks());
    check(earlyDepth.Blocks() == depth.Blocks());
    for (int block = 0; block < depth.Blocks(); ++block) {
        const Point3 a = depth.End(block);
        const Point3 b = earlyDepth.End(block);
        check(same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z));
        check(depth.ShapeOf(block) == earlyDepth.ShapeOf(block));
        check(depth.PenOf(block) == earlyDepth.PenOf(block));
    }
    for (const PathProjection& projection :
         {PathProjection(ViewKind::Front), PathProjection(ViewKind::Iso),
          PathProjection::Free(azimuth, elevation)}) {
        PathView depthView = FitDepthView(projection, depth, width, height);
        depthView.scale = std::ldexp(depthView.scale, zoom);
        CheckingSurface surface(width, height);
        kCanvas canvas;
        RenderView(canvas, surface, width, height, depthView, projection, geometry, secondBound,
                   drawing, depth);
        PathViewport viewport;
        viewport.SetView(depthView);
        const std::optional<NearestBlock> found =
            FindBlockInView(projection, viewport, width, height, drawing.machine, depth,
                            secondBound, kPoint(width / 2, height / 2), 5);
        check(!found || (found->block >= 1 && found->block < secondBound));
    }
    return 0;
}
