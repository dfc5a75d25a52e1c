#include <cmath>

#include "nc/nc_geometry.h"

namespace tolvex {

namespace {

// Quadrant 1 to 4 of `p` around `centre`; a point on an axis joins the quadrant that begins
// there counter-clockwise. 0 for the centre itself or a point that cannot be compared.
int Quadrant(kPoint centre, kPoint p) {
    switch (const int direction = Direction(centre.x, centre.y, p.x, p.y)) {
        case 1:
        case 2:
        case 3:
        case 4:
            return direction;
        case 0:
            return 1;
        case 90:
            return 2;
        case 180:
            return 3;
        case 270:
            return 4;
        default:
            return 0;
    }
}

// Pushes the side of the box that lies on the axis at the start of `quadrant`, counted
// counter-clockwise (quadrant 1 begins on the positive first axis, 2 on the positive second).
void PushAxisBefore(int quadrant, double radius, kPoint centre, ArcBox& box) {
    switch (quadrant) {
        case 1:
            box.maxFirst = centre.x + radius;
            break;
        case 2:
            box.maxSecond = centre.y + radius;
            break;
        case 3:
            box.minFirst = centre.x - radius;
            break;
        default:
            box.minSecond = centre.y - radius;
            break;
    }
}

double PositiveAngle(kPoint centre, kPoint p) {
    const double angle = Angle(centre, p);
    return angle < 0 ? angle + 360.0 : angle;
}

}  // namespace

ArcBox kNcGeometry::ArcExtents(int direction, double radius, kPoint centre, kPoint start,
                               kPoint end) {
    ArcBox box{Max(start.x, end.x), Max(start.y, end.y), Min(start.x, end.x), Min(start.y, end.y)};
    const int from = Quadrant(centre, start);
    const int to = Quadrant(centre, end);
    if (from == 0 || to == 0) {
        return box;
    }
    const bool clockwise = direction == 2;
    if (from != to) {
        // Walk quadrant by quadrant; each step crosses the axis between two quadrants.
        for (int q = from; q != to;) {
            if (clockwise) {
                PushAxisBefore(q, radius, centre, box);
                q = q == 1 ? 4 : q - 1;
            } else {
                q = q == 4 ? 1 : q + 1;
                PushAxisBefore(q, radius, centre, box);
            }
        }
        return box;
    }
    const double startAngle = PositiveAngle(centre, start);
    const double endAngle = PositiveAngle(centre, end);
    const bool longWay = AlmostEqual(startAngle, endAngle) ||
                         (clockwise && startAngle < endAngle) ||
                         (!clockwise && startAngle > endAngle);
    if (longWay) {
        box = {centre.x + radius, centre.y + radius, centre.x - radius, centre.y - radius};
    }
    return box;
}

void kNcGeometry::ComputeArc(int planeCode, int block) {
    const kDoubleList* first = &absXList;
    const kDoubleList* second = &absYList;
    const kNcWord* firstOffset = &i;
    const kNcWord* secondOffset = &j;
    if (planeCode == 18) {
        second = &absZList;
        secondOffset = &k;
    } else if (planeCode == 19) {
        first = &absYList;
        second = &absZList;
        firstOffset = &j;
        secondOffset = &k;
    }
    const kPoint start(first->peek(block - 1), second->peek(block - 1));
    const kPoint end(first->peek(block), second->peek(block));
    const double o1 = firstOffset->peek(block);
    const double o2 = secondOffset->peek(block);
    const kPoint centre(start.x + o1, start.y + o2);
    const double radius = std::sqrt(o1 * o1 + o2 * o2);

    centreXList.add(planeCode == 19 ? 0.0 : centre.x);
    centreYList.add(planeCode == 17 ? centre.y : planeCode == 18 ? 0.0 : centre.x);
    radiusList.add(radius);

    const ArcBox box = ArcExtents(truncateToInt(motion.peek(block)), radius, centre, start, end);
    const bool widensX = planeCode != 19 && xUsed;
    const bool widensY = planeCode != 18 && yUsed;
    // In G19 the plane's first axis is Y.
    const double maxYSide = planeCode == 19 ? box.maxFirst : box.maxSecond;
    const double minYSide = planeCode == 19 ? box.minFirst : box.minSecond;
    if (widensX) {
        maxX = xCounted ? Max(maxX, box.maxFirst) : box.maxFirst;
        minX = xCounted ? Min(minX, box.minFirst) : box.minFirst;
        xCounted = true;
    }
    if (widensY) {
        maxY = yCounted ? Max(maxY, maxYSide) : maxYSide;
        minY = yCounted ? Min(minY, minYSide) : minYSide;
        yCounted = true;
    }
}

// The initial -9999/9999 are there for the first point to replace: it sets both ends, so that a
// point beyond them (X20000) is not lost to the initial value.
void kNcGeometry::UpdateExtents(double pointX, double pointY) {
    if (xUsed) {
        if (!xCounted || !(maxX > pointX)) {
            maxX = pointX;
        }
        if (!xCounted || !(minX < pointX)) {
            minX = pointX;
        }
        xCounted = true;
    }
    if (yUsed) {
        if (!yCounted || !(maxY > pointY)) {
            maxY = pointY;
        }
        if (!yCounted || !(minY < pointY)) {
            minY = pointY;
        }
        yCounted = true;
    }
}

void kNcGeometry::ResetExtents() {
    maxX = -9999.0;
    maxY = -9999.0;
    minX = 9999.0;
    minY = 9999.0;
    xCounted = false;
    yCounted = false;
}

}  // namespace tolvex
