#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// Large programs for the benchmarks, as text and as files.
namespace tolvex::bench {

// Where one block of a generated program ends; on an arc also the X offset of its centre from
// its start.
struct GeneratedMove {
    double x = 0;
    double y = 0;
    double centreI = 0;
};

// `blocks` lines that cycle in tens through a rapid move, a counter-clockwise arc, compensation
// switched on, compensation switched off at "$FAST_FEED", and feed moves between; block i ends
// where `moveTo(i)` says. Coordinates carry `decimals` digits after the point; with
// `numberRapids` each rapid move carries its block number in a comment.
template <typename MoveTo>
std::string CycledProgram(int blocks, int decimals, bool numberRapids, MoveTo moveTo) {
    std::string text;
    char line[128];
    for (int i = 0; i < blocks; ++i) {
        const GeneratedMove m = moveTo(i);
        const int d = decimals;
        int length = 0;
        switch (i % 10) {
            case 0:
                length =
                    numberRapids
                        ? std::snprintf(line, sizeof line, "G00 X%.*f Y%.*f (MOVE %d)\n", d, m.x, d,
                                        m.y, i)
                        : std::snprintf(line, sizeof line, "G00 X%.*f Y%.*f\n", d, m.x, d, m.y);
                break;
            case 3:
                length = std::snprintf(line, sizeof line, "G03 X%.*f Y%.*f I%.*f J0.\n", d, m.x, d,
                                       m.y, d, m.centreI);
                break;
            case 5:
                length =
                    std::snprintf(line, sizeof line, "G41 D07 G01 X%.*f Y%.*f\n", d, m.x, d, m.y);
                break;
            case 7:
                length = std::snprintf(line, sizeof line, "G40 G01 X%.*f Y%.*f F$FAST_FEED\n", d,
                                       m.x, d, m.y);
                break;
            default:
                length =
                    std::snprintf(line, sizeof line, "G01 X%.*f Y%.*f F800.\n", d, m.x, d, m.y);
                break;
        }
        text.append(line, static_cast<std::size_t>(length));
    }
    return text;
}

// `blocks` lines of rapid moves, feed moves and quarter-circle arcs, with coordinates of three
// decimals, that wander over a 400 x 300 area: the dialect every G-code interpreter reads (no
// variables, no compensation, no comments), so that other interpreters can run the same file.
// Feed moves take the feed the caller's first line sets.
inline std::string LinesArcsRapids(int blocks) {
    std::string text;
    text.reserve(static_cast<std::size_t>(blocks) * 24);
    char line[96];
    double x = 0;
    double y = 0;
    for (int i = 0; i < blocks; ++i) {
        int length = 0;
        if (i % 10 == 3) {
            // Counter-clockwise from the left of its centre to below it.
            x += 5;
            y -= 5;
            length = std::snprintf(line, sizeof line, "G03 X%.3f Y%.3f I5.000 J0.\n", x, y);
        } else {
            x = (i * 37) % 400;
            y = (i * 53) % 300;
            length = std::snprintf(line, sizeof line, "%s X%.3f Y%.3f\n",
                                   i % 10 == 0 ? "G00" : "G01", x, y);
        }
        text.append(line, static_cast<std::size_t>(length));
    }
    return text;
}

// A program written to a file of the temporary folder, removed again when this goes; the
// process id in the name keeps benchmarks run side by side apart.
class GeneratedFile {
  public:
    GeneratedFile(const std::string& stem, const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                (stem + "_" + std::to_string(::getpid()) + ".nc")) {
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~GeneratedFile() {
        std::error_code error;
        std::filesystem::remove(path_, error);
    }
    GeneratedFile(const GeneratedFile&) = delete;
    GeneratedFile& operator=(const GeneratedFile&) = delete;

    std::string Path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace tolvex::bench
