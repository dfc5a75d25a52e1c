#include "toolpath/view_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "machine/machine_reader.h"
#include "nc/nc_geometry.h"
#include "nc/value_list.h"

namespace tolvex {

namespace {

constexpr double kFitMargin = 0.7;
// The extent given to an axis that holds a single value or none at all.
constexpr double kPointExtent = 100;

double ExtentOf(double maxValue, double minValue) {
    // An unused axis keeps its initial extents, max -9999 below min 9999.
    const double extent = maxValue < minValue ? 0.0 : std::fabs(maxValue - minValue);
    // A coordinate too long to read is infinite, and inf - inf is not a number: either way the
    // axis is wider than any image.
    if (!std::isfinite(extent)) {
        return std::numeric_limits<double>::infinity();
    }
    return extent == 0 ? kPointExtent : extent;
}

double FitRatio(int pixels, double extent) {
    const double ratio = pixels / extent;
    return ratio >= 1 ? std::trunc(ratio) : ratio;
}

double CentreOf(double maxValue, double minValue) {
    const double centre = maxValue < minValue ? 0.0 : -(maxValue + minValue) * 0.5;
    return std::isfinite(centre) ? centre : 0.0;
}

constexpr int kNoCycleCode = 80;

struct Extents {
    double maxX;
    double minX;
    double maxY;
    double minY;
};

// The extents widened by the holes of the canned cycles since the last tool change: repeats in
// G91 drill beyond the points the interpreter's blocks end at. A program that never writes a
// cycle code is not read again.
Extents WithHoles(const kNcGeometry& geometry, Extents extents) {
    bool anyCycle = false;
    for (int block = 1; block < geometry.BlockCount() && !anyCycle; ++block) {
        anyCycle = truncateToInt(geometry.cannedCycle.at(block)) != kNoCycleCode;
    }
    if (!anyCycle) {
        return extents;
    }
    std::vector<kPoint> holes;
    MachineReader reader(geometry);
    while (reader.Next()) {
        if (reader.State().toolChange) {
            holes.clear();
        }
        holes.insert(holes.end(), reader.Holes().begin(), reader.Holes().end());
    }
    for (const kPoint& hole : holes) {
        extents.maxX = std::max(extents.maxX, hole.x);
        extents.minX = std::min(extents.minX, hole.x);
        extents.maxY = std::max(extents.maxY, hole.y);
        extents.minY = std::min(extents.minY, hole.y);
    }
    return extents;
}

}  // namespace

PathView FitExtents(double maxX, double minX, double maxY, double minY, int imageWidth,
                    int imageHeight) {
    PathView view;
    view.scale = kFitMargin * std::min(FitRatio(imageWidth, ExtentOf(maxX, minX)),
                                       FitRatio(imageHeight, ExtentOf(maxY, minY)));
    if (!std::isfinite(view.scale) || view.scale < 0) {
        view.scale = 0;
    }
    view.viewCentre = kPoint(CentreOf(maxX, minX), CentreOf(maxY, minY));
    return view;
}

PathView FitExtents(const kNcGeometry& geometry, int imageWidth, int imageHeight) {
    const Extents extents =
        WithHoles(geometry, {geometry.maxX, geometry.minX, geometry.maxY, geometry.minY});
    return FitExtents(extents.maxX, extents.minX, extents.maxY, extents.minY, imageWidth,
                      imageHeight);
}

}  // namespace tolvex
