/*
 * Keeps, for each pen, the pixels it has drawn through blocks at regular intervals, so that a
 * redraw up to any bound starts from the nearest kept layer. Draw does most of the work: it drops
 * layers of another picture, steps element cursors from that layer to the new layer blocks, then
 * draws each pen alone on a scratch image and takes its masks there before painting the pens in
 * order. WarmUp goes on making layers on a LayerWarmer, whose layers come back through Keep; Clear
 * and a new view stop it first.
 */
#include "ui/views/pen_layers.h"

#include <QImage>

#include <algorithm>
#include <span>
#include <utility>

#include "ui/views/layer_warmer.h"
#include "ui/views/qpainter_surface.h"
#include "ui/views/standard_colors.h"

namespace tolvex {

PenLayers::PenLayers() = default;

PenLayers::~PenLayers() = default;

// The pen's colour is held as BGR; QColor::rgb gives the 0xffRRGGBB form that a Format_RGB32 pixel
// holds.
std::uint32_t PenLayers::PixelOf(const GPen& pen) {
    return colorFromBgr(pen.color).rgb();
}

void PenLayers::Clear() {
    // The warmer is stopped before the layers go, as its callback keeps layers into the same list.
    StopWarming();
    layers_.clear();
}

void PenLayers::StopWarming() {
    if (warmer_) {
        warmer_->Stop();
    }
}

bool PenLayers::IsWarming() const {
    return warmer_ && warmer_->IsRunning();
}

void PenLayers::WarmUp(const PathDrawing& drawing, const PathPens& pens) {
    if (!drawn_ || drawing.Generation() != view_.generation || IsWarming()) {
        return;
    }
    const int blocks = static_cast<int>(drawing.elementCodes.size());
    const Layer* before = LayerBefore(blocks);
    if (before != nullptr && before->block == blocks) {
        return;  // every layer is there
    }
    Layer from = before != nullptr ? *before : Layer{};
    const std::span<const std::uint8_t> codes = std::span<const std::uint8_t>(drawing.elementCodes)
                                                    .subspan(static_cast<std::size_t>(from.block));
    if (!warmer_) {
        warmer_ = std::make_unique<LayerWarmer>();
    }
    warmer_->Start(drawing.graphics, codes, std::move(from), IntervalFor(blocks), view_, pens,
                   [this](Layer layer) {
                       std::vector<Layer> one;
                       one.push_back(std::move(layer));
                       Keep(std::move(one));
                   });
}

int PenLayers::IntervalFor(int blocks) const {
    if (interval_ > 0) {
        return interval_;
    }
    // Ceiling division holds the count to kMaxLayers, with kMinInterval as a floor. For example,
    // 1,000,000 blocks gives 15,625, which is raised to 65,536: 15 interval layers and one at the
    // end. 10,000,000 blocks gives 156,250: 64 layers.
    return std::max(kMinInterval, (blocks + kMaxLayers - 1) / kMaxLayers);
}

const PenLayers::Layer* PenLayers::LayerBefore(int block) const {
    // upper_bound finds the first layer past `block`, and the one before it is the answer. With
    // layers at 65,536 and 131,072, block 100,000 gives the first and block 1,000 gives none.
    const auto after = std::upper_bound(layers_.begin(), layers_.end(), block,
                                        [](int b, const Layer& layer) { return b < layer.block; });
    return after == layers_.begin() ? nullptr : &*std::prev(after);
}

void PenLayers::Keep(std::vector<Layer> layers) {
    for (Layer& layer : layers) {
        // lower_bound keeps layers_ sorted by block, as LayerBefore needs; a second layer at a
        // kept block is dropped.
        const auto at = std::lower_bound(layers_.begin(), layers_.end(), layer.block,
                                         [](const Layer& kept, int b) { return kept.block < b; });
        if (at == layers_.end() || at->block != layer.block) {
            layers_.insert(at, std::move(layer));
        }
    }
}

void PenLayers::Draw(kCanvas& canvas, QPainterSurface& surface, int bound,
                     const PathDrawing& drawing, const PathPens& pens) {
    const GList& graphics = drawing.graphics;
    const int blocks = static_cast<int>(drawing.elementCodes.size());
    const int last = std::clamp(bound, 0, blocks);
    PixelBuffer pixels = surface.Pixels();
    // A surface without reachable pixels cannot give masks: the blocks are drawn by pen as before,
    // and nothing is kept.
    if (pixels.bits == nullptr) {
        DrawBlocksByPen(canvas, last, graphics, drawing.blockPenKinds, pens);
        return;
    }
    const View view{drawing.Generation(), canvas.Scale(), canvas.Origin(), pixels.width,
                    pixels.height};
    // Masks are pixels of one generation, scale, origin and size, so any change makes every kept
    // layer wrong.
    if (!drawn_ || !(view == view_)) {
        StopWarming();
        layers_.clear();
        view_ = view;
        drawn_ = true;
    }

    static const Layer kNone;
    const Layer* before = LayerBefore(last);
    const Layer& from = before != nullptr ? *before : kNone;
    const std::span<const std::uint8_t> codes =
        std::span<const std::uint8_t>(drawing.elementCodes)
            .subspan(static_cast<std::size_t>(from.block),
                     static_cast<std::size_t>(last - from.block));
    const auto codesOf = [&](int begin, int end) {
        return codes.subspan(static_cast<std::size_t>(begin - from.block),
                             static_cast<std::size_t>(end - begin));
    };

    // The layers to keep on the way: at every interval, and at the program's end.
    std::vector<Layer> passed;
    const int interval = IntervalFor(blocks);
    ElementCursor cursor = from.cursor;
    int at = from.block;
    // The first new layer is at the next interval multiple strictly after from.block: with an
    // interval of 65,536, from 65,536 it is 131,072, from 0 it is 65,536. Only cursors move here;
    // the masks are filled pen by pen below.
    for (int block = (from.block / interval + 1) * interval; block <= last; block += interval) {
        cursor = CursorAfter(cursor, codesOf(at, block));
        at = block;
        passed.push_back({block, cursor, {}});
    }
    if (last == blocks && last > from.block && (passed.empty() || passed.back().block != last)) {
        passed.push_back({last, CursorAfter(cursor, codesOf(at, last)), {}});
    }

    // No new layer lies on the way: each pen's kept pixels, then its remaining elements, go
    // straight onto the canvas in drawing order.
    if (passed.empty()) {
        for (const PenKind kind : kDrawingOrder) {
            const GPen& pen = pens[IndexOf(kind)];
            from.masks[IndexOf(kind)].PaintInto(pixels, PixelOf(pen));
            DrawPenElements(canvas, kind, pen, codes, from.cursor, graphics);
        }
        return;
    }

    // Each pen drawn alone on paper of another colour, its pixels taken at the layers' blocks,
    // then put on the picture in the pens' order.
    QImage scratch(pixels.width, pixels.height, QImage::Format_RGB32);
    QPainterSurface paper(scratch);
    kCanvas apart;
    apart.Bind(paper, pixels.width, pixels.height, canvas.Scale());
    apart.SetOrigin(canvas.Origin());
    for (const PenKind kind : kDrawingOrder) {
        const std::size_t index = IndexOf(kind);
        const GPen& pen = pens[index];
        const std::uint32_t colour = PixelOf(pen);
        // The complement of the pen's colour in all 24 bits never equals it, so only the pen's own
        // pixels match `colour`.
        paper.SetBrushColor(pen.color ^ 0xFFFFFF);
        paper.FillRect(0, 0, pixels.width, pixels.height);
        int begin = from.block;
        ElementCursor start = from.cursor;
        // The paper is not cleared between layers, so each mask holds all the pen drew from
        // from.block to its block; adding the starting layer's mask gives the pen's pixels through
        // that block.
        for (Layer& layer : passed) {
            DrawPenElements(apart, kind, pen, codesOf(begin, layer.block), start, graphics);
            layer.masks[index] = PixelMask::Of(paper.Pixels(), colour);
            layer.masks[index].Add(from.masks[index]);
            begin = layer.block;
            start = layer.cursor;
        }
        // When the last layer stands at `last` itself, its mask already is the pen's pixels
        // through `last`.
        if (begin < last) {
            DrawPenElements(apart, kind, pen, codesOf(begin, last), start, graphics);
            PixelMask through = PixelMask::Of(paper.Pixels(), colour);
            through.Add(from.masks[index]);
            through.PaintInto(pixels, colour);
        } else {
            passed.back().masks[index].PaintInto(pixels, colour);
        }
    }
    Keep(std::move(passed));
}

}  // namespace tolvex
