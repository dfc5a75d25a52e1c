// Writes the side-by-side benchmark's programs. By default a first line that selects the XY
// plane, absolute mode, millimetres and a feed, then BLOCKS generated moves, then M2; with
// --cam about BLOCKS lines shaped like a CAM system's output (cam_program.h); with --pockets
// about BLOCKS lines of pockets of arcs joined by long rapids (pockets_program.h), the window's
// hardest picture.
//
//     generate_program [--cam | --pockets] BLOCKS OUT.ngc
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "bench/cam_program.h"
#include "bench/pockets_program.h"
#include "bench/program_generator.h"

int main(int argc, char** argv) {
    const bool cam = argc == 4 && std::string_view(argv[1]) == "--cam";
    const bool pockets = argc == 4 && std::string_view(argv[1]) == "--pockets";
    const int first = cam || pockets ? 2 : 1;
    int blocks = 0;
    const std::string_view count = argc == first + 2 ? argv[first] : "";
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), blocks);
    if (argc != first + 2 || error != std::errc() || end != count.data() + count.size() ||
        blocks < 0) {
        std::fputs("usage: generate_program [--cam | --pockets] BLOCKS OUT.ngc\n", stderr);
        return 2;
    }
    std::ofstream out(argv[first + 1], std::ios::binary);
    if (cam) {
        out << tolvex::bench::CamLikeProgram(blocks);
    } else if (pockets) {
        out << tolvex::bench::PocketsWithLongRapids(blocks);
    } else {
        out << "G17 G90 G21 F800.\n" << tolvex::bench::LinesArcsRapids(blocks) << "M2\n";
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "generate_program: cannot write %s\n", argv[first + 1]);
        return 2;
    }
    return 0;
}
