#pragma once

#include <cstdio>
#include <string>

// A program shaped like a CAM system's output, for the benchmarks.
namespace tolvex::bench {

// About `blocks` lines (a header and the program end included) that mill one small feature
// after another over a 400 x 300 area, with coordinates of four decimals: a comment naming each
// feature, a plunge, contours of lines and arcs in G17 (centre offsets I and J, now and then a
// radius R), a step-over written in G91, comments behind many moves, feeds changing, every
// tenth feature a drilling cycle (G81) of three holes, and a tool change half-way. Every
// G-code interpreter reads it: each arc's start and end lie on its circle.
inline std::string CamLikeProgram(int blocks) {
    std::string text;
    text.reserve(static_cast<std::size_t>(blocks > 0 ? blocks : 0) * 30);
    char line[128];
    int lines = 0;
    const auto put = [&](int length) {
        text.append(line, static_cast<std::size_t>(length));
        ++lines;
    };
    put(std::snprintf(line, sizeof line, "(CAM-LIKE PROGRAM, %d BLOCKS)\n", blocks));
    put(std::snprintf(line, sizeof line, "G17 G21 G40 G49 G80 G90\n"));
    put(std::snprintf(line, sizeof line, "T1 M6 (FLAT END MILL D6)\n"));
    put(std::snprintf(line, sizeof line, "S8000 M3\n"));
    put(std::snprintf(line, sizeof line, "G00 X0. Y0. Z5.\n"));
    bool toolChanged = false;
    for (int n = 0; lines + 24 < blocks; ++n) {
        const double cx = (n * 37) % 400 + 0.1234 * (n % 7);
        const double cy = (n * 53) % 300 + 0.0625 * (n % 5);
        if (!toolChanged && lines * 2 >= blocks) {
            put(std::snprintf(line, sizeof line, "G00 Z50.\nT2 M6 (BALL END MILL D4)\n"));
            ++lines;
            put(std::snprintf(line, sizeof line, "S9000 M3\n"));
            toolChanged = true;
        }
        put(std::snprintf(line, sizeof line, "(FEATURE %d: CONTOUR)\n", n));
        put(std::snprintf(line, sizeof line, "G00 X%.4f Y%.4f\n", cx, cy));
        put(std::snprintf(line, sizeof line, "Z2.\n"));
        put(std::snprintf(line, sizeof line, "G01 Z-1.5 F300. (PLUNGE)\n"));
        put(std::snprintf(line, sizeof line, "X%.4f F%d.\n", cx + 10, 1000 + 100 * (n % 5)));
        // A quarter circle up from below its centre, then a straight side, then another.
        put(std::snprintf(line, sizeof line, "G03 X%.4f Y%.4f I0. J10.\n", cx + 20, cy + 10));
        put(std::snprintf(line, sizeof line, "G01 Y%.4f (SIDE)\n", cy + 20));
        put(std::snprintf(line, sizeof line, "G02 X%.4f Y%.4f I-10. J0.\n", cx + 10, cy + 30));
        put(std::snprintf(line, sizeof line, "G01 X%.4f\n", cx + 2.5));
        // A step-over in incremental moves: a half circle back and a line down.
        put(std::snprintf(line, sizeof line, "G91 (STEP-OVER)\n"));
        put(std::snprintf(line, sizeof line, "G01 X-2.5 Y-1.25\n"));
        put(std::snprintf(line, sizeof line, "G02 X-5. Y0. I-2.5 J0.\n"));
        put(std::snprintf(line, sizeof line, "G01 X0.5 Y-3.75\n"));
        put(std::snprintf(line, sizeof line, "G90\n"));
        // Now at (cx - 4.5, cy + 25).
        if (n % 4 == 0) {
            put(std::snprintf(line, sizeof line, "G03 X%.4f Y%.4f R5. (BLEND)\n", cx + 1.5,
                              cy + 25));
        } else {
            put(std::snprintf(line, sizeof line, "G01 X%.4f Y%.4f\n", cx + 1.5, cy + 25));
        }
        put(std::snprintf(line, sizeof line, "G01 Y%.4f F800.\n", cy + 0.5));
        put(std::snprintf(line, sizeof line, "G00 Z5.\n"));
        if (n % 10 == 9) {
            put(std::snprintf(line, sizeof line, "(FEATURE %d: HOLES)\n", n));
            put(std::snprintf(line, sizeof line, "G81 X%.4f Y%.4f Z-4. R1. F200.\n", cx + 5,
                              cy + 5));
            put(std::snprintf(line, sizeof line, "X%.4f\n", cx + 15));
            put(std::snprintf(line, sizeof line, "Y%.4f (LAST HOLE)\n", cy + 15));
            put(std::snprintf(line, sizeof line, "G80\n"));
        }
    }
    put(std::snprintf(line, sizeof line, "G00 Z50.\n"));
    put(std::snprintf(line, sizeof line, "M5\n"));
    put(std::snprintf(line, sizeof line, "M30\n"));
    return text;
}

}  // namespace tolvex::bench
