#pragma once

#include <cstdint>
#include <vector>

#include "machine/machine_move.h"
#include "machine/machine_path.h"
#include "nc/value_list.h"
#include "toolpath/path_pens.h"

namespace tolvex {

// The machine path kept compactly for drawing it in any view: 13 bytes a block, each block's
// end in single precision (a view projects them afresh for every picture) and how to draw the
// block, and 8 more for an arc in the XY plane, its centre. Straight moves and XY arcs, most of
// a program, are drawn from this alone; an arc in another plane or a cycle's moves are read
// again from the machine path when drawn.
class DepthPath {
  public:
    // How a block is drawn.
    enum class Shape : std::uint8_t {
        None,   // nothing: no move, or a dwell
        Line,   // one straight move from the block before's end to its own
        Arc,    // one arc in the XY plane from the block before's end to its own
        Moves,  // its moves as the machine path has them (a cycle, an arc in G18 or G19)
    };

    // Drops the copy; the next Update reads every block again. Needed when the machine path is
    // rebuilt for another program of the same interpreter, which Update cannot tell apart.
    void Clear();
    // Copies the blocks `machine` has built since the last call, with their pens from
    // `blockPenKinds` (one per block, as PathDrawing keeps them); all of them again for another
    // interpreter or a machine path that was cleared and holds fewer blocks.
    void Update(const MachinePath& machine, const kIntList& blockPenKinds);

    int Blocks() const { return static_cast<int>(ends_.size()); }
    // The memory it holds.
    std::size_t MemoryBytes() const {
        return ends_.capacity() * sizeof(Float3) + kinds_.capacity() +
               arcCentres_.capacity() * sizeof(Float2);
    }
    Point3 End(int block) const {
        const Float3& e = ends_[static_cast<std::size_t>(block)];
        return {e.x, e.y, e.z};
    }
    Shape ShapeOf(int block) const {
        return static_cast<Shape>((kinds_[static_cast<std::size_t>(block)] >> kShapeShift) & 3);
    }
    // The block's pen; for a cycle block the pen of its cuts (its rapids take the rapid pen).
    PenKind PenOf(int block) const {
        return static_cast<PenKind>(kinds_[static_cast<std::size_t>(block)] & kPenMask);
    }
    bool IsCycle(int block) const {
        return (kinds_[static_cast<std::size_t>(block)] & kCycleBit) != 0;
    }
    // The pen a move of block `block` is drawn in.
    PenKind PenOfMove(int block, const MachineMove& move) const {
        return IsCycle(block) && move.kind == MoveKind::Rapid ? PenKind::Rapid : PenOf(block);
    }
    // The arcs (kArc blocks) before block `block`: where the walk from that block finds its
    // arcs in ArcOf.
    int ArcsBefore(int block) const;
    // The move of kArc block `block`, the `arc`-th arc of the path, which starts at `start`.
    MachineMove ArcOf(int arc, int block, const Point3& start) const;

    // Whether any block drawn with `pen` (a cycle block: its cuts) has been copied.
    bool Uses(PenKind pen) const { return (pensUsed_ & (1u << static_cast<unsigned>(pen))) != 0; }

    // The box around the moves since the last tool change (M06 and M99 put the tool where the
    // machine starts), as the interpreter's extents start again there; arcs count by points
    // along them. Empty (min above max) before any move.
    struct Box {
        Point3 min{1, 1, 1};
        Point3 max{-1, -1, -1};

        bool Empty() const { return min.x > max.x; }
    };
    const Box& Extents() const { return extents_; }

  private:
    struct Float3 {
        float x = 0;
        float y = 0;
        float z = 0;
    };
    struct Float2 {
        float x = 0;
        float y = 0;
    };
    static constexpr std::uint8_t kPenMask = 7;
    static constexpr int kShapeShift = 3;
    static constexpr std::uint8_t kCycleBit = 1 << 5;
    // kArc blocks: clockwise (G02).
    static constexpr std::uint8_t kClockwiseBit = 1 << 6;

    void Widen(const Point3& p);
    void WidenByMoves(const BlockMoves& moves, Point3 from);

    const kNcGeometry* geometry_ = nullptr;
    std::vector<Float3> ends_;
    std::vector<std::uint8_t> kinds_;
    std::vector<Float2> arcCentres_;
    unsigned pensUsed_ = 0;
    Box extents_;
    Point3 toolChange_;
};

}  // namespace tolvex
