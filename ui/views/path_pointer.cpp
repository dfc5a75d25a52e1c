#include "ui/views/path_pointer.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QRect>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace tolvex {

namespace {

// A tooltip is no place for a line of megabytes.
constexpr qsizetype kLongestToolTipLine = 200;

}  // namespace

PathPointer::PathPointer(QWidget* picture, Hooks hooks)
    : QObject(picture), picture_(picture), hooks_(std::move(hooks)) {
    picture_->installEventFilter(this);
}

QString PathPointer::ToolTipText(int block) const {
    QString line = hooks_.lineText(block);
    if (line.size() > kLongestToolTipLine) {
        line = line.left(kLongestToolTipLine) + QStringLiteral("…");
    }
    // The block on one line, never wrapped; one wider than half the screen is cut with an
    // ellipsis. A note on the block (a cycle's holes, the tool's radius) goes on a line below.
    const QString prefix = QStringLiteral("Line %1: ").arg(block);
    const QFontMetrics metrics(QToolTip::font());
    const int widest = picture_->screen()->availableGeometry().width() / 2;
    line = metrics.elidedText(line, Qt::ElideRight,
                              std::max(0, widest - metrics.horizontalAdvance(prefix)));
    // Comments may hold "<" and "&": the text is shown as it is written.
    QString text = (prefix + line).toHtmlEscaped();
    if (hooks_.blockNote) {
        if (const QString note = hooks_.blockNote(block); !note.isEmpty()) {
            text += QStringLiteral("<br>") + note.toHtmlEscaped();
        }
    }
    return QStringLiteral("<p style='white-space:pre'>") + text + QStringLiteral("</p>");
}

bool PathPointer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != picture_) {
        return false;
    }
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const std::optional<int> block = hooks_.blockAt(help->pos())) {
            // Moving off the element by more than the reach takes the tooltip away.
            const int reach = static_cast<int>(kReach);
            const QRect near(help->pos() - QPoint(reach, reach), QSize(2 * reach, 2 * reach));
            QToolTip::showText(help->globalPos(), ToolTipText(*block), picture_, near);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton && press->modifiers() == Qt::ControlModifier) {
            if (const std::optional<int> block = hooks_.blockAt(press->position().toPoint())) {
                hooks_.stepTo(*block);
            }
            // Picking never re-centres the picture, also when it finds nothing.
            return true;
        }
    }
    return false;
}

}  // namespace tolvex
