#pragma once

#include <QApplication>

namespace tolvex {

// The application object. An exception that escapes an event handler is shown in a message box
// and the program goes on, so one failing handler never takes the open program with it.
class Application : public QApplication {
    Q_OBJECT

  public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The box every escaped exception is shown in; main() uses it for one that leaves exec().
    void ShowException(const QString& message);

  private:
    bool showingException_ = false;
};

}  // namespace tolvex
