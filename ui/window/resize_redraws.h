#pragma once

#include <QSize>

#include <string>

namespace tolvex {

// Which resize events of the form redraw the picture: every one for a small program, fewer for a
// large one, every (size in kB / 15 + 1)-th. A redraw of a long program takes a while, and a
// window being dragged larger sends many events.
class ResizeRedraws {
  public:
    explicit ResizeRedraws(QSize outer);

    struct Outcome {
        bool redraw = false;       // this event redraws
        bool sizeChanged = false;  // the size differs from the last event's
    };
    // The form's outer size is `outer` now, with `programPath` in view.
    Outcome Resized(QSize outer, const std::string& programPath);

  private:
    int lastWidth;
    int lastHeight;
    int resizeCount = 0;
};

}  // namespace tolvex
