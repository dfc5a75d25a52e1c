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
// block. Straight moves, most of a program, are drawn from this alone; an arc, a cycle's moves
// or a dwell is read again from the machine path when drawn.
class DepthPath {
  public:
    // How a block is drawn.
    enum class Shape : std::uint8_t {
        kNone,   // nothing: no move, or a dwell
        kLine,   // one straight move from the block before's end to its own
        kMoves,  // its moves as the machine path has them (an arc, a cycle)
    };

    // Drops the copy; the next Update reads every block again. Needed when the machine path is
    // rebuilt for another program of the same interpreter, which Update cannot tell apart.
    void Clear();
    // Copies the blocks `machine` has built since the last call, with their pens from
    // `blockPenKinds` (one per block, as PathDrawing keeps them); all of them again for another
    // interpreter or a machine path that was cleared and holds fewer blocks.
    void Update(const MachinePath& machine, const kIntList& blockPenKinds);

    int Blocks() const { return static_cast<int>(ends_.size()); }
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
        return IsCycle(block) && move.kind == MoveKind::kRapid ? PenKind::Rapid : PenOf(block);
    }
    // Whether the block ends where the tool is changed (M06, M99), where a view's fit starts
    // again as the interpreter's extents do.
    bool IsToolChange(int block) const {
        return (kinds_[static_cast<std::size_t>(block)] & kToolChangeBit) != 0;
    }

  private:
    struct Float3 {
        float x = 0;
        float y = 0;
        float z = 0;
    };
    static constexpr std::uint8_t kPenMask = 7;
    static constexpr int kShapeShift = 3;
    static constexpr std::uint8_t kCycleBit = 1 << 5;
    static constexpr std::uint8_t kToolChangeBit = 1 << 6;

    const kNcGeometry* geometry_ = nullptr;
    std::vector<Float3> ends_;
    std::vector<std::uint8_t> kinds_;
};

}  // namespace tolvex
