#include "ui/views/program_editor.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

#include <utility>

#include "ui/views/line_number_gutter.h"
#include "ui/views/syntax_colours.h"

namespace tolvex {

namespace {

// What a block's user state says of its end: a "/*" comment goes on, or not; unknown for a block
// never coloured.
constexpr int kEndsInComment = 1;

}  // namespace

ProgramEditor::ProgramEditor(QWidget* parent) : QPlainTextEdit(parent) {
    lineNumbers_ =
        new LineNumberGutter(this, [this](QPaintEvent* event) { PaintLineNumbers(event); });
    // The gutter's width follows the number of digits in the block count.
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { PlaceLineNumbers(); });
    // A scroll moves the gutter's numbers by the same pixels; any other repaint of the text
    // repaints the same strip of the gutter.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (lineNumbers_->isHidden()) {
            return;
        }
        if (dy != 0) {
            lineNumbers_->scroll(0, dy);
        } else {
            lineNumbers_->update(0, rect.y(), lineNumbers_->width(), rect.height());
        }
    });
}

void ProgramEditor::SetLineNumbersShown(bool shown) {
    lineNumbers_->setVisible(shown);
    PlaceLineNumbers();
}

bool ProgramEditor::LineNumbersShown() const {
    return !lineNumbers_->isHidden();
}

void ProgramEditor::SetSyntaxColours(bool on) {
    syntaxColours_ = on;
    if (!on) {
        // The colours set so far are on the layouts of the blocks that were shown.
        for (const int number : std::exchange(coloured_, {})) {
            const QTextBlock block = document()->findBlockByNumber(number);
            if (block.isValid() && block.layout() != nullptr) {
                block.layout()->clearFormats();
            }
        }
    }
    viewport()->update();
}

void ProgramEditor::PlaceLineNumbers() {
    const int width = LineNumbersShown() ? lineNumbers_->WidthFor(blockCount()) : 0;
    setViewportMargins(width, 0, 0, 0);
    const QRect area = contentsRect();
    lineNumbers_->setGeometry(area.left(), area.top(), width, area.height());
    lineNumbers_->update();
}

void ProgramEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    PlaceLineNumbers();
}

void ProgramEditor::PaintLineNumbers(QPaintEvent* event) {
    QPainter painter(lineNumbers_);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int right = lineNumbers_->width() - LineNumberGutter::kPadding;
    QTextBlock block = firstVisibleBlock();
    // Tops are in viewport coordinates: a first block that is partly scrolled off starts above 0.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top()) {
            painter.drawText(QRect(0, top, right, fontMetrics().height()), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        }
        top += height;
        block = block.next();
    }
}

void ProgramEditor::ColourVisibleBlocks() {
    QTextBlock block = firstVisibleBlock();
    const QTextBlock before = block.previous();
    bool inComment = before.isValid() && before.userState() == kEndsInComment;
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    while (block.isValid() && top <= viewport()->height()) {
        const SyntaxFormats formats = SyntaxFormatsOf(block.text(), inComment);
        if (block.layout() != nullptr && block.layout()->formats() != formats.ranges) {
            block.layout()->setFormats(formats.ranges);
            // Noted so that switching colours off can clear this layout.
            coloured_.insert(block.blockNumber());
        }
        // Stored even when the formats are unchanged, so a later paint whose first block is below
        // this one can start from it.
        block.setUserState(formats.endsInComment ? kEndsInComment : 0);
        inComment = formats.endsInComment;
        top += blockBoundingRect(block).height();
        block = block.next();
    }
}

void ProgramEditor::paintEvent(QPaintEvent* event) {
    if (syntaxColours_) {
        // Colours go on before the editor paints, so the layouts it draws already carry them.
        ColourVisibleBlocks();
    }
    QPlainTextEdit::paintEvent(event);
}

}  // namespace tolvex
