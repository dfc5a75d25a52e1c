// The views of depth on a million-block program, drawn through the canvas onto a surface that
// only counts what it is asked to draw, so that the figures are the drawing code's own (CPU
// time of the process, in milliseconds):
//   view_switch_ms        from the XY picture to the iso view the first time: the compact copy
//                         of the machine path made, the view fitted and drawn
//   view_switch_again_ms  from the iso to the front view once the copy is made
//   orbit_frame_ms        one redraw of the iso view after turning the azimuth by a step (the
//                         mean of the frames; the slowest is orbit_frame_max_ms)
//   lines_per_frame       the lines handed to the surface in one such frame
//   depth_B               the copy's bytes per block
//   update_ms             making the compact copy alone, which a window does while it builds its
//                         elements after a load
// for three programs: moves that jump across a 400 x 300 area, the same never repeating, and a
// pocket of short moves.
// Usage: view_bench [FRAMES]
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "bench/program_generator.h"
#include "graphics/canvas.h"
#include "graphics/drawing_surface.h"
#include "nc/nc_geometry.h"
#include "nc/program_loader.h"
#include "toolpath/depth_path.h"
#include "toolpath/depth_view.h"
#include "toolpath/path_projection.h"
#include "toolpath/path_render.h"

namespace tolvex {
namespace {

constexpr int kBlocks = 1'000'000;
constexpr int kWidth = 1000;
constexpr int kHeight = 700;
constexpr double kOrbitStep = 2;

class CountingSurface : public DrawingSurface {
  public:
    void MoveTo(int, int) override {}
    void LineTo(int, int) override { ++lines; }
    void AngleArc(int, int, unsigned, float, float) override { ++lines; }
    void FillRect(int, int, int, int) override {}
    void SetPenColor(Color) override {}
    void SetPenStyle(std::uint8_t) override {}
    void SetPenWidth(int) override {}
    void SetBrushColor(Color) override {}
    int Width() const override { return kWidth; }
    int Height() const override { return kHeight; }

    long lines = 0;
};

enum class Program { Jumps, Scatter, kPocket };

// The redraw benchmark's programs: jumps across a 400 x 300 area that repeat every 1,200 blocks,
// and a pocket of short moves and arcs; and jumps that never repeat, the worst case for the
// drawing (every line long and new).
std::string ProgramText(Program program) {
    return bench::CycledProgram(
        kBlocks, 2, false,
        [program, x = 0.0, y = 0.0, step = 0.5,
         seed = std::uint32_t{12345}](int i) mutable -> bench::GeneratedMove {
            if (program == Program::Jumps) {
                x = (i * 37) % 400;
                y = (i * 53) % 300;
            } else if (program == Program::Scatter) {
                seed = seed * 1664525u + 1013904223u;
                x = (seed >> 8) % 40000 / 100.0;
                seed = seed * 1664525u + 1013904223u;
                y = (seed >> 8) % 30000 / 100.0;
            } else if (i % 800 == 0) {
                y += 0.3;
                step = -step;
            } else {
                x += step;
            }
            return {x, y, step / 2};
        });
}

// The CPU time of the process, which a machine busy with other work moves less than the wall
// clock.
double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void Measure(const char* name, Program program, int frames) {
    kNcGeometry geometry = kNcGeometry::WithParenthesisComments();
    SetLoadCommentMarkers(geometry);
    const std::string text = ProgramText(program);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        geometry.InterpretBlock(std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
    CountingSurface surface;
    kCanvas canvas;
    PathDrawing drawing;
    DepthPath depth;
    // The XY picture the window has shown since the load.
    const PathView top = FitExtents(geometry, kWidth, kHeight);
    RenderPath(canvas, surface, kWidth, kHeight, top, geometry, kBlocks, drawing);

    auto switchTo = [&](const PathProjection& projection) {
        const double begin = CpuMilliseconds();
        depth.Update(drawing.machine, drawing.blockPenKinds);
        const PathView view = FitDepthView(projection, depth, kWidth, kHeight);
        BeginPathView(canvas, surface, kWidth, kHeight, view);
        DrawDepthPath(canvas, projection, drawing.machine, depth, kBlocks);
        return std::pair{CpuMilliseconds() - begin, view};
    };
    const auto [firstSwitch, isoView] = switchTo(PathProjection(ViewKind::Iso));
    DepthPath copy;
    const double updateBegin = CpuMilliseconds();
    copy.Update(drawing.machine, drawing.blockPenKinds);
    const double update = CpuMilliseconds() - updateBegin;
    const double againSwitch = switchTo(PathProjection(ViewKind::Front)).first;

    PathProjection projection(ViewKind::Iso);
    double total = 0;
    double slowest = 0;
    long lines = 0;
    for (int frame = 0; frame < frames; ++frame) {
        projection = projection.Turned(kOrbitStep, 0);
        surface.lines = 0;
        const double begin = CpuMilliseconds();
        BeginPathView(canvas, surface, kWidth, kHeight, isoView);
        DrawDepthPath(canvas, projection, drawing.machine, depth, kBlocks);
        const double ms = CpuMilliseconds() - begin;
        total += ms;
        slowest = std::max(slowest, ms);
        lines = surface.lines;
    }
    std::printf(
        "%s: view_switch_ms=%.1f view_switch_again_ms=%.1f update_ms=%.1f "
        "orbit_frame_ms=%.1f orbit_frame_max_ms=%.1f lines_per_frame=%ld depth_B=%.1f\n",
        name, firstSwitch, againSwitch, update, total / frames, slowest, lines,
        static_cast<double>(depth.MemoryBytes()) / depth.Blocks());
}

}  // namespace
}  // namespace tolvex

int main(int argc, char** argv) {
    int frames = 20;
    if (argc > 1) {
        const std::string_view text = argv[1];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
        if (error != std::errc() || end != text.data() + text.size() || frames < 1) {
            std::fputs("usage: view_bench [FRAMES]\n", stderr);
            return 2;
        }
    }
    tolvex::Measure("jumps", tolvex::Program::Jumps, frames);
    tolvex::Measure("scatter", tolvex::Program::Scatter, frames);
    tolvex::Measure("pocket", tolvex::Program::kPocket, frames);
    return 0;
}
