#pragma once

#include <optional>

#include "analysis/feed_variables.h"
#include "machine/machine_move.h"
#include "nc/nc_geometry.h"

namespace tolvex {

// The feed rate, per minute, that block `block` (1 or more) feeds at: its F in force, or for a
// feed written "F$NAME" the value declared for that name above the block (see FeedVariables).
// nullopt without a usable rate: no F yet, F0, an undeclared name, a number out of range.
std::optional<double> FeedRateAt(const kNcGeometry& geometry, const FeedVariables& variables,
                                 int block);

// The rates a block's moves are made at, per minute.
struct MoveRates {
    std::optional<double> feed;  // FeedRateAt
    double rapid = 0;
};

// How long a move from `from` takes, in seconds: a rapid at the rapid rate, a feed or arc at
// the feed rate, a dwell its own time. nullopt for a feed move without a feed rate, or a
// rapid without a rapid rate, that goes somewhere.
std::optional<double> MoveSeconds(const MachineMove& move, Point3 from, const MoveRates& rates);

}  // namespace tolvex
