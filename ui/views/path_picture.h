#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "analysis/finding.h"
#include "graphics/canvas.h"
#include "toolpath/depth_view.h"
#include "toolpath/path_pens.h"
#include "toolpath/path_projection.h"
#include "toolpath/path_viewport.h"
#include "ui/views/finding_marks.h"
#include "ui/views/pen_layers.h"

namespace tolvex {

class CompensationView;
class ImageView;
class ProgramDocument;
class QPainterSurface;

// The picture of the tool path in `Image1`: the canvas draws the document's elements into the
// image through a QPainter surface, with the same path code as the command line's rendering,
// seen through the viewport, then the markers of the findings shown and the tool centre's path
// of cutter compensation. It remembers which blocks the picture shows. Any view other than the
// top with its rapids draws the path through its projection, as the command line's views do.
class PathPicture : public QObject {
    Q_OBJECT

  public:
    // A full redraw of at least this many blocks is long enough to show the busy cursor.
    static constexpr int kBusyBlocks = 20000;
    // A rough picture visits about this many blocks.
    static constexpr int kRoughBlocks = 100000;

    PathPicture(ImageView& image, ProgramDocument& document, CompensationView& compensation);
    ~PathPicture() override;

    // Nothing was drawn yet: there is no picture to step on or to clear.
    bool HasPicture() const { return surface_ != nullptr; }
    PathViewport& Viewport() { return viewport_; }
    const PathViewport& Viewport() const { return viewport_; }
    // The scale the canvas draws at (a scale of 0 is drawn at 1).
    double CanvasScale() const { return canvas_.Scale(); }
    // The picture shows the elements of the blocks before this one.
    int DrawnBound() const { return drawnBound_; }

    // The whole picture again, through the blocks before `bound`. Whether an arc of the program
    // failed its check.
    bool DrawAll(int bound);
    // Moves the picture from line `from` to line `to` one element at a time; none before the
    // first picture, else whether the arc of the last block stepped over failed.
    std::optional<bool> StepBlocks(int from, int to);
    // Loads a path pen, or the eraser, into the canvas.
    void SelectPen(StepPen pen);
    // The program's extents fitted to the picture.
    void FitView();
    // One wheel step of the scale. A view of depth keeps the point under `pointer` where it is;
    // the top view zooms about the middle of the picture.
    void ZoomStep(bool up, std::optional<QPoint> pointer);
    // The scale the user set; 0 is drawn at 1.
    void SetScale(double scale);
    // White paper, until the next redraw.
    void Clear();
    // The block whose drawn element passes near `pixel`; none when none is near enough.
    std::optional<int> BlockAt(QPoint pixel);
    const PathProjection& Projection() const { return projection_; }
    const DepthViewOptions& ViewOptions() const { return options_; }
    // Looks at the path from another side, or without rapids; fit and drawn by the caller.
    void SetView(const PathProjection& projection, const DepthViewOptions& options);
    // Where the picture shows the point `at` of the machine's space, in its pixels.
    QPointF PixelOf(const Point3& at) const;
    // While on, views of depth draw a rough picture of a long program, quick enough to follow a
    // drag.
    void SetRough(bool rough) { rough_ = rough; }
    // The view turned by the given degrees about the point in the middle of the picture, at
    // the same scale.
    void Turn(double azimuthStep, double elevationStep);

    // The findings now shown are marked; whether the picture must be drawn anew to lose
    // markers it shows.
    bool MarkFindings(std::span<const Finding> shown);
    // Drawn under the path by every full redraw (another version of the program, faint); none
    // when empty.
    void SetUnderlay(std::function<void(kCanvas&)> underlay) { underlay_ = std::move(underlay); }

    // The layers a full redraw of the top view starts from, for a test.
    PenLayers& Layers() { return layers_; }
    // The layers of the whole program are still being made for the picture shown.
    bool IsPreparingLayers() const { return layers_.IsWarming(); }

    // Whether it draws today's XY picture, element by element.
    bool DrawsElements() const {
        return projection_.Kind() == ViewKind::Top && options_.showRapids;
    }

  signals:
    // A full redraw is in the image, about to be shown.
    void drawn();

  private:
    void DrawPath(int bound);
    // Starts making the layers of the top view when its picture and elements are complete.
    void WarmUpLayers();
    std::optional<bool> StepInView(int from, int to);
    // Rings the end of the last block drawn in a view of depth, over the picture.
    void MarkBlockEnd();

    ImageView& image_;
    ProgramDocument& document_;
    CompensationView& compensation_;
    FindingMarks marks_;
    // The five path pens by kind; the window draws with the same table as the command line.
    PathPens pens_ = StandardPathPens();
    PathViewport viewport_;
    kCanvas canvas_;
    std::unique_ptr<QPainterSurface> surface_;
    int drawnBound_ = 0;
    PathProjection projection_;
    DepthViewOptions options_;
    bool rough_ = false;
    std::function<void(kCanvas&)> underlay_;
    // What the pens drew of the top view through blocks at intervals.
    PenLayers layers_;
};

}  // namespace tolvex
