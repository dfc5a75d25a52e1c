#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "graphics/glist.h"
#include "graphics/gpen.h"

namespace tolvex {

// The kind of move a block draws, which picks its pen. A block that is several of these takes
// the later one. The numbers are those of the per-block pen kind column and the dump.
enum class PenKind : int { Rapid = 0, Feed = 1, Comp = 2, FastFeed = 3, Error = 4 };
inline constexpr std::size_t kPenKindCount = 5;

constexpr std::size_t IndexOf(PenKind kind) {
    return static_cast<std::size_t>(kind);
}

// A value of the pen kind column as a kind; nullopt for anything else.
std::optional<PenKind> PenKindFromInt(int value);

// The per-pen element lists, and the path pens, indexed by kind.
using PenLists = std::array<GList, kPenKindCount>;
using PathPens = std::array<GPen, kPenKindCount>;

// The order the lists are drawn in: later ones are drawn over earlier ones.
inline constexpr std::array<PenKind, kPenKindCount> kDrawingOrder{
    PenKind::Comp, PenKind::Feed, PenKind::FastFeed, PenKind::Rapid, PenKind::Error};

// The five path pens shared by the window and the command line: compensated green solid 2,
// feed black solid 1, fast feed red dashed 1, rapid blue dotted 1, failed arc red solid 2.
const PathPens& StandardPathPens();

// A pen a step asks for: the path pen of a kind, or the eraser (nullopt).
using StepPen = std::optional<PenKind>;
inline constexpr StepPen kEraser = std::nullopt;

}  // namespace tolvex
