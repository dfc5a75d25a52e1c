#include "toolpath/path_builder.h"

#include <array>
#include <optional>
#include <string>

#include "graphics/gline.h"
#include "graphics/gpoint.h"
#include "toolpath/cycle_drawing.h"

namespace tolvex {

namespace {

// Arc end points must lie this close to the interpreter's radius, in program units.
constexpr double kRadiusTolerance = 0.002;
// Farther apart than this, the circle through the end points and the interpreter's centre
// disagree and the interpreter's circle is used.
constexpr double kCentreTolerance = 0.001;

// The list of a pen kind column value; none for a value that is no kind.
GList* ListOfKind(PenLists& lists, int kind) {
    const std::optional<PenKind> penKind = PenKindFromInt(kind);
    return penKind ? &lists[IndexOf(*penKind)] : nullptr;
}

// Lists filled from empty get their whole size at once: growing them element by element moves a
// million entries several times over.
void ReserveForBlocks(int blocks, const GList& graphics, const kIntList& blockPenKinds,
                      PenLists& lists) {
    std::array<int, kPenKindCount> lines{};
    std::array<int, kPenKindCount> circles{};
    for (int i = 0; i < blocks; ++i) {
        const std::optional<PenKind> kind = PenKindFromInt(blockPenKinds.at(i));
        if (!kind) {
            continue;
        }
        (graphics.KindLetter(i) == 'L' ? lines : circles)[IndexOf(*kind)] += 1;
    }
    for (std::size_t kind = 0; kind < kPenKindCount; ++kind) {
        lists[kind].ReserveReferences(lines[kind], circles[kind]);
    }
}

// G00 and G01 make a line; every other motion a circle, defined or not.
bool IsStraightMotion(int motion) {
    return motion == 0 || motion == 1;
}

void UsePen(GList& list, const GPen& pen) {
    list.Set(pen.backColor, pen.color, pen.style, pen.width);
    list.visible = true;
}

}  // namespace

bool IsFastFeedText(const std::string& feedText) {
    static const std::string kFastFeed = "$FAST_FEED";
    if (feedText.compare(0, kFastFeed.size(), kFastFeed) != 0) {
        return false;
    }
    return feedText.find_first_not_of("\r\n", kFastFeed.size()) == std::string::npos;
}

PenKind BlockPenKind(const kNcGeometry& geometry, int block) {
    const BlockState state = geometry.StateOf(block);
    PenKind kind = state.IsRapid() ? PenKind::Rapid : PenKind::Feed;
    if (state.IsCompensated()) {
        kind = PenKind::Comp;
    }
    if (IsFastFeedText(state.feedText)) {
        kind = PenKind::FastFeed;
    }
    return kind;
}

BlockElement::Shape BlockShape(const kNcGeometry& geometry, int block) {
    const int motion = truncateToInt(geometry.motion.at(block));
    if (IsStraightMotion(motion)) {
        return BlockElement::Shape::Line;
    }
    const int plane = truncateToInt(geometry.plane.at(block));
    return (motion == 2 || motion == 3) && plane == 17 ? BlockElement::Shape::Arc
                                                       : BlockElement::Shape::None;
}

BlockElement BuildBlockElement(const kNcGeometry& geometry, int block, kPoint p0, kPoint p1,
                               kPoint centreShift) {
    BlockElement element;
    element.shape = BlockShape(geometry, block);
    if (element.shape == BlockElement::Shape::Line) {
        // A move that stays in place gives no line; narrowing it would only report the
        // undefined line on standard error once per such block.
        if (element.line.Assign(GPoint(p0), GPoint(p1))) {
            element.line.SetSegment(p0, p1);
        }
    } else if (element.shape == BlockElement::Shape::Arc) {
        const int motion = truncateToInt(geometry.motion.at(block));
        element.arc = BuildArc(geometry, block, p0, p1, motion, element.circle, centreShift);
    }
    return element;
}

PenKind DrawnPenKind(const kNcGeometry& geometry, int block) {
    const PenKind kind = BlockPenKind(geometry, block);
    // Block 0, the initial state, draws nothing.
    if (block < 1 || BlockShape(geometry, block) != BlockElement::Shape::Arc) {
        return kind;
    }
    const kPoint end(geometry.AbsoluteX(block), geometry.AbsoluteY(block));
    const BlockElement element =
        BuildBlockElement(geometry, block, BlockStart(geometry, block), end);
    return element.arc.ok ? kind : PenKind::Error;
}

ArcResult BuildArc(const kNcGeometry& geometry, int block, kPoint p0, kPoint p1, int motion,
                   GCircle& circle, kPoint centreShift) {
    ArcResult result;
    double R = geometry.Radius(block);
    if (motion == 2) {
        R = -R;
    }
    kPoint C(geometry.CentreX(block), geometry.CentreY(block));
    if (centreShift != kPoint()) {
        C = kPoint(C.x + centreShift.x, C.y + centreShift.y);
    }
    result.radius = R;
    result.startOff = Abs(Abs(R) - Distance(p0, C));
    result.endOff = Abs(Abs(R) - Distance(p1, C));

    kPoint S;
    bool ok = false;
    if (p0 == p1) {
        // A full circle around the interpreter's centre.
        S = C;
        ok = circle.Assign(GPoint(S), R);
    } else {
        // The circle through both points, centred for the shorter arc.
        ok = circle.Assign(GPoint(p0), GPoint(p1), R, 1);
        S = circle.Centre();
    }
    if (Distance(S, C) > kCentreTolerance) {
        circle.Assign(GPoint(C), R);
        ok = circle.SetArc(p0, p1, 2);
    }
    if (!(result.startOff < kRadiusTolerance) || !(result.endOff < kRadiusTolerance)) {
        result.radiusCheckFailed = true;
        ok = false;
    }
    if (!ok) {
        if (R != 0) {
            circle.Assign(C.x, C.y, R);
            circle.SetArc(p0, p1, 2);
        } else {
            circle.Assign(GPoint(p0), 0);
        }
    }
    if (ok && p0 != p1) {
        circle.SetArc(p0, p1, 4);
    }
    result.ok = ok;
    return result;
}

kPoint BlockStart(const kNcGeometry& geometry, int block) {
    const BlockState before = geometry.StateOf(block - 1);
    // Block 0 ends at (0, 0, 500): block 1 starts at the origin.
    return kPoint(before.x, before.y);
}

bool BuildGraphics(const kNcGeometry& geometry, GList& graphics, kIntList& blockPenKinds) {
    return BuildGraphics(geometry, nullptr, graphics, blockPenKinds);
}

bool BuildGraphics(const kNcGeometry& geometry, const MachinePath* machine, GList& graphics,
                   kIntList& blockPenKinds) {
    graphics.Clear();
    blockPenKinds.clear();
    // Counted first, so that a million elements are not moved again and again as the list grows.
    const int n = geometry.BlockCount();
    int lines = n > 0 ? 1 : 0;
    for (int i = 1; i < n; ++i) {
        lines += IsStraightMotion(truncateToInt(geometry.motion.at(i))) ? 1 : 0;
    }
    graphics.Reserve(lines, n - lines);
    return machine != nullptr ? ExtendGraphics(geometry, *machine, graphics, blockPenKinds)
                              : ExtendGraphics(geometry, graphics, blockPenKinds);
}

namespace {

// Adds block i's element to graphics, and its pen kind, as the full drawing gives them; returns
// whether its arc failed the radius check.
bool AddElement(const BlockElement& element, PenKind kind, int i, GList& graphics,
                kIntList& blockPenKinds) {
    blockPenKinds.add(static_cast<int>(kind));
    switch (element.shape) {
        case BlockElement::Shape::Line:
            graphics.AddLine(element.line);
            break;
        case BlockElement::Shape::Arc:
            if (!element.arc.ok) {
                blockPenKinds.put(static_cast<int>(PenKind::Error), i);
            }
            graphics.AddCircle(element.circle);
            return element.arc.radiusCheckFailed;
        case BlockElement::Shape::None:
            // G33, or an arc outside the XY plane: an undefined circle that draws nothing.
            graphics.AddCircle(GCircle(0, 0, 0));
            break;
    }
    return false;
}

bool ExtendGraphicsOf(const kNcGeometry& geometry, const MachinePath* machine, GList& graphics,
                      kIntList& blockPenKinds, int upTo) {
    bool anyArcFailed = false;
    const int n = Min(geometry.BlockCount(), upTo);
    for (int i = graphics.Count(); i < n; ++i) {
        if (i == 0) {
            // The initial state moves nothing; an undefined line keeps one element per block.
            blockPenKinds.add(static_cast<int>(BlockPenKind(geometry, i)));
            graphics.AddLine(GLine());
            continue;
        }
        if (machine != nullptr && !machine->FollowsInterpreter(i)) {
            const MachineElement drawn = BuildMachineElement(geometry, *machine, i);
            anyArcFailed =
                AddElement(drawn.element, drawn.pen, i, graphics, blockPenKinds) || anyArcFailed;
            continue;
        }
        const kPoint p1(geometry.AbsoluteX(i), geometry.AbsoluteY(i));
        const BlockElement element = BuildBlockElement(geometry, i, BlockStart(geometry, i), p1);
        anyArcFailed = AddElement(element, BlockPenKind(geometry, i), i, graphics, blockPenKinds) ||
                       anyArcFailed;
    }
    return anyArcFailed;
}

}  // namespace

bool ExtendGraphics(const kNcGeometry& geometry, GList& graphics, kIntList& blockPenKinds,
                    int upTo) {
    return ExtendGraphicsOf(geometry, nullptr, graphics, blockPenKinds, upTo);
}

bool ExtendGraphics(const kNcGeometry& geometry, const MachinePath& machine, GList& graphics,
                    kIntList& blockPenKinds, int upTo) {
    return ExtendGraphicsOf(geometry, &machine, graphics, blockPenKinds, upTo);
}

void SortByPen(int bound, const GList& graphics, const kIntList& blockPenKinds, PenLists& lists) {
    for (GList& list : lists) {
        list.Clear();
    }
    MoveSortBound(PenSortPosition{}, bound, graphics, blockPenKinds, lists);
}

PenSortPosition MoveSortBound(PenSortPosition from, int bound, const GList& graphics,
                              const kIntList& blockPenKinds, PenLists& lists) {
    PenSortPosition at = from;
    const int last = Max(0, Min(bound, Min(graphics.Count(), blockPenKinds.count())));
    if (at.bound == 0) {
        ReserveForBlocks(last, graphics, blockPenKinds, lists);
    }
    for (; at.bound < last; ++at.bound) {
        GList* target = ListOfKind(lists, blockPenKinds.at(at.bound));
        // The lists name the elements of graphics rather than copy them.
        if (graphics.KindLetter(at.bound) == 'L') {
            if (target != nullptr) {
                target->AddLineOf(graphics, at.lines);
            }
            ++at.lines;
        } else {
            if (target != nullptr) {
                target->AddCircleOf(graphics, at.circles);
            }
            ++at.circles;
        }
    }
    while (at.bound > last) {
        --at.bound;
        if (graphics.KindLetter(at.bound) == 'L') {
            --at.lines;
        } else {
            --at.circles;
        }
        if (GList* target = ListOfKind(lists, blockPenKinds.at(at.bound))) {
            target->RemoveLast();
        }
    }
    return at;
}

void DrawPenLists(kCanvas& canvas, PenLists& lists, const PathPens& pens) {
    for (const PenKind kind : kDrawingOrder) {
        UsePen(lists[IndexOf(kind)], pens[IndexOf(kind)]);
    }
    for (const PenKind kind : kDrawingOrder) {
        canvas.DrawList(lists[IndexOf(kind)]);
    }
}

void DrawBlocksByPen(kCanvas& canvas, int bound, const GList& graphics,
                     const kIntList& blockPenKinds, const PathPens& pens) {
    const int last = Max(0, Min(bound, Min(graphics.Count(), blockPenKinds.count())));
    // The blocks' kinds read once, not once per pen and shape.
    const std::vector<std::uint8_t> codes = ElementCodes(graphics, blockPenKinds, 0, last);
    for (const PenKind kind : kDrawingOrder) {
        DrawPenElements(canvas, kind, pens[IndexOf(kind)], codes, ElementCursor{}, graphics);
    }
}

std::vector<std::uint8_t> ElementCodes(const GList& graphics, const kIntList& blockPenKinds,
                                       int from, int to) {
    std::vector<std::uint8_t> codes;
    codes.reserve(static_cast<std::size_t>(Max(0, to - from)));
    for (int i = from; i < to; ++i) {
        const int kind = blockPenKinds.at(i);
        // A kind outside the pens' range is drawn by none of them, as before.
        const int code = kind >= 0 && kind < static_cast<int>(kPenKindCount) ? kind * 2 : 0xFE;
        codes.push_back(static_cast<std::uint8_t>(code | (graphics.KindLetter(i) == 'C' ? 1 : 0)));
    }
    return codes;
}

void DrawPenElements(kCanvas& canvas, PenKind kind, const GPen& pen,
                     std::span<const std::uint8_t> codes, ElementCursor start,
                     const GList& graphics) {
    const int wanted = static_cast<int>(kind) * 2;
    // As kCanvas::DrawList: the lines, then the circles, each with the list's pen and the
    // canvas's own pen restored after.
    for (const int circle : {0, 1}) {
        const GPen saved = canvas;
        canvas.Set(pen.backColor, pen.color, pen.style, pen.width);
        int element = circle == 0 ? start.lines : start.circles;
        for (const std::uint8_t code : codes) {
            if ((code & 1) != circle) {
                continue;
            }
            if (code == wanted + circle) {
                if (circle == 0) {
                    canvas.DrawLine(graphics.Line(element));
                } else {
                    canvas.DrawCircle(graphics.Circle(element));
                }
            }
            ++element;
        }
        canvas.Set(saved.backColor, saved.color, saved.style, saved.width);
    }
}

ElementCursor CursorAfter(ElementCursor start, std::span<const std::uint8_t> codes) {
    for (const std::uint8_t code : codes) {
        if ((code & 1) != 0) {
            ++start.circles;
        } else {
            ++start.lines;
        }
    }
    return start;
}

}  // namespace tolvex
