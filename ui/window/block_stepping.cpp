// A click in the program text, and the buttons that redraw the picture.
#include <QPushButton>

#include "ui/views/current_block_views.h"
#include "ui/views/text_stepping.h"
#include "ui/views/view_navigation.h"
#include "ui/window/main_window.h"

namespace tolvex {

void TTolvex_Form1::reditNcFileMouseDown() {
    stepping_->CaretClicked();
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
