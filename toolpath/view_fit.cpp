#include "toolpath/view_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "nc/nc_geometry.h"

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
    return FitExtents(geometry.maxX, geometry.minX, geometry.maxY, geometry.minY, imageWidth,
                      imageHeight);
}

}  // namespace tolvex
