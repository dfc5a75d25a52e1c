// Edit mode, "更新" and "ファイル保存": an editor filled with the text in view takes the view's
// place, the edited text is loaded again through the working copy, and saved over the file in
// view with the old one kept.
#include <QAction>
#include <QKeySequence>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>

#include <chrono>

#include "ui/editor_file_text.h"
#include "ui/editor_helpers.h"
#include "ui/image_view.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/program_editor.h"
#include "ui/program_saver.h"
#include "ui/program_text_view.h"
#include "ui/standard_colors.h"
#include "ui/working_copy.h"

namespace tolvex {

namespace {

constexpr Color kWhite = 0xFFFFFF;
const QString kBuildingCaption = QStringLiteral("図形処理中：強制終了");
// The longest stretch of filling the editor between two turns of the event loop.
constexpr auto kFillSlice = std::chrono::milliseconds(10);

std::string partlyLoadedRefusal(const char* action, int linesRead, int lines) {
    return "Only " + std::to_string(linesRead) + " of the " + std::to_string(lines) +
           " lines of this program were loaded before the load was stopped, so it cannot be " +
           action + ": that would replace the whole file by a part of it. Open the file again " +
           "and let it load to the end.";
}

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

    actionSave_ = new QAction(QStringLiteral("Save"), this);
    actionSave_->setObjectName(QStringLiteral("actionSave"));
    actionSave_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(actionSave_, &QAction::triggered, this, &TTolvex_Form1::bbtnReplaceClick);
    actionSaveAs_ = new QAction(QStringLiteral("Save As..."), this);
    actionSaveAs_->setObjectName(QStringLiteral("actionSaveAs"));
    actionSaveAs_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(actionSaveAs_, &QAction::triggered, this, &TTolvex_Form1::SaveAsClick);
    addAction(actionSave_);
    addAction(actionSaveAs_);
}

void TTolvex_Form1::SetSaveFileOps(SaveFileOps ops) {
    saver_ = std::make_unique<ProgramSaver>(std::move(ops));
}

bool TTolvex_Form1::HasUnsavedEdits() const {
    // While the editor is filled its document counts as modified; it holds no edit yet.
    return reloadedUnsaved_ || (!IsLoading() && reditNcFileEditor->document()->isModified());
}

bool TTolvex_Form1::EditorShown() const {
    return pnlText->currentWidget() == reditNcFileEditor;
}

std::string TTolvex_Form1::TextToSave() const {
    return EditorShown() ? editorFileText(*reditNcFileEditor) : loadedFileText(reditNcFile->Text());
}

void TTolvex_Form1::FocusProgramText() {
    if (EditorShown()) {
        reditNcFileEditor->setFocus();
    } else {
        reditNcFile->setFocus();
    }
}

void TTolvex_Form1::SetModeButtons(bool edit) {
    const QSignalBlocker checkBlocker(rbtnCheck);
    const QSignalBlocker editBlocker(rbtnEdit);
    rbtnCheck->setChecked(!edit);
    rbtnEdit->setChecked(edit);
}

void TTolvex_Form1::rbtnEditClick() {
    if (rbtnEdit->isChecked()) {
        if (RefusePartlyLoaded("edited")) {
            SetModeButtons(false);
            return;
        }
        // Only "更新" leads back to check mode.
        rbtnCheck->hide();
        if (surface_) {
            canvas->Clear(kWhite);
            Image1->showImage();
        }
        bbtnRead->show();
        // A load that is running builds the editor when it ends.
        if (!IsLoading()) {
            BuildEditor();
        }
        FocusProgramText();
        return;
    }
    if (!updating_ && !LeaveEditMode()) {
        SetModeButtons(true);
        return;
    }
    bbtnRead->hide();
    FocusProgramText();
}

void TTolvex_Form1::BuildEditor() {
    buildingEditor_ = true;
    ShowAbortButton(kBuildingCaption);
    editorFiller_ = std::make_unique<EditorFiller>(*reditNcFileEditor, reditNcFile->Text());
    if (!editorFillTicks_) {
        editorFillTicks_ = std::make_unique<QTimer>();
        editorFillTicks_->setInterval(0);
        connect(editorFillTicks_.get(), &QTimer::timeout, this, &TTolvex_Form1::FillEditorSlice);
    }
    // The first slice at once: a short program is editable as soon as Edit is chosen.
    FillEditorSlice();
}

void TTolvex_Form1::FillEditorSlice() {
    if (!editorFiller_) {
        editorFillTicks_->stop();
        return;
    }
    if (editorFiller_->Fill(kFillSlice)) {
        EditorBuilt();
    } else if (!editorFillTicks_->isActive()) {
        editorFillTicks_->start();
    }
}

void TTolvex_Form1::EditorBuilt() {
    editorFillTicks_->stop();
    editorFiller_.reset();
    buildingEditor_ = false;
    bbtnAbort->hide();
    reditNcFileEditor->document()->setModified(false);
    setWritable(*reditNcFileEditor, true);
    setEditorColor(*reditNcFileEditor, clYellow);
    // The editor takes the view's place with its caret where the view's was.
    caretToLine(*reditNcFileEditor, caretLine(*reditNcFile));
    pnlText->setCurrentWidget(reditNcFileEditor);
    reditNcFileEditor->setFocus();
    OpenPendingPath();
}

void TTolvex_Form1::StopEditorBuild(bool backToCheck) {
    if (editorFillTicks_) {
        editorFillTicks_->stop();
    }
    editorFiller_.reset();
    buildingEditor_ = false;
    bbtnAbort->hide();
    reditNcFileEditor->clear();
    reditNcFileEditor->document()->setModified(false);
    pnlText->setCurrentWidget(reditNcFile);
    if (!backToCheck) {
        return;
    }
    // Nothing was edited: check mode again, with the picture edit mode had blanked.
    SetModeButtons(false);
    rbtnCheck->show();
    bbtnRead->hide();
    if (surface_) {
        RedrawThroughCurrentBlock();
    }
    reditNcFile->setFocus();
}

// Back to check mode by the radio button rather than "更新": the edits are saved or dropped
// first, and the picture shows the file again.
bool TTolvex_Form1::LeaveEditMode() {
    const bool edited = HasUnsavedEdits();
    if (edited && !MaybeSave()) {
        return false;
    }
    rbtnCheck->show();
    if (buildingEditor_) {
        StopEditorBuild(false);
    }
    setEditorColor(*reditNcFileEditor, clWindow);
    setWritable(*reditNcFileEditor, false);
    // The view shows the text as loaded again; the editor's copy goes.
    reditNcFileEditor->clear();
    reditNcFileEditor->document()->setModified(false);
    pnlText->setCurrentWidget(reditNcFile);
    if (edited && !ncFilePath.empty()) {
        // Saved or discarded: what the file holds now is what is shown and drawn.
        reloadedUnsaved_ = false;
        QTimer::singleShot(0, this, [this] { OpenNcFile(ncFilePath); });
    } else if (surface_) {
        RedrawThroughCurrentBlock();
    }
    return true;
}

bool TTolvex_Form1::RefusePartlyLoaded(const char* action) {
    if (partlyLoaded_) {
        showMessage(partlyLoadedRefusal(action, linesInterpreted_, linesInFile_));
        return true;
    }
    if (linesShownInPart_) {
        showMessage(std::string("Some lines of this program are too long to be shown whole, so it "
                                "cannot be ") +
                    action + " here.");
        return true;
    }
    return false;
}

bool TTolvex_Form1::MaybeSave() {
    if (!HasUnsavedEdits()) {
        return true;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tolvex"),
                    QStringLiteral("The program has edits that are not saved.\n"
                                   "Do you want to save them?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("maybeSaveBox"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveEditor(false);
        case QMessageBox::Discard:
            return true;
        case QMessageBox::NoButton:
            // The event loop is ending (a termination signal): there is no one left to ask.
            return true;
        default:
            return false;
    }
}

void TTolvex_Form1::bbtnReadClick() {
    // A load or a build is running; a second load cannot start inside it.
    if (IsLoading()) {
        return;
    }
    if (RefusePartlyLoaded("updated")) {
        return;
    }
    if (!workingCopy_->create(this)) {
        return;  // still in edit mode, nothing reloaded
    }
    const bool edited = HasUnsavedEdits();
    const bool empty = reditNcFileEditor->document()->isEmpty();
    const std::string text = editorFileText(*reditNcFileEditor);
    if (!empty && !workingCopy_->write(text)) {
        // Still in edit mode with the edited text: loading the empty copy would throw it away.
        showMessage("The template file could not be written.");
        return;
    }
    updating_ = true;
    rbtnCheck->show();
    rbtnCheck->setChecked(true);
    updating_ = false;
    setEditorColor(*reditNcFileEditor, clWindow);
    setWritable(*reditNcFileEditor, false);
    if (empty) {
        // Nothing to read back: the program text is as empty as the editor was.
        reditNcFile->Clear();
        pnlText->setCurrentWidget(reditNcFile);
        return;
    }

    // The edits live on in the text in view after the reload, still in no file.
    reloadedUnsaved_ = edited;
    ClearForLoad();
    LoadProgram(workFilePath, LoadPurpose::Update);
}

void TTolvex_Form1::bbtnReplaceClick() {
    SaveEditor(false);
    FocusProgramText();
}

void TTolvex_Form1::SaveAsClick() {
    SaveEditor(true);
    FocusProgramText();
}

bool TTolvex_Form1::SaveEditor(bool chooseName) {
    if (IsLoading()) {
        showMessage("The program is still loading. Save it when the load has ended.");
        return false;
    }
    if (RefusePartlyLoaded("saved")) {
        return false;
    }
    const std::string text = TextToSave();
    const EditorSaveOutcome outcome =
        chooseName || ncFilePath.empty()
            ? saveEditorTextAs(this, ncFilePath, text, ncFileFormat_, ncFileStamp_, *saver_)
            : saveEditorText(this, ncFilePath, text, ncFileFormat_, ncFileStamp_, *saver_);
    if (!outcome.saved) {
        return false;
    }
    if (ncFilePath.empty()) {
        ncFileFormat_ = TextFormat{};  // a file made through the save dialog is UTF-8
    }
    ncFilePath = outcome.path;
    ncFileStamp_ = outcome.stamp;
    MarkTextSaved();
    return true;
}

void TTolvex_Form1::MarkTextSaved() {
    reloadedUnsaved_ = false;
    reditNcFileEditor->document()->setModified(false);
    ShowFileName();
}

}  // namespace tolvex
