/*
 * Runs find and go-to-line over whichever of the two program widgets is on show, as editorShown_
 * reports at each call. Find takes the needle and the case setting from TFindDialog and asks a
 * cached LineSearch for the next or previous line from the caret. It reports the line and any wrap
 * in the dialog's status, then calls stepTo_ and selects the match on that line. The LineSearch is
 * rebuilt only when either widget has signalled a change, when the case setting changes, or when
 * the searched widget switches.
 */
#include "ui/dialogs/program_finder.h"

#include <QAction>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

#include "ui/dialogs/find_dialog.h"
#include "ui/views/editor_helpers.h"
#include "ui/views/program_text_view.h"

namespace tolvex {

ProgramFinder::ProgramFinder(QWidget* window, ProgramTextView& view, QPlainTextEdit& editor,
                             std::function<bool()> editorShown,
                             std::function<void(int line)> stepTo)
    : QObject(window),
      window_(window),
      view_(view),
      editor_(editor),
      editorShown_(std::move(editorShown)),
      stepTo_(std::move(stepTo)),
      dialog_(new TFindDialog(window)) {
    // The dialog's own buttons take the same path as F3 and Shift+F3.
    connect(dialog_, &TFindDialog::findNext, this, &ProgramFinder::FindNext);
    connect(dialog_, &TFindDialog::findPrevious, this, &ProgramFinder::FindPrevious);
    // Loads, edits and updates all change the text; the next search prepares it again.
    connect(editor_.document(), &QTextDocument::contentsChanged, this,
            [this] { textChanged_ = true; });
    // The view's own signal covers check-mode text that never passes through the editor's
    // document.
    connect(&view_, &ProgramTextView::textChanged, this, [this] { textChanged_ = true; });
}

ProgramFinder::~ProgramFinder() = default;

void ProgramFinder::ConnectEntries(QAction* find, QAction* next, QAction* previous, QAction* goTo) {
    connect(find, &QAction::triggered, this, &ProgramFinder::ShowFind);
    connect(next, &QAction::triggered, this, &ProgramFinder::FindNext);
    connect(previous, &QAction::triggered, this, &ProgramFinder::FindPrevious);
    connect(goTo, &QAction::triggered, this, &ProgramFinder::GoToLine);
    // Actions added to the dialog fire from their shortcuts while the dialog has focus, so
    // repeated searches work without closing it.
    dialog_->addAction(next);
    dialog_->addAction(previous);
}

void ProgramFinder::ShowFind() {
    const QString selected =
        editorShown_() ? editor_.textCursor().selectedText() : view_.SelectedText();
    // A selection across lines holds a line break and cannot be one line's text.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator) &&
        !selected.contains(QLatin1Char('\n'))) {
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
    // With no needle there is nothing to search for, so the dialog is shown to ask for one.
    if (needle.isEmpty()) {
        dialog_->Present();
        return;
    }
    const int from = CaretLine();
    // Lines are numbered from 1; a result of 0 means no line holds the needle.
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
    // stepTo_ goes first, so the selection made by SelectMatch is the last thing to set the caret.
    stepTo_(line);
    SelectMatch(line);
}

const LineSearch& ProgramFinder::Search(bool matchCase) {
    const bool fromEditor = editorShown_();
    // Any one of these forces a rebuild: text changed, no search yet, a different case setting, or
    // the other widget now shown.
    if (textChanged_ || !search_ || search_->MatchCase() != matchCase ||
        searchedEditor_ != fromEditor) {
        // The whole text is copied into the LineSearch, so later edits do not reach it until
        // textChanged_ causes a rebuild.
        search_ = std::make_unique<LineSearch>(
            fromEditor ? editor_.toPlainText().toStdString() : std::string(view_.Text()),
            matchCase);
        searchedEditor_ = fromEditor;
        textChanged_ = false;
    }
    return *search_;
}

// Marks the text found on the current line, as editors do, leaving the caret on that line.
void ProgramFinder::SelectMatch(int line) {
    const Qt::CaseSensitivity sensitivity =
        dialog_->MatchCase() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Only the first occurrence on the line is selected, using the same case rule as the search.
    // When the line no longer holds the needle, nothing is selected.
    const int at = LineText(line).indexOf(dialog_->Needle(), 0, sensitivity);
    if (at < 0) {
        return;
    }
    const int length = static_cast<int>(dialog_->Needle().size());
    if (!editorShown_()) {
        view_.Select(line, at, length);
        return;
    }
    // findBlockByNumber counts from 0, hence line - 1.
    const QTextBlock block = editor_.document()->findBlockByNumber(line - 1);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + at);
    // The first setPosition places the anchor at the start of the match; moving with KeepAnchor to
    // its end selects exactly the needle's length.
    cursor.setPosition(block.position() + at + length, QTextCursor::KeepAnchor);
    editor_.setTextCursor(cursor);
}

int ProgramFinder::CaretLine() const {
    return editorShown_() ? caretLine(editor_) : caretLine(view_);
}

int ProgramFinder::LineCount() const {
    return editorShown_() ? lineCount(editor_) : lineCount(view_);
}

QString ProgramFinder::LineText(int line) const {
    if (!editorShown_()) {
        return view_.RowText(line);
    }
    const QTextBlock block = editor_.document()->findBlockByNumber(line - 1);
    // A line beyond the document gives an invalid block and so empty text, which makes SelectMatch
    // find nothing and return.
    return block.isValid() ? block.text() : QString();
}

void ProgramFinder::GoToLine() {
    // The lower bound keeps the range valid for empty text: a LineCount of 0 still gives the range
    // 1 to 1.
    const int last = std::max(1, LineCount());
    QInputDialog dialog(window_);
    dialog.setObjectName(QStringLiteral("goToLineDialog"));
    dialog.setWindowTitle(QStringLiteral("Go to Line"));
    dialog.setLabelText(QStringLiteral("Line (1 - %1):").arg(last));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(1, last);
    // The caret line is clamped into the range so the spin box starts on a line that can be
    // chosen.
    dialog.setIntValue(std::clamp(CaretLine(), 1, last));
    if (dialog.exec() == QDialog::Accepted) {
        // A cancelled dialog steps nowhere.
        stepTo_(dialog.intValue());
    }
}

}  // namespace tolvex
