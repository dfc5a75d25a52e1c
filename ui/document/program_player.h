#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "analysis/program_timeline.h"
#include "machine/machine_move.h"
#include "nc/nc_geometry.h"

namespace tolvex {

// Plays the program in view at the machine's pace, times a speed factor: the program's clock
// runs on from a block, and the block running and the tool's place on it follow. Driven by a
// timer from the event loop, a few milliseconds of work a tick, so the window stays fluid at a
// million blocks; the timeline is built as far as play needs it.
class ProgramPlayer : public QObject {
    Q_OBJECT

  public:
    static constexpr int kSlowest = 1;
    static constexpr int kFastest = 1000;

    ProgramPlayer(QObject* parent, const kNcGeometry& geometry, ProgramTimeline& timeline);

    // Plays on from the end of block `line`, or from the start when that is the last block.
    void Play(int line);
    void Stop();
    bool IsPlaying() const { return ticks_.isActive(); }
    // How many times faster than the machine: kSlowest to kFastest.
    void SetSpeed(int factor);
    int Speed() const { return speed_; }
    // The program's running time where play is, in seconds.
    double Seconds() const { return seconds_; }
    // The block running now; 0 before play.
    int Block() const { return block_; }

  signals:
    // The block running now is another one.
    void blockReached(int line);
    // The tool's place on the block running, and the program's time there.
    void toolMoved(tolvex::Point3 at, double seconds);
    void playingChanged(bool playing);

  private:
    void Tick();

    const kNcGeometry& geometry_;
    ProgramTimeline& timeline_;
    QTimer ticks_;
    QElapsedTimer sinceTick_;
    int speed_ = kSlowest;
    double seconds_ = 0;
    int block_ = 0;
};

}  // namespace tolvex
