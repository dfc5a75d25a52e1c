#pragma once

#include <QColor>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <memory>

#include "graphics/drawing_surface.h"

class QPainter;

namespace tolvex {

// The canvas's drawing surface over a QPainter on a QImage. The image must outlive the surface;
// painting ends when the surface is destroyed.
class QPainterSurface : public DrawingSurface {
  public:
    explicit QPainterSurface(QImage& image);
    ~QPainterSurface() override;

    QPainterSurface(const QPainterSurface&) = delete;
    QPainterSurface& operator=(const QPainterSurface&) = delete;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void AngleArc(int x, int y, unsigned radius, float startAngle, float sweepAngle) override;
    void FillRect(int left, int top, int right, int bottom) override;

    void SetPenColor(Color color) override;
    void SetPenStyle(std::uint8_t style) override;
    void SetPenWidth(int width) override;
    void SetBrushColor(Color color) override;

    int Width() const override;
    int Height() const override;

    // 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot, 5 none; anything else solid.
    static Qt::PenStyle ToQtPenStyle(std::uint8_t style);

  private:
    void UsePen();

    QImage& image_;
    std::unique_ptr<QPainter> painter_;
    QPoint position_;
    QColor penColor_ = Qt::black;
    std::uint8_t penStyle_ = 0;
    int penWidth_ = 1;
    QColor brushColor_ = Qt::white;
    // The pen settings are handed to the painter only when something is drawn and they changed:
    // the canvas sets all three before every line.
    bool penChanged_ = true;
};

}  // namespace tolvex
