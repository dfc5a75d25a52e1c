#pragma once

#include <QApplication>
#include <QCursor>

namespace tolvex {

// The busy cursor over every window of the program while it lives. Work the user waits for
// (a full redraw of a long program) shows the wait cursor; work the window goes on answering
// during (a load in slices) shows the pointer with the busy sign.
class BusyCursor {
  public:
    explicit BusyCursor(Qt::CursorShape shape = Qt::WaitCursor) {
        QApplication::setOverrideCursor(QCursor(shape));
    }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }

    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace tolvex
