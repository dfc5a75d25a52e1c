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

constexpr std::size_t kBlocksPerPiece = 4096;

}  // namespace

LayerWarmer::~LayerWarmer() {
    Stop();
}

void LayerWarmer::Start(const GList& graphics, std::vector<std::uint8_t> codes,
                        PenLayers::Layer from, int interval, PenLayers::View view,
                        const PathPens& pens, Deliver deliver) {
    Stop();
    deliver_ = std::move(deliver);
    running_ = true;
    const unsigned generation = ++generation_;
    worker_ = std::jthread([this, &graphics, codes = std::move(codes), from = std::move(from),
                            interval, view, pens, generation](std::stop_token stop) {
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
                      const std::vector<std::uint8_t>& codes, const PenLayers::Layer& from,
                      int interval, PenLayers::View view, const PathPens& pens,
                      unsigned generation) {
    const auto post = [&](std::function<void()> onWindowThread) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, onWindowThread = std::move(onWindowThread)] {
                if (generation == generation_) {
                    onWindowThread();
                }
            },
            Qt::QueuedConnection);
    };
    // Each pen on paper of its own, which starts with what `from` holds of it.
    std::array<QImage, kPenKindCount> papers;
    std::array<std::unique_ptr<QPainterSurface>, kPenKindCount> surfaces;
    std::array<kCanvas, kPenKindCount> canvases;
    std::array<std::uint32_t, kPenKindCount> colours{};
    for (std::size_t pen = 0; pen < kPenKindCount; ++pen) {
        papers[pen] = QImage(view.width, view.height, QImage::Format_RGB32);
        surfaces[pen] = std::make_unique<QPainterSurface>(papers[pen]);
        canvases[pen].Bind(*surfaces[pen], view.width, view.height, view.scale);
        canvases[pen].SetOrigin(view.origin);
        colours[pen] = PenLayers::PixelOf(pens[pen]);
        surfaces[pen]->SetBrushColor(pens[pen].color ^ 0xFFFFFF);
        surfaces[pen]->FillRect(0, 0, view.width, view.height);
        PixelBuffer pixels = surfaces[pen]->Pixels();
        from.masks[pen].PaintInto(pixels, colours[pen]);
    }
    const int end = from.block + static_cast<int>(codes.size());
    ElementCursor cursor = from.cursor;
    for (int at = from.block; at < end && !stop.stop_requested();) {
        const int next = std::min(end, (at / interval + 1) * interval);
        const std::span<const std::uint8_t> range = std::span<const std::uint8_t>(codes).subspan(
            static_cast<std::size_t>(at - from.block), static_cast<std::size_t>(next - at));
        // In pieces, so that a stop is noticed within a few milliseconds.
        for (std::size_t piece = 0; piece < range.size(); piece += kBlocksPerPiece) {
            const std::span<const std::uint8_t> part =
                range.subspan(piece, std::min<std::size_t>(kBlocksPerPiece, range.size() - piece));
            for (const PenKind kind : kDrawingOrder) {
                if (stop.stop_requested()) {
                    return;
                }
                const std::size_t pen = IndexOf(kind);
                DrawPenElements(canvases[pen], kind, pens[pen], part, cursor, graphics);
            }
            cursor = CursorAfter(cursor, part);
        }
        at = next;
        auto layer = std::make_shared<PenLayers::Layer>();
        layer->block = at;
        layer->cursor = cursor;
        for (std::size_t pen = 0; pen < kPenKindCount; ++pen) {
            layer->masks[pen] = PixelMask::Of(surfaces[pen]->Pixels(), colours[pen]);
        }
        post([this, layer] { deliver_(std::move(*layer)); });
    }
    post([this] { running_ = false; });
}

}  // namespace tolvex
