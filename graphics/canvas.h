#pragma once

#include "graphics/drawing_surface.h"
#include "graphics/gcircle.h"
#include "graphics/gline.h"
#include "graphics/glist.h"
#include "graphics/gpen.h"
#include "util/plane_math.h"

namespace tolvex {

// Maps program coordinates to the pixels of a surface and draws elements there with the current
// pen (the inherited GPen fields). px = origin.x + x * scale, py = origin.y - y * scale.
class kCanvas : public GPen {
  public:
    kCanvas() = default;

    // Origin at the centre (integer division), scale stored as given, pen reset.
    DrawingSurface* Bind(DrawingSurface& surface, int surfaceWidth, int surfaceHeight,
                         double newScale);
    // The surface's own size, scale 1.
    DrawingSurface* Bind(DrawingSurface& surface);

    // Stores |s|, or 1 for 0.
    void SetScale(double s);
    double Scale() const { return scale; }
    void SetOrigin(kPoint pixel) { origin = pixel; }
    kPoint Origin() const { return origin; }

    // Fills the whole surface with colour; the pen is untouched.
    void Clear(Color colour);

    kPoint ToScreen(kPoint p) const;
    // The inverse of ToScreen: a pixel position in program coordinates.
    kPoint ToProgram(kPoint pixel) const;

    // Each returns the unrounded screen position of p.
    kPoint MoveTo(kPoint p);
    kPoint LineTo(kPoint p);
    kPoint DrawSegment(kPoint from, kPoint to);

    // Long runs of lines in one pen, in screen positions as ToScreen gives them (unrounded,
    // clipped as above): BeginScreenPolyline hands the current pen to the surface once, and the
    // moves and lines after it draw with that pen, until the pen is set again.
    void BeginScreenPolyline() { ApplyPen(); }
    void MoveToScreen(kPoint s) { ScreenMoveTo(s); }
    void LineToScreen(kPoint s) { ScreenLineTo(s); }

    // An unbounded line is drawn as a chord of up to 2000 program units. False when undefined.
    bool DrawLine(const GLine& line);
    bool DrawCircle(const GCircle& circle);
    // Draw with the list's pen and restore the current one; return the number of elements.
    int DrawLines(const GList& list);
    int DrawCircles(const GList& list);
    // Lines, then circles, when the list is visible.
    void DrawList(const GList& list);
    // Draws the axes through p (black, dash-dot) and moves the origin there.
    void MoveOrigin(kPoint p);

  private:
    void ApplyPen();
    void ScreenMoveTo(kPoint s);
    void ScreenLineTo(kPoint s);
    void DrawArcAsPolyline(kPoint centre, double radius, double startAngle, double sweep);

    DrawingSurface* target = nullptr;
    // Named apart from the pen's width, which the canvas inherits.
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    kPoint origin;
    double scale = 1;

    // Pixel positions are clipped before they reach the surface, so a huge zoom cannot overflow
    // an int; these remember where the pen stands in unclipped screen coordinates.
    kPoint penPosition_;
    bool surfaceAtPen_ = false;
};

}  // namespace tolvex
