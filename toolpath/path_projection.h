#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "machine/machine_move.h"
#include "util/plane_math.h"

namespace tolvex {

// Where the path is looked at from. Top is the XY picture; front looks along +Y (X right, Z
// up), right along -X (Y right, Z up); iso from above the front right corner; free by two
// angles.
enum class ViewKind { Top, Front, Right, Iso, kFree };

// A direction of view in degrees. The azimuth turns the part about Z (0: X to the right, 90: Y
// to the right); the elevation lifts the eye from the XY plane (0: level, 90: straight down).
struct ViewAngles {
    double azimuth = 0;
    double elevation = 90;

    bool operator==(const ViewAngles&) const = default;
};

// The angles of a named view (those of kFree: the top's).
ViewAngles AnglesOf(ViewKind kind);

// The parallel projection of program space onto the plane of a view: view coordinates are
// program units, x to the right and y up as the canvas takes them, so a PathView (scale and
// centre) and the canvas work on them as on XY. The top view is exactly (x, y), the front
// (x, z) and the right (y, z), without rounding.
class PathProjection {
  public:
    // The top view.
    PathProjection() : PathProjection(ViewKind::Top) {}
    explicit PathProjection(ViewKind kind);
    // A free view; the elevation is held to [-90, 90], the azimuth taken modulo 360.
    static PathProjection Free(double azimuth, double elevation);

    ViewKind Kind() const { return kind_; }
    ViewAngles Angles() const { return angles_; }
    // The same view turned by the given degrees: a free view, as dragging the mouse makes it.
    PathProjection Turned(double azimuthStep, double elevationStep) const;

    kPoint Project(const Point3& p) const {
        return kPoint(right_[0] * p.x + right_[1] * p.y + right_[2] * p.z,
                      up_[0] * p.x + up_[1] * p.y + up_[2] * p.z);
    }
    // How far `p` lies toward the eye; points of equal depth lie in one plane facing it.
    double Depth(const Point3& p) const {
        return toEye_[0] * p.x + toEye_[1] * p.y + toEye_[2] * p.z;
    }
    // The point of space at `view` coordinates and `depth`: Project and Depth undone.
    Point3 Unproject(kPoint view, double depth) const;

  private:
    PathProjection(ViewKind kind, ViewAngles angles);

    ViewKind kind_ = ViewKind::Top;
    ViewAngles angles_;
    // The unit vectors of the screen's right, its up and the direction to the eye, in space.
    double right_[3] = {1, 0, 0};
    double up_[3] = {0, 1, 0};
    double toEye_[3] = {0, 0, 1};
};

// "top", "front", "right", "iso"; a free view as "rot:AZ,EL".
std::string ViewName(const PathProjection& projection);
// The view a name such as ViewName gives stands for (the angles of "rot:AZ,EL" plain decimal
// numbers, the elevation from -90 to 90); nullopt for anything else.
std::optional<PathProjection> ParseViewName(std::string_view name);

}  // namespace tolvex
