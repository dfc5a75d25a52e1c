#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace tolvex {

// Work done a few milliseconds at a time from the event loop, so that a long job on a program
// of millions of blocks never holds up the window. The first slice runs within Start: a small
// job is done before Start returns.
class SlicedTask : public QObject {
    Q_OBJECT

  public:
    // Does a little of the work (well under a millisecond); false once nothing is left.
    using Step = std::function<bool()>;
    using Done = std::function<void()>;

    SlicedTask();

    // Starts over: `step` until it is done, then `done` once. What a step captured is let go
    // when the work ends or is cancelled.
    void Start(Step step, Done done);
    // Drops the work under way; its `done` is not called.
    void Cancel();
    bool IsRunning() const { return static_cast<bool>(step_); }

  private:
    void Tick();

    Step step_;
    Done done_;
    QTimer ticks_;
};

}  // namespace tolvex
