#include "ui/document/sliced_task.h"

#include <chrono>
#include <utility>

namespace tolvex {

namespace {

using Clock = std::chrono::steady_clock;

// The longest stretch of work between two turns of the event loop.
constexpr auto kSliceTime = std::chrono::milliseconds(8);

}  // namespace

SlicedTask::SlicedTask() {
    ticks_.setInterval(0);
    connect(&ticks_, &QTimer::timeout, this, &SlicedTask::Tick);
}

void SlicedTask::Start(Step step, Done done) {
    Cancel();
    step_ = std::move(step);
    done_ = std::move(done);
    Tick();
}

void SlicedTask::Cancel() {
    ticks_.stop();
    step_ = nullptr;
    done_ = nullptr;
}

void SlicedTask::Tick() {
    if (!step_) {
        ticks_.stop();
        return;
    }
    const auto end = Clock::now() + kSliceTime;
    bool more = true;
    while ((more = step_()) && Clock::now() < end) {
    }
    if (more) {
        if (!ticks_.isActive()) {
            ticks_.start();
        }
        return;
    }
    ticks_.stop();
    step_ = nullptr;
    // Taken out first: `done` may start other work.
    const Done done = std::exchange(done_, nullptr);
    done();
}

}  // namespace tolvex
