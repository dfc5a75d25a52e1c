/*
 * A separate top-level window that shows the explainer's words for one line in a read-only text
 * box. ShowLine only stores the line, and refreshes the text only while the window is visible.
 * showEvent refreshes on every show, so a hidden window never calls explain_. ShowAndActivate
 * places the window beside its parent once, then shows it and brings it to the front.
 */
#include "ui/views/block_window.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvex {

BlockWindow::BlockWindow(QWidget* parent, Explain explain)
    : QWidget(parent, Qt::Window), explain_(std::move(explain)) {
    setObjectName(QStringLiteral("blockWindow"));
    setWindowTitle(QStringLiteral("Block"));
    resize(640, 300);
    auto* column = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("blockText"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    column->addWidget(text_);
}

void BlockWindow::ShowLine(int line) {
    line_ = line;
    if (isVisible()) {
        Refresh();
    }
}

QString BlockWindow::Text() const {
    return text_->toPlainText();
}

void BlockWindow::ShowAndActivate() {
    PlaceBesideParent();
    show();
    raise();
    activateWindow();
}

void BlockWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
}

void BlockWindow::Refresh() {
    // A line of 0 or below means there is no current block, so the text is emptied without calling
    // explain_.
    text_->setPlainText(line_ > 0 ? explain_(line_) : QString());
}

void BlockWindow::PlaceBesideParent() {
    if (placed_ || parentWidget() == nullptr) {
        return;
    }
    // This is set before the geometry is read, so every later show leaves the window wherever it
    // is.
    placed_ = true;
    const QRect main = parentWidget()->frameGeometry();
    const QRect screen = parentWidget()->screen()->availableGeometry();
    // The window goes just right of the parent's frame. It is pulled left so its width fits on the
    // screen, but never past the screen's left edge.
    const int x = std::max(screen.left(), std::min(main.right() + 1, screen.right() - width()));
    // The window's bottom lines up with the parent's bottom and is kept on screen. Example: a
    // screen from 0 to 1079, a parent bottom of 900 and a height of 300 give y = 600.
    const int y =
        std::max(screen.top(), std::min(main.bottom() - height(), screen.bottom() - height()));
    move(x, y);
}

}  // namespace tolvex
