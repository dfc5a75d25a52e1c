/*
 * Maps between picture pixels and program coordinates for a PathView, and changes the view by
 * fitting, by the wheel and by dragging. Every mapping goes through DrawnScale, so a stored scale
 * of 0 acts as 1 pixel per unit. The one exception is Readout, which then shows raw pixel offsets.
 */
#include "toolpath/path_viewport.h"

#include <cmath>

namespace tolvex {

namespace {

constexpr double kWheelStep = 0.9;

}  // namespace

// The magnitude is taken, so a negative scale draws as its absolute value.
double PathViewport::DrawnScale() const {
    const double scale = std::fabs(view_.scale);
    return scale == 0 ? 1 : scale;
}

void PathViewport::Fit(const kNcGeometry& geometry, int width, int height) {
    view_ = FitExtents(geometry, width, height);
}

void PathViewport::WheelStep(bool up) {
    const double scale = DrawnScale();
    if (up) {
        view_.scale = std::fabs(scale + kWheelStep);
    } else {
        // Example: 2.0 steps down to 1.1, while 0.9 and 0.5 halve to 0.45 and 0.25.
        view_.scale = scale > kWheelStep ? scale - kWheelStep : scale / 2;
    }
}

kPoint PathViewport::PixelOrigin(int width, int height) const {
    // The canvas puts the origin at the picture's centre (whole pixels), then moves it to the
    // view centre.
    const double scale = DrawnScale();
    // Integer division drops the odd pixel, so width 101 centres at 50; y is subtracted because
    // pixels run downward.
    return kPoint(width / 2 + view_.viewCentre.x * scale, height / 2 - view_.viewCentre.y * scale);
}

kPoint PathViewport::ToProgram(kPoint pixel, int width, int height) const {
    const kPoint origin = PixelOrigin(width, height);
    const double scale = DrawnScale();
    return kPoint((pixel.x - origin.x) / scale, -(pixel.y - origin.y) / scale);
}

void PathViewport::MovePixelTo(kPoint pixel, kPoint target, int width, int height) {
    const kPoint from = ToProgram(pixel, width, height);
    const kPoint to = ToProgram(target, width, height);
    // Moving the centre by the program distance between the two pixels shifts the picture by their
    // pixel offset.
    view_.viewCentre =
        kPoint(view_.viewCentre.x + to.x - from.x, view_.viewCentre.y + to.y - from.y);
}

kPoint PathViewport::Readout(kPoint pixel, int width, int height) const {
    const kPoint origin = PixelOrigin(width, height);
    const double dx = pixel.x - origin.x;
    const double dy = pixel.y - origin.y;
    if (view_.scale == 0) {
        return kPoint(dx, dy);
    }
    return kPoint(dx / view_.scale, -dy / view_.scale);
}

}  // namespace tolvex
