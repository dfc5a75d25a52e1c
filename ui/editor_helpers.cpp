/*
 * Works on a QPlainTextEdit's blocks using 1-based line numbers. blockOfLine clamps a line number
 * to an existing block. colorLine keeps at most one extra selection per line by removing any entry
 * for that line before adding the new one. moveHighlight and rehighlight each pair two colorLine
 * calls to move the highlight from one line to another. fillInSlices replaces the whole text in
 * batches of whole lines and calls back between batches.
 */
#include "ui/editor_helpers.h"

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
    // colorLine starts every entry at the beginning of its block, so comparing the cursor's block
    // is enough to match a line.
    return selection.cursor.block().blockNumber() == line - 1;
}

}  // namespace

int caretLine(const QPlainTextEdit& edit) {
    return edit.textCursor().blockNumber() + 1;
}

int lineCount(const QPlainTextEdit& edit) {
    const QTextDocument* doc = edit.document();
    int count = doc->blockCount();
    // A block's length includes its separator, so a length of 1 means an empty block. For example,
    // "G0\nG1\n" has three blocks and counts as 2 lines. An empty document has one empty block and
    // counts as 0.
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
    // The search runs from the end, so if several entries cover a line, the one added last decides
    // its colour.
    for (auto it = selections.crbegin(); it != selections.crend(); ++it) {
        if (coversLine(*it, line)) {
            return it->format.foreground().color();
        }
    }
    return edit.palette().color(QPalette::Text);
}

QColor colorLine(QPlainTextEdit& edit, const QColor& colour, int line) {
    // This is read before `line` is resolved or repainted, and it is the colour of the caret's
    // line, which may differ from `line`.
    const QColor previous = lineColor(edit, caretLine(edit));
    if (line == 0) {
        line = caretLine(edit);
    }
    const QTextBlock block = blockOfLine(edit, line);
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

FillResult fillInSlices(QPlainTextEdit& edit, std::string_view text,
                        const std::function<bool()>& service) {
    constexpr std::size_t kSlice = 32 * 1024;
    QTextDocument* doc = edit.document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    edit.clear();
    QTextCursor end(doc);
    QElapsedTimer sinceService;
    sinceService.start();
    FillResult result;
    std::string slice;
    const auto insertSlice = [&] {
        end.movePosition(QTextCursor::End);
        end.insertText(QString::fromUtf8(slice.data(), static_cast<qsizetype>(slice.size())));
        slice.clear();
    };
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t lineEnd = text.find('\n', pos);
        lineEnd = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        // A line is inserted whole: a line that grows insertion by insertion is laid out anew
        // each time.
        std::size_t shown = lineEnd - pos;
        if (shown > kLongestShownLine) {
            shown = kLongestShownLine;
            // Bytes of the form 10xxxxxx continue a UTF-8 character. Backing up over them makes
            // the cut fall just before a lead byte, so no character is split.
            while (shown > 0 && (static_cast<unsigned char>(text[pos + shown]) & 0xC0) == 0x80) {
                --shown;  // never part of a character
            }
            slice.append(text.substr(pos, shown));
            slice.append("\u2026");
            // The line break is kept after the "…", so shortening a line leaves the line count,
            // and so the block numbering, unchanged.
            if (text[lineEnd - 1] == '\n') {
                slice.push_back('\n');
            }
            result.shortened = true;
        } else {
            slice.append(text.substr(pos, shown));
        }
        pos = lineEnd;
        if (slice.size() >= kSlice) {
            insertSlice();
            // service runs only right after an insertion and only if text remains. So a false
            // return leaves nothing pending in `slice`, and the tail is not inserted afterwards.
            if (sinceService.elapsed() >= 20 && pos < text.size()) {
                if (!service()) {
                    result.complete = false;
                    break;
                }
                sinceService.restart();
            }
        }
    }
    if (result.complete && !slice.empty()) {
        insertSlice();
    }
    // Re-enabling also starts an empty undo history.
    doc->setUndoRedoEnabled(undo);
    return result;
}

void moveHighlight(QPlainTextEdit& edit, int key, int& leftLine, int& newLine, const QColor& normal,
                   const QColor& highlight) {
    if (key == Qt::Key_Down) {
        leftLine = caretLine(edit);
        newLine = std::min(leftLine + 1, lineCount(edit));
    } else if (key == Qt::Key_Up) {
        leftLine = caretLine(edit);
        newLine = std::max(leftLine - 1, 1);
    } else {
        return;
    }
    colorLine(edit, normal, leftLine);
    colorLine(edit, highlight, newLine);
    // colorLine left the caret on newLine, so it is moved back to leftLine for the editor's own
    // key handling to step from.
    caretToLine(edit, leftLine);
}

void rehighlight(QPlainTextEdit& edit, int leftLine, const QColor& normal,
                 const QColor& highlight) {
    // The clicked line is read first because each colorLine call moves the caret.
    const int clicked = caretLine(edit);
    colorLine(edit, normal, leftLine);
    colorLine(edit, highlight, clicked);
}

}  // namespace tolvex
