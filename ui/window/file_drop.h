#pragma once

#include <QObject>

#include <functional>
#include <string>

namespace tolvex {

// Takes a file dropped on the widget it watches: the first local file of the drop is opened
// through `open`, from the event loop once the drop is over, never inside the drag-and-drop
// machinery.
class FileDrop : public QObject {
  public:
    FileDrop(QWidget& target, std::function<void(const std::string&)> open);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void(const std::string&)> open_;
};

}  // namespace tolvex
