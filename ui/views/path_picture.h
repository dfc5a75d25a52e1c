#pragma once

#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "analysis/finding.h"
#include "graphics/canvas.h"
#include "toolpath/path_pens.h"
#include "toolpath/path_viewport.h"
#include "ui/views/finding_marks.h"

namespace tolvex {

class CompensationView;
class ImageView;
class ProgramDocument;
class QPainterSurface;

// The picture of the tool path in `Image1`: the canvas draws the document's elements into the
// image through a QPainter surface, with the same path code as the command line's rendering,
// seen through the viewport, then the markers of the findings shown and the tool centre's path
// of cutter compensation. It remembers which blocks the picture shows.
class PathPicture : public QObject {
    Q_OBJECT

  public:
    // A full redraw of at least this many blocks is long enough to show the busy cursor.
    static constexpr int kBusyBlocks = 20000;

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
    // The scale the user set; 0 is drawn at 1.
    void SetScale(double scale);
    // White paper, until the next redraw.
    void Clear();
    // The block whose drawn element passes near `pixel`; none when none is near enough.
    std::optional<int> BlockAt(QPoint pixel) const;
    // The findings now shown are marked; whether the picture must be drawn anew to lose
    // markers it shows.
    bool MarkFindings(std::span<const Finding> shown);
    // Drawn under the path by every full redraw (another version of the program, faint); none
    // when empty.
    void SetUnderlay(std::function<void(kCanvas&)> underlay) { underlay_ = std::move(underlay); }

  signals:
    // A full redraw is in the image, about to be shown.
    void drawn();

  private:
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
    std::function<void(kCanvas&)> underlay_;
};

}  // namespace tolvex
