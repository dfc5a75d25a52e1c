/*
 * Builds the File menu of the main window and keeps a pointer to each entry in FileMenu for the
 * window to connect. Every entry goes through one helper that sets its text, an object name equal
 * to its member's name, and a shortcut. SetupMenu inserts the menu ahead of `before`, so that
 * action must already be in the menu bar; the window passes About1, which puts this menu first.
 * The recent-files submenu is created empty here.
 */
#include "ui/window/file_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace tolvex {

namespace {

// Appends the action to `menu`, which owns it. The default shortcut is an empty key sequence, so
// entries called without one, such as Save Picture and Machine and Stock, get no keys.
QAction* addNamedAction(QMenu* menu, const char* name, const QString& text,
                        const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

}  // namespace

void FileMenu::SetupMenu(QMainWindow& form, QAction* before) {
    // Parented to the form, so the form deletes the menu and, through it, the actions the menu
    // owns.
    menuFile = new QMenu(QStringLiteral("ファイル"), &form);
    menuFile->setObjectName(QStringLiteral("menuFile"));
    actionOpen = addNamedAction(menuFile, "actionOpen", QStringLiteral("Open..."),
                                QKeySequence(Qt::CTRL | Qt::Key_O));
    // The submenu belongs to menuFile and sits between Open and Reload.
    menuRecent = menuFile->addMenu(QStringLiteral("Open Recent"));
    menuRecent->setObjectName(QStringLiteral("menuRecent"));
    actionReload = addNamedAction(menuFile, "actionReload", QStringLiteral("Reload"),
                                  QKeySequence(Qt::Key_F5));
    // Separators split the menu into groups: opening, finding, saving and results, then quitting.
    menuFile->addSeparator();
    actionFind = addNamedAction(menuFile, "actionFind", QStringLiteral("Find..."),
                                QKeySequence(Qt::CTRL | Qt::Key_F));
    actionFindNext = addNamedAction(menuFile, "actionFindNext", QStringLiteral("Find Next"),
                                    QKeySequence(Qt::Key_F3));
    actionFindPrevious =
        addNamedAction(menuFile, "actionFindPrevious", QStringLiteral("Find Previous"),
                       QKeySequence(Qt::SHIFT | Qt::Key_F3));
    actionGoToLine = addNamedAction(menuFile, "actionGoToLine", QStringLiteral("Go to Line..."),
                                    QKeySequence(Qt::CTRL | Qt::Key_G));
    menuFile->addSeparator();
    actionSave = addNamedAction(menuFile, "actionSave", QStringLiteral("Save"),
                                QKeySequence(Qt::CTRL | Qt::Key_S));
    actionSaveAs = addNamedAction(menuFile, "actionSaveAs", QStringLiteral("Save As..."),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    actionSavePicture =
        addNamedAction(menuFile, "actionSavePicture", QStringLiteral("Save Picture..."));
    actionResults = addNamedAction(menuFile, "actionResults", QStringLiteral("Results..."),
                                   QKeySequence(Qt::CTRL | Qt::Key_R));
    actionMachineStock =
        addNamedAction(menuFile, "actionMachineStock", QStringLiteral("Machine and Stock..."));
    menuFile->addSeparator();
    actionQuit = addNamedAction(menuFile, "actionQuit", QStringLiteral("Quit"),
                                QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The shortcuts of saving work wherever the keys are, also while the menu is not shown.
    form.addAction(actionSave);
    form.addAction(actionSaveAs);
    // The first entry of the menu bar; the others keep their places after it.
    form.menuBar()->insertMenu(before, menuFile);
}

}  // namespace tolvex
