// The file menu: open, recent files, reload, find and go to line, save, save as, save picture,
// results and quit.
#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "ui/dialogs/file_questions.h"
#include "ui/dialogs/machine_stock_dialog.h"
#include "ui/dialogs/message_box.h"
#include "ui/dialogs/program_finder.h"
#include "ui/document/edit_session.h"
#include "ui/document/file_watch.h"
#include "ui/document/program_document.h"
#include "ui/views/image_view.h"
#include "ui/views/picture_file.h"
#include "ui/views/program_editor.h"
#include "ui/views/results_window.h"
#include "ui/window/app_settings.h"
#include "ui/window/main_window.h"

namespace tolvex {

// Wires the actions of the file menu to the window. `watch_` and `results_` must already exist
// when this runs, because the recent list is filled at once and the Results action connects to
// `results_`. The recent list is also filled again from the file watch each time the menu is about
// to show, so it always lists the current recent files.
void TTolvex_Form1::ConnectFileMenu() {
    const FileMenu& menu = fileMenu_;
    connect(menu.actionOpen, &QAction::triggered, this, &TTolvex_Form1::OpenClick);
    const auto fillRecent = [this] {
        watch_->FillRecentMenu(*fileMenu_.menuRecent,
                               [this](const std::string& path) { OpenNcFile(path); });
    };
    connect(menu.menuRecent, &QMenu::aboutToShow, this, fillRecent);
    fillRecent();
    connect(menu.actionReload, &QAction::triggered, this, &TTolvex_Form1::ReloadClick);
    // The finder is parented to the window, so Qt deletes it with the window. It searches the
    // editor or the text view, whichever `EditorShown` says is in use. Go to line runs through
    // `StepToLine`, which steps blocks in view mode and only moves the caret in edit mode.
    auto* finder = new ProgramFinder(
        this, *reditNcFile, *reditNcFileEditor, [this] { return edit_->EditorShown(); },
        [this](int line) { StepToLine(line); });
    finder->ConnectEntries(menu.actionFind, menu.actionFindNext, menu.actionFindPrevious,
                           menu.actionGoToLine);
    connect(menu.actionSave, &QAction::triggered, this, &TTolvex_Form1::bbtnReplaceClick);
    connect(menu.actionSaveAs, &QAction::triggered, this, &TTolvex_Form1::SaveAsClick);
    connect(menu.actionSavePicture, &QAction::triggered, this, &TTolvex_Form1::SavePictureClick);
    connect(menu.actionResults, &QAction::triggered, results_, &ResultsWindow::ShowAndActivate);
    // The program is analysed again only when the dialog reports that the setup changed.
    connect(menu.actionMachineStock, &QAction::triggered, this, [this] {
        if (EditMachineSetup(this)) {
            ReanalyseWithSettings();
        }
    });
    // Closing asks about unsaved edits.
    connect(menu.actionQuit, &QAction::triggered, this, &QWidget::close);
}

void TTolvex_Form1::OpenClick() {
    // The edits are saved or dropped before a file is chosen: the user answers while the
    // program is still in view. A load under way asks when the open it queues comes.
    if (!IsLoading() && !edit_->MaybeSave()) {
        return;
    }
    // The dialog opens at the program in view and the last folder used. An empty answer means the
    // user cancelled, and nothing opens.
    const QString chosen =
        edit_->Chooser()(this, openProgramQuestion(document_->Path(), AppSettings::LastFolder()));
    if (!chosen.isEmpty()) {
        // The chosen file's folder becomes the starting folder of the next file dialog.
        AppSettings::SetLastFolder(QFileInfo(chosen).absolutePath());
        // The open does not ask about edits, because they were settled above. A path queued behind
        // a running load is later opened through `OpenNcFile`, which does ask.
        OpenProgram(chosen.toStdString(), false);
    }
}

// Reload opens the same path again and returns to the current block. It does nothing while no
// program has a path.
void TTolvex_Form1::ReloadClick() {
    if (!document_->Path().empty()) {
        OpenNcFileAt(document_->Path(), document_->CurrentBlock());
    }
}

void TTolvex_Form1::SavePictureClick() {
    const std::string chosen =
        edit_->Chooser()(this, savePictureQuestion(document_->Path(), AppSettings::LastFolder()))
            .toStdString();
    // An empty choice writes nothing and shows no message. `writePicturePng` returns an empty
    // string on success and the reason for the failure otherwise.
    const std::string failure = chosen.empty()
                                    ? std::string()
                                    : writePicturePng(Image1->image(), chosen, document_->Path());
    if (!failure.empty()) {
        showMessage("The picture was not saved to " + chosen + ": " + failure);
    }
}

}  // namespace tolvex
