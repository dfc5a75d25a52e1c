/*
 * Draws the pen layers for a run of element codes on a worker thread, and hands them to a callback
 * on the object's thread. Start stops any earlier run, bumps the generation and launches Run. Run
 * first walks the codes to find each layer's end and cursor. It then paints each pen through all
 * the layers and keeps a mask at every layer end. The finished layers come back through a queued
 * call, which is ignored if the generation changed in the meantime.
 */
#include "ui/views/layer_warmer.h"

#include <QImage>
#include <QMetaObject>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <utility>

#include "graphics/canvas.h"
#include "toolpath/path_builder.h"
#include "ui/views/qpainter_surface.h"

namespace tolvex {

namespace {

constexpr int kBlocksPerPiece = 4096;

}  // namespace

LayerWarmer::~LayerWarmer() {
    Stop();
}

void LayerWarmer::Start(const GList& graphics, std::span<const std::uint8_t> codes,
                        PenLayers::Layer from, int interval, PenLayers::View view,
                        const PathPens& pens, Deliver deliver) {
    // Joining the previous worker first keeps to one drawing thread at a time; the generation bump
    // in Stop makes its late post drop out.
    Stop();
    deliver_ = std::move(deliver);
    running_ = true;
    const unsigned generation = ++generation_;
    // graphics is captured by reference and codes as a span, so both must outlive the thread; from
    // is moved in and pens is copied.
    worker_ = std::jthread([this, &graphics, codes, from = std::move(from), interval, view, pens,
                            generation](std::stop_token stop) {
        Run(stop, graphics, codes, from, interval, view, pens, generation);
    });
}

void LayerWarmer::Stop() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    // What the thread posted before it ended is of a start that no longer counts.
    ++generation_;
    running_ = false;
    deliver_ = nullptr;
}

void LayerWarmer::Run(std::stop_token stop, const GList& graphics,
                      std::span<const std::uint8_t> codes, const PenLayers::Layer& from,
                      int interval, PenLayers::View view, const PathPens& pens,
                      unsigned generation) {
    // The layers' blocks and where their elements stand, then each pen drawn alone through all
    // of them on one paper (of another colour than the pen), its pixels taken at each layer.
    const int end = from.block + static_cast<int>(codes.size());
    std::vector<PenLayers::Layer> layers;
    ElementCursor cursor = from.cursor;
    for (int at = from.block; at < end;) {
        // The next multiple of interval above at, capped at end. For example, from block 2500 with
        // 1200 codes and interval 1000, the layers end at 3000 and 3700.
        const int next = std::min(end, (at / interval + 1) * interval);
        cursor = CursorAfter(cursor, codes.subspan(static_cast<std::size_t>(at - from.block),
                                                   static_cast<std::size_t>(next - at)));
        layers.push_back({next, cursor, {}});
        at = next;
    }
    QImage paper(view.width, view.height, QImage::Format_RGB32);
    QPainterSurface surface(paper);
    kCanvas canvas;
    canvas.Bind(surface, view.width, view.height, view.scale);
    canvas.SetOrigin(view.origin);
    for (const PenKind kind : kDrawingOrder) {
        const std::size_t pen = IndexOf(kind);
        const std::uint32_t colour = PenLayers::PixelOf(pens[pen]);
        // The paper takes the pen colour with its 24 bits flipped, so the pen's pixels differ from
        // the paper when the mask is taken.
        surface.SetBrushColor(pens[pen].color ^ 0xFFFFFF);
        surface.FillRect(0, 0, view.width, view.height);
        PixelBuffer pixels = surface.Pixels();
        // The starting layer's mask for this pen is painted first, so drawing goes on from what
        // the blocks before from.block left.
        from.masks[pen].PaintInto(pixels, colour);
        int at = from.block;
        ElementCursor start = from.cursor;
        for (PenLayers::Layer& layer : layers) {
            // In pieces, so that a stop is noticed within a few milliseconds.
            for (int piece = at; piece < layer.block; piece += kBlocksPerPiece) {
                if (stop.stop_requested()) {
                    return;
                }
                const int pieceEnd = std::min(layer.block, piece + kBlocksPerPiece);
                const std::span<const std::uint8_t> part =
                    codes.subspan(static_cast<std::size_t>(piece - from.block),
                                  static_cast<std::size_t>(pieceEnd - piece));
                DrawPenElements(canvas, kind, pens[pen], part, start, graphics);
                start = CursorAfter(start, part);
            }
            // The paper is not cleared between layers, so each mask holds all this pen drew up to
            // that layer's end.
            layer.masks[pen] = PixelMask::Of(surface.Pixels(), colour);
            at = layer.block;
        }
    }
    auto done = std::make_shared<std::vector<PenLayers::Layer>>(std::move(layers));
    QMetaObject::invokeMethod(
        this,
        [this, generation, done] {
            // A Stop or a later Start since this run began changed generation_, so these layers
            // are dropped.
            if (generation != generation_) {
                return;
            }
            running_ = false;
            for (PenLayers::Layer& layer : *done) {
                deliver_(std::move(layer));
            }
        },
        Qt::QueuedConnection);
}

}  // namespace tolvex
