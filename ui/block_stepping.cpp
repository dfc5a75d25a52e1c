// The current block and what follows it: the red line of the program text, the panels and the
// picture, which grows or shrinks by one element per arrow step and is drawn whole on a jump.
#include <QPushButton>
#include <QRadioButton>

#include "ui/block_info_panel.h"
#include "ui/document/program_document.h"
#include "ui/editor_helpers.h"
#include "ui/main_window.h"
#include "ui/program_text_view.h"
#include "ui/results_window.h"
#include "ui/standard_colors.h"
#include "ui/views/path_picture.h"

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
    ShowBlockInfo();
    StepBlocks(document_->PreviousBlock(), document_->CurrentBlock());
}

void TTolvex_Form1::reditNcFileMouseDown() {
    // While the file is read the view is empty: there is no line to go to yet.
    if (rbtnEdit->isChecked() || document_->CurrentBlock() == 0 ||
        document_->State() == LoadState::Reading) {
        return;
    }
    document_->JumpTo(caretLine(*reditNcFile));
}

void TTolvex_Form1::FollowCurrentBlock(const BlockChange& change) {
    // The line left goes black and the current one red; a step leaves the caret at the start of
    // the line left, for the arrow key that made it to move it on.
    colorLine(*reditNcFile, clBlack, change.from);
    colorLine(*reditNcFile, clRed, change.to);
    if (change.how == BlockMove::Step) {
        caretToLine(*reditNcFile, change.from);
    }
    ShowBlockInfo();
    if (change.how == BlockMove::Step) {
        StepBlocks(change.from, change.to);
    } else {
        DrawThrough(change.to);
    }
    results_->ShowCurrentLine(change.to);
}

void TTolvex_Form1::StepBlocks(int from, int to) {
    ShowCompensation(to);
    const std::optional<bool> arcFailed = picture_->StepBlocks(from, to);
    if (arcFailed && from != to) {
        panel_->SetArcEditsColor(*arcFailed ? clYellow : clWindow);
    }
}

void TTolvex_Form1::btnReDrowClick() {
    RedrawThroughCurrentBlock();
}

void TTolvex_Form1::RedrawThroughCurrentBlock() {
    DrawThrough(document_->CurrentBlock());
}

void TTolvex_Form1::DrawThrough(int block) {
    // A click below the last line draws through the last line.
    DrawAll(std::min(block, document_->LastLine()) + 1);
}

void TTolvex_Form1::DrawAll(int bound) {
    ShowScale();
    // The panel describes the block at the drawing's bound.
    ShowCompensation(bound);
    if (picture_->DrawAll(bound)) {
        panel_->SetArcEditsColor(clYellow);
    }
    BlockInfoPanel::SetTextColor(btnReDrow, clWindowText);
    btnReDrow->setEnabled(false);
}

void TTolvex_Form1::ShowBlockInfo() {
    // Lines a stopped load never interpreted have no block; the last one read is not theirs.
    const int block = document_->CurrentBlock();
    if (!document_->HasBlock(block)) {
        panel_->Clear();
        return;
    }
    panel_->ShowBlockInfo(document_->Geometry(), block);
}

void TTolvex_Form1::ShowCompensation(int block) {
    if (!document_->HasBlock(block)) {
        panel_->ClearCompensation();
        return;
    }
    panel_->ShowCompensation(document_->Geometry(), block);
}

std::optional<int> TTolvex_Form1::BlockAtPixel(QPoint pixel) const {
    // Only what the picture shows of the program in view can be picked.
    if (document_->IsLoading() || document_->CurrentBlock() == 0 || rbtnEdit->isChecked()) {
        return std::nullopt;
    }
    return picture_->BlockAt(pixel);
}

}  // namespace tolvex
