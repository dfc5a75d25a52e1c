#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/pixel_mask.h"
#include "toolpath/path_builder.h"
#include "toolpath/path_pens.h"
#include "toolpath/path_render.h"
#include "util/plane_math.h"

namespace tolvex {

class LayerWarmer;
class QPainterSurface;

// What each path pen has drawn through blocks at intervals, at one scale and place of the
// picture, so that a full redraw through a block costs the blocks after the nearest kept layer
// and not every block before it: a click on the last line of ten million blocks puts kept pixels
// together instead of drawing ten million moves. The pens are drawn one over another in their
// fixed order, each in one colour, so the picture of the blocks before a bound is every pen's
// pixels through that bound painted in that order, whatever order each pen's own moves came in.
class PenLayers {
  public:
    // Blocks between two kept layers: at least this many, and at most kMaxLayers in all.
    static constexpr int kMinInterval = 65536;
    static constexpr int kMaxLayers = 64;

    // What the pens drew through a block, and where the elements of the blocks after it stand.
    struct Layer {
        int block = 0;
        ElementCursor cursor;
        std::array<PixelMask, kPenKindCount> masks;
    };
    // The picture the layers are of.
    struct View {
        unsigned generation = 0;
        double scale = 0;
        kPoint origin;
        int width = 0;
        int height = 0;
        bool operator==(const View&) const = default;
    };

    PenLayers();
    ~PenLayers();
    PenLayers(const PenLayers&) = delete;
    PenLayers& operator=(const PenLayers&) = delete;

    // A pen's colour as the picture's pixels hold it.
    static std::uint32_t PixelOf(const GPen& pen);

    // The program or its elements changed: nothing kept is of them.
    void Clear();
    // Blocks between two kept layers, for a test; 0 chooses them by the program's length.
    void SetInterval(int blocks) { interval_ = blocks; }
    int Count() const { return static_cast<int>(layers_.size()); }

    // Draws the elements of the blocks before `bound` as DrawBlocksByPen does, onto the picture
    // `surface` paints, which `canvas` draws on: from the layers of the nearest block before
    // `bound`, keeping the layers of the blocks it passes on the way (and of the last block).
    // Layers of another scale, place or size of picture are dropped first.
    void Draw(kCanvas& canvas, QPainterSurface& surface, int bound, const PathDrawing& drawing,
              const PathPens& pens);

    // Keeps the layers of every block still missing them for the picture last drawn, on a
    // thread of its own: the elements of `drawing` must not change until Clear. Nothing when no
    // picture was drawn, or when the drawing is not the one drawn.
    void WarmUp(const PathDrawing& drawing, const PathPens& pens);
    // The layers of WarmUp are still being made.
    bool IsWarming() const;

  private:
    int IntervalFor(int blocks) const;
    // The kept layer of the nearest block at or before `block`; none when no layer is kept there.
    const Layer* LayerBefore(int block) const;
    void Keep(std::vector<Layer> layers);
    void StopWarming();

    View view_;
    bool drawn_ = false;
    std::unique_ptr<LayerWarmer> warmer_;
    std::vector<Layer> layers_;
    int interval_ = 0;
};

}  // namespace tolvex
