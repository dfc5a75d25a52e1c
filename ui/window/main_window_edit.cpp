// Edit mode, "更新" and "ファイル保存": the edit session fills the editor and saves; the window
// loads the edited text back through the working copy.
#include "ui/window/main_window.h"

namespace tolvex {

void TTolvex_Form1::rbtnEditClick() {
    edit_->ModeChosen(IsLoading());
}

void TTolvex_Form1::bbtnReadClick() {
    // A load or a fill is running; a second load cannot start inside it.
    if (IsLoading() || edit_->RefusePartlyLoaded("updated")) {
        return;
    }
    if (edit_->WriteWorkingCopy() == EditSession::Update::Written) {
        document_->LoadProgram(edit_->WorkFilePath(), ProgramDocument::Source::EditedCopy);
    }
}

void TTolvex_Form1::bbtnReplaceClick() {
    edit_->Save(false);
    edit_->FocusProgramText();
}

void TTolvex_Form1::SaveAsClick() {
    edit_->Save(true);
    edit_->FocusProgramText();
}

}  // namespace tolvex
