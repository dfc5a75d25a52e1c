#include "toolpath/depth_path.h"

#include <algorithm>
#include <cmath>

#include "machine/plain_move.h"
#include "toolpath/arc_walk.h"
#include "toolpath/cycle_drawing.h"

namespace tolvex {

namespace {

// Arcs widen the extents by points along them, chords no farther off the arc than this share of
// its radius (a whole circle by 16): close enough for a fit with its margin.
constexpr double kExtentsArcTolerance = 0.02;
constexpr int kMaxChords = 64;

}  // namespace

void DepthPath::Clear() {
    geometry_ = nullptr;
    ends_.clear();
    kinds_.clear();
    arcCentres_.clear();
    pensUsed_ = 0;
    extents_ = {};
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
    // Room for these blocks at the first call only: a window copies a slice at a time, and
    // reserving the exact size for each would copy everything for every slice.
    if (Blocks() == 0) {
        ends_.reserve(static_cast<std::size_t>(blocks));
        kinds_.reserve(static_cast<std::size_t>(blocks));
    }
    if (Blocks() == 0) {
        // Block 0 ends where the machine starts, which is also where a tool change puts it.
        toolChange_ = machine.EndOf(0);
        ends_.push_back({static_cast<float>(toolChange_.x), static_cast<float>(toolChange_.y),
                         static_cast<float>(toolChange_.z)});
        kinds_.push_back(static_cast<std::uint8_t>(PenKind::Rapid));
    }
    for (int block = Blocks(); block < blocks; ++block) {
        const BlockMoves moves = machine.MovesOf(block);
        const Point3 end = moves.empty() ? machine.EndOf(block) : moves.back().end;
        ends_.push_back(
            {static_cast<float>(end.x), static_cast<float>(end.y), static_cast<float>(end.z)});
        Shape shape = Shape::Moves;
        std::uint8_t flags = 0;
        PenKind pen = PenKindFromInt(blockPenKinds.at(block)).value_or(PenKind::Feed);
        if (machine.CycleOf(block) != nullptr) {
            flags |= kCycleBit;
            pen = CyclePenKind(*geometry, block);
            if (moves.empty()) {
                shape = Shape::None;
            }
        } else if (moves.size() != 1 || moves[0].kind == MoveKind::Dwell) {
            shape = Shape::None;
        } else if (!moves[0].IsArc()) {
            shape = Shape::Line;
        } else if (moves[0].plane == 17) {
            shape = Shape::Arc;
            if (moves[0].kind == MoveKind::Clockwise) {
                flags |= kClockwiseBit;
            }
            arcCentres_.push_back(
                {static_cast<float>(moves[0].centre.x), static_cast<float>(moves[0].centre.y)});
        }
        if (shape != Shape::None) {
            pensUsed_ |= 1u << static_cast<unsigned>(pen);
            if ((flags & kCycleBit) != 0) {
                pensUsed_ |= 1u << static_cast<unsigned>(PenKind::Rapid);
            }
        }
        kinds_.push_back(static_cast<std::uint8_t>(static_cast<int>(pen) | flags |
                                                   (static_cast<int>(shape) << kShapeShift)));
        if (end == toolChange_) {
            extents_ = {};
        } else {
            WidenByMoves(moves, End(block - 1));
        }
    }
}

void DepthPath::Widen(const Point3& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        return;
    }
    if (extents_.Empty()) {
        extents_.min = p;
        extents_.max = p;
        return;
    }
    extents_.min = {std::min(extents_.min.x, p.x), std::min(extents_.min.y, p.y),
                    std::min(extents_.min.z, p.z)};
    extents_.max = {std::max(extents_.max.x, p.x), std::max(extents_.max.y, p.y),
                    std::max(extents_.max.z, p.z)};
}

void DepthPath::WidenByMoves(const BlockMoves& moves, Point3 from) {
    for (const MachineMove& move : moves) {
        if (move.IsArc()) {
            const ArcWalk walk(move, from);
            walk.ForEachChordEnd(walk.Segments(kExtentsArcTolerance * walk.Radius(), kMaxChords),
                                 [this](const Point3& p) { Widen(p); });
        }
        Widen(move.end);
        from = move.end;
    }
}

int DepthPath::ArcsBefore(int block) const {
    const int last = std::min(block, Blocks());
    int arcs = 0;
    for (int b = 0; b < last; ++b) {
        arcs += ShapeOf(b) == Shape::Arc ? 1 : 0;
    }
    return arcs;
}

MachineMove DepthPath::ArcOf(int arc, int block, const Point3& start) const {
    MachineMove move;
    const Float2& centre = arcCentres_[static_cast<std::size_t>(arc)];
    // The centre lies at the start's height, as the machine path has it.
    move.centre = {centre.x, centre.y, start.z};
    move.end = End(block);
    move.block = block;
    move.kind = (kinds_[static_cast<std::size_t>(block)] & kClockwiseBit) != 0
                    ? MoveKind::Clockwise
                    : MoveKind::CounterClockwise;
    move.plane = 17;
    return move;
}

}  // namespace tolvex
