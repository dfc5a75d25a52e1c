#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tolvex {

// Leads from the picture back to the program: Ctrl+click on a drawn element steps to its block,
// and hovering over one shows a tooltip with its line. Watches the picture's events; a plain
// click goes on to the picture as before.
class PathPointer : public QObject {
    Q_OBJECT

  public:
    struct Hooks {
        // The block whose drawn element passes near the picture's pixel; none when no element
        // is near enough or nothing may be picked now.
        std::function<std::optional<int>(QPoint pixel)> blockAt;
        // The text of the block's line.
        std::function<QString(int block)> lineText;
        // Makes the block the current one, as a click on its line does.
        std::function<void(int block)> stepTo;
        // A line more about the block, such as its cutter compensation; "" for none.
        std::function<QString(int block)> blockNote;
    };

    // How near the pointer must come to an element, in pixels.
    static constexpr double kReach = 5;

    PathPointer(QWidget* picture, Hooks hooks);

    // What the tooltip over the block says: "Line N: " and the block's text, on one line.
    QString ToolTipText(int block) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* picture_;
    Hooks hooks_;
};

}  // namespace tolvex
