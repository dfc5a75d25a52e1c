/*
 * Builds the machine path block by block and answers reads of it. Extend pulls blocks from a
 * MachineReader in order and records only spindle changes and the blocks that hold a cycle or
 * change the offset, each vector growing in block order. Reads find the latest record at or before
 * a block by binary search. A block between kept ones therefore takes its end from the
 * interpreter, shifted by the offset the last kept block left. Cycle blocks keep their moves and
 * holes as index ranges into shared vectors.
 */
#include "machine/machine_path.h"

#include <algorithm>

#include "machine/plain_move.h"

namespace tolvex {

// Setting geometry_ to null makes EndOf and MovesOf answer empty, and makes the next Extend
// rebuild from scratch.
void MachinePath::Clear() {
    geometry_ = nullptr;
    reader_.reset();
    built_ = 0;
    stoppedAt_ = 0;
    kept_.clear();
    moves_.clear();
    cycles_.clear();
    holes_.clear();
    spindle_.clear();
}

void MachinePath::Extend(const kNcGeometry& geometry, int upTo, const MachineOptions& options,
                         int keepMovesFrom) {
    // Another geometry object, or one with fewer blocks than are already built, cannot be
    // extended, so everything is rebuilt from block 1; block 0 is the start point and is never
    // read.
    if (&geometry != geometry_ || geometry.BlockCount() < built_) {
        Clear();
        geometry_ = &geometry;
        reader_ = std::make_unique<MachineReader>(geometry, options);
        built_ = geometry.BlockCount() > 0 ? 1 : 0;
    }
    const int last = std::min(upTo, geometry.BlockCount());
    // The offset and spindle left by the last built block come from the last records, so a resumed
    // Extend records only real changes.
    Point3 offset = kept_.empty() ? Point3{} : kept_.back().offset;
    Spindle spindle = spindle_.empty() ? Spindle::Off : spindle_.back().spindle;
    // Stops at `last` or when the reader has nothing more to give, so a later Extend with a larger
    // upTo carries on from built_.
    while (built_ < last && reader_->Next()) {
        const int block = reader_->Block();
        if (reader_->State().spindle != spindle) {
            spindle = reader_->State().spindle;
            spindle_.push_back({block, spindle});
        }
        // The stopping block still counts as built; its end is where the run left the tool.
        if (reader_->Stopped()) {
            stoppedAt_ = block;
            stoppedEnd_ = reader_->End();
        }
        const CycleBlock* cycle = reader_->Cycle();
        if (cycle != nullptr || reader_->Offset() != offset) {
            KeptBlock kept;
            kept.block = block;
            kept.offset = reader_->Offset();
            kept.end = reader_->End();
            if (cycle != nullptr) {
                kept.firstMove = static_cast<int>(moves_.size());
                // Before keepMovesFrom, moveCount stays 0, so MovesOf gives an empty span, while
                // firstMove still marks the place in moves_.
                if (block >= keepMovesFrom) {
                    kept.moveCount = static_cast<int>(reader_->Moves().size());
                    moves_.insert(moves_.end(), reader_->Moves().begin(), reader_->Moves().end());
                }
                kept.cycle = static_cast<int>(cycles_.size());
                cycles_.push_back(*cycle);
                kept.firstHole = static_cast<int>(holes_.size());
                holes_.insert(holes_.end(), reader_->Holes().begin(), reader_->Holes().end());
            }
            kept_.push_back(kept);
            offset = kept.offset;
        }
        // The spindle a block leaves stopped (M05) is found stopped by the next one.
        built_ = block + 1;
    }
}

// kept_ is in increasing block order because Extend appends blocks as it reads them; upper_bound
// finds the first record after `block`, and the one before that is the answer.
const MachinePath::KeptBlock* MachinePath::KeptAtOrBefore(int block) const {
    const auto after =
        std::upper_bound(kept_.begin(), kept_.end(), block,
                         [](int b, const KeptBlock& kept) { return b < kept.block; });
    return after == kept_.begin() ? nullptr : &*(after - 1);
}

Point3 MachinePath::EndOf(int block) const {
    if (geometry_ == nullptr) {
        return {};
    }
    // Reads past what is built see the last built block: with built_ at 4, EndOf(10) answers for
    // block 3.
    const int b = std::min(block, built_ - 1);
    if (b <= 0) {
        return InterpreterEnd(*geometry_, 0);
    }
    if (stoppedAt_ > 0 && b >= stoppedAt_) {
        return stoppedEnd_;  // the block that stopped the path made no move
    }
    const KeptBlock* kept = KeptAtOrBefore(b);
    if (kept == nullptr) {
        return InterpreterEnd(*geometry_, b);
    }
    if (kept->block == b && kept->cycle >= 0) {
        // A cycle block ends where its last move does (one without moves where it began), kept
        // whether its moves are or not.
        return kept->end;
    }
    // A block without a cycle ends at the interpreter's end, shifted by the offset of the nearest
    // kept block before it.
    return Shifted(InterpreterEnd(*geometry_, b), kept->offset);
}

MachineMove MachinePath::MadeMove(int block) const {
    // The single move runs from the previous block's end to this block's end, both with offsets
    // applied.
    return PlainMove(*geometry_, block, EndOf(block - 1), EndOf(block), SpindleAt(block));
}

BlockMoves MachinePath::MovesOf(int block) const {
    // Block 0, unbuilt blocks and every block from the stopping one on have no moves.
    if (geometry_ == nullptr || block < 1 || block >= built_ ||
        (stoppedAt_ > 0 && block >= stoppedAt_)) {
        return BlockMoves();
    }
    const KeptBlock* kept = KeptAtOrBefore(block);
    if (kept != nullptr && kept->block == block && kept->cycle >= 0) {
        return BlockMoves(std::span<const MachineMove>(moves_).subspan(
            static_cast<std::size_t>(kept->firstMove), static_cast<std::size_t>(kept->moveCount)));
    }
    return BlockMoves(MadeMove(block));
}

const CycleBlock* MachinePath::CycleOf(int block) const {
    const KeptBlock* kept = KeptAtOrBefore(block);
    if (kept == nullptr || kept->block != block || kept->cycle < 0) {
        return nullptr;
    }
    return &cycles_[static_cast<std::size_t>(kept->cycle)];
}

std::span<const kPoint> MachinePath::HolesOf(int block) const {
    const CycleBlock* cycle = CycleOf(block);
    if (cycle == nullptr) {
        return {};
    }
    // The span's length comes from the cycle's holeCount, which counts that block's holes in
    // holes_.
    return std::span<const kPoint>(holes_).subspan(
        static_cast<std::size_t>(KeptAtOrBefore(block)->firstHole),
        static_cast<std::size_t>(cycle->holeCount));
}

std::vector<int> MachinePath::CycleBlocks() const {
    std::vector<int> blocks;
    for (const KeptBlock& kept : kept_) {
        if (kept.cycle >= 0) {
            blocks.push_back(kept.block);
        }
    }
    return blocks;
}

Spindle MachinePath::SpindleAt(int block) const {
    const auto after =
        std::upper_bound(spindle_.begin(), spindle_.end(), block,
                         [](int b, const SpindleChange& change) { return b < change.block; });
    // Before the first recorded change, the spindle is Off, the same state Extend starts from.
    return after == spindle_.begin() ? Spindle::Off : (after - 1)->spindle;
}

}  // namespace tolvex
