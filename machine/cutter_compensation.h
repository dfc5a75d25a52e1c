#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "machine/machine_move.h"
#include "machine/machine_options.h"
#include "machine/offset_contour.h"

namespace tolvex {

// What cutter compensation finds wrong at a block.
enum class CompensationIssueKind : std::uint8_t {
    NoRadius,      // G41/G42 with a D the tool table has no entry for (once per D)
    OutsidePlane,  // G41/G42 in force outside G17 (once per run of such blocks)
    RadiusChange,  // D changes while G41/G42 stays in force
    ConcaveArc,    // an arc the tool runs inside of whose radius is not larger than the tool's
    Gouge,         // the tool cannot follow the contour here without cutting into it
    ShortStart,    // the move that starts compensation is not longer than the tool radius
    ArcStart,      // the move that starts compensation is an arc
    ShortEnd,      // the move that ends it (after G40) is not longer than the tool radius
    ArcEnd,        // the move that ends it is an arc
};

// How a gouge shows in the offset path.
enum class GougeCause : std::uint8_t {
    Reverses,   // the offset line runs against the programmed one
    Flips,      // the offset arc turns through more than the programmed arc: its sweep flipped
    NoMeeting,  // the offset curves of an inside corner do not meet
};

struct CompensationIssue {
    int block = 0;
    CompensationIssueKind kind = CompensationIssueKind::NoRadius;
    int code = 0;       // 41 or 42
    int d = 0;          // the block's D
    int previousD = 0;  // kRadiusChange: the D before
    int plane = 17;     // kOutsidePlane: the plane in force
    double radius = 0;  // the tool radius in force
    double length = 0;  // kShortStart, kShortEnd: the move's length; kConcaveArc: arc radius
    GougeCause cause = GougeCause::Reverses;  // kGouge

    bool operator==(const CompensationIssue&) const = default;
};

// One block as the programmed path has it, with the compensation in force there.
struct CompensationBlock {
    int block = 0;
    Point3 start;                        // where the programmed path is when the block begins
    std::span<const MachineMove> moves;  // the block's moves on the programmed path
    bool plain = true;                   // one move of its own: no canned cycle
    int code = 0;                        // 0 (G40), 41 or 42
    int plane = 17;
    int d = 0;
};

// One block's moves as the centre of the tool makes them.
struct CentreBlock {
    int block = 0;
    std::vector<MachineMove> moves;  // a corner's arc, if any, before the block's own move
    bool changed = false;            // the moves are not the programmed ones
    double radius = 0;  // the tool radius the block is compensated with; 0 when it is not
    int side = 0;       // +1 left (G41), -1 right (G42), 0 when not compensated
    // The block as programmed.
    Point3 programmedStart;
    std::vector<MachineMove> programmed;
};

// Turns the programmed path into the path of the tool's centre under G41 (tool left of the
// contour) and G42 (right), in the G17 plane, with the radius the tool table gives the D in
// force. Blocks go in one at a time, in order; a compensated move is settled only once the next
// move in the plane shows how its end meets it, so blocks come out later, in order.
//
// - The move that starts compensation (the first move in the plane after G41/G42) goes in a
//   straight line to the point one radius off its end, square to the direction the next move
//   starts in (its own, when none follows under compensation).
// - Each line and arc is offset by the radius to its side; an arc's radius grows or shrinks by it.
// - An inside corner ends at the crossing of the two offset curves; round an outside corner the
//   tool turns on an arc of its radius about the corner, made at the start of the next block.
// - The move after G40 goes straight from where the last offset move ended to its end point.
// Moves out of the plane (Z alone, dwells) stay where the tool centre is. Canned cycles are not
// compensated. A D without a radius leaves its blocks as programmed.
class CutterCompensation {
  public:
    explicit CutterCompensation(std::vector<ToolOffset> tools);

    // Takes the next block. True when it came through unchanged and nothing waited before it:
    // then it is not queued, and its moves are the programmed ones.
    bool Add(const CompensationBlock& block);
    // The program has ended: what waits is settled as if compensation ended.
    void Finish();

    bool HasSettled() const { return !queue_.empty() && queue_.front().settled; }
    // The first settled block, out of the queue.
    CentreBlock TakeSettled();

    const std::vector<CompensationIssue>& Issues() const { return issues_; }

  private:
    enum class State : std::uint8_t {
        Off,       // the tool centre is on the programmed path
        Starting,  // G41/G42 with a radius, waiting for the first move in the plane
        On,        // compensating: the last move in the plane waits for the next
        Leaving,   // compensation ended; the tool centre is off the path until the next move
    };
    struct Entry {
        CentreBlock centre;
        bool settled = false;
    };
    // The last compensated move, whose end waits for the next move.
    struct Pending {
        int block = 0;
        OffsetContour contour;
        kPoint centreStart;
        bool isStart = false;
    };

    void Issue(CompensationIssue issue);
    void NoteIssues(const CompensationBlock& block, std::optional<double> radius);
    Entry& EntryOf(int block);
    // A queue entry for the block, its moves as programmed.
    static Entry NewEntry(const CompensationBlock& block);
    // Queues the block with its moves' XY at `at` (settled), or as programmed.
    bool Hold(const CompensationBlock& block, std::optional<kPoint> at, bool changed);
    void StartMove(const CompensationBlock& block, double radius, kPoint from, bool fromPath);
    void FollowingMove(const CompensationBlock& block);
    void ExitMove(const CompensationBlock& block);
    // Ends the stretch: the pending move ends square to its own end.
    void EndStretch();
    // Gives the pending move its end and settles the blocks that waited for it.
    void SettlePending(kPoint end);

    std::vector<ToolOffset> tools_;
    std::vector<CompensationIssue> issues_;
    std::deque<Entry> queue_;
    State state_ = State::Off;
    std::optional<kPoint> held_;  // the tool centre's XY while it is off the path and known
    std::optional<Pending> pending_;
    int side_ = 0;
    double radius_ = 0;
    int d_ = 0;
    double lastRadius_ = 0;  // of the stretch that ended last
    // What the block before had in force, for the issues of a change.
    int lastCode_ = 0;
    int lastD_ = 0;
    bool lastOutsidePlane_ = false;
    std::vector<int> reportedD_;
};

// A programmed block's move in the XY plane, as compensation offsets it; none for a block that
// does not move in the plane (several moves of a cycle, a dwell, Z alone, an arc of G18 or G19).
std::optional<OffsetContour> ContourOf(const CompensationBlock& block);

}  // namespace tolvex
