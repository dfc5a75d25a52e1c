/*
 * Computes where a second window goes on the screen so that it sits next to the main window
 * without covering it. placeBeside tries the space outside the whole main window, then outside its
 * keepClear part, and then falls back to the screen's right edge. placeOutside searches the four
 * sides, and screenRectOf builds a keepClear rectangle from widgets.
 */
#include "ui/views/window_placement.h"

#include <QWidget>

#include <algorithm>
#include <optional>

namespace tolvex {

namespace {

// Room for the window right of, left of, below and above `avoid`, in that order of preference,
// each as a rectangle of the screen.
std::optional<QRect> placeOutside(const QRect& avoid, const QRect& main, const QRect& screen,
                                  const QSize& wanted, const QSize& minimum) {
    // Each room is the strip beyond one edge of avoid, spanning the whole screen the other way; a
    // strip that lies off screen intersects to empty and is skipped.
    const QRect rooms[] = {
        QRect(QPoint(avoid.right() + 1, screen.top()), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(avoid.left() - 1, screen.bottom())),
        QRect(QPoint(screen.left(), avoid.bottom() + 1), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(screen.right(), avoid.top() - 1)),
    };
    for (int side = 0; side < 4; ++side) {
        const QRect room = rooms[side].intersected(screen);
        if (room.width() < minimum.width() || room.height() < minimum.height()) {
            continue;
        }
        // Example: for a room of 400x1000 and a wanted size of 600x800, the window gets 400x800.
        const QSize size = wanted.boundedTo(room.size());
        const bool beside = side < 2;
        // Next to what it avoids, level with the main window (or in line with it) where it can.
        const int x = beside
                          ? (side == 0 ? room.left() : room.right() + 1 - size.width())
                          : std::clamp(main.left(), room.left(), room.right() + 1 - size.width());
        // Example: room top 0, bottom 1079, height 800, main.top() 500: clamp(500, 0, 280) gives
        // 280, so the window ends at the room's bottom.
        const int y = beside ? std::clamp(main.top(), room.top(), room.bottom() + 1 - size.height())
                             : (side == 2 ? room.top() : room.bottom() + 1 - size.height());
        return QRect(QPoint(x, y), size);
    }
    return std::nullopt;
}

}  // namespace

QRect placeBeside(const QRect& main, const QRect& keepClear, const QRect& screen,
                  const QSize& wanted, const QSize& minimum) {
    if (const std::optional<QRect> place = placeOutside(main, main, screen, wanted, minimum)) {
        return *place;
    }
    if (const std::optional<QRect> place = placeOutside(keepClear, main, screen, wanted, minimum)) {
        return *place;
    }
    const QSize size = wanted.boundedTo(screen.size());
    const int y = std::clamp(main.top(), screen.top(), screen.bottom() + 1 - size.height());
    // The window is right-aligned on the screen and level with the main window as far as the
    // screen allows.
    return QRect(QPoint(screen.right() + 1 - size.width(), y), size);
}

QRect screenRectOf(std::initializer_list<const QWidget*> widgets) {
    QRect all;
    for (const QWidget* widget : widgets) {
        // A default QRect is null and unites as nothing, so the first widget's rectangle starts
        // the union.
        all |= QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    }
    return all;
}

}  // namespace tolvex
