/*
 * Overwrites all four pen fields at once; Reset sets its defaults through it.
 */
#include "graphics/gpen.h"

namespace tolvex {

void GPen::Set(Color newBackColor, Color newColor, std::uint8_t newStyle, int newWidth) {
    backColor = newBackColor;
    color = newColor;
    style = newStyle;
    width = newWidth;
}

}  // namespace tolvex
