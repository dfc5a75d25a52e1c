// Stepping through the blocks with the arrow keys and clicks in the program text, and the
// buttons that redraw the picture.
#include <QPushButton>
#include <QRadioButton>

#include "ui/document/program_document.h"
#include "ui/views/current_block_views.h"
#include "ui/views/editor_helpers.h"
#include "ui/views/program_text_view.h"
#include "ui/views/view_navigation.h"
#include "ui/window/main_window.h"

namespace tolvex {

// Runs before the view handles the key, which then moves the caret itself.
void TTolvex_Form1::reditNcFileKeyDown(int key) {
    // While the file is read the view is empty: there is no line to step to yet.
    if (rbtnEdit->isChecked() || document_->CurrentBlock() == 0 ||
        document_->State() == LoadState::Reading) {
        return;
    }
    const int caret = caretLine(*reditNcFile);
    if (const std::optional<int> to = arrowStepTarget(key, caret, lineCount(*reditNcFile))) {
        document_->StepBlocks(caret, *to);
        return;
    }
    // Any other key leaves the current block where it is and repeats the last step over the
    // same lines.
    views_->RepeatStep();
}

void TTolvex_Form1::reditNcFileMouseDown() {
    // While the file is read the view is empty: there is no line to go to yet.
    if (rbtnEdit->isChecked() || document_->CurrentBlock() == 0 ||
        document_->State() == LoadState::Reading) {
        return;
    }
    document_->JumpTo(caretLine(*reditNcFile));
}

void TTolvex_Form1::btnReDrowClick() {
    views_->RedrawThroughCurrentBlock();
}

void TTolvex_Form1::btnScaleClick() {
    ShowAbortButton(QStringLiteral("描画中！"));
    // Painted now, so the user sees it while the picture is drawn.
    bbtnAbort->repaint();
    navigation_->TakeTypedScale();
    views_->RedrawThroughCurrentBlock();
    navigation_->ShowDrawnScale();
    // Inside a load (a splitter move, a wheel step) the load's own button comes back.
    if (IsLoading()) {
        ShowAbortButton(QStringLiteral("図形処理中：強制終了"));
    } else {
        bbtnAbort->hide();
    }
    edit_->FocusProgramText();
}

void TTolvex_Form1::bbtnResetClick() {
    navigation_->FitView();
    navigation_->ShowScale();
    btnScaleClick();
    edit_->FocusProgramText();
}

void TTolvex_Form1::ShowAbortButton(const QString& caption) {
    bbtnAbort->setText(caption);
    bbtnAbort->show();
    bbtnAbort->raise();
}

}  // namespace tolvex
