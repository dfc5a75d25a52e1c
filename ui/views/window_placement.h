#pragma once

#include <QRect>
#include <QSize>

#include <initializer_list>

class QWidget;

namespace tolvex {

// Where a window of `wanted` size goes beside the main window `main` on `screen` (all in screen
// coordinates): right of it, else left of it, else below or above it, wherever the screen has
// room for at least `minimum`, shrunk to that room. When the main window leaves no such room,
// beside the part of it that must stay in sight, `keepClear`, in the same order. When even that
// has no room: `wanted` (as far as the screen holds it) at the right edge of the screen.
QRect placeBeside(const QRect& main, const QRect& keepClear, const QRect& screen,
                  const QSize& wanted, const QSize& minimum);

// The rectangle, in screen coordinates, that holds all of `widgets`.
QRect screenRectOf(std::initializer_list<const QWidget*> widgets);

}  // namespace tolvex
