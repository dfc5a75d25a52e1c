#pragma once

#include <string>

#include "util/text.h"

namespace tolvex {

// A coordinate, radius or distance in the command line's reports: four decimals.
inline std::string ReportNumber(double value) {
    return realToText(value, 4);
}

}  // namespace tolvex
