// The file menu: open, recent files, reload, find and go to line, save, save as, save picture
// and quit, and the window's settings kept between runs.
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTimer>

#include <algorithm>

#include "ui/app_settings.h"
#include "ui/editor_helpers.h"
#include "ui/file_stamp.h"
#include "ui/find_dialog.h"
#include "ui/image_view.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/picture_file.h"
#include "ui/program_editor.h"
#include "ui/program_finder.h"

namespace tolvex {

namespace {

const QString kProgramFilter =
    QStringLiteral("NC programs (*.nc *.NC *.ngc *.tap *.cnc *.txt);;All files (*)");

QAction* addNamedAction(QMenu* menu, const char* name, const QString& text,
                        const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

}  // namespace

void TTolvex_Form1::BuildFileMenu() {
    menuFile_ = new QMenu(QStringLiteral("ファイル"), this);
    menuFile_->setObjectName(QStringLiteral("menuFile"));
    QAction* open = addNamedAction(menuFile_, "actionOpen", QStringLiteral("Open..."),
                                   QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, &TTolvex_Form1::OpenClick);
    menuRecent_ = menuFile_->addMenu(QStringLiteral("Open Recent"));
    menuRecent_->setObjectName(QStringLiteral("menuRecent"));
    connect(menuRecent_, &QMenu::aboutToShow, this, &TTolvex_Form1::FillRecentMenu);
    QAction* reload = addNamedAction(menuFile_, "actionReload", QStringLiteral("Reload"),
                                     QKeySequence(Qt::Key_F5));
    connect(reload, &QAction::triggered, this, &TTolvex_Form1::ReloadClick);
    menuFile_->addSeparator();
    BuildFindEntries();
    menuFile_->addSeparator();
    menuFile_->addAction(actionSave_);
    menuFile_->addAction(actionSaveAs_);
    QAction* picture =
        addNamedAction(menuFile_, "actionSavePicture", QStringLiteral("Save Picture..."));
    connect(picture, &QAction::triggered, this, &TTolvex_Form1::SavePictureClick);
    menuFile_->addSeparator();
    QAction* quit = addNamedAction(menuFile_, "actionQuit", QStringLiteral("Quit"),
                                   QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Closing asks about unsaved edits.
    connect(quit, &QAction::triggered, this, &QWidget::close);
    // The first entry of the menu bar; the others keep their places after it.
    menuBar()->insertMenu(About1, menuFile_);
    FillRecentMenu();
}

void TTolvex_Form1::BuildFindEntries() {
    finder_ = new ProgramFinder(
        this, *reditNcFile, *reditNcFileEditor, [this] { return EditorShown(); },
        [this](int line) { StepToLine(line); });
    QAction* find = addNamedAction(menuFile_, "actionFind", QStringLiteral("Find..."),
                                   QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(find, &QAction::triggered, finder_, &ProgramFinder::ShowFind);
    QAction* next = addNamedAction(menuFile_, "actionFindNext", QStringLiteral("Find Next"),
                                   QKeySequence(Qt::Key_F3));
    connect(next, &QAction::triggered, finder_, &ProgramFinder::FindNext);
    QAction* previous =
        addNamedAction(menuFile_, "actionFindPrevious", QStringLiteral("Find Previous"),
                       QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(previous, &QAction::triggered, finder_, &ProgramFinder::FindPrevious);
    QAction* goTo = addNamedAction(menuFile_, "actionGoToLine", QStringLiteral("Go to Line..."),
                                   QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(goTo, &QAction::triggered, finder_, &ProgramFinder::GoToLine);
    // F3 and Shift+F3 also work while the find dialog has the keys.
    finder_->Dialog()->addAction(next);
    finder_->Dialog()->addAction(previous);
}

void TTolvex_Form1::FillRecentMenu() {
    menuRecent_->clear();
    const QStringList files = AppSettings::RecentFiles();
    for (const QString& file : files) {
        QAction* action = menuRecent_->addAction(file);
        connect(action, &QAction::triggered, this,
                [this, file] { OpenNcFile(file.toStdString()); });
    }
    menuRecent_->setEnabled(!files.isEmpty());
}

void TTolvex_Form1::OpenClick() {
    QFileDialog dialog(this, QStringLiteral("Open"), AppSettings::LastFolder(), kProgramFilter);
    dialog.setObjectName(QStringLiteral("openDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    AppSettings::SetLastFolder(QFileInfo(chosen).absolutePath());
    OpenNcFile(chosen.toStdString());
}

void TTolvex_Form1::ReloadClick() {
    if (ncFilePath.empty()) {
        return;
    }
    OpenNcFileAt(ncFilePath, curLine);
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
    const std::string failure = WritePicturePng(Image1->image(), chosen, ncFilePath);
    if (!failure.empty()) {
        showMessage("The picture was not saved to " + chosen + ": " + failure);
    }
}

void TTolvex_Form1::OpenNcFileAt(const std::string& path, int line) {
    lineAfterLoad_ = line;
    OpenNcFile(path);
    // An open that did not happen (cancelled, or queued behind a load) keeps no line for later.
    if (!loading_ && !pendingPath_) {
        lineAfterLoad_.reset();
    }
}

// After a load: the block of `line` (or the last one) becomes the current block, as a click on
// that line makes it.
void TTolvex_Form1::StepToLine(int line) {
    if (EditorShown()) {
        // Edit mode steps no blocks: the caret goes there.
        caretToLine(*reditNcFileEditor,
                    std::clamp(line, 1, std::max(1, lineCount(*reditNcFileEditor))));
        return;
    }
    const int last = lineCount(*reditNcFile);
    caretToLine(*reditNcFile, std::clamp(line, 1, std::max(1, last)));
    reditNcFileMouseDown();
}

void TTolvex_Form1::RestoreWindowSettings() {
    const QByteArray geometry = AppSettings::WindowGeometry();
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
    }
    const QByteArray splitter = AppSettings::SplitterState();
    if (!splitter.isEmpty()) {
        Splitter1->restoreState(splitter);
    }
}

void TTolvex_Form1::SaveWindowSettings() const {
    AppSettings::SaveWindow(saveGeometry(), Splitter1->saveState());
}

// Another program may rewrite the file in view. Editors often write a new file and rename it
// over the old one, which ends the watch on the old one: the folder is watched too, and the
// file is watched again whenever it is back.
void TTolvex_Form1::WatchFileInView() {
    if (fileWatcher_ == nullptr) {
        fileWatcher_ = new QFileSystemWatcher(this);
        changeTimer_ = new QTimer(this);
        changeTimer_->setSingleShot(true);
        // Writers take a moment; one look after they are done.
        changeTimer_->setInterval(300);
        connect(fileWatcher_, &QFileSystemWatcher::fileChanged, changeTimer_,
                qOverload<>(&QTimer::start));
        connect(fileWatcher_, &QFileSystemWatcher::directoryChanged, changeTimer_,
                qOverload<>(&QTimer::start));
        connect(changeTimer_, &QTimer::timeout, this, &TTolvex_Form1::FileInViewChanged);
    }
    const QStringList watched = fileWatcher_->files() + fileWatcher_->directories();
    if (!watched.isEmpty()) {
        fileWatcher_->removePaths(watched);
    }
    if (ncFilePath.empty()) {
        return;
    }
    const QString file = QString::fromStdString(ncFilePath);
    fileWatcher_->addPath(QFileInfo(file).absolutePath());
    if (QFileInfo::exists(file)) {
        fileWatcher_->addPath(file);
    }
}

void TTolvex_Form1::FileInViewChanged() {
    if (ncFilePath.empty() || loading_ || closing) {
        return;
    }
    const QString file = QString::fromStdString(ncFilePath);
    if (QFileInfo::exists(file) && !fileWatcher_->files().contains(file)) {
        fileWatcher_->addPath(file);
    }
    const FileStamp onDisk = stampFile(ncFilePath);
    // Our own save, or a change the user already chose to keep the edits over.
    if (!onDisk.exists || onDisk == ncFileStamp_ || onDisk == declinedStamp_) {
        return;
    }
    if (HasUnsavedEdits()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Tolvex"),
                        QStringLiteral("The file %1 was changed by another program.\n"
                                       "Reload it and lose your edits, or keep your edits?")
                            .arg(file),
                        QMessageBox::NoButton, this);
        box.setObjectName(QStringLiteral("fileChangedBox"));
        box.setTextFormat(Qt::PlainText);
        QPushButton* reload = box.addButton(QStringLiteral("Reload"), QMessageBox::DestructiveRole);
        QPushButton* keep = box.addButton(QStringLiteral("Keep My Edits"), QMessageBox::RejectRole);
        box.setDefaultButton(keep);
        box.exec();
        if (box.clickedButton() != reload) {
            // Saving later still asks before it overwrites the other program's version.
            declinedStamp_ = onDisk;
            return;
        }
        reloadedUnsaved_ = false;
        reditNcFileEditor->document()->setModified(false);
    }
    if (rbtnEdit->isChecked()) {
        rbtnCheck->setChecked(true);  // nothing left to ask about
    }
    OpenNcFileAt(ncFilePath, curLine);
}

}  // namespace tolvex
