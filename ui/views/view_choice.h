#pragma once

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

#include "toolpath/path_projection.h"

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QTimer;
class QWidget;

namespace tolvex {

class CurrentBlockViews;
class PathPicture;

// Which side the picture shows the path from: "View" → Top, Front, Right, Isometric and Free
// (Ctrl+1 to Ctrl+5, one of them checked), dragging the picture with the right or middle button
// to turn it (a click with them re-centres it as the left button's does), and "Rapids" to hide the
// rapid moves. The choice is kept in the settings and given back to the next window.
class ViewChoice : public QObject {
    Q_OBJECT

  public:
    // How many degrees a pixel of dragging turns the view.
    static constexpr double kDegreesPerPixel = 0.5;

    // Puts its entries at the top of the window's "View" menu, which must exist. `shown` tells
    // whether the picture now shows the program in view, so that a change redraws it.
    ViewChoice(QMainWindow* window, QWidget* image, PathPicture& picture, CurrentBlockViews& views,
               std::function<bool()> shown);

    // Shows `projection`, fitted to the picture, and keeps it; a long program's rough picture
    // first, the full one when the events queued before are served.
    void Choose(const PathProjection& projection);
    // Turns the view as a drag by that many pixels does, drawing a rough picture of a long
    // program until EndDrag.
    void Drag(QPoint pixels);
    // The drag ended: the full picture, and the view kept.
    void EndDrag();
    QAction* RapidsAction() const { return rapids_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CheckEntryOf(const PathProjection& projection);
    void Keep();
    void Redraw(bool fit);

    QWidget* image_;
    PathPicture& picture_;
    CurrentBlockViews& views_;
    std::function<bool()> shown_;
    QActionGroup* group_ = nullptr;
    QAction* free_ = nullptr;
    QAction* rapids_ = nullptr;
    struct Press {
        QPoint at;
        Qt::MouseButton button = Qt::NoButton;
        Qt::KeyboardModifiers modifiers;
    };
    // A right or middle press held back until it is known to be a drag or a click.
    std::optional<Press> pressed_;
    // Where a turning drag last was; none until the mouse moved far enough.
    std::optional<QPoint> dragAt_;
    // A held-back click is being handed on.
    bool replaying_ = false;
    // The full picture after a rough one.
    QTimer* fullPicture_ = nullptr;
    // The angles Free goes back to.
    ViewAngles freeAngles_{30, 30};
};

}  // namespace tolvex
