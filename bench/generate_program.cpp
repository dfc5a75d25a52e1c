// Writes the side-by-side benchmark's program: a first line that selects the XY plane,
// absolute mode, millimetres and a feed, then BLOCKS generated moves, then M2.
//
//     generate_program BLOCKS OUT.ngc
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "bench/program_generator.h"

int main(int argc, char** argv) {
    int blocks = 0;
    const std::string_view count = argc == 3 ? argv[1] : "";
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), blocks);
    if (argc != 3 || error != std::errc() || end != count.data() + count.size() || blocks < 0) {
        std::fputs("usage: generate_program BLOCKS OUT.ngc\n", stderr);
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << "G17 G90 G21 F800.\n" << tolvex::bench::LinesArcsRapids(blocks) << "M2\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "generate_program: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
