/*
 * Checks boxes as the user wrote them and settles which stock top, stock box and travel limits a
 * setup uses, filling one setup's gaps from another.
 */
#include "analysis/machine_setup.h"

#include "util/text.h"

namespace tolvex {

std::string BoxError(const Box3& box) {
    const double mins[] = {box.min.x, box.min.y, box.min.z};
    const double maxs[] = {box.max.x, box.max.y, box.max.z};
    const char* const axes[] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis) {
        // Returns at the first inverted axis; a minimum equal to its maximum passes.
        if (mins[axis] > maxs[axis]) {
            return std::string("minimum ") + axes[axis] + " " + realToText(mins[axis], 4) +
                   " is above maximum " + axes[axis] + " " + realToText(maxs[axis], 4);
        }
    }
    return {};
}

double MachineSetup::StockTop() const {
    if (stockTop) {
        return *stockTop;
    }
    // E.g. no top given and a stock box with max Z 5 gives 5; with neither, 0.
    return stock ? stock->max.z : 0.0;
}

MachineSetup MachineSetup::Under(const MachineSetup& below) const {
    MachineSetup merged = *this;
    if (!merged.stockTop && !stock) {
        // A box brings its own top: one given below it does not apply to it.
        merged.stockTop = below.stockTop;
    }
    // A field this setup already has is kept, so `below` fills only empty ones.
    if (!merged.stock) {
        merged.stock = below.stock;
    }
    if (!merged.limits) {
        merged.limits = below.limits;
    }
    return merged;
}

}  // namespace tolvex
