#pragma once

class QMainWindow;
class QMenu;

namespace tolvex {

// The window's "View" menu, right after `fileMenu` in its menu bar; made the first time it is
// asked for, so that whatever adds entries to it may come first.
QMenu* viewMenu(QMainWindow& window, QMenu& fileMenu);

}  // namespace tolvex
