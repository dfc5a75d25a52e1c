// The file menu: open, recent files, reload, find and go to line, save, save as, save picture,
// results and quit.
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include "ui/app_settings.h"
#include "ui/document/edit_session.h"
#include "ui/document/file_watch.h"
#include "ui/document/program_document.h"
#include "ui/find_dialog.h"
#include "ui/image_view.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/picture_file.h"
#include "ui/program_finder.h"
#include "ui/results_window.h"

namespace tolvex {

namespace {

const QString kProgramFilter =
    QStringLiteral("NC programs (*.nc *.NC *.ngc *.tap *.cnc *.txt);;All files (*)");

}  // namespace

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
    finder_ = new ProgramFinder(
        this, *reditNcFile, *reditNcFileEditor, [this] { return edit_->EditorShown(); },
        [this](int line) { StepToLine(line); });
    connect(menu.actionFind, &QAction::triggered, finder_, &ProgramFinder::ShowFind);
    connect(menu.actionFindNext, &QAction::triggered, finder_, &ProgramFinder::FindNext);
    connect(menu.actionFindPrevious, &QAction::triggered, finder_, &ProgramFinder::FindPrevious);
    connect(menu.actionGoToLine, &QAction::triggered, finder_, &ProgramFinder::GoToLine);
    // F3 and Shift+F3 also work while the find dialog has the keys.
    finder_->Dialog()->addAction(menu.actionFindNext);
    finder_->Dialog()->addAction(menu.actionFindPrevious);
    connect(menu.actionSave, &QAction::triggered, this, &TTolvex_Form1::bbtnReplaceClick);
    connect(menu.actionSaveAs, &QAction::triggered, this, &TTolvex_Form1::SaveAsClick);
    connect(menu.actionSavePicture, &QAction::triggered, this, &TTolvex_Form1::SavePictureClick);
    connect(menu.actionResults, &QAction::triggered, results_, &ResultsWindow::ShowAndActivate);
    // Closing asks about unsaved edits.
    connect(menu.actionQuit, &QAction::triggered, this, &QWidget::close);
}

void TTolvex_Form1::OpenClick() {
    // The edits are saved or dropped before a file is chosen: the user answers while the
    // program is still in view. A load under way asks when the open it queues comes.
    if (!IsLoading() && !edit_->MaybeSave()) {
        return;
    }
    QFileDialog dialog(this, QStringLiteral("Open"), AppSettings::LastFolder(), kProgramFilter);
    dialog.setObjectName(QStringLiteral("openDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    AppSettings::SetLastFolder(QFileInfo(chosen).absolutePath());
    OpenProgram(chosen.toStdString(), false);
}

void TTolvex_Form1::ReloadClick() {
    if (document_->Path().empty()) {
        return;
    }
    OpenNcFileAt(document_->Path(), document_->CurrentBlock());
}

void TTolvex_Form1::SavePictureClick() {
    QFileDialog dialog(this, QStringLiteral("Save Picture"), AppSettings::LastFolder(),
                       QStringLiteral("PNG image (*.png)"));
    dialog.setObjectName(QStringLiteral("savePictureDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const std::string chosen = dialog.selectedFiles().constFirst().toStdString();
    const std::string failure = WritePicturePng(Image1->image(), chosen, document_->Path());
    if (!failure.empty()) {
        showMessage("The picture was not saved to " + chosen + ": " + failure);
    }
}

}  // namespace tolvex
