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
    connect(&document_, &ProgramDocument::aboutToLoad, this, [this] { marks_.Clear(); });
}

PathPicture::~PathPicture() = default;

bool PathPicture::DrawAll(int bound) {
    std::optional<BusyCursor> busy;
    if (std::min(bound, document_.Geometry().BlockCount()) >= kBusyBlocks) {
        busy.emplace();
    }
    // The painter on the old picture ends before the picture is replaced.
    surface_.reset();
    QImage& picture = image_.ResetImage();
    surface_ = std::make_unique<QPainterSurface>(picture);
    drawnBound_ = bound;
    BeginPathView(canvas_, *surface_, picture.width(), picture.height(), viewport_.View());
    if (underlay_) {
        underlay_(canvas_);
    }
    const bool anyArcFailed = document_.PrepareDrawing(bound);
    DrawPreparedPath(canvas_, bound, document_.Drawing(), pens_);
    marks_.Draw(canvas_, bound, pens_[IndexOf(PenKind::Error)]);
    if (!document_.IsLoading()) {
        compensation_.Draw(canvas_, document_.Geometry(), bound);
    }
    emit drawn();
    image_.ShowImage();
    return anyArcFailed;
}

std::optional<bool> PathPicture::StepBlocks(int from, int to) {
    drawnBound_ = to + 1;
    if (!surface_) {
        return std::nullopt;
    }
    const bool arcFailed = DrawBlockSteps(canvas_, document_.Geometry(), document_.Machine(), from,
                                          to, [this](StepPen pen) { SelectPen(pen); });
    marks_.Step(canvas_, from, to, pens_[IndexOf(PenKind::Error)]);
    image_.ShowImage();
    return arcFailed;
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
    viewport_.Fit(document_.Geometry(), image_.width(), image_.height());
    canvas_.SetScale(viewport_.Scale());
}

void PathPicture::SetScale(double scale) {
    viewport_.SetScale(scale);
    canvas_.SetScale(scale);
}

void PathPicture::Clear() {
    if (surface_) {
        canvas_.Clear(kWhite);
        image_.ShowImage();
    }
}

bool PathPicture::MarkFindings(std::span<const Finding> shown) {
    if (marks_.Set(shown, document_.Geometry())) {
        return true;
    }
    if (surface_ && !marks_.Empty()) {
        marks_.Draw(canvas_, drawnBound_, pens_[IndexOf(PenKind::Error)]);
        image_.ShowImage();
    }
    return false;
}

std::optional<int> PathPicture::BlockAt(QPoint pixel) const {
    const QImage& picture = image_.image();
    const int bound = std::min(drawnBound_, document_.Geometry().BlockCount());
    const std::optional<NearestBlock> nearest =
        FindBlockAtPixel(viewport_, picture.width(), picture.height(), document_.Drawing().graphics,
                         bound, kPoint(pixel.x(), pixel.y()), PathPointer::kReach);
    if (!nearest || nearest->block < 1) {
        return std::nullopt;
    }
    return nearest->block;
}

}  // namespace tolvex
