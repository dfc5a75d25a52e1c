// The words of a comparison of two programs, for --diff and the window alike.
#include "analysis/explain_texts.h"
#include "analysis/path_comparison.h"
#include "util/text.h"

namespace tolvex {

namespace {

using enum ExplainText;

// Four decimals, as the command line's reports write distances.
std::string Distance(double value) {
    return realToText(value, 4);
}

// "old.nc:7" or "old.nc:7-9".
std::string OldLines(std::string_view oldName, const PathDifference& difference) {
    std::string lines = std::string(oldName) + ":" + std::to_string(difference.oldFirst);
    if (difference.oldLast != difference.oldFirst) {
        lines.append("-").append(std::to_string(difference.oldLast));
    }
    return lines;
}

std::string Blocks(int count) {
    // Exactly one block takes the singular wording; any other count, zero included, takes the
    // plural with the number.
    return count == 1 ? Explained(DiffOneBlock) : Explained(DiffBlocks, {std::to_string(count)});
}

}  // namespace

std::string DescribeDifference(const PathDifference& difference, std::string_view oldName) {
    // A change reported only for the blocks it moves keeps to the old path itself.
    const bool onPath = difference.deviation <= kSamePathDistance;
    const std::string deviation = Distance(difference.deviation);
    // Off the path the deviation is named; on it, changed rates take precedence over a plain
    // same-path note.
    const std::string off = !onPath                   ? Explained(DiffOffOldPath, {deviation})
                            : difference.ratesChanged ? Explained(DiffOnOldPathOtherRates)
                                                      : Explained(DiffOnOldPath);
    const std::string old = OldLines(oldName, difference);
    std::string text;
    switch (difference.kind) {
        case DifferenceKind::Inserted:
            text = Explained(DiffInserted, {off, difference.path});
            break;
        case DifferenceKind::Changed:
            text = Explained(DiffChanged, {old, off, difference.path});
            break;
        case DifferenceKind::Removed:
            // A removed block gets a deviation only when removing it took the path off the old
            // one.
            text = onPath ? Explained(DiffRemoved, {old})
                          : Explained(DiffRemovedOff, {old, deviation});
            break;
        case DifferenceKind::Moved:
            // A move that stays within kSamePathDistance is told as other rates only, with no
            // deviation.
            text = onPath ? Explained(DiffOtherRates, {old, difference.path})
                          : Explained(DiffMoved, {deviation, old, difference.path});
            break;
    }
    // Blocks shifted by this difference are appended: with their distance when movedBy exceeds
    // kSamePathDistance, otherwise as rate changes only.
    if (difference.movedBlocks > 0) {
        text += difference.movedBy > kSamePathDistance
                    ? Explained(DiffMovesAfter,
                                {Blocks(difference.movedBlocks), Distance(difference.movedBy)})
                    : Explained(DiffRatesAfter, {Blocks(difference.movedBlocks)});
    }
    return text;
}

std::string DescribeComparison(const PathComparison& comparison, std::string_view oldName,
                               std::string_view newName) {
    // An incomplete comparison and identical paths each get a single sentence before any figures
    // are read.
    if (!comparison.complete) {
        return Explained(DiffStopped, {oldName, newName});
    }
    if (comparison.Same()) {
        return Explained(DiffSame, {oldName, newName});
    }
    const std::string differ =
        comparison.differences == 1
            ? Explained(DiffOneDiffers)
            : Explained(DiffManyDiffer, {std::to_string(comparison.differences)});
    // With no moved blocks this part is passed to the summary as an empty string.
    const std::string moved =
        comparison.movedBlocks > 0
            ? Explained(DiffMoreMoved, {std::to_string(comparison.movedBlocks)})
            : std::string();
    // The largest deviation is located in the new program, as "new.nc:12".
    return Explained(DiffSummary,
                     {oldName, newName, differ, moved, Distance(comparison.largest),
                      std::string(newName) + ":" + std::to_string(comparison.largestLine)});
}

}  // namespace tolvex
