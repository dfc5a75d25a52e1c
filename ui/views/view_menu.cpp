/*
 * Returns the window's one "View" menu: found by object name after the first call, created and
 * placed in the menu bar on it.
 */
#include "ui/views/view_menu.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace tolvex {

QMenu* viewMenu(QMainWindow& window, QMenu& fileMenu) {
    const QString name = QStringLiteral("menuView");
    if (auto* menu = window.findChild<QMenu*>(name)) {
        return menu;
    }
    auto* menu = new QMenu(QStringLiteral("View"), &window);
    menu->setObjectName(name);
    const QList<QAction*> entries = window.menuBar()->actions();
    const qsizetype file = entries.indexOf(fileMenu.menuAction());
    // Null when the file menu is last or absent, so insertMenu appends the new menu at the end.
    QAction* after = file >= 0 && file + 1 < entries.size() ? entries[file + 1] : nullptr;
    window.menuBar()->insertMenu(after, menu);
    return menu;
}

}  // namespace tolvex
