#include <benchmark/benchmark.h>

#include <QImage>

#include <cstdint>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/gcircle.h"
#include "ui/views/qpainter_surface.h"

namespace tolvex {
namespace {

constexpr int kSegments = 1'000'000;

// A random walk of short moves that stays inside an 800 x 600 image at scale 1.
std::vector<kPoint> WalkPoints(int count) {
    std::vector<kPoint> points;
    points.reserve(static_cast<std::size_t>(count) + 1);
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / (1u << 24);
    };
    kPoint p;
    points.push_back(p);
    for (int i = 0; i < count; ++i) {
        p.x = Max(-390.0, Min(390.0, p.x + (next() - 0.5) * 40));
        p.y = Max(-290.0, Min(290.0, p.y + (next() - 0.5) * 40));
        points.push_back(p);
    }
    return points;
}

// Each iteration `draw` puts `items` elements through a canvas bound to the QPainter surface of
// a white 800 x 600 QImage.
template <typename Draw>
void DrawOntoImage(benchmark::State& state, int items, Draw draw) {
    QImage image(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainterSurface surface(image);
        kCanvas canvas;
        canvas.Bind(surface);
        draw(canvas);
    }
    benchmark::DoNotOptimize(image.constBits());
    state.SetItemsProcessed(state.iterations() * items);
}

// One million segments through the canvas and the QPainter surface onto a QImage, with the pen
// given by the arguments (style, width).
void BM_MillionSegments(benchmark::State& state) {
    const std::vector<kPoint> points = WalkPoints(kSegments);
    DrawOntoImage(state, kSegments, [&](kCanvas& canvas) {
        canvas.Set(0xFFFFFF, 0x000000, static_cast<std::uint8_t>(state.range(0)),
                   static_cast<int>(state.range(1)));
        for (int i = 0; i < kSegments; ++i) {
            canvas.DrawSegment(points[static_cast<std::size_t>(i)],
                               points[static_cast<std::size_t>(i) + 1]);
        }
    });
}
BENCHMARK(BM_MillionSegments)
    ->ArgNames({"style", "width"})
    ->Args({0, 1})
    ->Args({2, 1})
    ->Args({0, 2})
    ->Unit(benchmark::kMillisecond);

// Arcs of a few dozen pixels, the other element a path is made of.
void BM_HundredThousandArcs(benchmark::State& state) {
    constexpr int kArcs = 100'000;
    const std::vector<kPoint> centres = WalkPoints(kArcs);
    DrawOntoImage(state, kArcs, [&](kCanvas& canvas) {
        for (int i = 0; i < kArcs; ++i) {
            const kPoint c = centres[static_cast<std::size_t>(i)];
            GCircle arc(c.x, c.y, 10 + i % 20);
            arc.SetArc(kPoint(c.x + arc.radius, c.y), kPoint(c.x, c.y + arc.radius), 4);
            canvas.DrawCircle(arc);
        }
    });
}
BENCHMARK(BM_HundredThousandArcs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvex
