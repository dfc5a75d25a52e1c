#pragma once

#include <QWidget>

#include <functional>

namespace tolvex {

// The strip left of a program text that shows its line numbers. The text it belongs to places
// it over its left margin and says what to paint; the gutter only hands its paint events on.
class LineNumberGutter : public QWidget {
  public:
    using Paint = std::function<void(QPaintEvent* event)>;
    // Room left and right of the numbers.
    static constexpr int kPadding = 6;

    LineNumberGutter(QWidget* text, Paint paint);

    // The width the numbers up to `lines` need.
    int WidthFor(int lines) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Paint paint_;
};

}  // namespace tolvex
