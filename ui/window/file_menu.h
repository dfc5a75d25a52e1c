#pragma once

class QAction;
class QMainWindow;
class QMenu;

namespace tolvex {

// The menu "ファイル" with its entries and shortcuts, first in the menu bar; the window connects
// them. Open, recent files, reload, find and go to line, save, save as, save picture, results and
// quit, with the machine and stock the findings take.
struct FileMenu {
    // Builds the menu into the menu bar of `form`, before the entry `before`.
    void SetupMenu(QMainWindow& form, QAction* before);

    QMenu* menuFile = nullptr;
    QMenu* menuRecent = nullptr;
    QAction* actionOpen = nullptr;
    QAction* actionReload = nullptr;
    QAction* actionFind = nullptr;
    QAction* actionFindNext = nullptr;
    QAction* actionFindPrevious = nullptr;
    QAction* actionGoToLine = nullptr;
    QAction* actionSave = nullptr;
    QAction* actionSaveAs = nullptr;
    QAction* actionSavePicture = nullptr;
    QAction* actionResults = nullptr;
    QAction* actionMachineStock = nullptr;
    QAction* actionQuit = nullptr;
};

}  // namespace tolvex
