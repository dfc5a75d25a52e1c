// Opening and loading a program: the window's side of the document's load, and what follows it
// (the picture, the results, the recent files, the watch on the file and a line to step to).
#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

#include "ui/dialogs/message_box.h"
#include "ui/document/edit_session.h"
#include "ui/document/file_watch.h"
#include "ui/document/program_document.h"
#include "ui/views/busy_cursor.h"
#include "ui/views/current_block_views.h"
#include "ui/views/editor_helpers.h"
#include "ui/views/path_picture.h"
#include "ui/views/program_editor.h"
#include "ui/views/program_text_view.h"
#include "ui/window/main_window.h"

namespace tolvex {

void TTolvex_Form1::OpenNcFile(const std::string& path) {
    OpenProgram(path, true);
}

void TTolvex_Form1::OpenProgram(const std::string& path, bool ask) {
    if (IsLoading()) {
        // The running load or fill stops first (an update's load runs on so that the edited
        // text it holds can still be saved); this path follows.
        pendingPath_ = path;
        if (edit_->IsFilling()) {
            edit_->StopEditorBuild();
            OpenPendingPath();
        } else if (document_->LoadedFrom() == ProgramDocument::Source::File) {
            document_->CancelLoad();
        }
        return;
    }
    if (ask && !edit_->MaybeSave()) {
        return;
    }
    document_->Open(path);
}

bool TTolvex_Form1::OpenPendingPath() {
    if (!pendingPath_ || IsLoading()) {
        return false;
    }
    const std::string next = *std::exchange(pendingPath_, std::nullopt);
    OpenNcFile(next);
    return true;
}

void TTolvex_Form1::OpenNcFileAt(const std::string& path, int line) {
    lineAfterLoad_ = line;
    OpenNcFile(path);
    // An open that did not happen (cancelled, or queued behind a load) keeps no line for later.
    if (!document_->IsLoading() && !pendingPath_) {
        lineAfterLoad_.reset();
    }
}

void TTolvex_Form1::LoadStarted() {
    loadCursor_ = std::make_unique<BusyCursor>(Qt::BusyCursor);
    UseFindingSettings();
    ShowFileName();
    picture_->Clear();
    // The abort button, closing the window and another open each stop the load; the blocks
    // read so far stay.
    ShowAbortButton(QStringLiteral("図形処理中：強制終了"));
}

void TTolvex_Form1::LoadTextRead() {
    reditNcFile->SetText(document_->Text(), document_->Lines());
    caretToTop(*reditNcFile);
}

void TTolvex_Form1::LoadEnded() {
    loadCursor_.reset();
    ShowFileName();
    bbtnAbort->hide();
    const std::string& openError = document_->OpenError();
    if (!openError.empty()) {
        showOpenFailure(document_->Path(), openError);
        if (IsLoading()) {
            return;  // a file dropped while the box was up is loading
        }
    } else {
        picture_->FitView();
    }
    if (OpenPendingPath()) {
        return;  // a newer open replaces this one
    }
    const bool update = document_->LoadedFrom() == ProgramDocument::Source::EditedCopy;
    // A program just loaded shows no path until the user steps or clicks.
    views_->DrawThrough(0);
    if (update) {
        reditNcFile->setFocus();
        caretToTop(*reditNcFile);
    }
    if (const int errorLine = document_->CommentErrorLine(); errorLine > 0) {
        caretToLine(*reditNcFile, errorLine);
        showMessage("コメント構文エラー");
    }
    if (update) {
        return;
    }
    if (openError.empty()) {
        watch_->AddRecentFile(document_->Path());
    }
    watch_->WatchFileInView();
    if (lineAfterLoad_) {
        StepToLine(*std::exchange(lineAfterLoad_, std::nullopt));
    }
    const bool whole = openError.empty() && !document_->IsPartlyLoaded();
    if (rbtnEdit->isChecked() && whole && !IsLoading()) {
        edit_->BuildEditor();
    }
}

// The file in view in the menu bar; a load that was stopped says so there, where the user
// looks for the name, because that text must not be taken for the program.
void TTolvex_Form1::ShowFileName() {
    QString caption = QString::fromStdString(document_->Path());
    if (document_->IsPartlyLoaded()) {
        caption += QStringLiteral("  [partly loaded: %1 of %2 lines]")
                       .arg(document_->LinesInterpreted())
                       .arg(document_->LastLine());
    }
    menuFileName->setText(caption);
}

void TTolvex_Form1::FileInViewChanged(const FileStamp& onDisk) {
    if (edit_->HasUnsavedEdits() && !edit_->ReloadOverEdits()) {
        // Saving later still asks before it overwrites the other program's version.
        watch_->Decline(onDisk);
        return;
    }
    if (rbtnEdit->isChecked()) {
        rbtnCheck->setChecked(true);  // nothing left to ask about
    }
    OpenNcFileAt(document_->Path(), document_->CurrentBlock());
}

// The block of `line` (or the last one) becomes the current block, as a click on that line
// makes it.
void TTolvex_Form1::StepToLine(int line) {
    if (edit_->EditorShown()) {
        // Edit mode steps no blocks: the caret goes there.
        caretToLine(*reditNcFileEditor,
                    std::clamp(line, 1, std::max(1, lineCount(*reditNcFileEditor))));
        return;
    }
    const int last = lineCount(*reditNcFile);
    caretToLine(*reditNcFile, std::clamp(line, 1, std::max(1, last)));
    reditNcFileMouseDown();
}

}  // namespace tolvex
