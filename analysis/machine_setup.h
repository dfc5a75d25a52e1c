#pragma once

#include <optional>
#include <string>

#include "machine/machine_move.h"

namespace tolvex {

// A box along the machine's axes, in program units.
struct Box3 {
    Point3 min;
    Point3 max;

    bool operator==(const Box3&) const = default;
};

// What is wrong with a box as a user wrote it: "" when nothing is; else the first axis whose
// minimum lies above its maximum, as "minimum X 10 is above maximum X 0".
std::string BoxError(const Box3& box);

// The stock on the table and the machine's travel, as far as the user gave them. Each is
// optional; a setup fills the gaps of another (Under).
struct MachineSetup {
    std::optional<double> stockTop;
    std::optional<Box3> stock;
    std::optional<Box3> limits;

    // The height above which the tool is clear of the stock: the top given, else the stock's,
    // else Z 0, where CAM post-processors put the top of the part.
    double StockTop() const;

    // This setup, its gaps filled from `below`.
    MachineSetup Under(const MachineSetup& below) const;

    bool operator==(const MachineSetup&) const = default;
};

// The setup a check takes: what the user set, with the program's own declarations
// (setup_comments.h) between the two.
struct SetupChoice {
    MachineSetup fallback;  // what a program's declarations replace (the window's settings)
    MachineSetup forced;    // what replaces them (the command line's)

    MachineSetup With(const MachineSetup& declared) const {
        return forced.Under(declared.Under(fallback));
    }
};

}  // namespace tolvex
