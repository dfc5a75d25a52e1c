#pragma once

namespace tolvex {

// A point in the plane, in program units or (inside the canvas) pixels. A plain value: lines and
// circles carry three of them and a million blocks are kept twice.
struct kPoint {
    constexpr kPoint(double px = 0, double py = 0) : x(px), y(py) {}

    bool operator==(const kPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const kPoint& other) const { return !(*this == other); }

    void Set(double newX, double newY);
    // Moves this point itself and returns a copy of the moved point.
    kPoint Offset(double dx, double dy);

    double x;
    double y;
};

int Sign(double v);
double Abs(double v);
double Max(double a, double b);
int Max(int a, int b);
double Min(double a, double b);
int Min(int a, int b);
double RadToDeg(double r);
double DegToRad(double d);
void Swap(double& a, double& b);
void SwapPoints(kPoint& a, kPoint& b);
// |a - b| <= 10^-digits; false for a NaN operand.
bool IsNear(double a, double b, int digits);
// |a - b| <= 2^-52 * max(1, |a|, |b|); false for a NaN operand.
bool AlmostEqual(double a, double b);
double Square(double v);
// Direction from the first point to the second in degrees, in [-180, 180]; 0 for equal points.
double Angle(double x1, double y1, double x2, double y2);
double Angle(kPoint from, kPoint to);
// Quadrant 1..4, axis direction 0/90/180/270, 360 for equal points, -1 only with NaN.
int Direction(double x1, double y1, double x2, double y2);
double Hypot(double a, double b);
double Distance(double x1, double y1, double x2, double y2);
double Distance(kPoint a, kPoint b);

// Degrees to radians with both products in extended precision; may differ from DegToRad in the
// last bit, so each caller picks the one it needs.
double Rad(double d);
double Sqr(double v);
bool IsZero(double v);

}  // namespace tolvex
