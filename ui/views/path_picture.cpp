/*
 * Draws the document's tool path into the ImageView's buffer through a QPainter surface and a
 * kCanvas. It draws either element by element in XY from pen layers, or as a depth path through a
 * projection. DrawAll rebuilds the buffer and surface and draws the underlay, path, finding
 * markers and compensation in that order. StepBlocks and StepInView extend or redraw the path
 * without a full rebuild and keep drawnBound_ current. The viewport and projection held here map
 * between program points and pixels for fitting, zooming, turning and picking.
 */
#include "ui/views/path_picture.h"

#include <algorithm>

#include "toolpath/block_steps.h"
#include "toolpath/nearest_block.h"
#include "toolpath/path_render.h"
#include "ui/document/program_document.h"
#include "ui/views/busy_cursor.h"
#include "ui/views/compensation_view.h"
#include "ui/views/image_view.h"
#include "ui/views/path_pointer.h"
#include "ui/views/qpainter_surface.h"

namespace tolvex {

namespace {

constexpr Color kWhite = 0xFFFFFF;

}  // namespace

PathPicture::PathPicture(ImageView& image, ProgramDocument& document,
                         CompensationView& compensation)
    : image_(image), document_(document), compensation_(compensation) {
    // The markers are of the program that goes; the new one's come with its findings.
    connect(&document_, &ProgramDocument::aboutToLoad, this, [this] {
        marks_.Clear();
        layers_.Clear();
    });
    // The first click after a load draws from layers made meanwhile on the other core.
    connect(&document_, &ProgramDocument::elementsBuilt, this, [this] { WarmUpLayers(); });
}

PathPicture::~PathPicture() = default;

bool PathPicture::DrawAll(int bound) {
    std::optional<BusyCursor> busy;
    // A rough picture never shows the busy cursor; otherwise the blocks actually drawn, bound
    // capped at the block count, decide it.
    if (!rough_ && std::min(bound, document_.Geometry().BlockCount()) >= kBusyBlocks) {
        busy.emplace();
    }
    // The painter on the old picture ends before the picture is replaced.
    surface_.reset();
    QImage& picture = image_.ResetImage();
    surface_ = std::make_unique<QPainterSurface>(picture);
    // Set before drawing, so MarkBlockEnd and later steps read the new bound.
    drawnBound_ = bound;
    BeginPathView(canvas_, *surface_, picture.width(), picture.height(), viewport_.View());
    // The other version's path is an XY drawing: it goes under the top view only.
    if (underlay_ && DrawsElements()) {
        underlay_(canvas_);
    }
    // Called before DrawPath reads the drawing; its result goes back to the caller as the
    // arc-failure flag.
    const bool anyArcFailed = document_.PrepareDrawing(bound);
    DrawPath(bound);
    MarkBlockEnd();
    emit drawn();
    image_.ShowImage();
    // Another scale or place starts its layers afresh.
    WarmUpLayers();
    return anyArcFailed;
}

void PathPicture::WarmUpLayers() {
    // Layers are made only for element drawing with a picture already drawn, outside a load, and
    // once the drawing covers the whole geometry.
    if (DrawsElements() && HasPicture() && !document_.IsLoading() &&
        document_.Drawing().IsComplete(document_.Geometry())) {
        layers_.WarmUp(document_.Drawing(), pens_);
    }
}

void PathPicture::DrawPath(int bound) {
    const bool top = projection_.Kind() == ViewKind::Top;
    if (DrawsElements()) {
        layers_.Draw(canvas_, *surface_, bound, document_.Drawing(), pens_);
        DrawPreparedHoles(canvas_, bound, document_.Drawing(), pens_);
    } else {
        DepthViewOptions options = options_;
        if (rough_) {
            // Thins the depth drawing: a bound of 450000 gives everyNth 4, and any bound below
            // 200000 keeps every block.
            options.everyNth = std::max(1, bound / kRoughBlocks);
        }
        DrawDepthPath(canvas_, projection_, document_.Machine(), document_.DepthThrough(bound),
                      bound, pens_, options);
    }
    // The findings' markers stand in the XY plane.
    if (top) {
        marks_.Draw(canvas_, bound, pens_[IndexOf(PenKind::Error)]);
    }
    // During a load the compensation path is left out; only the path and markers are drawn.
    if (document_.IsLoading()) {
        return;
    }
    if (top) {
        compensation_.Draw(canvas_, document_.Geometry(), bound);
    } else if (!rough_) {
        // A rough picture leaves the tool centre's path for the full one.
        compensation_.DrawInView(canvas_, document_.Geometry(), bound, projection_);
    }
}

std::optional<bool> PathPicture::StepBlocks(int from, int to) {
    // Updated before the surface check, so DrawnBound follows the step even when nothing is drawn.
    drawnBound_ = to + 1;
    if (!surface_) {
        return std::nullopt;
    }
    if (!DrawsElements()) {
        return StepInView(from, to);
    }
    // The stepping code changes pens through SelectPen, the eraser included.
    const bool arcFailed = DrawBlockSteps(canvas_, document_.Geometry(), document_.Machine(), from,
                                          to, [this](StepPen pen) { SelectPen(pen); });
    // The markers of the stepped lines go on after the path so they stay on top.
    marks_.Step(canvas_, from, to, pens_[IndexOf(PenKind::Error)]);
    image_.ShowImage();
    return arcFailed;
}

std::optional<bool> PathPicture::StepInView(int from, int to) {
    if (to < from) {
        // A view of depth has no eraser: the shorter path is drawn anew.
        DrawAll(to + 1);
        return false;
    }
    const DepthPath& depth = document_.DepthThrough(to + 1);
    // Only the range from from+1 to to+1 is drawn, on top of what the picture already shows.
    DrawDepthBlocks(canvas_, projection_, document_.Machine(), depth, from + 1, to + 1, pens_,
                    options_);
    MarkBlockEnd();
    if (projection_.Kind() == ViewKind::Top) {
        marks_.Step(canvas_, from, to, pens_[IndexOf(PenKind::Error)]);
    }
    image_.ShowImage();
    return false;
}

void PathPicture::MarkBlockEnd() {
    if (DrawsElements()) {
        image_.SetMark(std::nullopt);
        return;
    }
    const DepthPath& depth = document_.DepthThrough(drawnBound_);
    // The last drawn block, capped by the depth path's length. With drawnBound_ 50 and 40 depth
    // blocks, block 39 is ringed; below 1 there is no ring.
    const int block = std::min(drawnBound_, depth.Blocks()) - 1;
    if (block < 1) {
        image_.SetMark(std::nullopt);
        return;
    }
    image_.SetMark(PixelOf(depth.End(block)).toPoint());
}

QPointF PathPicture::PixelOf(const Point3& at) const {
    if (DrawsElements()) {
        const QImage& picture = image_.image();
        const kPoint origin = viewport_.PixelOrigin(picture.width(), picture.height());
        const double scale = viewport_.DrawnScale();
        // Pixel y grows downward, so program y is subtracted from the origin.
        return QPointF(origin.x + at.x * scale, origin.y - at.y * scale);
    }
    // Where the canvas draws the point, as it draws the path's moves.
    const kPoint seen = projection_.Project(at);
    const kPoint origin = canvas_.Origin();
    const double scale = canvas_.Scale();
    return QPointF(origin.x + seen.x * scale, origin.y - seen.y * scale);
}

void PathPicture::SetView(const PathProjection& projection, const DepthViewOptions& options) {
    projection_ = projection;
    options_ = options;
}

void PathPicture::Turn(double azimuthStep, double elevationStep) {
    const PathProjection turned = projection_.Turned(azimuthStep, elevationStep);
    // The point of the part in the middle of the picture stays there, at the middle depth.
    const DepthPath::Box& box = document_.DepthThrough(0).Extents();
    // An empty box uses the origin as its middle.
    const Point3 middle = box.Empty()
                              ? Point3{}
                              : Point3{(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2,
                                       (box.min.z + box.max.z) / 2};
    // The point under the picture's centre is found with the old projection and projected with the
    // turned one to become the new view centre, so it stays in the middle.
    const Point3 centre = projection_.Unproject(viewport_.Centre(), projection_.Depth(middle));
    PathView view = viewport_.View();
    view.viewCentre = turned.Project(centre);
    viewport_.SetView(view);
    projection_ = turned;
}

void PathPicture::SelectPen(StepPen pen) {
    if (pen == kEraser) {
        // Drawing in the background colour, wider, covers what the pen drew.
        canvas_.color = canvas_.backColor;
        canvas_.width = 2;
        return;
    }
    const GPen& path = pens_[IndexOf(*pen)];
    canvas_.Set(path.backColor, path.color, path.style, path.width);
}

void PathPicture::FitView() {
    if (projection_.Kind() == ViewKind::Top) {
        viewport_.Fit(document_.Geometry(), image_.width(), image_.height());
    } else {
        // The box around the whole path, as far as the program is read.
        const DepthPath& depth = document_.DepthThrough(document_.Geometry().BlockCount());
        viewport_.SetView(FitDepthView(projection_, depth, image_.width(), image_.height()));
    }
    // The canvas takes the viewport's new scale so the next draw matches the fit.
    canvas_.SetScale(viewport_.Scale());
}

void PathPicture::ZoomStep(bool up, std::optional<QPoint> pointer) {
    // With element drawing, or with no pointer, the centre needs no correction.
    if (DrawsElements() || !pointer) {
        viewport_.WheelStep(up);
        return;
    }
    const QImage& picture = image_.image();
    const kPoint at(pointer->x(), pointer->y());
    const kPoint before = viewport_.ToProgram(at, picture.width(), picture.height());
    viewport_.WheelStep(up);
    const kPoint after = viewport_.ToProgram(at, picture.width(), picture.height());
    PathView view = viewport_.View();
    // The centre shifts by the program-space drift under the pointer; for example, a point reading
    // x 10 before and 12 after moves the centre by +2.
    view.viewCentre =
        kPoint(view.viewCentre.x + after.x - before.x, view.viewCentre.y + after.y - before.y);
    viewport_.SetView(view);
}

void PathPicture::SetScale(double scale) {
    viewport_.SetScale(scale);
    canvas_.SetScale(scale);
}

void PathPicture::Clear() {
    image_.SetMark(std::nullopt);
    // Only a drawn picture has a bound canvas to clear; before the first DrawAll only the ring is
    // removed.
    if (surface_) {
        canvas_.Clear(kWhite);
        image_.ShowImage();
    }
}

bool PathPicture::MarkFindings(std::span<const Finding> shown) {
    // Old markers can only be removed by a redraw, which the caller does, so nothing is drawn
    // here.
    if (marks_.Set(shown, document_.Geometry())) {
        return true;
    }
    if (surface_ && !marks_.Empty()) {
        // New markers on a picture without old ones are drawn straight over it, up to the drawn
        // bound.
        marks_.Draw(canvas_, drawnBound_, pens_[IndexOf(PenKind::Error)]);
        image_.ShowImage();
    }
    return false;
}

std::optional<int> PathPicture::BlockAt(QPoint pixel) {
    const QImage& picture = image_.image();
    // Picking looks only at the blocks the picture shows.
    const int bound = std::min(drawnBound_, document_.Geometry().BlockCount());
    const kPoint at(pixel.x(), pixel.y());
    const std::optional<NearestBlock> nearest =
        DrawsElements()
            ? FindBlockAtPixel(viewport_, picture.width(), picture.height(),
                               document_.Drawing().graphics, bound, at, PathPointer::kReach)
            : FindBlockInView(projection_, viewport_, picture.width(), picture.height(),
                              document_.Machine(), document_.DepthThrough(bound), bound, at,
                              PathPointer::kReach, options_);
    // Block 0 is never reported as hit.
    if (!nearest || nearest->block < 1) {
        return std::nullopt;
    }
    return nearest->block;
}

}  // namespace tolvex
