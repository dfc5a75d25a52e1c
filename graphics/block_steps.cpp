#include "graphics/block_steps.h"

#include <cstdint>

#include "graphics/path_builder.h"

namespace tolvex {

namespace {

constexpr std::uint8_t kSolidStyle = 0;

int StepPenOf(int penKind) {
    switch (penKind) {
        case kPenKindRapid:
            return kStepPenRapid;
        case kPenKindComp:
            return kStepPenComp;
        case kPenKindFastFeed:
            return kStepPenFastFeed;
        default:
            return kStepPenFeed;
    }
}

}  // namespace

bool DrawBlockSteps(kCanvas& canvas, const kNcGeometry& geometry, int from, int to,
                    const std::function<void(int)>& selectPen) {
    const bool erasing = to < from;
    const int direction = erasing ? -1 : 1;
    // A dotted or dashed eraser would leave every other piece of a dotted or dashed element: two
    // pixels wide, it draws solid.
    const auto selectEraser = [&canvas, &selectPen] {
        selectPen(kStepPenEraser);
        canvas.style = kSolidStyle;
    };
    if (erasing) {
        selectEraser();
    }
    bool arcFailed = false;
    int block = erasing ? from : from + 1;
    for (int step = erasing ? from - to : to - from; step > 0; --step, block += direction) {
        arcFailed = false;
        // A step during a load, or on lines past the last block, reads only blocks that exist.
        if (block < 1 || block >= geometry.BlockCount()) {
            continue;
        }
        selectPen(StepPenOf(BlockPenKind(geometry, block)));
        if (erasing) {
            selectEraser();
        }
        const kPoint end(geometry.AbsoluteX(block), geometry.AbsoluteY(block));
        const BlockElement element =
            BuildBlockElement(geometry, block, BlockStart(geometry, block), end);
        if (element.shape == BlockElement::Shape::kLine) {
            canvas.DrawLine(element.line);
        } else if (element.shape == BlockElement::Shape::kArc) {
            arcFailed = element.arc.radiusCheckFailed;
            if (!element.arc.ok) {
                if (erasing) {
                    selectEraser();
                } else {
                    selectPen(kStepPenError);
                }
            }
            canvas.DrawCircle(element.circle);
        }
    }
    return arcFailed;
}

}  // namespace tolvex
