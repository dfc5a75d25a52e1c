/*
 * Turns program coordinates into surface pixels and draws lines, arcs and element lists there with
 * the pen fields the canvas inherits. Every move and line passes through ScreenMoveTo and
 * ScreenLineTo. They keep the unclipped pen position in penPosition_ and clip each segment to a
 * box a wide margin larger than the surface before any value is cast to int. They use
 * surfaceAtPen_ to skip a surface MoveTo when the surface's own pen already stands at the start.
 * Circles whose bounding square fits the box go to the surface's AngleArc in one call; larger ones
 * become a polyline over only their visible angles. With no surface bound, positions are still
 * tracked but nothing is drawn.
 */
#include "graphics/canvas.h"

#include <algorithm>
#include <cmath>

#include "graphics/gpoint.h"

namespace tolvex {

namespace {

// How far beyond the surface's edges drawing still reaches the surface unclipped. Generous, so
// that ordinary drawing is handed over exactly as computed, yet far inside the range of an int.
constexpr double kClipMargin = 65536;
// Caps the box's right and bottom edges at about half of INT_MAX, so a surface of any size still
// leaves every clamped coordinate in ToPixel within an int.
constexpr double kClipLimit = 1 << 30;
// Largest gap between a polyline and the arc it stands for, in pixels.
constexpr double kArcTolerance = 0.25;
// Upper bound on the pieces of one visible span in DrawArcAsPolyline; past it the pieces grow
// beyond kArcTolerance but the loop stays bounded.
constexpr int kMaxArcSegments = 100000;

// Pixel rectangle with all four edges inclusive: Holds accepts a point lying exactly on an edge.
struct ClipBox {
    double left, top, right, bottom;

    bool Holds(kPoint p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
};

// For an 800 x 600 surface: left and top -65536, right 66336, bottom 66136.
ClipBox BoxAround(int width, int height) {
    return {-kClipMargin, -kClipMargin, std::min(width + kClipMargin, kClipLimit),
            std::min(height + kClipMargin, kClipLimit)};
}

// A huge scale can produce infinities or NaN, for which the clipping arithmetic has no meaning, so
// such points are turned away first.
bool IsFinite(kPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Liang-Barsky: narrows a to b to the part inside the box; false when nothing of it is inside.
bool ClipSegment(const ClipBox& box, kPoint& a, kPoint& b) {
    if (!IsFinite(a) || !IsFinite(b)) {
        return false;
    }
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Edge i, in the order left, right, top, bottom, keeps the point a + t(dx, dy) when p[i] t <=
    // q[i]. Example: a (-100000, 0) to b (0, 0) against left -65536 gives p = -100000, q = -34464,
    // r = 0.34464, so a moves to (-65536, 0).
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    double t0 = 0;
    double t1 = 1;
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: wholly outside when q is negative, otherwise this edge sets no
        // limit.
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double r = q[i] / p[i];
        // A negative p means the segment enters through this edge and raises t0, a positive one
        // that it leaves and lowers t1; once they cross, nothing is left inside.
        if (p[i] < 0) {
            if (r > t1) {
                return false;
            }
            t0 = std::max(t0, r);
        } else {
            if (r < t0) {
                return false;
            }
            t1 = std::min(t1, r);
        }
    }
    // Both new ends are computed from the original start, since a itself is overwritten.
    const kPoint from = a;
    if (t1 < 1) {
        b = kPoint(from.x + t1 * dx, from.y + t1 * dy);
    }
    if (t0 > 0) {
        a = kPoint(from.x + t0 * dx, from.y + t0 * dy);
    }
    return true;
}

// Truncation toward zero, kept inside the box against rounding at its edges.
int ToPixel(double v, double low, double high) {
    // For example 3.9 becomes 3, -0.7 becomes 0, and 66336.0000001 in the box of an 800-wide
    // surface becomes 66336.
    return static_cast<int>(std::clamp(v, low, high));
}

}  // namespace

DrawingSurface* kCanvas::Bind(DrawingSurface& surface, int surfaceWidth, int surfaceHeight,
                              double newScale) {
    target = &surface;
    surfaceWidth_ = surfaceWidth;
    surfaceHeight_ = surfaceHeight;
    // Integer division: an 801 x 600 surface puts the origin at pixel (400, 300).
    origin = kPoint(surfaceWidth / 2, surfaceHeight / 2);
    scale = newScale;
    Reset();
    penPosition_ = kPoint();
    // Marked as not on the surface, so the first line after binding issues its own surface MoveTo.
    surfaceAtPen_ = false;
    return target;
}

DrawingSurface* kCanvas::Bind(DrawingSurface& surface) {
    return Bind(surface, surface.Width(), surface.Height(), 1.0);
}

void kCanvas::SetScale(double s) {
    // -2 becomes 2; substituting 1 for 0 keeps ToProgram from dividing by zero.
    scale = Abs(s);
    if (scale == 0) {
        scale = 1;
    }
}

void kCanvas::Clear(Color colour) {
    if (target == nullptr) {
        return;
    }
    target->SetBrushColor(colour);
    target->FillRect(0, 0, surfaceWidth_, surfaceHeight_);
}

kPoint kCanvas::ToScreen(kPoint p) const {
    // The y axis is flipped: origin (400, 300), scale 2 and p (10, 5) give (420, 290).
    return kPoint(origin.x + p.x * scale, origin.y - p.y * scale);
}

kPoint kCanvas::ToProgram(kPoint pixel) const {
    // Under the same origin and scale, (420, 290) gives back (10, 5).
    return kPoint((pixel.x - origin.x) / scale, -(pixel.y - origin.y) / scale);
}

kPoint kCanvas::MoveTo(kPoint p) {
    const kPoint s = ToScreen(p);
    ScreenMoveTo(s);
    return s;
}

kPoint kCanvas::LineTo(kPoint p) {
    const kPoint s = ToScreen(p);
    // The pen is handed to the surface before each line, so changes to the inherited pen fields
    // take effect on the next LineTo; MoveTo draws nothing and needs no pen.
    ApplyPen();
    ScreenLineTo(s);
    return s;
}

kPoint kCanvas::DrawSegment(kPoint from, kPoint to) {
    MoveTo(from);
    return LineTo(to);
}

bool kCanvas::DrawLine(const GLine& line) {
    if (!line.valid) {
        return false;
    }
    if (line.bounded) {
        DrawSegment(line.start, line.end);
        return true;
    }
    // An infinite line: the chord of a radius-1000 circle around a point near it.
    const double a = line.Angle(1);
    kPoint anchor(line.x, line.y);
    // Near horizontal the x intercept lies far away, and near vertical the y intercept does, so
    // the anchor switches to the one that stays moderate. At 0.5 degrees through (0, 10), the x
    // intercept is near -1146 and the anchor becomes (0, 10).
    if (a < 1 || (a > 179 && a < 181) || a > 359) {
        anchor = kPoint(0, line.y);
    } else if ((a > 89 && a < 91) || (a > 269 && a < 271)) {
        anchor = kPoint(line.x, 0);
    }
    const GCircle circle(GPoint(anchor), 1000);
    // Side 1 and -1 give the two points where the line meets the circle, which become the chord's
    // ends.
    const GPoint first(line, circle, 1);
    const GPoint second(line, circle, -1);
    if (!first.valid || !second.valid) {
        return false;
    }
    DrawSegment(first.GetPoint(), second.GetPoint());
    return true;
}

bool kCanvas::DrawCircle(const GCircle& circle) {
    if (!circle.valid) {
        return false;
    }
    kPoint centre = circle.Centre();
    double r = circle.Radius();
    kPoint from;
    double a0 = 0;
    double a1 = 360;
    // Kind 6 has no start and end stored, so it takes the whole-circle path below.
    if (circle.bounded && circle.kind != 6) {
        from = circle.start;
        a0 = circle.startAngle;
        a1 = circle.endAngle;
        if (r < 0) {
            // The clockwise arc from start to end is the counter-clockwise one from end to start.
            r = Abs(r);
            // For example, a clockwise arc from 90 to 0 degrees is drawn counter-clockwise from 0
            // to 90.
            from = circle.end;
            Swap(a0, a1);
        }
    } else {
        // A whole circle, also a full circle set from two equal points: from its rightmost point.
        r = Abs(r);
        from = centre;
        from.Offset(r, 0);
    }
    // A span that passes direction 0 is unwrapped: 300 to 30 degrees becomes 300 to 390, a sweep
    // of 90, while a full circle keeps 0 to 360.
    if (a1 < a0) {
        a1 += 360;
    }
    const kPoint c = ToScreen(centre);
    const double rs = r * scale;
    // The surface's AngleArc first draws a line from its current pen position to the arc's start,
    // so the pen is moved there beforehand to make that line empty.
    MoveTo(from);
    ApplyPen();
    if (target == nullptr) {
        return true;
    }
    const ClipBox box = BoxAround(surfaceWidth_, surfaceHeight_);
    // AngleArc takes int arguments, so it is used only when the circle's whole bounding square
    // lies in the box: centre (400, 300) with radius 1000 pixels fits, while radius 100000 goes to
    // the polyline.
    const bool fits = IsFinite(c) && std::isfinite(rs) && box.Holds(kPoint(c.x - rs, c.y - rs)) &&
                      box.Holds(kPoint(c.x + rs, c.y + rs));
    if (fits) {
        target->AngleArc(static_cast<int>(c.x), static_cast<int>(c.y), static_cast<unsigned>(rs),
                         static_cast<float>(a0), static_cast<float>(a1 - a0));
        // The surface's pen now stands on the arc's last point, rounded its own way.
        penPosition_ = kPoint(c.x + rs * std::cos(DegToRad(a1)), c.y - rs * std::sin(DegToRad(a1)));
        // False, so the next line moves the surface's pen explicitly to penPosition_ rather than
        // starting from the surface's own rounded end point.
        surfaceAtPen_ = false;
    } else {
        DrawArcAsPolyline(c, rs, a0, a1 - a0);
    }
    return true;
}

int kCanvas::DrawLines(const GList& list) {
    // Only the GPen part of the canvas is copied; it is restored after the list's elements are
    // drawn in the list's pen.
    const GPen saved = *this;
    Set(list.backColor, list.color, list.style, list.width);
    for (int i = 0; i < list.LineCount(); ++i) {
        DrawLine(list.Line(i));
    }
    Set(saved.backColor, saved.color, saved.style, saved.width);
    // The count includes invalid lines, which draw nothing.
    return list.LineCount();
}

int kCanvas::DrawCircles(const GList& list) {
    const GPen saved = *this;
    Set(list.backColor, list.color, list.style, list.width);
    for (int i = 0; i < list.CircleCount(); ++i) {
        DrawCircle(list.Circle(i));
    }
    Set(saved.backColor, saved.color, saved.style, saved.width);
    return list.CircleCount();
}

void kCanvas::DrawList(const GList& list) {
    if (!list.visible) {
        return;
    }
    DrawLines(list);
    DrawCircles(list);
}

void kCanvas::MoveOrigin(kPoint p) {
    const GPen saved = *this;
    color = 0;
    style = 3;
    width = 1;
    // Both axes are drawn with the old origin; only afterwards does the origin move to p's screen
    // position. With origin (400, 300), scale 2 and p (10, 5), the new origin is (420, 290).
    DrawLine(GLine(GPoint(p), 0));
    DrawLine(GLine(GPoint(p), 90));
    Set(saved.backColor, saved.color, saved.style, saved.width);
    origin = ToScreen(p);
}

void kCanvas::ApplyPen() {
    if (target == nullptr) {
        return;
    }
    target->SetPenColor(color);
    target->SetPenStyle(style);
    target->SetPenWidth(width);
}

void kCanvas::ScreenMoveTo(kPoint s) {
    penPosition_ = s;
    surfaceAtPen_ = false;
    if (target == nullptr) {
        return;
    }
    const ClipBox box = BoxAround(surfaceWidth_, surfaceHeight_);
    // A point outside the box is only remembered; the next ScreenLineTo clips from it and moves
    // the surface's pen to the clipped start.
    if (box.Holds(s)) {
        target->MoveTo(static_cast<int>(s.x), static_cast<int>(s.y));
        surfaceAtPen_ = true;
    }
}

void kCanvas::ScreenLineTo(kPoint s) {
    const kPoint from = penPosition_;
    penPosition_ = s;
    if (target == nullptr) {
        return;
    }
    const ClipBox box = BoxAround(surfaceWidth_, surfaceHeight_);
    kPoint a = from;
    kPoint b = s;
    // Most lines lie inside the box and need no clipping.
    if (!(box.Holds(a) && box.Holds(b)) && !ClipSegment(box, a, b)) {
        // Nothing is visible, so the surface's pen stays where it was and no longer matches
        // penPosition_.
        surfaceAtPen_ = false;
        return;
    }
    // A surface MoveTo is needed when its pen is elsewhere or when clipping moved the start away
    // from `from`.
    if (!surfaceAtPen_ || a != from) {
        target->MoveTo(ToPixel(a.x, box.left, box.right), ToPixel(a.y, box.top, box.bottom));
    }
    target->LineTo(ToPixel(b.x, box.left, box.right), ToPixel(b.y, box.top, box.bottom));
    // When the end was clipped, the surface's pen stands at the clip point, not at s, so the next
    // line must move it first.
    surfaceAtPen_ = b == s;
}

// For a circle too large for the surface: only the part of the arc that can be seen, as short
// clipped segments.
void kCanvas::DrawArcAsPolyline(kPoint centre, double radius, double startAngle, double sweep) {
    if (!IsFinite(centre) || !std::isfinite(radius) || radius <= 0) {
        return;
    }
    const ClipBox box = BoxAround(surfaceWidth_, surfaceHeight_);
    const kPoint corners[4] = {kPoint(box.left, box.top), kPoint(box.right, box.top),
                               kPoint(box.right, box.bottom), kPoint(box.left, box.bottom)};
    // Distance from the centre to the nearest point of the box, 0 when the centre lies inside it.
    const double nearX = std::max({box.left - centre.x, 0.0, centre.x - box.right});
    const double nearY = std::max({box.top - centre.y, 0.0, centre.y - box.bottom});
    const double nearest = Hypot(nearX, nearY);
    double farthest = 0;
    for (const kPoint& corner : corners) {
        farthest = std::max(farthest, Distance(centre, corner));
    }
    // The circle misses the box when it stays short of the box's nearest point or encloses all
    // four corners. For an 800 x 600 surface, a centre at (0, 1000000) is 933864 from the box, so
    // radius 500000 draws nothing.
    if (radius < nearest || radius > farthest) {
        return;
    }
    // Screen angles run counter-clockwise with y pointing down.
    auto screenAngle = [&](kPoint p) { return Angle(0, 0, p.x - centre.x, centre.y - p.y); };
    // With the centre inside the box, every direction can be visible.
    double windowStart = -180;
    double windowEnd = 180;
    if (nearest > 0) {
        // Seen from outside the box, the box spans less than half a turn around its centre's
        // direction.
        const double middle =
            screenAngle(kPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
        double low = 0;
        double high = 0;
        for (const kPoint& corner : corners) {
            // Each corner's direction relative to the box centre's, wrapped into (-180, 180]; the
            // smallest and largest of these, together with 0, bound the window.
            double delta = screenAngle(corner) - middle;
            if (delta > 180) {
                delta -= 360;
            } else if (delta <= -180) {
                delta += 360;
            }
            low = std::min(low, delta);
            high = std::max(high, delta);
        }
        windowStart = middle + low;
        windowEnd = middle + high;
    }
    // A chord over angle t departs from the arc by about radius t^2 / 8, so this t keeps the gap
    // at kArcTolerance. Radius 200000 gives about 0.0032 radians, 0.18 degrees.
    const double stepDegrees = RadToDeg(2 * std::sqrt(2 * kArcTolerance / radius));
    auto pointAt = [&](double degrees) {
        const double t = DegToRad(degrees);
        return kPoint(centre.x + radius * std::cos(t), centre.y - radius * std::sin(t));
    };
    // The arc and the window can lie whole turns apart, so the window is shifted by -2 to 2 turns
    // and each overlap is drawn. An arc from 350 to 370 and a window from -10 to 10 meet at turn
    // 1, over 350 to 370.
    for (int turn = -2; turn <= 2; ++turn) {
        const double low = std::max(startAngle, windowStart + 360 * turn);
        const double high = std::min(startAngle + sweep, windowEnd + 360 * turn);
        if (!(low < high)) {
            continue;
        }
        const double pieces = std::ceil((high - low) / stepDegrees);
        // At least one piece, so a span narrower than a step is still drawn.
        const int n = static_cast<int>(std::clamp(pieces, 1.0, double{kMaxArcSegments}));
        // Each span starts with a move, so two separate spans are not joined by a line.
        ScreenMoveTo(pointAt(low));
        for (int i = 1; i <= n; ++i) {
            ScreenLineTo(pointAt(low + (high - low) * i / n));
        }
    }
}

}  // namespace tolvex
