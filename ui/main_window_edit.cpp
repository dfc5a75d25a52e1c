// Edit mode, "更新" and "ファイル保存": the editor becomes writable, the edited text is loaded
// again through the working copy, and saved over the file in view with the old one kept.
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/editor_file_text.h"
#include "ui/editor_helpers.h"
#include "ui/image_view.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/program_saver.h"
#include "ui/standard_colors.h"
#include "ui/working_copy.h"

namespace tolvex {

namespace {

constexpr Color kWhite = 0xFFFFFF;

void setEditorColor(QPlainTextEdit& edit, const QColor& colour) {
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, colour);
    edit.setPalette(palette);
}

void setWritable(QPlainTextEdit& edit, bool writable) {
    edit.setReadOnly(!writable);
    if (!writable) {
        // Read-only keeps the keyboard caret: in check mode it is the block cursor.
        edit.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
}

}  // namespace

void TTolvex_Form1::ConnectEditControls() {
    // Checking either button, by hand or from code, runs the handler once, for the one checked.
    for (QRadioButton* mode : {rbtnCheck, rbtnEdit}) {
        connect(mode, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                rbtnEditClick();
            }
        });
    }
    connect(bbtnRead, &QPushButton::clicked, this, &TTolvex_Form1::bbtnReadClick);
    connect(bbtnReplace, &QPushButton::clicked, this, &TTolvex_Form1::bbtnReplaceClick);
}

void TTolvex_Form1::SetSaveFileOps(SaveFileOps ops) {
    saver_ = std::make_unique<ProgramSaver>(std::move(ops));
}

void TTolvex_Form1::rbtnEditClick() {
    if (rbtnEdit->isChecked()) {
        // Only "更新" leads back to check mode.
        rbtnCheck->hide();
        setWritable(*reditNcFile, true);
        setEditorColor(*reditNcFile, clYellow);
        if (surface_) {
            canvas->Clear(kWhite);
            Image1->showImage();
        }
    }
    bbtnRead->setVisible(rbtnEdit->isChecked());
    reditNcFile->setFocus();
}

void TTolvex_Form1::bbtnReadClick() {
    // A load is filling the editor and the interpreter; a second one cannot start inside it.
    if (loading_) {
        return;
    }
    if (!workingCopy_->create(this)) {
        return;  // still in edit mode, nothing reloaded
    }
    rbtnCheck->show();
    rbtnCheck->setChecked(true);
    setEditorColor(*reditNcFile, clWindow);
    setWritable(*reditNcFile, false);
    if (reditNcFile->document()->isEmpty()) {
        return;
    }
    if (!workingCopy_->write(editorFileText(*reditNcFile))) {
        // The edited text stays in the editor; loading the empty copy would throw it away.
        showMessage("The template file could not be written.");
        return;
    }

    ClearForLoad();
    const int errorLine = LoadProgram(workFilePath);
    if (closing) {
        return;
    }
    if (pendingPath_) {
        // A file was opened while the copy loaded; it replaces the copy.
        const std::string next = *pendingPath_;
        pendingPath_.reset();
        OpenNcFile(next);
        return;
    }
    bbtnReplace->show();
    btnReDrowClick();
    reditNcFile->setFocus();
    caretToTop(*reditNcFile);
    ReportCommentError(errorLine);
}

void TTolvex_Form1::bbtnReplaceClick() {
    // Half a program may be in the editor while a load fills it.
    if (loading_) {
        return;
    }
    const bool hadFile = !ncFilePath.empty();
    // Stamped now, the file passes as unchanged since the load.
    ncFilePath = saveEditorText(this, ncFilePath, editorFileText(*reditNcFile), ncFileFormat_,
                                stampFile(ncFilePath), *saver_)
                     .path;
    if (!hadFile && !ncFilePath.empty()) {
        ncFileFormat_ = TextFormat{};  // a file made through the save dialog is UTF-8
    }
    reditNcFile->setFocus();
}

}  // namespace tolvex
