/*
 * Works out the feed rate a block runs at and how many seconds a move takes, as its length over
 * the rate in force.
 */
#include "analysis/machine_timing.h"

#include <string>

#include "analysis/written_numbers.h"
#include "machine/move_geometry.h"

namespace tolvex {

namespace {

constexpr double kSecondsPerMinute = 60;

}  // namespace

std::optional<double> FeedRateAt(const kNcGeometry& geometry, const FeedVariables& variables,
                                 int block) {
    if (block < 1) {
        return std::nullopt;
    }
    // Feed entry e belongs to block e + 1.
    const double value = geometry.f.at(block - 1);
    // A positive, in-range F is used as is; F0 may be a named feed variable.
    if (value > 0 && !IsOutOfRange(value)) {
        return value;
    }
    // A negative or out-of-range F has no rate, and so does F0 when no feed variables are
    // declared.
    if (value != 0 || variables.Declarations().empty()) {
        return std::nullopt;
    }
    return variables.RateOf(geometry.valueText(block), block);
}

std::optional<double> MoveSeconds(const MachineMove& move, Point3 from, const MoveRates& rates) {
    if (move.kind == MoveKind::Dwell) {
        return move.seconds;
    }
    const double length = MoveLength(move, from);
    // Zero length takes no time even without a rate, so a standing feed never yields nullopt.
    if (length == 0) {
        return 0.0;
    }
    const std::optional<double> rate =
        move.kind == MoveKind::Rapid ? std::optional<double>(rates.rapid) : rates.feed;
    if (!rate || !(*rate > 0)) {
        return std::nullopt;
    }
    // E.g. 30 units at 600 per minute: 30 / 600 * 60 = 3 seconds.
    return length / *rate * kSecondsPerMinute;
}

}  // namespace tolvex
