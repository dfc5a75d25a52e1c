// Stepping through the blocks with the arrow keys: the line of the current block is red,
// the panel follows it and the picture grows or shrinks by one element per step.
#include <QRadioButton>

#include "toolpath/block_steps.h"
#include "ui/block_info_panel.h"
#include "ui/compensation_view.h"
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
    moveHighlight(*reditNcFile, key, from, to, clBlack, clRed);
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
    const bool arcFailed = DrawBlockSteps(*canvas, *geometry_, pathDrawing_.machine, from, to,
                                          [this](StepPen pen) { SelectPen(pen); });
    marks_.Step(*canvas, from, to, pens_[IndexOf(PenKind::Error)]);
    if (!loading_ && compensation_->Draws(*geometry_)) {
        // The tool and the path of its centre move with the step: the picture is drawn anew.
        DrawAll(to + 1);
        ShowCompensation(to);
    }
    if (from != to) {
        panel_->SetArcEditsColor(arcFailed ? clYellow : clWindow);
    }
    Image1->showImage();
}

}  // namespace tolvex
