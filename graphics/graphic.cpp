/*
 * Marks failed elements undefined, and compares the positions of two defined elements exactly,
 * with no tolerance.
 */
#include "graphics/graphic.h"

namespace tolvex {

void Graphic::MakeUndefined() {
    kind = 0;
    valid = false;
    bounded = false;
    x = 0;
    y = 0;
}

bool IsSamePosition(const Graphic& a, const Graphic& b) {
    return a.GetKind() != 0 && b.GetKind() != 0 && a.GetX() == b.GetX() && a.GetY() == b.GetY();
}

}  // namespace tolvex
