#include "graphics/pixel_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace tolvex {

namespace {

// Largest gap between an arc and its lines, in pixels.
constexpr double kArcTolerance = 0.2;
constexpr int kMaxArcLines = 100000;

std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
    const std::int64_t q = n / d;
    return (n % d != 0 && ((n < 0) != (d < 0))) ? q - 1 : q;
}

// Walks the line from its start (major0, minor0) over dMajor, dMinor, taking the steps `first`
// to `last` along the major axis (counted from the start, in the line's direction): the minor
// position after u steps is minor0 + round(u * dMinor / |dMajor|), halves rounding up. `plot`
// gets the pixel and its step.
template <typename Plot>
void Walk(std::int64_t major0, std::int64_t minor0, std::int64_t dMajor, std::int64_t dMinor,
          std::int64_t first, std::int64_t last, std::int64_t minorLimit, Plot plot) {
    const std::int64_t direction = dMajor < 0 ? -1 : 1;
    const std::int64_t twice = 2 * (dMajor * direction);
    // minor = minor0 + floor(n / twice) with n = 2 u dMinor + |dMajor|.
    const std::int64_t n = 2 * first * dMinor + dMajor * direction;
    const std::int64_t whole = FloorDiv(n, twice);
    std::int64_t minor = minor0 + whole;
    std::int64_t rest = n - whole * twice;
    const std::int64_t step = 2 * dMinor;
    for (std::int64_t u = first; u <= last; ++u) {
        if (minor >= 0 && minor < minorLimit) {
            plot(static_cast<int>(major0 + u * direction), static_cast<int>(minor), u);
        } else if ((dMinor > 0 && minor >= minorLimit) || (dMinor < 0 && minor < 0)) {
            return;  // left the buffer for good
        }
        rest += step;
        if (rest >= twice) {
            rest -= twice;
            ++minor;
        } else if (rest < 0) {
            rest += twice;
            --minor;
        }
    }
}

// The steps from `start` along `delta` (not 0) whose major position lies in [0, limit).
std::pair<std::int64_t, std::int64_t> StepsInside(std::int64_t start, std::int64_t delta,
                                                  std::int64_t limit) {
    if (delta > 0) {
        return {std::max<std::int64_t>(0, -start), std::min(delta, limit - 1 - start)};
    }
    return {std::max<std::int64_t>(0, start - (limit - 1)), std::min(-delta, start)};
}

}  // namespace

DashPattern PatternOfStyle(std::uint8_t style) {
    static constexpr std::uint8_t kDash[] = {4, 2};
    static constexpr std::uint8_t kDot[] = {1, 2};
    static constexpr std::uint8_t kDashDot[] = {4, 2, 1, 2};
    static constexpr std::uint8_t kDashDotDot[] = {4, 2, 1, 2, 1, 2};
    switch (style) {
        case 1:
            return {kDash, 2};
        case 2:
            return {kDot, 2};
        case 3:
            return {kDashDot, 4};
        case 4:
            return {kDashDotDot, 6};
        default:
            return {};
    }
}

namespace {

// Follows a pattern along a line, one major step at a time: whether the pixel `steps` major
// steps from the line's start falls on an "on" length, the pattern running along the line's
// length. Consecutive steps cost an addition; a jump is computed afresh.
class PatternWalk {
  public:
    PatternWalk(DashPattern pattern, std::int64_t dMajor, std::int64_t dMinor) : pattern_(pattern) {
        for (int i = 0; i < pattern.count; ++i) {
            period_ += pattern.lengths[i];
        }
        const double major = static_cast<double>(dMajor);
        const double minor = static_cast<double>(dMinor);
        perStep_ = major == 0 ? 1.0 : std::sqrt(major * major + minor * minor) / std::abs(major);
    }

    bool On(std::int64_t steps) {
        if (steps == lastStep_ + 1) {
            at_ += perStep_;
            if (at_ >= period_) {
                at_ -= period_;
                piece_ = 0;
                pieceEnd_ = pattern_.lengths[0];
            }
        } else {
            at_ = std::fmod(static_cast<double>(steps) * perStep_, period_);
            piece_ = 0;
            pieceEnd_ = pattern_.lengths[0];
        }
        lastStep_ = steps;
        while (at_ >= pieceEnd_ && piece_ + 1 < pattern_.count) {
            ++piece_;
            pieceEnd_ += pattern_.lengths[piece_];
        }
        return piece_ % 2 == 0;
    }

  private:
    DashPattern pattern_;
    double period_ = 0;
    double perStep_ = 1;
    double at_ = 0;
    int piece_ = 0;
    double pieceEnd_ = 0;
    std::int64_t lastStep_ = -2;
};

}  // namespace

void DrawPixelLine(PixelBuffer& buffer, PixelPoint from, PixelPoint to, std::uint32_t value,
                   DashPattern pattern) {
    if (buffer.bits == nullptr || buffer.width <= 0 || buffer.height <= 0) {
        return;
    }
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    std::uint32_t* const bits = buffer.bits;
    const std::int64_t stride = buffer.stride;
    if (dx == 0 && dy == 0) {
        if (from.x >= 0 && from.x < buffer.width && from.y >= 0 && from.y < buffer.height &&
            (pattern.count == 0 || pattern.lengths[0] > 0)) {
            bits[from.y * stride + from.x] = value;
        }
        return;
    }
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major0 = alongX ? from.x : from.y;
    const std::int64_t minor0 = alongX ? from.y : from.x;
    const std::int64_t dMajor = alongX ? dx : dy;
    const std::int64_t dMinor = alongX ? dy : dx;
    const auto [first, last] = StepsInside(major0, dMajor, alongX ? buffer.width : buffer.height);
    const std::int64_t minorLimit = alongX ? buffer.height : buffer.width;
    const auto at = [&](int major, int minor) -> std::uint32_t& {
        return alongX ? bits[minor * stride + major] : bits[major * stride + minor];
    };
    if (pattern.count == 0) {
        Walk(major0, minor0, dMajor, dMinor, first, last, minorLimit,
             [&](int major, int minor, std::int64_t) { at(major, minor) = value; });
        return;
    }
    // A patterned line ends short of its end point, which the next line starts on.
    PatternWalk dashes(pattern, dMajor, dMinor);
    Walk(major0, minor0, dMajor, dMinor, first,
         std::min<std::int64_t>(last, std::llabs(dMajor) - 1), minorLimit,
         [&](int major, int minor, std::int64_t u) {
             if (dashes.On(u)) {
                 at(major, minor) = value;
             }
         });
}

PixelPoint ArcPixel(PixelPoint centre, unsigned radius, double degrees) {
    const double t = degrees * std::numbers::pi / 180;
    const double r = radius;
    return {centre.x + static_cast<int>(std::floor(r * std::cos(t) + 0.5)),
            centre.y - static_cast<int>(std::floor(r * std::sin(t) + 0.5))};
}

namespace {

// Up to this radius an arc is drawn pixel by pixel round its circle; a larger one, of which a
// picture shows little, as short lines.
constexpr unsigned kCircleWalkRadius = 4096;

// Sets the pixels of the circle around `centre` that lie within the sweep (the midpoint walk,
// each octant mirrored), a pixel taken when its centre lies within half a pixel of the swept
// angles.
void DrawCirclePixels(PixelBuffer& buffer, PixelPoint centre, int radius, double startDegrees,
                      double sweepDegrees, std::uint32_t value) {
    if (sweepDegrees < 0) {
        startDegrees += sweepDegrees;
        sweepDegrees = -sweepDegrees;
    }
    const bool whole = sweepDegrees >= 360;
    const double a0 = startDegrees * std::numbers::pi / 180;
    const double a1 = (startDegrees + sweepDegrees) * std::numbers::pi / 180;
    const double middle = (a0 + a1) / 2;
    const double u0x = std::cos(a0);
    const double u0y = std::sin(a0);
    const double u1x = std::cos(a1);
    const double u1y = std::sin(a1);
    const double mx = std::cos(middle);
    const double my = std::sin(middle);
    const bool narrow = sweepDegrees <= 180;
    const double halfRadius = 0.5 * radius;
    // (dx, dy) in pixels, y down; the arc's angles run with y up.
    const auto inside = [&](int dx, int dy) {
        if (whole) {
            return true;
        }
        const double vx = dx;
        const double vy = -dy;
        const double fromStart = u0x * vy - u0y * vx;
        const double toEnd = vx * u1y - vy * u1x;
        if (narrow) {
            return fromStart >= -0.5 && toEnd >= -0.5 && vx * mx + vy * my >= -halfRadius;
        }
        return !(fromStart < -0.5 && toEnd < -0.5);
    };
    const auto plot = [&](int dx, int dy) {
        const std::int64_t x = std::int64_t{centre.x} + dx;
        const std::int64_t y = std::int64_t{centre.y} + dy;
        if (x >= 0 && x < buffer.width && y >= 0 && y < buffer.height && inside(dx, dy)) {
            buffer.bits[y * buffer.stride + x] = value;
        }
    };
    int x = radius;
    int y = 0;
    int decision = 1 - radius;
    while (x >= y) {
        plot(x, y);
        plot(y, x);
        plot(-y, x);
        plot(-x, y);
        plot(-x, -y);
        plot(-y, -x);
        plot(y, -x);
        plot(x, -y);
        ++y;
        if (decision < 0) {
            decision += 2 * y + 1;
        } else {
            --x;
            decision += 2 * (y - x) + 1;
        }
    }
}

}  // namespace

PixelPoint DrawPixelArc(PixelBuffer& buffer, PixelPoint centre, unsigned radius,
                        double startDegrees, double sweepDegrees, std::uint32_t value) {
    const PixelPoint last = ArcPixel(centre, radius, startDegrees + sweepDegrees);
    if (!std::isfinite(sweepDegrees) || !std::isfinite(startDegrees) || buffer.bits == nullptr) {
        return last;
    }
    const PixelPoint first = ArcPixel(centre, radius, startDegrees);
    if (radius <= kCircleWalkRadius) {
        // Away from the picture, nothing of it shows.
        const std::int64_t r = radius;
        if (centre.x + r < 0 || centre.x - r >= buffer.width || centre.y + r < 0 ||
            centre.y - r >= buffer.height) {
            return last;
        }
        DrawCirclePixels(buffer, centre, static_cast<int>(radius), startDegrees, sweepDegrees,
                         value);
        // Its ends as the lines before and after it meet them.
        DrawPixelLine(buffer, first, first, value);
        DrawPixelLine(buffer, last, last, value);
        return last;
    }
    const double stepDegrees =
        2 * std::acos(std::max(-1.0, 1 - kArcTolerance / radius)) * 180 / std::numbers::pi;
    const double pieces = std::ceil(std::abs(sweepDegrees) / stepDegrees);
    const int n = static_cast<int>(std::clamp(pieces, 1.0, double{kMaxArcLines}));
    PixelPoint at = first;
    for (int i = 1; i <= n; ++i) {
        const PixelPoint next = ArcPixel(centre, radius, startDegrees + sweepDegrees * i / n);
        if (next.x != at.x || next.y != at.y) {
            DrawPixelLine(buffer, at, next, value);
            at = next;
        }
    }
    return last;
}

}  // namespace tolvex
