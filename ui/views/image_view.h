#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QPointF>

#include <optional>

namespace tolvex {

// The picture of the tool path (`Image1`): holds the QImage that the canvas draws into, shows
// it, and forwards the mouse to the main window. Of its own it draws only the tool's mark while
// a program plays, over the picture and never into it.
class ImageView : public QLabel {
    Q_OBJECT

  public:
    explicit ImageView(QWidget* parent = nullptr);

    // A fresh white buffer of the widget's current size (at least 1 x 1).
    QImage& ResetImage();
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    // Shows the buffer; call after drawing into it.
    void ShowImage();
    // A ring painted over the picture at `pixel`, kept out of the picture itself (a saved
    // picture has none); none takes it away.
    void SetMark(std::optional<QPoint> pixel);
    std::optional<QPoint> Mark() const { return mark_; }
    // The tool's mark at a pixel of the picture; none: no mark.
    void SetToolMark(std::optional<QPointF> pixel);
    std::optional<QPointF> ToolMark() const { return toolMark_; }

  signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseMoved(Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseLeft();
    void wheelTurned(int delta, Qt::KeyboardModifiers modifiers, QPoint position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    QImage image_;
    std::optional<QPoint> mark_;
    std::optional<QPointF> toolMark_;
};

}  // namespace tolvex
