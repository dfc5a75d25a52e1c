/*
 * Small numeric helpers for plane geometry: signs, minima and maxima, angle conversions, tolerance
 * tests, distances and the coarse direction between two points, with kPoint as the value they pass
 * around. The only state is a table of powers of ten that is built once and read by IsNear.
 */
#include "util/plane_math.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace tolvex {

void kPoint::Set(double newX, double newY) {
    x = newX;
    y = newY;
}

kPoint kPoint::Offset(double dx, double dy) {
    x += dx;
    y += dy;
    return *this;
}

int Sign(double v) {
    if (v > 0) {
        return 1;
    }
    if (v < 0) {
        return -1;
    }
    return 0;
}

// Sign(-3) * -3 gives 3; for NaN, Sign returns 0 and 0 * NaN stays NaN.
double Abs(double v) {
    return Sign(v) * v;
}

// Ties return the first argument; with a NaN the test fails, so Max returns b and Min returns a.
double Max(double a, double b) {
    return a >= b ? a : b;
}

int Max(int a, int b) {
    return a >= b ? a : b;
}

double Min(double a, double b) {
    return a > b ? b : a;
}

int Min(int a, int b) {
    return a > b ? b : a;
}

double RadToDeg(double r) {
    return r * 57.29577951308232;
}

double DegToRad(double d) {
    return d * 0.017453292519943295;
}

void Swap(double& a, double& b) {
    const double t = a;
    a = b;
    b = t;
}

void SwapPoints(kPoint& a, kPoint& b) {
    const kPoint t = a;
    a = b;
    b = t;
}

namespace {

// 10^-digits for the usual digits, worked out by pow itself so that every comparison keeps
// the bounds it always had; looked up because the drawing compares several times per element.
constexpr int kTabledDigits = 20;

const std::array<double, kTabledDigits + 1>& Tolerances() {
    // Built on the first call only; index 3 holds pow(10, -3).
    static const std::array<double, kTabledDigits + 1> table = [] {
        std::array<double, kTabledDigits + 1> values{};
        for (int digits = 0; digits <= kTabledDigits; ++digits) {
            values[static_cast<std::size_t>(digits)] = std::pow(10.0, -digits);
        }
        return values;
    }();
    return table;
}

}  // namespace

bool IsNear(double a, double b, int digits) {
    if (a < b) {
        // Ordering a and b leaves |a - b| unchanged: IsNear(1.0, 1.0005, 3) compares 0.0005 with
        // 0.001 and is true.
        Swap(a, b);
    }
    const double d = std::fabs(a - b);
    // Digits outside 0 to 20 fall back to pow, so digits -2 gives a tolerance of 100.
    const double tolerance = digits >= 0 && digits <= kTabledDigits
                                 ? Tolerances()[static_cast<std::size_t>(digits)]
                                 : std::pow(10.0, -digits);
    return d <= tolerance;
}

bool AlmostEqual(double a, double b) {
    // The tolerance is relative above 1 and absolute below it: near 1e20 it is about 22204, near
    // 0.5 it is 2^-52.
    const double tolerance = 2.220446049250313e-16 * Max(1.0, Max(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= tolerance;
}

double Square(double v) {
    return v * v;
}

double Angle(double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2) {
        return 0;
    }
    // From (0, 0) to (0, 1), atan2(1, 0) is pi/2, so the result is 90.
    return RadToDeg(std::atan2(y2 - y1, x2 - x1));
}

double Angle(kPoint from, kPoint to) {
    return Angle(from.x, from.y, to.x, to.y);
}

int Direction(double x1, double y1, double x2, double y2) {
    // Open quadrants are tested first, then equal points, then the axes; a NaN fails every
    // comparison and falls through to -1. From (0, 0), the point (1, 1) gives 1 and (0, -2) gives
    // 270.
    if (x2 > x1 && y2 > y1) {
        return 1;
    }
    if (x2 < x1 && y2 > y1) {
        return 2;
    }
    if (x2 < x1 && y2 < y1) {
        return 3;
    }
    if (x2 > x1 && y2 < y1) {
        return 4;
    }
    if (x2 == x1 && y2 == y1) {
        return 360;
    }
    if (x2 > x1 && y2 == y1) {
        return 0;
    }
    if (x2 == x1 && y2 > y1) {
        return 90;
    }
    if (x2 < x1 && y2 == y1) {
        return 180;
    }
    if (x2 == x1 && y2 < y1) {
        return 270;
    }
    return -1;
}

double Hypot(double a, double b) {
    // Squares and sums in long double before converting back: Hypot(3, 4) is sqrt(25), 5.
    const long double la = a;
    const long double lb = b;
    return static_cast<double>(std::sqrt(la * la + lb * lb));
}

double Distance(double x1, double y1, double x2, double y2) {
    return Hypot(Abs(x1 - x2), Abs(y1 - y2));
}

double Distance(kPoint a, kPoint b) {
    return Distance(a.x, a.y, b.x, b.y);
}

double Rad(double d) {
    const long double pi = 3.141592653589793;
    const long double perDegree = 1.0L / 180;
    // d is promoted to long double, so the result is rounded to double only once, at the end.
    return static_cast<double>(d * pi * perDegree);
}

double Sqr(double v) {
    return v * v;
}

bool IsZero(double v) {
    // An absolute threshold of 1e-9, whatever the size of v.
    return std::fabs(v) <= 1e-9;
}

}  // namespace tolvex
