#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

class QComboBox;
class QLineEdit;

namespace tolvex {

class ImageView;
class PathPicture;

// How the user looks at the picture: the scale box, zoom with the wheel, a click on the picture
// that brings its point to the middle, and the mouse position in program coordinates. The
// picture's own mouse events come straight here; wheel events seen elsewhere are handed in.
class ViewNavigation : public QObject {
    Q_OBJECT

  public:
    struct Controls {
        ImageView* Image1;
        QComboBox* cboxScale;
        QLineEdit* editMouseX;
        QLineEdit* editMouseY;
    };

    ViewNavigation(PathPicture& picture, const Controls& controls);

    // The program's extents fitted to the picture.
    void FitView();
    // The scale as set, in the scale box.
    void ShowScale();
    // The scale box's number (its absolute value; 0 for a text that is no number) becomes the
    // scale, on white paper until the redraw; then the box shows the scale drawn at.
    void TakeTypedScale();
    void ShowDrawnScale();

    void FormMouseWheel(int delta);
    void FormMouseWheelUp();
    void FormMouseWheelDown();
    bool IsMouseOverImage() const { return mouseOverImage; }
    void Image1MouseDown(int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseLeave();

  signals:
    // A wheel step chose another scale, in the box: SetScale applies it.
    void scaleStepped();
    // The view moved: the picture is drawn again through the current block.
    void viewMoved();

  private:
    void WheelStep(bool up);

    PathPicture& picture_;
    Controls controls_;
    int wheelCount = 0;
    bool mouseOverImage = false;
    // Where a wheel event over the picture turned, while it is handled.
    std::optional<QPoint> wheelAt_;
};

}  // namespace tolvex
