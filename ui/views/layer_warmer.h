#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <span>
#include <stop_token>
#include <thread>
#include <vector>

#include "graphics/glist.h"
#include "toolpath/path_pens.h"
#include "ui/views/pen_layers.h"

namespace tolvex {

// Draws the pens' layers of a whole program on a thread of its own while the window goes on
// (and the findings are made on the other core), so that the first click after a load draws
// from them. The layers are handed over on the window's thread when all are done.
class LayerWarmer : public QObject {
    Q_OBJECT

  public:
    using Deliver = std::function<void(PenLayers::Layer)>;

    LayerWarmer() = default;
    // Stops the thread and waits for it.
    ~LayerWarmer() override;

    LayerWarmer(const LayerWarmer&) = delete;
    LayerWarmer& operator=(const LayerWarmer&) = delete;

    // Draws the blocks of `codes` (ElementCodes from block `from.block` on), from the pixels of
    // `from`, keeping a layer at every multiple of `interval` and at the end. `graphics` and the
    // codes must stay as they are until Stop; `deliver` runs on this object's thread, never after
    // Stop.
    void Start(const GList& graphics, std::span<const std::uint8_t> codes, PenLayers::Layer from,
               int interval, PenLayers::View view, const PathPens& pens, Deliver deliver);
    // Stops the thread and waits for it; no layer is handed over after.
    void Stop();
    // The thread has layers still to hand over.
    bool IsRunning() const { return running_; }

  private:
    void Run(std::stop_token stop, const GList& graphics, std::span<const std::uint8_t> codes,
             const PenLayers::Layer& from, int interval, PenLayers::View view, const PathPens& pens,
             unsigned generation);

    std::jthread worker_;
    Deliver deliver_;
    // Counts starts, so that what an older thread posted is dropped.
    unsigned generation_ = 0;
    bool running_ = false;
};

}  // namespace tolvex
