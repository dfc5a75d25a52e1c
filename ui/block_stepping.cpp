// Stepping through the blocks with the arrow keys: the line of the current block is red,
// the panel follows it and the picture grows or shrinks by one element per step.
#include <QRadioButton>

#include "toolpath/block_steps.h"
#include "ui/block_info_panel.h"
#include "ui/editor_helpers.h"
#include "ui/image_view.h"
#include "ui/load_runner.h"
#include "ui/main_window.h"
#include "ui/program_text_view.h"
#include "ui/standard_colors.h"

namespace tolvex {

// Runs before the view handles the key, which then moves the caret itself.
void TTolvex_Form1::reditNcFileKeyDown(int key) {
    // While the file is read the view is empty: there is no line to step to yet.
    if (rbtnEdit->isChecked() || curLine == 0 ||
        loadRunner_->CurrentStage() == LoadRunner::Stage::Reading) {
        return;
    }
    int from = prevLine;
    int to = curLine;
    moveHighlight(*reditNcFile, key, from, to, colorFromBgr(clBlack), colorFromBgr(clRed));
    curLine = to;
    prevLine = from;
    ShowBlockInfo();
    // Any other key repeats the last step over the same lines.
    StepBlocks(from, to);
}

void TTolvex_Form1::StepBlocks(int from, int to) {
    ShowCompensation(to);
    drawnBound_ = to + 1;
    // Before the first redraw there is no picture to draw on.
    if (!surface_) {
        return;
    }
    const bool arcFailed =
        DrawBlockSteps(*canvas, *geometry_, from, to, [this](StepPen pen) { SelectPen(pen); });
    if (from != to) {
        panel_->SetArcEditsColor(colorFromBgr(arcFailed ? clYellow : clWindow));
    }
    Image1->ShowImage();
}

}  // namespace tolvex
