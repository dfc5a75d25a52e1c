#pragma once

#include "toolpath/view_fit.h"
#include "util/plane_math.h"

namespace tolvex {

class kNcGeometry;

// How the path is looked at: the scale the user or the fit chose and the program offset the
// redraw moves the canvas origin to, and the mapping between the pixels of a picture drawn with
// them and program coordinates. The window and the command line share it, so a click, the wheel
// and a rendering agree on where everything is.
class PathViewport {
  public:
    PathView View() const { return view_; }
    // Pixels per program unit as set; 0 (a program larger than the picture) is drawn at 1.
    double Scale() const { return view_.scale; }
    double DrawnScale() const;
    kPoint Centre() const { return view_.viewCentre; }

    void SetScale(double scale) { view_.scale = scale; }
    // A view fitted elsewhere, such as a view of depth's (FitDepthView).
    void SetView(const PathView& view) { view_ = view; }
    // The program's extents fitted to a picture of width × height pixels (see FitExtents).
    void Fit(const kNcGeometry& geometry, int width, int height);
    // One acting wheel step from the drawn scale: 0.9 up or down; below 0.9 a step down halves
    // the scale, so that zooming out never turns into zooming in.
    void WheelStep(bool up);

    // Where the program origin lies in a picture of width × height drawn with this view.
    kPoint PixelOrigin(int width, int height) const;
    kPoint ToProgram(kPoint pixel, int width, int height) const;
    // Moves the view so that what lies at `pixel` comes to `target` in the next picture.
    void MovePixelTo(kPoint pixel, kPoint target, int width, int height);
    // The mouse position as the window shows it: program coordinates, or, at scale 0, the pixel
    // offset from the origin with y downwards.
    kPoint Readout(kPoint pixel, int width, int height) const;

  private:
    PathView view_;
};

}  // namespace tolvex
