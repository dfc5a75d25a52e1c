/*
 * Helpers for the machine tests: one turns program text into an interpreted geometry, the other
 * writes a MachineMove as the short text the expectations use.
 */
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "machine/machine_move.h"
#include "nc/nc_geometry.h"
#include "nc/program_loader.h"

namespace tolvex {

// A program interpreted as the window interprets it.
inline std::unique_ptr<kNcGeometry> Interpreted(std::string_view text) {
    auto geometry = std::make_unique<kNcGeometry>(kNcGeometry::WithParenthesisComments());
    ProgramLoader loader(*geometry, text);
    loader.Run();
    return geometry;
}

// A move as a short text: "feed 10,10,-5" (numbers as %g), "cw 0,10,5 around 0,0,5", "dwell 0.5".
inline std::string MoveText(const MachineMove& move) {
    const auto point = [](Point3 p) {
        char text[96];
        // %g writes 10 and -1.246 rather than 10.000000 and -1.246000.
        std::snprintf(text, sizeof text, "%g,%g,%g", p.x, p.y, p.z);
        return std::string(text);
    };
    switch (move.kind) {
        case MoveKind::Rapid:
            return "rapid " + point(move.end);
        case MoveKind::Feed:
            return "feed " + point(move.end);
        case MoveKind::Clockwise:
            return "cw " + point(move.end) + " around " + point(move.centre);
        case MoveKind::CounterClockwise:
            return "ccw " + point(move.end) + " around " + point(move.centre);
        case MoveKind::Dwell:
            // Dwell falls through to the code after the switch, which prints only the seconds; a
            // kind outside these cases would print the same way.
            break;
    }
    char text[48];
    std::snprintf(text, sizeof text, "dwell %g", move.seconds);
    return text;
}

}  // namespace tolvex
