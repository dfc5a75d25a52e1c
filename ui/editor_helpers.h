#pragma once

#include <QColor>

#include <cstddef>
#include <functional>
#include <string_view>

class QPlainTextEdit;

namespace tolvex {

// Caret and line colouring on the program editor. Line numbers are 1-based: editor line k shows
// block k. Colours live in the editor's extra selections, never in the document, so colouring
// adds no undo step and does not mark the text modified.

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

// Laying out a single line of megabytes takes the editor minutes; longer lines are shown up
// to this many bytes, followed by "…".
inline constexpr std::size_t kLongestShownLine = 16384;

// Replaces the editor's text with the UTF-8 `text`, whole lines at a time: a million lines take
// seconds to lay out, so `service` is called about every 20 ms to keep the window alive. Stops
// early, with part of the text shown, when `service` returns false. Adds no undo step.
FillResult fillInSlices(QPlainTextEdit& edit, std::string_view text,
                        const std::function<bool()>& service);

// Before the editor handles an arrow key: paints the line being left `normal` and the next one
// `highlight`, and leaves the caret on the line being left so the editor's own handling of the
// key lands on `newLine`. Keys other than Up and Down change nothing.
void moveHighlight(QPlainTextEdit& edit, int key, int& leftLine, int& newLine, const QColor& normal,
                   const QColor& highlight);
// After a click moved the caret: `leftLine` back to `normal`, the caret's line `highlight`.
void rehighlight(QPlainTextEdit& edit, int leftLine, const QColor& normal, const QColor& highlight);

}  // namespace tolvex
