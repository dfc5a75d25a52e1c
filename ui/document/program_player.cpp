#include "ui/document/program_player.h"

#include <algorithm>

namespace tolvex {

namespace {

// About thirty pictures a second.
constexpr int kTickMilliseconds = 33;
// Blocks timed at most in one tick, when play runs ahead of the timeline: well under a
// millisecond's work each thousand.
constexpr int kBlocksTimedPerTick = 20000;

}  // namespace

ProgramPlayer::ProgramPlayer(QObject* parent, const kNcGeometry& geometry,
                             ProgramTimeline& timeline)
    : QObject(parent), geometry_(geometry), timeline_(timeline) {
    ticks_.setInterval(kTickMilliseconds);
    connect(&ticks_, &QTimer::timeout, this, &ProgramPlayer::Tick);
}

void ProgramPlayer::Play(int line) {
    const int last = geometry_.BlockCount() - 1;
    if (last < 1) {
        return;
    }
    timeline_.BuildThrough(std::clamp(line, 0, last));
    const ProgramClock& clock = timeline_.Clock();
    // From the end of the current block; the last block's end starts over.
    block_ = std::clamp(line, 0, last);
    seconds_ = block_ >= last ? 0 : clock.EndOf(block_);
    if (block_ >= last) {
        block_ = 0;
    }
    sinceTick_.start();
    ticks_.start();
    emit playingChanged(true);
}

void ProgramPlayer::Stop() {
    if (!ticks_.isActive()) {
        return;
    }
    ticks_.stop();
    emit playingChanged(false);
}

void ProgramPlayer::SetSpeed(int factor) {
    speed_ = std::clamp(factor, kSlowest, kFastest);
}

void ProgramPlayer::Tick() {
    seconds_ += static_cast<double>(sinceTick_.restart()) / 1000 * speed_;
    const int last = geometry_.BlockCount() - 1;
    const ProgramClock& clock = timeline_.Clock();
    // The timeline is built on while play reaches past it, a bounded piece a tick.
    int timed = clock.TimedBlocks();
    const int enough = std::min(last, timed + kBlocksTimedPerTick);
    while (clock.Timed() <= seconds_ && timed <= last && timed <= enough) {
        timeline_.BuildThrough(std::min(enough, timed + 1023));
        if (clock.TimedBlocks() == timed) {
            break;
        }
        timed = clock.TimedBlocks();
    }
    const bool allTimed = clock.TimedBlocks() > last;
    if (allTimed && seconds_ >= clock.EndOf(last)) {
        seconds_ = clock.EndOf(last);
    } else if (!allTimed && seconds_ > clock.Timed()) {
        // Not timed that far yet: play waits at the last block timed.
        seconds_ = clock.Timed();
    }
    const int block = std::max(1, clock.BlockAt(seconds_));
    if (block != block_) {
        block_ = block;
        emit blockReached(block_);
    }
    emit toolMoved(clock.ToolAt(geometry_, timeline_.Path(), timeline_.Variables(), block_,
                                seconds_ - clock.StartOf(block_)),
                   seconds_);
    if (allTimed && block_ >= last && seconds_ >= clock.EndOf(last)) {
        Stop();
    }
}

}  // namespace tolvex
