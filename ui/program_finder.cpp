/*
 * ProgramFinder ties the find dialog to the editor. The dialog's next and previous signals run
 * Find, which looks up the needle from the caret's line in a LineSearch built from the editor's
 * whole text. That LineSearch is rebuilt only when the document has changed or the match-case
 * setting differs. Find then shows the line in the dialog's status, moves there through stepTo_,
 * and selects the match. GoToLine asks for a line number and passes it to the same stepTo_.
 */
#include "ui/program_finder.h"

#include <QInputDialog>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

#include "ui/editor_helpers.h"
#include "ui/find_dialog.h"

namespace tolvex {

// The finder and its dialog are both children of `window`, so Qt deletes them with it. `editor_`
// is held by reference and must outlive the finder.
ProgramFinder::ProgramFinder(QWidget* window, QPlainTextEdit& editor,
                             std::function<void(int line)> stepTo)
    : QObject(window),
      window_(window),
      editor_(editor),
      stepTo_(std::move(stepTo)),
      dialog_(new TFindDialog(window)) {
    connect(dialog_, &TFindDialog::findNext, this, &ProgramFinder::FindNext);
    connect(dialog_, &TFindDialog::findPrevious, this, &ProgramFinder::FindPrevious);
    // Loads, edits and updates all change the document; the next search prepares it again.
    connect(editor_.document(), &QTextDocument::contentsChanged, this,
            [this] { textChanged_ = true; });
}

ProgramFinder::~ProgramFinder() = default;

void ProgramFinder::ShowFind() {
    const QString selected = editor_.textCursor().selectedText();
    // A selection across lines holds a paragraph separator and cannot be one line's text.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) {
        // A selection spanning lines leaves the needle already in the dialog untouched.
        dialog_->SetNeedle(selected);
    }
    dialog_->Present();
}

void ProgramFinder::FindNext() {
    Find(SearchDirection::Forward);
}

void ProgramFinder::FindPrevious() {
    Find(SearchDirection::Backward);
}

void ProgramFinder::Find(SearchDirection direction) {
    const QString needle = dialog_->Needle();
    if (needle.isEmpty()) {
        dialog_->Present();
        return;
    }
    const int from = caretLine(editor_);
    // Lines are counted from 1, and 0 means no line matched.
    const int line = Search(dialog_->MatchCase()).Find(needle.toStdString(), from, direction);
    if (line == 0) {
        dialog_->SetStatus(QStringLiteral("\"%1\" was not found").arg(needle));
        // F3 with the dialog closed would otherwise say nothing.
        dialog_->show();
        return;
    }
    const bool wrapped = direction == SearchDirection::Forward ? line <= from : line >= from;
    QString status = QStringLiteral("Line %1").arg(line);
    if (wrapped) {
        status += direction == SearchDirection::Forward ? QStringLiteral(" (from the top)")
                                                        : QStringLiteral(" (from the bottom)");
    }
    dialog_->SetStatus(status);
    // SelectMatch runs after stepTo_, so the selection it sets is the last change made to the
    // editor's cursor.
    stepTo_(line);
    SelectMatch(line);
}

const LineSearch& ProgramFinder::Search(bool matchCase) {
    // A new dialog setting or any document change throws away the cached search. The next lookup
    // then sees the current text.
    if (textChanged_ || !search_ || search_->MatchCase() != matchCase) {
        search_ = std::make_unique<LineSearch>(editor_.toPlainText().toStdString(), matchCase);
        textChanged_ = false;
    }
    return *search_;
}

// Marks the text found on the current line, as editors do, leaving the caret on that line.
void ProgramFinder::SelectMatch(int line) {
    // Document blocks are numbered from 0, while `line` starts at 1.
    const QTextBlock block = editor_.document()->findBlockByNumber(line - 1);
    if (!block.isValid()) {
        return;
    }
    const Qt::CaseSensitivity sensitivity =
        dialog_->MatchCase() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Only the first occurrence on the line is selected, whichever direction was searched.
    const int at = block.text().indexOf(dialog_->Needle(), 0, sensitivity);
    if (at < 0) {
        return;
    }
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + at);
    // Positions and the needle's length are both counted in QString units, so the selection ends
    // exactly at the end of the match.
    cursor.setPosition(block.position() + at + static_cast<int>(dialog_->Needle().size()),
                       QTextCursor::KeepAnchor);
    editor_.setTextCursor(cursor);
}

void ProgramFinder::GoToLine() {
    // An empty document still gets the valid range 1 to 1.
    const int last = std::max(1, lineCount(editor_));
    QInputDialog dialog(window_);
    dialog.setObjectName(QStringLiteral("goToLineDialog"));
    dialog.setWindowTitle(QStringLiteral("Go to Line"));
    dialog.setLabelText(QStringLiteral("Line (1 - %1):").arg(last));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(1, last);
    dialog.setIntValue(std::clamp(caretLine(editor_), 1, last));
    if (dialog.exec() == QDialog::Accepted) {
        stepTo_(dialog.intValue());
    }
}

}  // namespace tolvex
