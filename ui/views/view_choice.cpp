/*
 * Adds the view entries and a Rapids toggle to the main window's View menu, and keeps the path
 * picture's projection in step with them and with mouse drags on the image. Choosing an entry or
 * dragging sets the picture's view, ticks the matching entry and redraws through the current
 * block; the view and the rapids choice go to the settings. A right or middle press on the image
 * is held back: moving past the drag distance turns the view, while releasing without a drag sends
 * the press on to the image. Long programs are drawn rough first, then in full from a zero-delay
 * timer.
 */
#include "ui/views/view_choice.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

#include "ui/views/current_block_views.h"
#include "ui/views/path_picture.h"
#include "ui/window/app_settings.h"

namespace tolvex {

namespace {

struct ViewEntry {
    const char* caption;
    const char* name;
    ViewKind kind;
};

// CheckEntryOf ticks the group action at index Kind(), and actions join group_ in this order, so
// each entry's place must equal its ViewKind value; shortcuts run Ctrl+1 to Ctrl+5 in the same
// order.
const ViewEntry kEntries[] = {
    {"Top", "actionViewTop", ViewKind::Top},       {"Front", "actionViewFront", ViewKind::Front},
    {"Right", "actionViewRight", ViewKind::Right}, {"Isometric", "actionViewIso", ViewKind::Iso},
    {"Free", "actionViewFree", ViewKind::kFree},
};

// Right or middle, pressed or held, turns the view; the left button is left to the picture.
bool TurnsView(Qt::MouseButtons buttons) {
    return (buttons & (Qt::RightButton | Qt::MiddleButton)) != 0;
}

}  // namespace

ViewChoice::ViewChoice(QMainWindow* window, QWidget* image, PathPicture& picture,
                       CurrentBlockViews& views, std::function<bool()> shown)
    : QObject(window), image_(image), picture_(picture), views_(views), shown_(std::move(shown)) {
    // first is the menu's first action, or null when the menu is empty; inserting before null
    // appends, so the new entries go above whatever the menu already held.
    auto* menu = window->findChild<QMenu*>(QStringLiteral("menuView"));
    QAction* first = menu->actions().value(0);
    group_ = new QActionGroup(this);
    group_->setExclusive(true);
    int key = Qt::Key_1;
    for (const ViewEntry& entry : kEntries) {
        auto* action = new QAction(QString::fromLatin1(entry.caption), this);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setCheckable(true);
        action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(key++)));
        group_->addAction(action);
        menu->insertAction(first, action);
        const ViewKind kind = entry.kind;
        // The free entry reopens at the angles last dragged to or read from settings, not at a
        // fixed angle.
        connect(action, &QAction::triggered, this, [this, kind] {
            Choose(kind == ViewKind::kFree
                       ? PathProjection::Free(freeAngles_.azimuth, freeAngles_.elevation)
                       : PathProjection(kind));
        });
        if (kind == ViewKind::kFree) {
            free_ = action;
        }
    }
    menu->insertSeparator(first);
    rapids_ = new QAction(QStringLiteral("Rapids"), this);
    rapids_->setObjectName(QStringLiteral("actionRapids"));
    rapids_->setCheckable(true);
    rapids_->setChecked(AppSettings::ShowRapids());
    menu->insertAction(first, rapids_);
    // Only the rapids option changes; the projection stays, and the redraw does not refit.
    connect(rapids_, &QAction::toggled, this, [this](bool drawn) {
        AppSettings::SetShowRapids(drawn);
        picture_.SetView(picture_.Projection(), DepthViewOptions{drawn});
        Redraw(false);
    });

    // A missing or unreadable saved view name falls back to the default projection.
    const std::optional<PathProjection> kept = ParseViewName(AppSettings::View().toStdString());
    const PathProjection projection = kept.value_or(PathProjection());
    if (projection.Kind() == ViewKind::kFree) {
        freeAngles_ = projection.Angles();
    }
    picture_.SetView(projection, DepthViewOptions{rapids_->isChecked()});
    CheckEntryOf(projection);
    image_->installEventFilter(this);
    // Single-shot with zero interval, so the full picture after a rough one is drawn once pending
    // events are handled; starting it again before it fires restarts it.
    fullPicture_ = new QTimer(this);
    fullPicture_->setSingleShot(true);
    fullPicture_->setInterval(0);
    connect(fullPicture_, &QTimer::timeout, this, [this] { Redraw(false); });
}

void ViewChoice::Choose(const PathProjection& projection) {
    picture_.SetView(projection, picture_.ViewOptions());
    CheckEntryOf(projection);
    Keep();
    // Pictures drawn element by element, or with DrawnBound() under kBusyBlocks, are redrawn in
    // full at once.
    if (picture_.DrawsElements() || picture_.DrawnBound() < PathPicture::kBusyBlocks) {
        Redraw(true);
        return;
    }
    // A long program shows its rough picture at once, the full one as soon as events allow.
    picture_.SetRough(true);
    Redraw(true);
    // Rough is switched off straight after, so that later draws are full; the timer's redraw does
    // not refit, keeping the fit just made.
    picture_.SetRough(false);
    fullPicture_->start();
}

void ViewChoice::Drag(QPoint pixels) {
    if (pixels.isNull()) {
        return;
    }
    // Dragging right turns the part to the right; dragging down tips its top toward the eye.
    picture_.Turn(-pixels.x() * kDegreesPerPixel, pixels.y() * kDegreesPerPixel);
    // Kept so that choosing the free entry later returns to where the drag left the view.
    freeAngles_ = picture_.Projection().Angles();
    CheckEntryOf(picture_.Projection());
    // A pending full redraw is dropped; each move draws rough, and EndDrag draws in full.
    fullPicture_->stop();
    picture_.SetRough(true);
    Redraw(false);
    picture_.SetRough(false);
}

void ViewChoice::EndDrag() {
    // Settings are written once, when the drag ends, not on every move.
    Keep();
    Redraw(false);
}

void ViewChoice::CheckEntryOf(const PathProjection& projection) {
    const auto index = static_cast<qsizetype>(projection.Kind());
    group_->actions().value(index)->setChecked(true);
}

void ViewChoice::Keep() {
    AppSettings::SetView(QString::fromStdString(ViewName(picture_.Projection())));
}

void ViewChoice::Redraw(bool fit) {
    // While shown_ returns false nothing is drawn; the view already set on the picture stays for
    // later draws.
    if (!shown_()) {
        return;
    }
    if (fit) {
        picture_.FitView();
    }
    views_.RedrawThroughCurrentBlock();
}

bool ViewChoice::eventFilter(QObject* watched, QEvent* event) {
    // Without the replaying_ check, the press sent back to the image would be caught again by this
    // filter.
    if (watched != image_ || replaying_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* press = static_cast<QMouseEvent*>(event);
            if (!TurnsView(press->button())) {
                return false;
            }
            // Held back: a drag turns the view, a click goes on to the picture as before.
            pressed_ = Press{press->position().toPoint(), press->button(), press->modifiers()};
            dragAt_.reset();
            return true;
        }
        case QEvent::MouseMove: {
            auto* move = static_cast<QMouseEvent*>(event);
            if (!pressed_ || !TurnsView(move->buttons())) {
                return false;
            }
            const QPoint at = move->position().toPoint();
            if (!dragAt_) {
                // Until the pointer is startDragDistance from the press, the move is no drag: with
                // a distance of 10, a move 6 right and 3 down (Manhattan length 9) turns nothing.
                if ((at - pressed_->at).manhattanLength() < QApplication::startDragDistance()) {
                    return false;
                }
                // The first step is measured from the press point, so the motion before the
                // threshold still turns the view.
                dragAt_ = pressed_->at;
            }
            // Each move turns by its offset from the previous position, which then becomes the new
            // one.
            Drag(at - *std::exchange(dragAt_, at));
            return false;
        }
        case QEvent::MouseButtonRelease: {
            // In a release, buttons() no longer holds the released button, so this passes while
            // the other turning button is still down; the press ends only when neither is held.
            if (!pressed_ || TurnsView(static_cast<QMouseEvent*>(event)->buttons())) {
                return false;
            }
            const Press press = *std::exchange(pressed_, std::nullopt);
            // A drag took place: it ends here, and the held press is never sent on.
            if (std::exchange(dragAt_, std::nullopt)) {
                EndDrag();
                return false;
            }
            // No drag: the picture takes the click it was held back from.
            QMouseEvent click(QEvent::MouseButtonPress, QPointF(press.at),
                              image_->mapToGlobal(QPointF(press.at)), press.button, press.button,
                              press.modifiers);
            // The held press goes to the image with its own position, button and modifiers;
            // returning false then lets this release follow it.
            replaying_ = true;
            QCoreApplication::sendEvent(image_, &click);
            replaying_ = false;
            return false;
        }
        default:
            return false;
    }
}

}  // namespace tolvex
