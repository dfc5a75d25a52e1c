/*
 * Turns a view kind or a pair of angles into the three unit vectors a PathProjection uses to
 * project, measure depth and unproject, and converts views to and from their text names. Named
 * views take fixed angles from AnglesOf. The private constructor then sets the axis views' vectors
 * exactly and computes the Iso and free views from the angles. Free normalises its angles, Turned
 * goes through Free, and ParseViewName accepts what ViewName writes.
 */
#include "toolpath/path_projection.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace tolvex {

namespace {

// The elevation of the isometric view, atan(1 / sqrt(2)) in degrees: the cube's diagonal points
// at the eye.
constexpr double kIsoElevation = 35.264389682754654;

// Reads the whole string as a fixed-notation decimal with nothing left over and a finite result:
// "12.5" gives 12.5, while "1e3" or "12x" stop early and give nullopt.
std::optional<double> PlainNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || rest != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Top and kFree both fall through to the top's angles, azimuth 0 and elevation 90.
ViewAngles AnglesOf(ViewKind kind) {
    switch (kind) {
        case ViewKind::Front:
            return {0, 0};
        case ViewKind::Right:
            return {90, 0};
        case ViewKind::Iso:
            return {45, kIsoElevation};
        case ViewKind::Top:
        case ViewKind::kFree:
            break;
    }
    return {0, 90};
}

PathProjection::PathProjection(ViewKind kind) : PathProjection(kind, AnglesOf(kind)) {}

PathProjection::PathProjection(ViewKind kind, ViewAngles angles) : kind_(kind), angles_(angles) {
    // The axis views are set exactly, so that their pictures carry no rounding of cos(90).
    switch (kind) {
        // Top keeps the member defaults: right along X, up along Y, eye along +Z.
        case ViewKind::Top:
            return;
        case ViewKind::Front:
            up_[0] = 0, up_[1] = 0, up_[2] = 1;
            // Right stays the default X; front looks along +Y, so the eye lies toward -Y.
            toEye_[0] = 0, toEye_[1] = -1, toEye_[2] = 0;
            return;
        case ViewKind::Right:
            right_[0] = 0, right_[1] = 1, right_[2] = 0;
            up_[0] = 0, up_[1] = 0, up_[2] = 1;
            toEye_[0] = 1, toEye_[1] = 0, toEye_[2] = 0;
            return;
        case ViewKind::Iso:
        case ViewKind::kFree:
            break;
    }
    // Example: azimuth 90 and elevation 0 give right (0,1,0), up (0,0,1) and eye (1,0,0), the
    // right view; azimuth 0 and elevation 90 give the top's vectors up to the rounding of cos(90).
    const double a = DegToRad(angles.azimuth);
    const double e = DegToRad(angles.elevation);
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    const double ce = std::cos(e);
    const double se = std::sin(e);
    right_[0] = ca, right_[1] = sa, right_[2] = 0;
    up_[0] = -sa * se, up_[1] = ca * se, up_[2] = ce;
    toEye_[0] = sa * ce, toEye_[1] = -ca * ce, toEye_[2] = se;
}

PathProjection PathProjection::Free(double azimuth, double elevation) {
    // fmod keeps the sign, so -30 gives -30 and then 330, and 720 gives 0; a non-finite azimuth
    // becomes 0 and a non-finite elevation 90.
    double a = std::isfinite(azimuth) ? std::fmod(azimuth, 360.0) : 0;
    if (a < 0) {
        a += 360;
    }
    const double e = std::isfinite(elevation) ? std::clamp(elevation, -90.0, 90.0) : 90;
    return PathProjection(ViewKind::kFree, {a, e});
}

// Steps past a pole stop at ±90 through Free's clamp instead of wrapping over.
PathProjection PathProjection::Turned(double azimuthStep, double elevationStep) const {
    return Free(angles_.azimuth + azimuthStep, angles_.elevation + elevationStep);
}

// The three vectors are orthonormal, so the inverse is their transpose: the point is each vector
// scaled by its coordinate, summed.
Point3 PathProjection::Unproject(kPoint view, double depth) const {
    return {right_[0] * view.x + up_[0] * view.y + toEye_[0] * depth,
            right_[1] * view.x + up_[1] * view.y + toEye_[1] * depth,
            right_[2] * view.x + up_[2] * view.y + toEye_[2] * depth};
}

std::string ViewName(const PathProjection& projection) {
    switch (projection.Kind()) {
        case ViewKind::Top:
            return "top";
        case ViewKind::Front:
            return "front";
        case ViewKind::Right:
            return "right";
        case ViewKind::Iso:
            return "iso";
        case ViewKind::kFree:
            break;
    }
    // The shortest plain decimals that read back as the same angles.
    char text[96] = "rot:";
    char* end = text + sizeof text;
    char* at =
        std::to_chars(text + 4, end, projection.Angles().azimuth, std::chars_format::fixed).ptr;
    *at++ = ',';
    at = std::to_chars(at, end, projection.Angles().elevation, std::chars_format::fixed).ptr;
    return std::string(text, at);
}

std::optional<PathProjection> ParseViewName(std::string_view name) {
    // Named views are matched through ViewName itself, so the names parsed are always the names
    // written.
    for (const ViewKind kind : {ViewKind::Top, ViewKind::Front, ViewKind::Right, ViewKind::Iso}) {
        if (name == ViewName(PathProjection(kind))) {
            return PathProjection(kind);
        }
    }
    if (!name.starts_with("rot:")) {
        return std::nullopt;
    }
    const std::string_view angles = name.substr(4);
    const std::size_t comma = angles.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<double> azimuth = PlainNumber(angles.substr(0, comma));
    const std::optional<double> elevation = PlainNumber(angles.substr(comma + 1));
    // An elevation out of range is refused here rather than clamped by Free; any finite azimuth is
    // taken, so "rot:-90,30" gives azimuth 270.
    if (!azimuth || !elevation || *elevation < -90 || *elevation > 90) {
        return std::nullopt;
    }
    return PathProjection::Free(*azimuth, *elevation);
}

}  // namespace tolvex
