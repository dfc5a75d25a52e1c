#include "ui/document/edit_session.h"

#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <chrono>
#include <utility>

#include "ui/dialogs/message_box.h"
#include "ui/document/editor_file_text.h"
#include "ui/document/editor_save.h"
#include "ui/document/program_document.h"
#include "ui/document/working_copy.h"
#include "ui/views/editor_helpers.h"
#include "ui/views/program_text_view.h"
#include "ui/views/shown_line.h"
#include "ui/views/standard_colors.h"

namespace tolvex {

namespace {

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

EditSession::EditSession(ProgramDocument& document, ProgramTextView& view, QPlainTextEdit& editor,
                         QStackedWidget& stack, const ModeControls& mode, QWidget* owner)
    : document_(document),
      view_(view),
      editor_(editor),
      stack_(stack),
      mode_(mode),
      owner_(owner),
      workingCopy_(std::make_unique<WorkingCopy>()),
      saver_(std::make_unique<ProgramSaver>()) {
    fillTicks_.setInterval(0);
    connect(&fillTicks_, &QTimer::timeout, this, &EditSession::FillEditorSlice);
    connect(&document_, &ProgramDocument::aboutToLoad, this, &EditSession::ClearEditor);
    connect(&document_, &ProgramDocument::textRead, this, [this] {
        // Lines shown in part must never be edited and saved over the file. A load stopped
        // early is refused with a message instead (see RefusePartlyLoaded).
        const bool shownInPart = document_.Lines().LongestRow() > kLongestShownLine;
        mode_.rbtnEdit->setEnabled(!shownInPart);
        mode_.bbtnReplace->setEnabled(!shownInPart);
    });
    connect(&document_, &ProgramDocument::loadEnded, this, [this] {
        if (document_.LoadedFrom() == ProgramDocument::Source::EditedCopy) {
            mode_.bbtnReplace->show();
        }
    });
}

EditSession::~EditSession() = default;

bool EditSession::InEditMode() const {
    return mode_.rbtnEdit->isChecked();
}

void EditSession::SetModeButtons(bool edit) {
    const QSignalBlocker checkBlocker(mode_.rbtnCheck);
    const QSignalBlocker editBlocker(mode_.rbtnEdit);
    mode_.rbtnCheck->setChecked(!edit);
    mode_.rbtnEdit->setChecked(edit);
}

void EditSession::ModeChosen(bool loading) {
    if (InEditMode()) {
        if (RefusePartlyLoaded("edited")) {
            SetModeButtons(false);
            return;
        }
        // Only "更新" leads back to check mode.
        mode_.rbtnCheck->hide();
        emit editModeEntered();
        mode_.bbtnRead->show();
        if (!loading) {
            BuildEditor();
        }
        FocusProgramText();
        return;
    }
    if (!LeaveEditMode()) {
        SetModeButtons(true);
        return;
    }
    mode_.bbtnRead->hide();
    FocusProgramText();
}

// Back to check mode by the buttons rather than "更新": the edits are saved or dropped first,
// and the picture shows the file again.
bool EditSession::LeaveEditMode() {
    const bool edited = HasUnsavedEdits();
    if (edited && !MaybeSave()) {
        return false;
    }
    mode_.rbtnCheck->show();
    CloseEditor();
    const bool fileChanged = edited && !document_.Path().empty();
    if (fileChanged) {
        ForgetEdits();
    }
    emit checkModeBack(fileChanged);
    return true;
}

void EditSession::AbortFill() {
    StopEditorBuild();
    SetModeButtons(false);
    mode_.rbtnCheck->show();
    mode_.bbtnRead->hide();
    emit checkModeBack(false);
    view_.setFocus();
}

bool EditSession::EditorShown() const {
    return stack_.currentWidget() == &editor_;
}

const std::string& EditSession::WorkFilePath() const {
    return workingCopy_->Path();
}

void EditSession::SetSaveFileOps(SaveFileOps ops) {
    saver_ = std::make_unique<ProgramSaver>(std::move(ops));
}

bool EditSession::HasUnsavedEdits() const {
    // While the editor is filled its document counts as modified; it holds no edit yet.
    return editsOnlyInView_ || (!IsFilling() && editor_.document()->isModified());
}

bool EditSession::MaybeSave() {
    if (!HasUnsavedEdits()) {
        return true;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tolvex"),
                    QStringLiteral("The program has edits that are not saved.\n"
                                   "Do you want to save them?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner_);
    box.setObjectName(QStringLiteral("maybeSaveBox"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
        case QMessageBox::Save:
            return Save(false);
        case QMessageBox::Discard:
            return true;
        case QMessageBox::NoButton:
            // The event loop is ending (a termination signal): there is no one left to ask.
            return true;
        default:
            return false;
    }
}

bool EditSession::ReloadOverEdits() {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tolvex"),
                    QStringLiteral("The file %1 was changed by another program.\n"
                                   "Reload it and lose your edits, or keep your edits?")
                        .arg(QString::fromStdString(document_.Path())),
                    QMessageBox::NoButton, owner_);
    box.setObjectName(QStringLiteral("fileChangedBox"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* reload = box.addButton(QStringLiteral("Reload"), QMessageBox::DestructiveRole);
    QPushButton* keep = box.addButton(QStringLiteral("Keep My Edits"), QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.exec();
    if (box.clickedButton() != reload) {
        return false;
    }
    ForgetEdits();
    return true;
}

void EditSession::ForgetEdits() {
    editsOnlyInView_ = false;
    editor_.document()->setModified(false);
}

bool EditSession::RefusePartlyLoaded(const char* action) const {
    if (document_.IsPartlyLoaded()) {
        showMessage(
            partlyLoadedRefusal(action, document_.LinesInterpreted(), document_.LastLine()));
        return true;
    }
    // Lines shown in part must never be edited and saved over the file.
    if (document_.Lines().LongestRow() > kLongestShownLine) {
        showMessage(std::string("Some lines of this program are too long to be shown whole, so it "
                                "cannot be ") +
                    action + " here.");
        return true;
    }
    return false;
}

bool EditSession::Save(bool chooseName) {
    if (document_.IsLoading() || IsFilling()) {
        showMessage("The program is still loading. Save it when the load has ended.");
        return false;
    }
    if (RefusePartlyLoaded("saved")) {
        return false;
    }
    const std::string& path = document_.Path();
    // A file made through the save dialog when none was in view is UTF-8.
    const TextFormat format = path.empty() ? TextFormat{} : document_.Format();
    const auto written = [this, format](const EditorSaveOutcome& outcome) {
        document_.Saved(outcome.path, outcome.stamp, format);
        MarkTextSaved();
    };
    const std::string text = TextToSave();
    const EditorSaveOutcome outcome =
        chooseName || path.empty() ? saveEditorTextAs(owner_, path, text, format, document_.Stamp(),
                                                      choose_, *saver_, written)
                                   : saveEditorText(owner_, path, text, format, document_.Stamp(),
                                                    choose_, *saver_, written);
    return outcome.saved;
}

std::string EditSession::TextToSave() const {
    return EditorShown() ? editorFileText(editor_) : loadedFileText(view_.Text());
}

void EditSession::MarkTextSaved() {
    editsOnlyInView_ = false;
    editor_.document()->setModified(false);
    emit saved();
}

void EditSession::BuildEditor() {
    stage_ = Stage::Filling;
    emit fillingStarted();
    filler_ = std::make_unique<EditorFiller>(editor_, view_.Text());
    // The first slice at once: a short program is editable as soon as Edit is chosen.
    FillEditorSlice();
}

void EditSession::FillEditorSlice() {
    if (!filler_) {
        fillTicks_.stop();
        return;
    }
    if (filler_->Fill(kFillSlice)) {
        EditorBuilt();
    } else if (!fillTicks_.isActive()) {
        fillTicks_.start();
    }
}

void EditSession::EditorBuilt() {
    fillTicks_.stop();
    filler_.reset();
    stage_ = Stage::Editing;
    editor_.document()->setModified(false);
    setWritable(editor_, true);
    setEditorColor(editor_, colorFromBgr(clYellow));
    // The editor takes the view's place with its caret where the view's was.
    caretToLine(editor_, caretLine(view_));
    stack_.setCurrentWidget(&editor_);
    editor_.setFocus();
    emit editorShown();
}

void EditSession::StopEditorBuild() {
    fillTicks_.stop();
    filler_.reset();
    stage_ = Stage::Viewing;
    editor_.clear();
    editor_.document()->setModified(false);
    stack_.setCurrentWidget(&view_);
    emit fillingStopped();
}

void EditSession::CloseEditor() {
    if (IsFilling()) {
        StopEditorBuild();
    }
    setEditorColor(editor_, colorFromBgr(clWindow));
    setWritable(editor_, false);
    // The view shows the text as loaded again; the editor's copy goes.
    editor_.clear();
    editor_.document()->setModified(false);
    stack_.setCurrentWidget(&view_);
    stage_ = Stage::Viewing;
}

void EditSession::ClearEditor() {
    // Text read from the file holds no edits; text read back by "更新" keeps them.
    if (document_.LoadedFrom() == ProgramDocument::Source::File) {
        editsOnlyInView_ = false;
    }
    // The view lets go of the last text before the load drops it; the new text comes into
    // the view, and into the editor only when its load has ended whole.
    view_.Clear();
    editor_.clear();
    editor_.document()->setModified(false);
    stack_.setCurrentWidget(&view_);
    stage_ = Stage::Viewing;
}

EditSession::Update EditSession::WriteWorkingCopy() {
    if (!workingCopy_->Create(owner_)) {
        return Update::Failed;
    }
    const bool edited = HasUnsavedEdits();
    const bool empty = editor_.document()->isEmpty();
    if (!empty && !workingCopy_->Write(editorFileText(editor_))) {
        // Still in edit mode with the edited text: loading the empty copy would throw it away.
        showMessage("The template file could not be written.");
        return Update::Failed;
    }
    setEditorColor(editor_, colorFromBgr(clWindow));
    setWritable(editor_, false);
    // Check mode again, without the question of leaving edit mode: the edits go on in the text.
    SetModeButtons(false);
    mode_.rbtnCheck->show();
    mode_.bbtnRead->hide();
    FocusProgramText();
    if (empty) {
        // Nothing to read back: the program text is as empty as the editor was.
        view_.Clear();
        stack_.setCurrentWidget(&view_);
        stage_ = Stage::Viewing;
        return Update::Empty;
    }
    // The edits live on in the text in view after the reload, still in no file.
    editsOnlyInView_ = edited;
    return Update::Written;
}

void EditSession::RemoveWorkingCopy() {
    workingCopy_->Remove();
}

void EditSession::FocusProgramText() {
    if (EditorShown()) {
        editor_.setFocus();
    } else {
        view_.setFocus();
    }
}

}  // namespace tolvex
