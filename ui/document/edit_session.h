#pragma once

#include <QObject>
#include <QTimer>

#include <memory>
#include <string>
#include <utility>

#include "files/save_file_ops.h"
#include "ui/dialogs/file_chooser.h"

class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

namespace tolvex {

class EditorFiller;
class ProgramDocument;
class ProgramSaver;
class ProgramTextView;
class WorkingCopy;

// Edit mode: the mode buttons, the editor that takes the view's place, filled from the text in
// view a slice at a time, the working copy that "更新" loads back, saving over the file in view,
// and the questions before edits no file holds could be lost.
class EditSession : public QObject {
    Q_OBJECT

  public:
    // The mode buttons, "更新", and "ファイル保存", which is shown once an update was made.
    struct ModeControls {
        QRadioButton* rbtnCheck;
        QRadioButton* rbtnEdit;
        QPushButton* bbtnRead;
        QPushButton* bbtnReplace;
    };
    enum class Stage {
        Viewing,  // the view of check mode shows the text
        Filling,  // the editor is being filled from the text in view
        Editing,  // the editor has taken the view's place
    };
    // What "更新" found to load back.
    enum class Update {
        Failed,   // the working copy could not be made or written; edit mode stays
        Empty,    // the editor was empty: there is nothing to load
        Written,  // the working copy holds the editor's text
    };

    // The view and the editor share `stack`; boxes and dialogs open over `owner`.
    EditSession(ProgramDocument& document, ProgramTextView& view, QPlainTextEdit& editor,
                QStackedWidget& stack, const ModeControls& mode, QWidget* owner);
    ~EditSession() override;

    // The mode buttons changed: Edit fills the editor (once the load under way, if any, has
    // ended), unless the text is partly loaded or cut; Check asks about unsaved edits first and
    // may be cancelled, which keeps edit mode.
    void ModeChosen(bool loading);
    bool InEditMode() const;
    // Sets the mode buttons without running ModeChosen.
    void SetModeButtons(bool edit);
    // The abort button stopped the fill: check mode again, nothing was edited.
    void AbortFill();

    Stage CurrentStage() const { return stage_; }
    bool IsFilling() const { return stage_ == Stage::Filling; }
    bool EditorShown() const;
    const std::string& WorkFilePath() const;
    // Replaces the file steps of saving; tests make one of them fail through it.
    void SetSaveFileOps(SaveFileOps ops);
    // How files are asked for (the file dialogs); tests answer through another.
    const FileChooser& Chooser() const { return choose_; }
    void SetFileChooser(FileChooser chooser) { choose_ = std::move(chooser); }

    // The program text holds what no file has: typed since the last load or save, or read back
    // by "更新" and not saved since.
    bool HasUnsavedEdits() const;
    // Asks Save / Discard / Cancel when there are unsaved edits; true when the caller may go on.
    bool MaybeSave();
    // Another program changed the file in view while it has unsaved edits: true when the user
    // chose to reload it and lose them (they are then forgotten).
    bool ReloadOverEdits();
    // The edits were saved or dropped, and the file in view is shown again.
    void ForgetEdits();
    // Saves the program text over the file in view (or, with `chooseName` or no file, under a
    // chosen name); true when it was saved. The file in view and its stamp are brought up to
    // date before the report is shown.
    bool Save(bool chooseName);
    // Tells the user why a partly loaded or cut text cannot be `action`; true when it refused.
    bool RefusePartlyLoaded(const char* action) const;

    // Starts filling the editor from the text in view; editorShown follows when it is full.
    void BuildEditor();
    // Drops the editor being filled; the view stays.
    void StopEditorBuild();
    // The view takes the editor's place again; its text goes.
    void CloseEditor();
    // "更新": the editor's text into the working copy; check mode again, the view in the editor's
    // place, when it was written or empty.
    Update WriteWorkingCopy();
    // Removes the working copy and its folder's contents; the window is closing.
    void RemoveWorkingCopy();

    // Focus to the editor in edit mode, else to the view.
    void FocusProgramText();
    // The text that saving writes: the editor's in edit mode, else the text in view.
    std::string TextToSave() const;

  signals:
    // Edit mode was entered: the picture is blank until check mode.
    void editModeEntered();
    void fillingStarted();
    void fillingStopped();
    void editorShown();
    // Check mode is back other than by "更新": the file changed (its edits were saved or dropped)
    // and is read again, or the picture shows the text as it was.
    void checkModeBack(bool fileChanged);
    // A save changed the file in view or what it holds.
    void saved();

  private:
    // Leaves edit mode by the mode buttons; false when the user cancelled.
    bool LeaveEditMode();
    void FillEditorSlice();
    void EditorBuilt();
    void MarkTextSaved();
    // A load starts: the editor empties and the view shows the program text.
    void ClearEditor();

    ProgramDocument& document_;
    ProgramTextView& view_;
    QPlainTextEdit& editor_;
    QStackedWidget& stack_;
    ModeControls mode_;
    QWidget* owner_;
    Stage stage_ = Stage::Viewing;
    // "更新" read edited text back into the view; no file holds it until a save.
    bool editsOnlyInView_ = false;
    std::unique_ptr<WorkingCopy> workingCopy_;
    std::unique_ptr<ProgramSaver> saver_;
    FileChooser choose_ = chooseInFileDialog;
    std::unique_ptr<EditorFiller> filler_;
    QTimer fillTicks_;
};

}  // namespace tolvex
