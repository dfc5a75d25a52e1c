#include "ui/views/text_stepping.h"

#include <QKeyEvent>

#include <optional>
#include <utility>

#include "ui/document/program_document.h"
#include "ui/views/current_block_views.h"
#include "ui/views/editor_helpers.h"
#include "ui/views/program_text_view.h"

namespace tolvex {

TextStepping::TextStepping(ProgramTextView& view, ProgramDocument& document,
                           CurrentBlockViews& views, std::function<bool()> editing)
    : QObject(&view),
      view_(view),
      document_(document),
      views_(views),
      editing_(std::move(editing)) {
    view_.installEventFilter(this);
    connect(&view_, &ProgramTextView::caretClicked, this, &TextStepping::CaretClicked);
}

bool TextStepping::CanStep() const {
    // While the file is read the view is empty: there is no line to go to yet.
    return !editing_() && document_.CurrentBlock() != 0 && document_.State() != LoadState::Reading;
}

void TextStepping::CaretClicked() {
    if (CanStep()) {
        document_.JumpTo(caretLine(view_));
    }
}

bool TextStepping::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == &view_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Down on the last line has no block to go to: the caret, the red line and the panels
        // stay, rather than the caret going on to the empty line below the text.
        if (key == Qt::Key_Down && caretLine(view_) >= lineCount(view_)) {
            return true;
        }
        // The step comes first; the view then moves its caret itself.
        KeyDown(key);
    }
    return QObject::eventFilter(watched, event);
}

void TextStepping::KeyDown(int key) {
    if (!CanStep()) {
        return;
    }
    const int caret = caretLine(view_);
    if (const std::optional<int> to = arrowStepTarget(key, caret, lineCount(view_))) {
        document_.StepBlocks(caret, *to);
        return;
    }
    // Any other key leaves the current block where it is and repeats the last step over the
    // same lines.
    views_.RepeatStep();
}

}  // namespace tolvex
