/*
 * Shows a read-only program as the rows of a LineIndex, laying out only the rows being painted and
 * keeping at most 512 QTextLayouts between paints. The vertical scroll bar counts whole rows: its
 * value is the first visible row minus one, and every row top, row hit and dirty range follows
 * from it and the font's line spacing. The caret and the anchor are row and column positions in
 * the shown row text, clamped as the caret moves; the selection lies between them. Row colours,
 * syntax colours with a comment state from a callback, a blinking caret and a line number gutter
 * are painted on top.
 */
#include "ui/views/program_text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <string>

#include "files/line_index.h"
#include "ui/views/line_number_gutter.h"
#include "ui/views/shown_line.h"
#include "ui/views/syntax_colours.h"

namespace tolvex {

namespace {

// Space between the viewport's edge and the text, as a text editor's document margin.
constexpr int kMargin = 4;
// Wide enough for any row: rows are laid out without wrapping.
constexpr qreal kUnwrappedWidth = 1e7;

}  // namespace

ProgramTextView::ProgramTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // One step of the vertical bar is one row; the horizontal bar counts pixels.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(20);
    lineNumbers_ =
        new LineNumberGutter(this, [this](QPaintEvent* event) { PaintLineNumbers(event); });
    // Row height comes first, as the scroll ranges divide by it.
    UpdateMetrics();
    UpdateScrollBars();
}

ProgramTextView::~ProgramTextView() = default;

void ProgramTextView::SetText(std::string_view text, const LineIndex& lines) {
    text_ = text;
    // Only the LineIndex's address is kept, so it must stay alive until Clear or the next SetText.
    lines_ = &lines;
    ForgetLayouts();
    colours_.clear();
    caret_ = anchor_ = Position{};
    contentWidth_ = 0;
    // The row longest in bytes is nearly always the widest; wider rows widen the range when
    // they are painted.
    if (const QTextLayout* layout = LayOut(lines.LongestRowNumber())) {
        contentWidth_ = static_cast<int>(std::ceil(layout->lineAt(0).naturalTextWidth()));
    }
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    // The gutter's width follows the new row count.
    PlaceLineNumbers();
    UpdateScrollBars();
    RestartBlink();
    viewport()->update();
    emit textChanged();
}

void ProgramTextView::Clear() {
    text_ = {};
    lines_ = nullptr;
    ForgetLayouts();
    colours_.clear();
    caret_ = anchor_ = Position{};
    contentWidth_ = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    PlaceLineNumbers();
    UpdateScrollBars();
    viewport()->update();
    emit textChanged();
}

int ProgramTextView::RowCount() const {
    // Without text there is one empty row, so a caret at row 1, column 0 stays in range.
    return lines_ != nullptr ? lines_->RowCount() : 1;
}

int ProgramTextView::LineCount() const {
    return lines_ != nullptr ? lines_->LineCount() : 0;
}

QString ProgramTextView::RowText(int row) const {
    if (lines_ == nullptr) {
        return {};
    }
    std::string shown;
    // Columns and lengths count QChars of the shown text that appendShownLine builds, not bytes of
    // the program.
    appendShownLine(lines_->Row(text_, row), shown);
    return QString::fromStdString(shown);
}

QString ProgramTextView::toPlainText() const {
    QString all;
    // Builds every row, so it costs as much as the whole program.
    for (int row = 1; row <= RowCount(); ++row) {
        if (row > 1) {
            all += QLatin1Char('\n');
        }
        all += RowText(row);
    }
    return all;
}

int ProgramTextView::RowLength(int row) const {
    return static_cast<int>(RowText(row).size());
}

ProgramTextView::Position ProgramTextView::Clamped(Position p) const {
    // Row 0 becomes 1, and column 99 on a row of 10 characters becomes 10.
    p.row = std::clamp(p.row, 1, RowCount());
    p.column = std::clamp(p.column, 0, RowLength(p.row));
    return p;
}

void ProgramTextView::SetCaret(int row, int column) {
    MoveCaret(Position{row, column}, false);
}

void ProgramTextView::Select(int row, int column, int length) {
    // The first move drops the anchor at the start, and the second extends to the end, clamped to
    // the row.
    MoveCaret(Position{row, column}, false);
    MoveCaret(Position{row, column + length}, true);
}

void ProgramTextView::MoveCaret(Position to, bool keepAnchor) {
    const Position next = Clamped(to);
    // Read before caret_ changes: a plain move needs a repaint only when it drops a selection, an
    // extending move whenever the caret moves. RestartBlink repaints the new caret's strip.
    const bool selectionChanged = keepAnchor ? next != caret_ : HasSelection();
    caret_ = next;
    if (!keepAnchor) {
        anchor_ = caret_;
    }
    EnsureCaretVisible();
    RestartBlink();
    if (selectionChanged) {
        viewport()->update();
    }
}

QString ProgramTextView::SelectedText() const {
    if (!HasSelection()) {
        return {};
    }
    // Ordered by Position's comparison, so a selection made backwards reads the same.
    const Position from = std::min(anchor_, caret_);
    const Position to = std::max(anchor_, caret_);
    if (from.row == to.row) {
        return RowText(from.row).mid(from.column, to.column - from.column);
    }
    // Across rows: the tail of the first row, every row between, and the head of the last, joined
    // with '\n'.
    QString text = RowText(from.row).mid(from.column);
    for (int row = from.row + 1; row < to.row; ++row) {
        text += QLatin1Char('\n') + RowText(row);
    }
    text += QLatin1Char('\n') + RowText(to.row).left(to.column);
    return text;
}

void ProgramTextView::SelectAll() {
    // The anchor goes where Ctrl+Home leads, and the caret to the end of the last row.
    anchor_ = Position{};
    caret_ = Clamped(Position{RowCount(), RowLength(RowCount())});
    EnsureCaretVisible();
    viewport()->update();
}

void ProgramTextView::Copy() const {
    if (HasSelection()) {
        QApplication::clipboard()->setText(SelectedText());
    }
}

QColor ProgramTextView::RowColor(int row) const {
    const auto found = colours_.find(row);
    return found != colours_.end() ? found->second : palette().color(QPalette::Text);
}

void ProgramTextView::SetRowColor(int row, const QColor& colour) {
    // The text colour needs no entry: the map stays as short as the number of painted rows.
    if (colour == palette().color(QPalette::Text)) {
        colours_.erase(row);
    } else {
        colours_[row] = colour;
    }
    const int top = RowTop(row);
    viewport()->update(QRect(0, top, viewport()->width(), rowHeight_));
}

void ProgramTextView::ClearRowColors() {
    colours_.clear();
    viewport()->update();
}

int ProgramTextView::FirstVisibleRow() const {
    // The bar's value counts rows scrolled past, so 0 shows row 1 first.
    return verticalScrollBar()->value() + 1;
}

int ProgramTextView::VisibleRows() const {
    // Whole rows below the top margin, at least one: a viewport 404 pixels high with rows of 20
    // fits 20.
    return std::max(1, (viewport()->height() - kMargin) / rowHeight_);
}

int ProgramTextView::RowAt(QPoint viewportPoint) const {
    if (lines_ == nullptr || viewportPoint.y() < kMargin) {
        return 0;
    }
    // With rows of 20 and first visible row 10, y = 49 gives 10 + 45 / 20 = 12; a row past the
    // last gives 0.
    const int row = FirstVisibleRow() + (viewportPoint.y() - kMargin) / rowHeight_;
    return row <= RowCount() ? row : 0;
}

void ProgramTextView::SetLineNumbersShown(bool shown) {
    lineNumbers_->setVisible(shown);
    PlaceLineNumbers();
}

bool ProgramTextView::LineNumbersShown() const {
    return !lineNumbers_->isHidden();
}

void ProgramTextView::SetSyntaxColours(bool on) {
    syntaxColours_ = on;
    viewport()->update();
}

void ProgramTextView::SetCommentStart(std::function<bool(int row)> startsInComment) {
    startsInComment_ = std::move(startsInComment);
    viewport()->update();
}

void ProgramTextView::PlaceLineNumbers() {
    const int width = LineNumbersShown() ? lineNumbers_->WidthFor(RowCount()) : 0;
    setViewportMargins(width, 0, 0, 0);
    const QRect area = contentsRect();
    // As high as the viewport and not the whole area, so the gutter stops above the horizontal
    // scroll bar.
    lineNumbers_->setGeometry(area.left(), area.top(), width, viewport()->height());
    lineNumbers_->update();
}

void ProgramTextView::PaintLineNumbers(QPaintEvent* event) {
    QPainter painter(lineNumbers_);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    if (lines_ == nullptr) {
        return;
    }
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int right = lineNumbers_->width() - LineNumberGutter::kPadding;
    // One row past the visible ones covers a row cut by the bottom edge.
    const int last = std::min(RowCount(), FirstVisibleRow() + VisibleRows() + 1);
    for (int row = FirstVisibleRow(); row <= last; ++row) {
        painter.drawText(QRect(0, RowTop(row), right, rowHeight_),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(row));
    }
}

int ProgramTextView::RowTop(int row) const {
    return kMargin + (row - FirstVisibleRow()) * rowHeight_;
}

int ProgramTextView::CaretX() const {
    // The start of a row needs no layout: that is where every step leaves the caret.
    if (caret_.column == 0) {
        return 0;
    }
    const QTextLayout* layout = LayOut(caret_.row);
    // Pixels from the row's start, before horizontal scrolling.
    return layout ? static_cast<int>(layout->lineAt(0).cursorToX(caret_.column)) : 0;
}

QRect ProgramTextView::CaretRect() const {
    const int x = CaretX();
    const int left = kMargin + x - horizontalScrollBar()->value();
    return QRect(left, RowTop(caret_.row), 1, rowHeight_);
}

const QTextLayout* ProgramTextView::LayOut(int row) const {
    if (lines_ == nullptr || row < 1 || row > RowCount()) {
        return nullptr;
    }
    if (const auto found = layouts_.find(row); found != layouts_.end()) {
        return found->second.get();
    }
    // A few screens' worth; beyond that the cache starts again.
    constexpr std::size_t kCachedRows = 512;
    // A full cache is dropped whole. A pointer returned earlier dies with it, so each caller uses
    // a layout before asking for another row.
    if (layouts_.size() >= kCachedRows) {
        layouts_.clear();
    }
    auto layout = std::make_unique<QTextLayout>(RowText(row), font(), viewport());
    QTextOption option;
    // One unwrapped line at 0,0, so every row is exactly one QTextLine and callers read lineAt(0).
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(kUnwrappedWidth);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    if (layout->lineCount() == 0) {
        return nullptr;
    }
    return layouts_.emplace(row, std::move(layout)).first->second.get();
}

void ProgramTextView::ForgetLayouts() {
    layouts_.clear();
}

ProgramTextView::Position ProgramTextView::PositionAt(QPoint point) const {
    Position p;
    p.row = std::clamp(FirstVisibleRow() + (point.y() - kMargin) / rowHeight_, 1, RowCount());
    // Above the top margin the caret goes to the row before the first visible one, so a drag above
    // the text scrolls up a row at each move; below the last row it stays on the last.
    if (point.y() < kMargin) {
        p.row = std::max(1, FirstVisibleRow() - 1);
    }
    if (const QTextLayout* layout = LayOut(p.row)) {
        // The scrolled-off width is added back, as layouts measure from the row's start.
        const qreal x = point.x() - kMargin + horizontalScrollBar()->value();
        p.column = layout->lineAt(0).xToCursor(x);
    }
    return p;
}

ProgramTextView::Position ProgramTextView::Next(Position p) const {
    const QTextLayout* layout = LayOut(p.row);
    if (layout && p.column < static_cast<int>(layout->text().size())) {
        // Steps by the layout's cursor positions, so a character made of two QChars is passed in
        // one step.
        p.column = layout->nextCursorPosition(p.column);
    } else if (p.row < RowCount()) {
        // At a row's end the caret goes to the start of the next row; at the end of the last row
        // it stays.
        p = Position{p.row + 1, 0};
    }
    return p;
}

ProgramTextView::Position ProgramTextView::Previous(Position p) const {
    if (p.column > 0) {
        if (const QTextLayout* layout = LayOut(p.row)) {
            p.column = layout->previousCursorPosition(p.column);
        }
    } else if (p.row > 1) {
        // At a row's start the caret goes to the end of the row before; row 1, column 0 stays.
        p = Position{p.row - 1, RowLength(p.row - 1)};
    }
    return p;
}

void ProgramTextView::EnsureCaretVisible() {
    QScrollBar* vertical = verticalScrollBar();
    const int first = FirstVisibleRow();
    // A caret above the view becomes the first row, and one below becomes the last full row. With
    // 20 visible rows, first row 10 and the caret on row 50, the value becomes 30, showing rows 31
    // to 50.
    if (caret_.row < first) {
        vertical->setValue(caret_.row - 1);
    } else if (caret_.row >= first + VisibleRows()) {
        vertical->setValue(caret_.row - VisibleRows());
    }
    QScrollBar* horizontal = horizontalScrollBar();
    const int caretX = CaretX();
    const int shown = viewport()->width() - 2 * kMargin;
    if (caretX < horizontal->value()) {
        horizontal->setValue(caretX);
    } else if (caretX > horizontal->value() + shown) {
        horizontal->setValue(caretX - shown);
    }
}

void ProgramTextView::UpdateScrollBars() {
    QScrollBar* vertical = verticalScrollBar();
    // The largest value shows the last row at the bottom; with fewer rows than fit, the range is
    // 0.
    vertical->setRange(0, std::max(0, RowCount() - VisibleRows()));
    vertical->setPageStep(VisibleRows());
    QScrollBar* horizontal = horizontalScrollBar();
    const int shown = std::max(1, viewport()->width() - 2 * kMargin);
    // One pixel beyond the widest known row leaves room for the one-pixel caret after its last
    // character.
    horizontal->setRange(0, std::max(0, contentWidth_ + 1 - shown));
    horizontal->setPageStep(shown);
}

void ProgramTextView::UpdateMetrics() {
    // At least 1, as rows are found by dividing by it.
    rowHeight_ = std::max(1, QFontMetrics(font()).lineSpacing());
}

void ProgramTextView::RestartBlink() {
    caretShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0) {
        // Each tick flips the caret, so ticks at half the flash time make one on-off cycle last
        // the flash time. Without focus, or with a flash time of 0, the caret does not blink.
        blink_.start(flash / 2, this);
    } else {
        blink_.stop();
    }
    // The caret rectangle widened by a pixel on each side covers the drawn cursor.
    viewport()->update(CaretRect().adjusted(-1, 0, 1, 0));
}

void ProgramTextView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (lines_ == nullptr) {
        return;
    }
    const Position from = std::min(anchor_, caret_);
    const Position to = std::max(anchor_, caret_);
    const qreal left = kMargin - horizontalScrollBar()->value();
    // Only the rows the paint needs.
    const QRect dirty = event->rect();
    // Dirty rows follow from the rectangle as in RowAt, with one extra row for a row cut by the
    // bottom. With rows of 20, a rectangle from 0 to 403 and first row 1, rows 1 to 21 are
    // painted, capped at RowCount.
    const int first =
        std::max(FirstVisibleRow(), FirstVisibleRow() + (dirty.top() - kMargin) / rowHeight_);
    const int last =
        std::min(RowCount(), FirstVisibleRow() + (dirty.bottom() - kMargin) / rowHeight_ + 1);
    bool widened = false;
    for (int row = first; row <= last; ++row) {
        const QTextLayout* layout = LayOut(row);
        if (!layout) {
            continue;
        }
        const QTextLine line = layout->lineAt(0);
        const int width = static_cast<int>(std::ceil(line.naturalTextWidth()));
        // A row wider than any measured so far widens the horizontal range once the paint is done.
        if (width > contentWidth_) {
            contentWidth_ = width;
            widened = true;
        }
        QList<QTextLayout::FormatRange> selections;
        // A row in a colour of its own (the current line) keeps it whole.
        if (syntaxColours_ && RowColor(row) == palette().color(QPalette::Text)) {
            // The comment state at the row's start comes from the callback; without one, every row
            // starts outside a comment.
            const bool inComment = startsInComment_ && startsInComment_(row);
            selections = SyntaxFormatsOf(layout->text(), inComment).ranges;
        }
        if (HasSelection() && row >= from.row && row <= to.row) {
            QTextLayout::FormatRange range;
            range.start = row == from.row ? from.column : 0;
            const int end = row == to.row ? to.column : static_cast<int>(layout->text().size());
            range.length = end - range.start;
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selections.append(range);
        }
        const QPointF at(left, RowTop(row));
        // The row's colour goes in the pen, which the layout uses for text that no range colours.
        painter.setPen(RowColor(row));
        layout->draw(&painter, at, selections);
        // The caret is drawn only in the blink's on phase and with focus, in the text colour
        // whatever the row's colour.
        if (row == caret_.row && caretShown_ && hasFocus()) {
            painter.setPen(palette().color(QPalette::Text));
            layout->drawCursor(&painter, at, caret_.column, 1);
        }
    }
    if (widened) {
        UpdateScrollBars();
    }
}

void ProgramTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    PlaceLineNumbers();
    UpdateScrollBars();
}

void ProgramTextView::scrollContentsBy(int dx, int dy) {
    if (dy != 0) {
        lineNumbers_->update();
    }
    // dy counts rows. A horizontal move, or a jump of a screen or more, repaints everything.
    if (dx != 0 || std::abs(dy) >= VisibleRows()) {
        viewport()->update();
        return;
    }
    // The rows on the screen move as pixels; only those scrolled in are laid out and painted,
    // and the margin above the first row is cleared.
    viewport()->scroll(0, dy * rowHeight_);
    viewport()->update(QRect(0, 0, viewport()->width(), kMargin));
}

void ProgramTextView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        Copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        SelectAll();
        return;
    }
    const bool extend = (event->modifiers() & Qt::ShiftModifier) != 0;
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    Position to = caret_;
    switch (event->key()) {
        case Qt::Key_Up:
            // Up and Down keep the column only as far as the new row's length allows, through
            // Clamped.
            to.row = caret_.row - 1;
            break;
        case Qt::Key_Down:
            to.row = caret_.row + 1;
            break;
        case Qt::Key_Left:
            to = Previous(caret_);
            break;
        case Qt::Key_Right:
            to = Next(caret_);
            break;
        case Qt::Key_Home:
            to = control ? Position{} : Position{caret_.row, 0};
            break;
        case Qt::Key_End:
            to = control ? Position{RowCount(), RowLength(RowCount())}
                         : Position{caret_.row, RowLength(caret_.row)};
            break;
        case Qt::Key_PageUp:
            to.row = caret_.row - VisibleRows();
            // The view moves by a page as the caret does; the scroll bar keeps its own value in
            // range.
            verticalScrollBar()->setValue(verticalScrollBar()->value() - VisibleRows());
            break;
        case Qt::Key_PageDown:
            to.row = caret_.row + VisibleRows();
            verticalScrollBar()->setValue(verticalScrollBar()->value() + VisibleRows());
            break;
        default:
            // A read-only text takes no other key.
            event->ignore();
            return;
    }
    MoveCaret(to, extend);
}

void ProgramTextView::mousePressEvent(QMouseEvent* event) {
    // Shift extends only with the left button. Any button moves the caret, a right click included,
    // before the context menu opens.
    const bool extend =
        (event->modifiers() & Qt::ShiftModifier) != 0 && event->button() == Qt::LeftButton;
    MoveCaret(PositionAt(event->position().toPoint()), extend);
    // Only a left press starts a drag selection, which mouseMoveEvent extends until the release.
    dragging_ = event->button() == Qt::LeftButton;
    emit caretClicked();
}

void ProgramTextView::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton) != 0) {
        MoveCaret(PositionAt(event->position().toPoint()), true);
    }
}

void ProgramTextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
    }
}

void ProgramTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second click is a click like the first.
    mousePressEvent(event);
}

void ProgramTextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("&Copy"), this, &ProgramTextView::Copy);
    copy->setShortcut(QKeySequence::Copy);
    // Copy is greyed out without a selection.
    copy->setEnabled(HasSelection());
    QAction* all = menu.addAction(tr("Select All"), this, &ProgramTextView::SelectAll);
    all->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}

void ProgramTextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
}

void ProgramTextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // The caret's strip is repainted so that the caret goes away, as paint draws it only with
    // focus.
    blink_.stop();
    viewport()->update(CaretRect().adjusted(-1, 0, 1, 0));
}

void ProgramTextView::timerEvent(QTimerEvent* event) {
    // Other timers go to the base class.
    if (event->timerId() != blink_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    caretShown_ = !caretShown_;
    viewport()->update(CaretRect().adjusted(-1, 0, 1, 0));
}

void ProgramTextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Layouts and row height belong to the old font. The content width is measured again from
        // the longest row, so it can shrink as well as grow.
        ForgetLayouts();
        UpdateMetrics();
        lineNumbers_->setFont(font());
        PlaceLineNumbers();
        if (lines_ != nullptr) {
            const auto layout = LayOut(lines_->LongestRowNumber());
            contentWidth_ =
                layout ? static_cast<int>(std::ceil(layout->lineAt(0).naturalTextWidth())) : 0;
        }
        UpdateScrollBars();
        viewport()->update();
    }
}

}  // namespace tolvex
