/*
 * Measures how far a program point lies from what the canvas draws for a block's element, and
 * finds the nearest block among the first blocks of a list. FindNearestBlock walks the list's kind
 * letters in block order and keeps separate line and circle counters to index each sequence. Every
 * hit lowers its search limit `best`. FindBlockAtPixel first converts the pixel, and its pixel
 * tolerance, into program units through the viewport.
 */
#include "toolpath/nearest_block.h"

#include <cmath>
#include <limits>

namespace tolvex {

namespace {

constexpr double kFar = std::numeric_limits<double>::infinity();

// Squared, so that a walk over a million segments takes no root of each.
double SquaredDistanceToSegment(kPoint p, kPoint a, kPoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = 0;
    // A zero-length segment keeps t at 0 and measures to a.
    if (length2 > 0) {
        // t is p's projection onto a→b as a fraction of the segment; clamped to [0, 1], it picks
        // the nearest point. For example, a=(0,0), b=(2,0), p=(3,1) give t=1.5, clamped to 1, so
        // the nearest point is (2,0) and the result is 1.
        t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
    }
    const double ex = p.x - (a.x + t * dx);
    const double ey = p.y - (a.y + t * dy);
    return ex * ex + ey * ey;
}

double Length(double dx, double dy) {
    return std::sqrt(dx * dx + dy * dy);
}

// Degrees in [0, 360).
double Wrapped(double degrees) {
    const double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps its argument's sign, so -30 stays -30 and becomes 330.
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

}  // namespace

double DistanceToElement(const GLine& line, kPoint p) {
    if (!line.valid || line.kind == 0 || !line.bounded) {
        return kFar;
    }
    return std::sqrt(SquaredDistanceToSegment(p, line.start, line.end));
}

double DistanceToElement(const GCircle& circle, kPoint p) {
    if (!circle.valid || circle.kind == 0) {
        return kFar;
    }
    const kPoint centre = circle.Centre();
    const double r = Abs(circle.Radius());
    const double fromCentre = Length(p.x - centre.x, p.y - centre.y);
    const double toRim = Abs(fromCentre - r);
    if (!circle.bounded || circle.kind == 6) {
        return toRim;
    }
    // As the canvas draws it: counter-clockwise from a0 to a1, a clockwise arc from its end.
    double a0 = circle.startAngle;
    double a1 = circle.endAngle;
    // A negative radius runs the arc the other way, so its ends are swapped to keep the sweep
    // counter-clockwise from a0.
    if (circle.Radius() < 0) {
        Swap(a0, a1);
    }
    // For example, a0=350 and a1=10 give a1=370 and a sweep of 20; a point at 5° gives
    // Wrapped(-345)=15, which lies within the arc.
    if (a1 < a0) {
        a1 += 360;
    }
    const double sweep = a1 - a0;
    const double pointAngle = RadToDeg(std::atan2(p.y - centre.y, p.x - centre.x));
    if (Wrapped(pointAngle - a0) <= sweep) {
        return toRim;
    }
    // Outside the sweep, the nearest point of the arc is one of its two ends.
    const auto endPoint = [&centre, r](double degrees) {
        const double radians = DegToRad(degrees);
        return kPoint(centre.x + r * std::cos(radians), centre.y + r * std::sin(radians));
    };
    return Min(Distance(p, endPoint(a0)), Distance(p, endPoint(a1)));
}

std::optional<NearestBlock> FindNearestBlock(const GList& graphics, int bound, kPoint at,
                                             double within) {
    std::optional<NearestBlock> nearest;
    // Nothing farther than `within` is kept, and each hit lowers the limit for the blocks after
    // it.
    double best = within;
    const int last = Min(bound, graphics.Count());
    int lines = 0;
    int circles = 0;
    for (int block = 0; block < last; ++block) {
        double distance = kFar;
        // Each counter advances for its own kind whether or not the element is measured, so it
        // stays the index of this block's element in its sequence.
        if (graphics.KindLetter(block) == 'L') {
            const GLine& line = graphics.Line(lines++);
            if (line.valid && line.kind != 0 && line.bounded) {
                const double squared = SquaredDistanceToSegment(at, line.start, line.end);
                // Comparing squares skips the root for segments beyond the limit.
                if (!(squared > best * best)) {
                    distance = std::sqrt(squared);
                }
            }
        } else {
            const GCircle& circle = graphics.Circle(circles++);
            // Most circles are far away: their rim says so before any angle is worked out.
            const double toRim =
                Abs(Length(at.x - circle.x, at.y - circle.y) - Abs(circle.Radius()));
            // The distance to an arc is never less than the distance to its rim, so an element
            // whose rim is beyond `best` cannot win.
            if (circle.valid && circle.kind != 0 && !(toRim > best)) {
                distance = DistanceToElement(circle, at);
            }
        }
        // With nothing found yet, an element at exactly `within` is taken; after that, only a
        // strictly nearer one replaces it, so the earlier block keeps a tie.
        if (distance < best || (!nearest && distance <= best)) {
            best = distance;
            nearest = NearestBlock{block, distance};
        }
    }
    return nearest;
}

std::optional<NearestBlock> FindBlockAtPixel(const PathViewport& viewport, int width, int height,
                                             const GList& graphics, int bound, kPoint pixel,
                                             double pixels) {
    const kPoint at = viewport.ToProgram(pixel, width, height);
    // The pixel tolerance becomes program units by dividing it by the viewport's drawn scale.
    return FindNearestBlock(graphics, bound, at, pixels / viewport.DrawnScale());
}

}  // namespace tolvex
