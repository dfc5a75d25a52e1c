#include "toolpath/depth_path.h"

#include "machine/plain_move.h"
#include "toolpath/cycle_drawing.h"

namespace tolvex {

void DepthPath::Clear() {
    geometry_ = nullptr;
    ends_.clear();
    kinds_.clear();
}

void DepthPath::Update(const MachinePath& machine, const kIntList& blockPenKinds) {
    const kNcGeometry* geometry = machine.Geometry();
    if (geometry != geometry_ || machine.BuiltBlocks() < Blocks()) {
        Clear();
        geometry_ = geometry;
    }
    const int blocks = machine.BuiltBlocks();
    if (geometry == nullptr || blocks <= Blocks()) {
        return;
    }
    ends_.reserve(static_cast<std::size_t>(blocks));
    kinds_.reserve(static_cast<std::size_t>(blocks));
    // The machine starts where a tool change puts it.
    const Point3 toolChange = InterpreterEnd(*geometry, 0);
    for (int block = Blocks(); block < blocks; ++block) {
        const Point3 end = machine.EndOf(block);
        ends_.push_back(
            {static_cast<float>(end.x), static_cast<float>(end.y), static_cast<float>(end.z)});
        Shape shape = Shape::kNone;
        std::uint8_t flags = 0;
        PenKind pen = PenKindFromInt(blockPenKinds.at(block)).value_or(PenKind::Feed);
        if (block > 0) {
            const BlockMoves moves = machine.MovesOf(block);
            if (machine.CycleOf(block) != nullptr) {
                flags |= kCycleBit;
                pen = CyclePenKind(*geometry, block);
                shape = moves.empty() ? Shape::kNone : Shape::kMoves;
            } else if (moves.size() == 1 && !moves[0].IsArc()) {
                shape = moves[0].kind == MoveKind::kDwell ? Shape::kNone : Shape::kLine;
            } else if (!moves.empty()) {
                shape = Shape::kMoves;
            }
        }
        if (end == toolChange) {
            flags |= kToolChangeBit;
        }
        kinds_.push_back(static_cast<std::uint8_t>(static_cast<int>(pen) | flags |
                                                   (static_cast<int>(shape) << kShapeShift)));
    }
}

}  // namespace tolvex
