#include "analysis/path_comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/explain_texts.h"
#include "analysis/path_distance.h"
#include "machine/machine_reader.h"
#include "util/sequence_diff.h"

namespace tolvex {

namespace {

// A stretch of more blocks than this on either side is compared block by block, in order,
// rather than also as a whole.
constexpr std::size_t kLargestHunk = 200;
// Blocks compared between two questions whether to go on.
constexpr std::size_t kBlocksBetweenLooks = 4096;

using Piece = PathPiece;

std::string Describe(const Piece& piece) {
    Point3 from = piece.start;
    int moving = 0;
    for (const MachineMove& move : piece.moves) {
        moving += move.kind == MoveKind::Dwell || move.IsArc() || move.end != from ? 1 : 0;
        from = move.end;
    }
    if (moving == 0) {
        return Explained(ExplainText::NoMoveShort);
    }
    if (piece.moves.size() == 1) {
        return ExplainMove(piece.moves.front());
    }
    return Explained(ExplainText::MovesTo,
                     {std::to_string(piece.moves.size()),
                      ExplainPoint(piece.moves.back().end.x, piece.moves.back().end.y,
                                   piece.moves.back().end.z)});
}

// The blocks that take part in the alignment and their keys.
struct Sequence {
    std::vector<int> blocks;
    std::vector<std::uint64_t> keys;
};

Sequence SequenceOf(const kNcGeometry& geometry) {
    Sequence sequence;
    const std::hash<std::string_view> hash;
    for (int block = 1; block < geometry.BlockCount(); ++block) {
        const std::string text = NormalizedBlockText(geometry, block);
        if (!text.empty()) {
            sequence.blocks.push_back(block);
            sequence.keys.push_back(hash(text));
        }
    }
    return sequence;
}

// One program's machine path, read once from the start.
class PathReader {
  public:
    explicit PathReader(const kNcGeometry& geometry) : reader_(geometry) {}

    // The moves of every block not read yet up to and including `block`.
    Piece ReadThrough(int block) {
        Piece piece{reader_.End(), {}};
        while (reader_.Block() < block && reader_.Next()) {
            piece.moves.insert(piece.moves.end(), reader_.Moves().begin(), reader_.Moves().end());
        }
        return piece;
    }
    // Where the tool is now, as a piece without moves.
    Piece Here() const { return Piece{reader_.End(), {}}; }

  private:
    MachineReader reader_;
};

class Comparison {
  public:
    Comparison(const kNcGeometry& oldProgram, const kNcGeometry& newProgram,
               const std::function<void(const PathDifference&)>& report)
        : newProgram_(newProgram), old_(oldProgram), new_(newProgram), report_(report) {}

    PathComparison Run(const Sequence& oldSequence, const Sequence& newSequence,
                       const SequenceDiff& diff, const std::function<bool()>& keepGoing) {
        const std::size_t oldCount = oldSequence.blocks.size();
        const std::size_t newCount = newSequence.blocks.size();
        std::size_t i = 0;
        std::size_t j = 0;
        std::size_t nextLook = kBlocksBetweenLooks;
        while (i < oldCount || j < newCount) {
            if (keepGoing && j >= nextLook) {
                nextLook = j + kBlocksBetweenLooks;
                if (!keepGoing()) {
                    result_.complete = false;
                    break;
                }
            }
            if (i < oldCount && j < newCount && !diff.removed[i] && !diff.added[j]) {
                Matched(oldSequence.blocks[i], newSequence.blocks[j]);
                ++i;
                ++j;
                continue;
            }
            std::size_t i2 = i;
            while (i2 < oldCount && diff.removed[i2]) {
                ++i2;
            }
            std::size_t j2 = j;
            while (j2 < newCount && diff.added[j2]) {
                ++j2;
            }
            const int after =
                j2 < newCount ? newSequence.blocks[j2] : std::max(1, newProgram_.BlockCount() - 1);
            Hunk({oldSequence.blocks.begin() + static_cast<std::ptrdiff_t>(i),
                  oldSequence.blocks.begin() + static_cast<std::ptrdiff_t>(i2)},
                 {newSequence.blocks.begin() + static_cast<std::ptrdiff_t>(j),
                  newSequence.blocks.begin() + static_cast<std::ptrdiff_t>(j2)},
                 after);
            i = i2;
            j = j2;
        }
        Flush();
        return result_;
    }

  private:
    // A block as it was, whose path an earlier change may have moved.
    void Matched(int oldBlock, int newBlock) {
        const Piece was = old_.ReadThrough(oldBlock);
        const Piece now = new_.ReadThrough(newBlock);
        if (SamePiece(was, now)) {
            return;
        }
        const double apart = PiecesApart(was, now);
        if (apart <= kSamePathDistance && !RatesDiffer(was, now, kSamePathDistance)) {
            return;
        }
        Note(apart, newBlock);
        if (pending_) {
            ++pending_->movedBlocks;
            pending_->movedBy = std::fmax(pending_->movedBy, apart);
            return;
        }
        // Moved by nothing the alignment saw (texts that only hash alike): the block itself.
        Emit({DifferenceKind::Moved, newBlock, oldBlock, oldBlock, apart, Describe(now), 0, 0,
              apart <= kSamePathDistance});
    }

    // Old blocks `removed` replaced by new blocks `added` (either may be empty); `after` is the
    // new line that follows them. A short stretch whose path is the same as a whole (a line
    // split in two) makes no difference; otherwise its blocks are measured in pairs, in order,
    // and blocks of either side beyond the other's against the other side's whole stretch.
    void Hunk(std::span<const int> removed, std::span<const int> added, int after) {
        Flush();
        const DifferenceKind kind =
            added.empty() ? DifferenceKind::Removed
                          : (removed.empty() ? DifferenceKind::Inserted : DifferenceKind::Changed);
        const PathDifference whole{kind,
                                   added.empty() ? after : added.front(),
                                   removed.empty() ? 0 : removed.front(),
                                   removed.empty() ? 0 : removed.back(),
                                   0,
                                   {}};
        if (removed.size() > kLargestHunk || added.size() > kLargestHunk) {
            const Piece oldHere = old_.Here();
            const Piece newHere = new_.Here();
            for (std::size_t k = 0; k < std::max(removed.size(), added.size()); ++k) {
                const Piece was = k < removed.size() ? old_.ReadThrough(removed[k]) : oldHere;
                const Piece now = k < added.size() ? new_.ReadThrough(added[k]) : newHere;
                Pair(whole, removed, added, after, k, now, PiecesApart(was, now),
                     RatesDiffer(was, now, kSamePathDistance));
            }
            return;
        }
        std::vector<Piece> was;
        for (const int block : removed) {
            was.push_back(old_.ReadThrough(block));
        }
        std::vector<Piece> now;
        for (const int block : added) {
            now.push_back(new_.ReadThrough(block));
        }
        const Piece wasWhole = Joined(was, old_.Here().start);
        const Piece nowWhole = Joined(now, new_.Here().start);
        PathDifference change = whole;
        change.path = now.empty() ? std::string() : Describe(now.front());
        change.deviation = PiecesApart(wasWhole, nowWhole);
        change.ratesChanged = RatesDiffer(wasWhole, nowWhole, kSamePathDistance);
        if (change.deviation <= kSamePathDistance && !change.ratesChanged) {
            // The same path; it is reported only if it moves the blocks after it.
            silent_ = change;
            pending_ = &silent_;
            return;
        }
        reported_ = false;
        for (std::size_t k = 0; k < std::max(was.size(), now.size()); ++k) {
            const bool paired = k < was.size() && k < now.size();
            const double apart = paired           ? PiecesApart(was[k], now[k])
                                 : k < now.size() ? FarthestFrom(now[k], wasWhole)
                                                  : FarthestFrom(was[k], nowWhole);
            Pair(whole, removed, added, after, k, k < now.size() ? now[k] : nowWhole, apart,
                 paired && RatesDiffer(was[k], now[k], kSamePathDistance));
        }
        if (!reported_) {
            Add(change);
        }
    }

    // The k-th blocks of a stretch, `apart` from each other and made at other rates or not: a
    // changed or inserted block, or an old block removed, when they differ.
    void Pair(const PathDifference& whole, std::span<const int> removed, std::span<const int> added,
              int after, std::size_t k, const Piece& now, double apart, bool ratesDiffer) {
        const bool onPath = apart <= kSamePathDistance;
        if (onPath && !ratesDiffer) {
            return;
        }
        reported_ = true;
        if (k < added.size()) {
            const bool replaces = k < removed.size();
            Add({replaces ? DifferenceKind::Changed : whole.kind, added[k],
                 replaces ? removed[k] : whole.oldFirst, replaces ? removed[k] : whole.oldLast,
                 apart, Describe(now), 0, 0, onPath});
            return;
        }
        // Old blocks beyond the new ones: one difference for all of them.
        if (pending_ == &last_ && last_.kind == DifferenceKind::Removed && last_.newLine == after) {
            last_.oldLast = removed[k];
            last_.deviation = std::fmax(last_.deviation, apart);
            Note(apart, after);
            return;
        }
        Add({DifferenceKind::Removed, after, removed[k], removed[k], apart, {}, 0, 0, onPath});
    }

    // A difference of the current stretch: the one before it is final, this one may still
    // gather the blocks it moves.
    void Add(PathDifference difference) {
        if (pending_ == &last_) {
            Emit(last_);
        }
        Note(difference.deviation, difference.newLine);
        last_ = std::move(difference);
        pending_ = &last_;
    }

    void Flush() {
        if (pending_ == &last_ || (pending_ == &silent_ && silent_.movedBlocks > 0)) {
            Emit(*pending_);
        }
        pending_ = nullptr;
    }

    void Emit(const PathDifference& difference) {
        ++result_.differences;
        result_.movedBlocks += difference.movedBlocks;
        report_(difference);
    }

    void Note(double apart, int newLine) {
        if (apart > result_.largest) {
            result_.largest = apart;
            result_.largestLine = newLine;
        }
    }

    const kNcGeometry& newProgram_;
    PathReader old_;
    PathReader new_;
    const std::function<void(const PathDifference&)>& report_;
    PathComparison result_;
    // The difference that blocks moved later are counted with: last_, or silent_ for a stretch
    // whose own path is the same.
    PathDifference* pending_ = nullptr;
    PathDifference last_;
    PathDifference silent_;
    // Whether the stretch being measured has reported a pair.
    bool reported_ = false;
};

}  // namespace

std::string NormalizedBlockText(const kNcGeometry& geometry, int block) {
    const std::string text = geometry.TextWithoutComments(block);
    std::string key;
    key.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            key += c;
        }
    }
    // A block number: N and its digits at the start, after a block delete slash if any.
    std::size_t at = key.starts_with('/') ? 1 : 0;
    if (at < key.size() && key[at] == 'N') {
        std::size_t end = at + 1;
        while (end < key.size() && key[end] >= '0' && key[end] <= '9') {
            ++end;
        }
        if (end > at + 1) {
            key.erase(at, end - at);
        }
    }
    return key;
}

PathComparison ComparePaths(const kNcGeometry& oldProgram, const kNcGeometry& newProgram,
                            const std::function<void(const PathDifference&)>& report,
                            const std::function<bool()>& keepGoing) {
    Sequence oldSequence = SequenceOf(oldProgram);
    Sequence newSequence = SequenceOf(newProgram);
    const SequenceDiff diff = DiffSequences(oldSequence.keys, newSequence.keys);
    oldSequence.keys = {};
    newSequence.keys = {};
    Comparison comparison(oldProgram, newProgram, report);
    return comparison.Run(oldSequence, newSequence, diff, keepGoing);
}

}  // namespace tolvex
