#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QColor>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>

class QTextLayout;

namespace tolvex {

class LineIndex;
class LineNumberGutter;

// The program text in check mode: a read-only view over the loaded text and its line starts
// that lays out and paints only the rows on the screen, so a program of any length is shown at
// once. It looks and behaves as a read-only plain-text editor: a blinking caret, both scroll
// bars, the wheel, selection with the mouse or Shift, and copying. Rows count from 1; row k is
// program line k. The colour of each row is display only: rows never painted show the
// palette's text colour, and only painted rows are stored.
class ProgramTextView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit ProgramTextView(QWidget* parent = nullptr);
    ~ProgramTextView() override;

    // Shows `text`, whose rows `lines` indexes; both stay untouched and alive until the next
    // SetText or Clear. The caret goes to the start and every row colour is forgotten.
    void SetText(std::string_view text, const LineIndex& lines);
    void Clear();
    // The text shown, as given to SetText; "" after Clear.
    std::string_view Text() const { return text_; }

    // The rows shown: the lines, and an empty row after a final line feed; 1 when empty.
    int RowCount() const;
    // The lines of text: an empty last row does not count.
    int LineCount() const;
    // A row as shown (see appendShownLine); "" outside the text.
    QString RowText(int row) const;
    // Every row as shown, joined by "\n".
    QString toPlainText() const;

    int CaretRow() const { return caret_.row; }
    // The caret's position in its row's shown text, in UTF-16 units.
    int CaretColumn() const { return caret_.column; }
    // Caret to `column` of `row` (both clamped to the text), no selection, scrolled into view.
    void SetCaret(int row, int column = 0);
    // Selects `length` UTF-16 units from `column` of `row`, the caret at the selection's end.
    void Select(int row, int column, int length);
    QString SelectedText() const;
    void SelectAll();
    void Copy() const;

    QColor RowColor(int row) const;
    void SetRowColor(int row, const QColor& colour);
    void ClearRowColors();

    // The caret's rectangle in viewport coordinates, as a text editor's cursorRect gives it.
    QRect CaretRect() const;
    // The first row at the top of the viewport.
    int FirstVisibleRow() const;
    // Rows that fit whole in the viewport.
    int VisibleRows() const;
    // The row at a point of the viewport; 0 below the last row or outside the text.
    int RowAt(QPoint viewportPoint) const;

    // Line numbers in a strip left of the text; off at first.
    void SetLineNumbersShown(bool shown);
    bool LineNumbersShown() const;
    // G-codes, addresses, numbers and comments in colours of their own (see syntax_colours.h);
    // off at first. Only rows painted are coloured, and a row painted in a colour of its own
    // (the current line's red) keeps it.
    void SetSyntaxColours(bool on);
    bool SyntaxColours() const { return syntaxColours_; }
    // Whether a row begins inside a "/*" comment that an earlier row opened; none: never.
    void SetCommentStart(std::function<bool(int row)> startsInComment);

  signals:
    // A mouse button put the caret on a row of the text.
    void caretClicked();
    // SetText or Clear gave the view another text.
    void textChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    struct Position {
        int row = 1;
        int column = 0;
        friend bool operator==(const Position&, const Position&) = default;
        friend auto operator<=>(const Position&, const Position&) = default;
    };

    // The row laid out, from a small cache: scrolling by a row lays out one row; nullptr
    // outside the text.
    const QTextLayout* LayOut(int row) const;
    void ForgetLayouts();
    Position PositionAt(QPoint viewportPoint) const;
    // The caret's distance from the start of its row, in pixels.
    int CaretX() const;
    Position Clamped(Position p) const;
    // The neighbouring caret position in a row's text, over rows at their ends.
    Position Next(Position p) const;
    Position Previous(Position p) const;
    void MoveCaret(Position to, bool keepAnchor);
    void EnsureCaretVisible();
    void UpdateScrollBars();
    void UpdateMetrics();
    void RestartBlink();
    int RowLength(int row) const;
    int RowTop(int row) const;
    void PaintLineNumbers(QPaintEvent* event);
    // The strip of line numbers to its place and width, and the text beside it.
    void PlaceLineNumbers();
    bool HasSelection() const { return anchor_ != caret_; }

    std::string_view text_;
    const LineIndex* lines_ = nullptr;
    Position caret_;
    Position anchor_;
    std::map<int, QColor> colours_;
    int rowHeight_ = 1;
    // The widest row known: the longest row in bytes when the text is set, and any wider one
    // painted since.
    mutable int contentWidth_ = 0;
    mutable std::unordered_map<int, std::unique_ptr<QTextLayout>> layouts_;
    bool caretShown_ = true;
    bool dragging_ = false;
    QBasicTimer blink_;
    LineNumberGutter* lineNumbers_ = nullptr;
    bool syntaxColours_ = false;
    std::function<bool(int row)> startsInComment_;
};

}  // namespace tolvex
