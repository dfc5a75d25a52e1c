/*
 * Shows modal message boxes over the active window. Each public function builds its caption and
 * text, then hands them to one shared helper that blocks until the box is closed.
 */
#include "ui/dialogs/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace tolvex {

namespace {

void showModalBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Paths and file text are shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void showMessage(const std::string& text) {
    showModalBox(QStringLiteral("Message"), QString::fromStdString(text));
}

void showOpenFailure(const std::string& path, const std::string& reason) {
    QString text = QStringLiteral("No Open ") + QString::fromStdString(path);
    if (!reason.empty()) {
        // An empty reason adds no second line, so the box then holds only "No Open " and the path.
        text += QLatin1Char('\n') + QString::fromStdString(reason);
    }
    showModalBox(QStringLiteral("File Open Error"), text);
}

}  // namespace tolvex
