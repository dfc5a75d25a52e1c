/*
 * Caret and line-colour helpers for two text widgets, QPlainTextEdit and ProgramTextView. Each has
 * matching free functions, so the templates moveHighlightOn and rehighlightOn run the same
 * arrow-step and click logic on either. In the editor, line colours live in extra selections, and
 * colorLine replaces any earlier entry for the same line. EditorFiller fills an editor in timed
 * passes: Fill gathers whole lines into a slice, appends it at the document's end, and stops once
 * a slice has gone in after the budget ran out. fillInSlices drives it with a 20 ms budget and a
 * service call between passes, and undo stays off until the filler is destroyed.
 */
#include "ui/views/editor_helpers.h"

#include "ui/views/program_text_view.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <string>

namespace tolvex {

namespace {

QTextBlock blockOfLine(const QPlainTextEdit& edit, int line) {
    const QTextDocument* doc = edit.document();
    const int clamped = std::clamp(line, 1, std::max(1, doc->blockCount()));
    return doc->findBlockByNumber(clamped - 1);
}

bool coversLine(const QTextEdit::ExtraSelection& selection, int line) {
    // A selection belongs to the line that holds its cursor's position.
    return selection.cursor.block().blockNumber() == line - 1;
}

}  // namespace

int caretLine(const QPlainTextEdit& edit) {
    return edit.textCursor().blockNumber() + 1;
}

int lineCount(const QPlainTextEdit& edit) {
    const QTextDocument* doc = edit.document();
    // Example: "a\nb\n" has three blocks, the last one empty with length 1, so the count is 2.
    int count = doc->blockCount();
    if (doc->lastBlock().length() <= 1) {
        --count;  // the empty block after a final line break, or the empty document
    }
    return count;
}

void caretToTop(QPlainTextEdit& edit) {
    QTextCursor cursor = edit.textCursor();
    cursor.movePosition(QTextCursor::Start);
    edit.setTextCursor(cursor);
}

void caretToLine(QPlainTextEdit& edit, int line) {
    edit.setTextCursor(QTextCursor(blockOfLine(edit, line)));
    edit.setFocus();
}

void selectLine(QPlainTextEdit& edit, int line) {
    if (edit.document()->isEmpty()) {
        return;
    }
    caretToLine(edit, line);
    QTextCursor cursor = edit.textCursor();
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

QColor lineColor(const QPlainTextEdit& edit, int line) {
    const QList<QTextEdit::ExtraSelection> selections = edit.extraSelections();
    // Entries are searched newest first, so the latest entry for a line decides its colour.
    for (auto it = selections.crbegin(); it != selections.crend(); ++it) {
        if (coversLine(*it, line)) {
            return it->format.foreground().color();
        }
    }
    return edit.palette().color(QPalette::Text);
}

QColor colorLine(QPlainTextEdit& edit, const QColor& colour, int line) {
    // The caret line's colour is read before the caret moves, so the return value describes the
    // line the caret was on at entry, which may not be `line`.
    const QColor previous = lineColor(edit, caretLine(edit));
    if (line == 0) {
        line = caretLine(edit);
    }
    const QTextBlock block = blockOfLine(edit, line);
    // The line number is taken back from the block, so an out-of-range request removes and paints
    // entries for the clamped line.
    line = block.blockNumber() + 1;

    QList<QTextEdit::ExtraSelection> selections = edit.extraSelections();
    selections.removeIf([line](const QTextEdit::ExtraSelection& s) { return coversLine(s, line); });
    // Lines in the editor's own text colour need no entry; the list stays as short as the
    // number of painted lines however far the user steps.
    if (colour != edit.palette().color(QPalette::Text)) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(block);
        selection.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        selection.format.setForeground(colour);
        selections.append(selection);
    }
    edit.setExtraSelections(selections);
    edit.setTextCursor(QTextCursor(block));
    return previous;
}

void clearLineColors(QPlainTextEdit& edit) {
    edit.setExtraSelections({});
}

EditorFiller::EditorFiller(QPlainTextEdit& edit, std::string_view text) : edit_(edit), text_(text) {
    QTextDocument* doc = edit_.document();
    // The earlier undo setting is saved, so the destructor restores it rather than always turning
    // undo on.
    undo_ = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    edit_.clear();
    // A cursor kept across Fill calls inserts at the document's end without moving the editor's
    // own caret.
    end_ = std::make_unique<QTextCursor>(doc);
}

EditorFiller::~EditorFiller() {
    // Re-enabling also starts an empty undo history.
    edit_.document()->setUndoRedoEnabled(undo_);
}

void EditorFiller::InsertSlice() {
    end_->movePosition(QTextCursor::End);
    end_->insertText(QString::fromUtf8(slice_.data(), static_cast<qsizetype>(slice_.size())));
    slice_.clear();
}

bool EditorFiller::Fill(std::chrono::milliseconds budget) {
    constexpr std::size_t kSlice = 32 * 1024;
    QElapsedTimer clock;
    clock.start();
    while (position_ < text_.size()) {
        const std::size_t feed = text_.find('\n', position_);
        const bool hasFeed = feed != std::string_view::npos;
        const std::size_t next = hasFeed ? feed + 1 : text_.size();
        std::size_t end = hasFeed ? feed : text_.size();
        // A CRLF ending loses its \r; a \r at the very end of text with no line break is kept.
        if (hasFeed && end > position_ && text_[end - 1] == '\r') {
            --end;
        }
        // A line goes in whole: a line that grows insertion by insertion is laid out anew
        // each time.
        shortened_ =
            appendShownLine(text_.substr(position_, end - position_), slice_) || shortened_;
        if (hasFeed) {
            // Only a line that had a break gets one, so text without a final break gets no
            // trailing empty line.
            slice_.push_back('\n');
        }
        position_ = next;
        // The clock is checked only after a full 32 KiB slice goes in, so a pass can overrun its
        // budget by one insertion, and a text under 32 KiB goes in during one pass.
        if (slice_.size() >= kSlice) {
            InsertSlice();
            if (clock.elapsed() >= budget.count()) {
                break;
            }
        }
    }
    // This is reached only after the text is used up, or right after a slice went in, so it
    // flushes the final partial slice.
    if (position_ >= text_.size() && !slice_.empty()) {
        InsertSlice();
    }
    return Done();
}

FillResult fillInSlices(QPlainTextEdit& edit, std::string_view text,
                        const std::function<bool()>& service) {
    FillResult result;
    EditorFiller filler(edit, text);
    while (!filler.Fill(std::chrono::milliseconds(20))) {
        // A false from service stops the fill with part of the text shown; the filler's destructor
        // still restores the undo setting.
        if (!service()) {
            result.complete = false;
            break;
        }
    }
    result.shortened = filler.Shortened();
    return result;
}

std::optional<int> arrowStepTarget(int key, int caretLine, int lineCount) {
    if (key == Qt::Key_Down) {
        return std::min(caretLine + 1, lineCount);
    }
    if (key == Qt::Key_Up) {
        return std::max(caretLine - 1, 1);
    }
    return std::nullopt;
}

namespace {

// Both texts step alike; only how a line is coloured and the caret placed differs.
template <typename Text>
void moveHighlightOn(Text& text, int key, int& leftLine, int& newLine, const QColor& normal,
                     const QColor& highlight) {
    const std::optional<int> to = arrowStepTarget(key, caretLine(text), lineCount(text));
    if (!to) {
        return;
    }
    // leftLine is read before any colouring, because colorLine moves the caret.
    leftLine = caretLine(text);
    newLine = *to;
    colorLine(text, normal, leftLine);
    colorLine(text, highlight, newLine);
    caretToLine(text, leftLine);
}

template <typename Text>
void rehighlightOn(Text& text, int leftLine, const QColor& normal, const QColor& highlight) {
    // The clicked line is read first, because colouring leftLine moves the caret there.
    const int clicked = caretLine(text);
    colorLine(text, normal, leftLine);
    colorLine(text, highlight, clicked);
}

}  // namespace

void moveHighlight(QPlainTextEdit& edit, int key, int& leftLine, int& newLine, const QColor& normal,
                   const QColor& highlight) {
    moveHighlightOn(edit, key, leftLine, newLine, normal, highlight);
}

void rehighlight(QPlainTextEdit& edit, int leftLine, const QColor& normal,
                 const QColor& highlight) {
    rehighlightOn(edit, leftLine, normal, highlight);
}

int caretLine(const ProgramTextView& view) {
    return view.CaretRow();
}

int lineCount(const ProgramTextView& view) {
    return view.LineCount();
}

void caretToTop(ProgramTextView& view) {
    view.SetCaret(1);
}

void caretToLine(ProgramTextView& view, int line) {
    view.SetCaret(line);
    view.setFocus();
}

QColor lineColor(const ProgramTextView& view, int line) {
    return view.RowColor(line);
}

QColor colorLine(ProgramTextView& view, const QColor& colour, int line) {
    const QColor previous = view.RowColor(view.CaretRow());
    if (line == 0) {
        line = view.CaretRow();
    }
    // Out-of-range lines clamp to the first or last row before the row is painted and the caret
    // moved.
    line = std::clamp(line, 1, view.RowCount());
    view.SetRowColor(line, colour);
    view.SetCaret(line);
    return previous;
}

void clearLineColors(ProgramTextView& view) {
    view.ClearRowColors();
}

void moveHighlight(ProgramTextView& view, int key, int& leftLine, int& newLine,
                   const QColor& normal, const QColor& highlight) {
    moveHighlightOn(view, key, leftLine, newLine, normal, highlight);
}

void rehighlight(ProgramTextView& view, int leftLine, const QColor& normal,
                 const QColor& highlight) {
    rehighlightOn(view, leftLine, normal, highlight);
}

}  // namespace tolvex
