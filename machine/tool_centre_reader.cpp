/*
 * Wraps MachineReader so that each block comes out either as the reader made it or, once
 * CutterCompensation has settled it, with the tool centre's moves. Compensation exists only when a
 * tool table is present and some block has G41 or G42. Next hands each new block to it and first
 * returns any settled blocks it holds. When the reader runs out, Finish releases the held blocks,
 * and Next keeps returning them until none remain.
 */
#include "machine/tool_centre_reader.h"

#include <utility>

#include "nc/value_list.h"

namespace tolvex {

ToolCentreReader::ToolCentreReader(const kNcGeometry& geometry, MachineOptions options)
    : geometry_(geometry), reader_(geometry, options) {
    if ((!options.tools.empty() || options.toolTableGiven) && AnyCompensation(geometry)) {
        compensation_.emplace(std::move(options.tools));
    }
    start_ = reader_.Start();
    end_ = start_;
}

CompensationBlock ToolCentreReader::BlockFromReader() const {
    const int block = reader_.Block();
    const int code = truncateToInt(geometry_.cutterComp.at(block));
    CompensationBlock input;
    input.block = block;
    input.start = reader_.Start();
    input.moves = reader_.Moves();
    input.plain = reader_.IsPlain();
    // Any other cutter code, G40 included, goes in as 0.
    input.code = code == 41 || code == 42 ? code : 0;
    input.plane = truncateToInt(geometry_.plane.at(block));
    input.d = truncateToInt(geometry_.d.at(block));
    return input;
}

bool ToolCentreReader::Next() {
    for (;;) {
        if (compensation_ && compensation_->HasSettled()) {
            centre_ = compensation_->TakeSettled();
            passed_ = false;
            block_ = centre_.block;
            // A settled block begins where the block before it ended; reader_.Start() has already
            // moved on to blocks read ahead.
            start_ = end_;
            end_ = centre_.moves.empty() ? start_ : centre_.moves.back().end;
            programmedStart_ = centre_.programmedStart;
            return true;
        }
        if (finished_) {
            return false;
        }
        if (!reader_.Next()) {
            if (compensation_) {
                compensation_->Finish();
            }
            finished_ = true;
            continue;
        }
        // When Add returns true, the block is not held, so it goes out with the reader's own
        // start, end and moves.
        if (!compensation_ || compensation_->Add(BlockFromReader())) {
            passed_ = true;
            block_ = reader_.Block();
            start_ = reader_.Start();
            end_ = reader_.End();
            programmedStart_ = start_;
            return true;
        }
    }
}

std::span<const MachineMove> ToolCentreReader::Moves() const {
    return passed_ ? reader_.Moves() : std::span<const MachineMove>(centre_.moves);
}

std::span<const MachineMove> ToolCentreReader::ProgrammedMoves() const {
    return passed_ ? reader_.Moves() : std::span<const MachineMove>(centre_.programmed);
}

std::span<const CompensationIssue> ToolCentreReader::Issues() const {
    if (!compensation_) {
        return {};
    }
    return compensation_->Issues();
}

bool AnyCompensation(const kNcGeometry& geometry) {
    // Starts at block 1, as the reader's walk does.
    for (int block = 1; block < geometry.BlockCount(); ++block) {
        const int code = truncateToInt(geometry.cutterComp.at(block));
        if (code == 41 || code == 42) {
            return true;
        }
    }
    return false;
}

}  // namespace tolvex
