#include "ui/views/line_number_gutter.h"

#include <QFontMetrics>

#include <algorithm>

namespace tolvex {

LineNumberGutter::LineNumberGutter(QWidget* text, Paint paint)
    : QWidget(text), paint_(std::move(paint)) {
    setObjectName(QStringLiteral("lineNumbers"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

int LineNumberGutter::WidthFor(int lines) const {
    int digits = 1;
    for (int rest = std::max(1, lines); rest >= 10; rest /= 10) {
        ++digits;
    }
    // Room for three digits at least, so that the text does not jump as a program grows.
    digits = std::max(digits, 3);
    return 2 * kPadding + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void LineNumberGutter::paintEvent(QPaintEvent* event) {
    paint_(event);
}

}  // namespace tolvex
