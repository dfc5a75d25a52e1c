/*
 * Makes a widget accept drags of local files and, on a drop, calls the given open function with
 * the first file's path once control is back in the event loop. It works as an event filter owned
 * by that widget.
 */
#include "ui/window/file_drop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace tolvex {

namespace {

bool holdsLocalFile(const QMimeData& mime) {
    return mime.hasUrls() && !mime.urls().isEmpty() && mime.urls().first().isLocalFile();
}

}  // namespace

FileDrop::FileDrop(QWidget& target, std::function<void(const std::string&)> open)
    : QObject(&target), open_(std::move(open)) {
    target.setAcceptDrops(true);
    target.installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (holdsLocalFile(*enter->mimeData())) {
            // Qt delivers a drop only after its enter event was accepted; other drags fall through
            // to the default handling.
            enter->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (holdsLocalFile(*drop->mimeData())) {
            drop->acceptProposedAction();
            const std::string path = drop->mimeData()->urls().first().toLocalFile().toStdString();
            // The zero timer runs the open after this drop handling has returned, not inside it;
            // the path is copied into the lambda.
            QTimer::singleShot(0, this, [this, path] { open_(path); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tolvex
