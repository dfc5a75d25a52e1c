#include "ui/window/application.h"

#include <QMessageBox>

#include <exception>
#include <iostream>

namespace tolvex {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        // Anything that is not a standard exception is shown like one with an empty message.
        ShowException(QString());
    }
    return false;
}

void Application::ShowException(const QString& message) {
    // The box runs its own event loop; an exception thrown while it is open must not open a
    // second box on top of it.
    if (showingException_) {
        std::cerr << message.toStdString() << '\n';
        return;
    }
    showingException_ = true;
    QMessageBox box(QMessageBox::Critical, applicationName(), message, QMessageBox::Ok);
    box.exec();
    showingException_ = false;
}

}  // namespace tolvex
