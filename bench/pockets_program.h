#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace tolvex::bench {

// About `blocks` lines of a pocketing program with long rapids: a tool change, then pocket after
// pocket at a place anywhere in 500 x 400 (a rapid across the part to it), a plunge, eight rows
// of half circles of radius 2 to 30 there and back with short feeds between, a retract. Most
// blocks are arcs, and every pocket's rapid crosses the picture.
inline std::string PocketsWithLongRapids(int blocks) {
    std::string text = "G17 G90 G21 F800.\nT1 M06\nS1000 M03\n";
    std::uint64_t state = 7;
    // A fixed sequence, so that every run draws the same program.
    const auto next = [&state](double low, double high) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return low + (high - low) * static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    char line[96];
    const auto add = [&](const char* format, auto... values) {
        std::snprintf(line, sizeof line, format, values...);
        text += line;
    };
    for (int written = 3; written < blocks;) {
        double x = next(0, 500);
        double y = next(0, 400);
        add("G00 X%.3f Y%.3f\n", x, y);
        add("G01 Z-1. F300.\n");
        for (int row = 0; row < 8; ++row) {
            const double r = next(2, 30);
            add("G02 X%.3f Y%.3f I%.3f J0.\n", x + 2 * r, y, r);
            x += 2 * r;
            add("G01 X%.3f Y%.3f\n", x, y + 3);
            y += 3;
            add("G03 X%.3f Y%.3f I%.3f J0.\n", x - 2 * r, y, -r);
            x -= 2 * r;
        }
        add("G00 Z5.\n");
        written += 27;
    }
    return text;
}

}  // namespace tolvex::bench
