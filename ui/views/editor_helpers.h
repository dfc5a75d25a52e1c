#pragma once

#include <QColor>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/views/shown_line.h"

class QPlainTextEdit;
class QTextCursor;

namespace tolvex {

class ProgramTextView;

// Caret and line colouring on the program text: the check-mode view, and the editor of edit
// mode. Line numbers are 1-based: line k shows block k. Colours are display only: the editor
// keeps them in its extra selections, never in the document, so colouring adds no undo step
// and does not mark the text modified.

// The line that holds the caret.
int caretLine(const QPlainTextEdit& edit);
// Number of text lines; an empty last line after a final line break does not count.
int lineCount(const QPlainTextEdit& edit);
void caretToTop(QPlainTextEdit& edit);
// Caret to the start of `line` (clamped to the text) and focus to the editor.
void caretToLine(QPlainTextEdit& edit, int line);
// Selects the text of `line` without its line break; nothing on an empty editor.
void selectLine(QPlainTextEdit& edit, int line);

// Paints `line` (0: the caret's line) in `colour` and leaves the caret at the line's start.
// Returns the colour the caret's line had before.
QColor colorLine(QPlainTextEdit& edit, const QColor& colour, int line);
// The colour `line` is painted in; the editor's text colour when it was never painted.
QColor lineColor(const QPlainTextEdit& edit, int line);
// Forgets every painted line (the editor was refilled).
void clearLineColors(QPlainTextEdit& edit);

struct FillResult {
    bool complete = true;    // all of the text went in; false when `service` stopped it
    bool shortened = false;  // a line longer than kLongestShownLine is shown in part
};

// Puts a program text into an editor whole lines at a time, for as long as each call is given,
// so that a long program goes in from the event loop without holding up the window. The rows
// are shown as appendShownLine makes them. Adds no undo step.
class EditorFiller {
  public:
    // Empties `edit` for `text` (UTF-8); both must outlive the filler.
    EditorFiller(QPlainTextEdit& edit, std::string_view text);
    ~EditorFiller();
    EditorFiller(const EditorFiller&) = delete;
    EditorFiller& operator=(const EditorFiller&) = delete;

    // Inserts lines for about `budget`; true once all of the text is in.
    bool Fill(std::chrono::milliseconds budget);
    bool Done() const { return position_ >= text_.size() && slice_.empty(); }
    // A line longer than kLongestShownLine went in cut.
    bool Shortened() const { return shortened_; }

  private:
    void InsertSlice();

    QPlainTextEdit& edit_;
    std::string_view text_;
    std::size_t position_ = 0;
    std::string slice_;
    std::unique_ptr<QTextCursor> end_;
    bool undo_ = false;
    bool shortened_ = false;
};

// Replaces the editor's text with the UTF-8 `text` through an EditorFiller, calling `service`
// about every 20 ms between its slices; stops early, with part of the text shown, when
// `service` returns false.
FillResult fillInSlices(QPlainTextEdit& edit, std::string_view text,
                        const std::function<bool()>& service);

// The line an arrow key steps to from the caret's line: Down one line on (the last line at
// most), Up one line back (the first at least); none for any other key.
std::optional<int> arrowStepTarget(int key, int caretLine, int lineCount);

// Before the editor handles an arrow key: paints the line being left `normal` and the next one
// `highlight`, and leaves the caret on the line being left so the editor's own handling of the
// key lands on `newLine`. Keys other than Up and Down change nothing.
void moveHighlight(QPlainTextEdit& edit, int key, int& leftLine, int& newLine, const QColor& normal,
                   const QColor& highlight);
// After a click moved the caret: `leftLine` back to `normal`, the caret's line `highlight`.
void rehighlight(QPlainTextEdit& edit, int leftLine, const QColor& normal, const QColor& highlight);

// The same on the check-mode view: a row of the view is a line.
int caretLine(const ProgramTextView& view);
int lineCount(const ProgramTextView& view);
void caretToTop(ProgramTextView& view);
void caretToLine(ProgramTextView& view, int line);
QColor colorLine(ProgramTextView& view, const QColor& colour, int line);
QColor lineColor(const ProgramTextView& view, int line);
void clearLineColors(ProgramTextView& view);
void moveHighlight(ProgramTextView& view, int key, int& leftLine, int& newLine,
                   const QColor& normal, const QColor& highlight);
void rehighlight(ProgramTextView& view, int leftLine, const QColor& normal,
                 const QColor& highlight);

}  // namespace tolvex
