#include "ui/views/current_block_views.h"

#include <QPushButton>

#include <algorithm>
#include <optional>

#include "ui/document/program_document.h"
#include "ui/views/block_info_panel.h"
#include "ui/views/compensation_view.h"
#include "ui/views/editor_helpers.h"
#include "ui/views/path_picture.h"
#include "ui/views/program_text_view.h"
#include "ui/views/standard_colors.h"
#include "ui/views/view_navigation.h"

namespace tolvex {

CurrentBlockViews::CurrentBlockViews(ProgramDocument& document, ProgramTextView& view,
                                     BlockInfoPanel& panel, PathPicture& picture,
                                     CompensationView& compensation, ViewNavigation& navigation,
                                     QPushButton& redraw)
    : document_(document),
      view_(view),
      panel_(panel),
      picture_(picture),
      compensation_(compensation),
      navigation_(navigation),
      btnReDrow(redraw) {
    connect(&document_, &ProgramDocument::currentBlockChanged, this,
            &CurrentBlockViews::FollowCurrentBlock);
    connect(&document_, &ProgramDocument::elementsBuilt, this, [this](bool anyArcFailed) {
        // What a full redraw would have shown, had it built them.
        if (anyArcFailed) {
            panel_.SetArcEditsColor(colorFromBgr(clYellow));
        }
    });
}

void CurrentBlockViews::FollowCurrentBlock(const BlockChange& change) {
    // The line left goes black and the current one red; a step leaves the caret at the start of
    // the line left, for the arrow key that made it to move it on.
    colorLine(view_, colorFromBgr(clBlack), change.from);
    colorLine(view_, colorFromBgr(clRed), change.to);
    if (change.how == BlockMove::Step) {
        // Without taking the keys: play steps while the picture has them.
        view_.SetCaret(change.from);
    }
    panel_.ShowBlockInfo(document_);
    if (change.how == BlockMove::Step) {
        StepBlocks(change.from, change.to);
    } else {
        DrawThrough(change.to);
    }
}

void CurrentBlockViews::RepeatStep() {
    panel_.ShowBlockInfo(document_);
    StepBlocks(document_.PreviousBlock(), document_.CurrentBlock());
}

void CurrentBlockViews::StepBlocks(int from, int to) {
    ShowCompensation(to);
    const std::optional<bool> arcFailed = picture_.StepBlocks(from, to);
    if (arcFailed && !document_.IsLoading() && compensation_.Draws(document_.Geometry())) {
        // The tool and the path of its centre move with the step: the picture is drawn anew.
        DrawAll(to + 1);
        ShowCompensation(to);
    }
    if (arcFailed && from != to) {
        panel_.SetArcEditsColor(colorFromBgr(*arcFailed ? clYellow : clWindow));
    }
}

void CurrentBlockViews::RedrawThroughCurrentBlock() {
    DrawThrough(document_.CurrentBlock());
}

void CurrentBlockViews::DrawThrough(int block) {
    // A click below the last line draws through the last line.
    DrawAll(std::min(block, document_.LastLine()) + 1);
}

void CurrentBlockViews::DrawAll(int bound) {
    navigation_.ShowScale();
    // The panel describes the block at the drawing's bound.
    ShowCompensation(bound);
    if (picture_.DrawAll(bound)) {
        panel_.SetArcEditsColor(colorFromBgr(clYellow));
    }
    BlockInfoPanel::SetTextColor(&btnReDrow, colorFromBgr(clWindowText));
    btnReDrow.setEnabled(false);
}

void CurrentBlockViews::ShowCompensation(int block) {
    panel_.ShowCompensation(document_, block, compensation_.RadiusAt(document_.Geometry(), block));
}

}  // namespace tolvex
