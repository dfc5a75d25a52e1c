// Edit mode, "更新" and "ファイル保存": an editor filled with the text in view takes the view's
// place, the edited text is loaded again through the working copy, and saved over the file in
// view with the old one kept.
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

#include "ui/document/edit_session.h"
#include "ui/document/program_document.h"
#include "ui/main_window.h"
#include "ui/program_text_view.h"
#include "ui/views/path_picture.h"

namespace tolvex {

void TTolvex_Form1::SetModeButtons(bool edit) {
    const QSignalBlocker checkBlocker(rbtnCheck);
    const QSignalBlocker editBlocker(rbtnEdit);
    rbtnCheck->setChecked(!edit);
    rbtnEdit->setChecked(edit);
}

void TTolvex_Form1::rbtnEditClick() {
    if (rbtnEdit->isChecked()) {
        if (edit_->RefusePartlyLoaded("edited")) {
            SetModeButtons(false);
            return;
        }
        // Only "更新" leads back to check mode.
        rbtnCheck->hide();
        picture_->Clear();
        bbtnRead->show();
        // A load that is running fills the editor when it ends.
        if (!IsLoading()) {
            edit_->BuildEditor();
        }
        edit_->FocusProgramText();
        return;
    }
    if (!LeaveEditMode()) {
        SetModeButtons(true);
        return;
    }
    bbtnRead->hide();
    edit_->FocusProgramText();
}

// Back to check mode by the radio button rather than "更新": the edits are saved or dropped
// first, and the picture shows the file again.
bool TTolvex_Form1::LeaveEditMode() {
    const bool edited = edit_->HasUnsavedEdits();
    if (edited && !edit_->MaybeSave()) {
        return false;
    }
    rbtnCheck->show();
    if (edit_->IsFilling()) {
        bbtnAbort->hide();
    }
    edit_->CloseEditor();
    if (edited && !document_->Path().empty()) {
        // Saved or discarded: what the file holds now is what is shown and drawn.
        edit_->ForgetEdits();
        QTimer::singleShot(0, this, [this] { OpenNcFile(document_->Path()); });
    } else if (picture_->HasPicture()) {
        RedrawThroughCurrentBlock();
    }
    return true;
}

void TTolvex_Form1::BackToCheckMode() {
    // Nothing was edited: check mode again, with the picture edit mode had blanked.
    bbtnAbort->hide();
    SetModeButtons(false);
    rbtnCheck->show();
    bbtnRead->hide();
    if (picture_->HasPicture()) {
        RedrawThroughCurrentBlock();
    }
    reditNcFile->setFocus();
}

void TTolvex_Form1::bbtnReadClick() {
    // A load or a fill is running; a second load cannot start inside it.
    if (IsLoading() || edit_->RefusePartlyLoaded("updated")) {
        return;
    }
    const EditSession::Update update = edit_->WriteWorkingCopy();
    if (update == EditSession::Update::Failed) {
        return;  // still in edit mode, nothing reloaded
    }
    // Check mode again, without the question of leaving edit mode: the edits go on in the text.
    SetModeButtons(false);
    rbtnCheck->show();
    bbtnRead->hide();
    edit_->FocusProgramText();
    if (update == EditSession::Update::Written) {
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
