#pragma once

#include "util/plane_math.h"

namespace tolvex {

// Base of the graphic elements. Code that takes an arbitrary element reads it through the four
// Get operations and treats kind 0 as undefined.
class Graphic {
  public:
    virtual ~Graphic() = default;

    virtual double GetX() const { return x; }
    virtual double GetY() const { return y; }
    virtual int GetKind() const { return kind; }
    virtual kPoint GetPoint() const { return kPoint(x, y); }

    double x = 0;
    double y = 0;
    int kind = 1;  // 0 undefined; the meaning of the others depends on the element
    bool valid = true;
    bool bounded = false;  // start and end are meaningful: a segment or an arc
    kPoint start;
    kPoint end;

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    Graphic& operator=(const Graphic&) = default;

    // A failed construction leaves the element undefined.
    void MakeUndefined();
};

// Both elements are defined and sit at exactly the same x and y.
bool IsSamePosition(const Graphic& a, const Graphic& b);

}  // namespace tolvex
