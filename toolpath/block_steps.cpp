/*
 * Steps the drawing one block at a time from editor line `from` toward `to`, drawing each block
 * entered going down and erasing each block left going up. Both public overloads run DrawSteps.
 * Given a machine path, blocks where that path departs from the interpreter are drawn from its
 * element together with their cycle holes; the others come from the geometry's own line or arc.
 */
#include "toolpath/block_steps.h"

#include <cstdint>

#include "toolpath/cycle_drawing.h"
#include "toolpath/path_builder.h"

namespace tolvex {

namespace {

constexpr std::uint8_t kSolidStyle = 0;

// From 3 to 5 visits blocks 4 and 5; from 5 to 3 visits 5 then 4, so the same blocks are drawn and
// erased.
bool DrawSteps(kCanvas& canvas, const kNcGeometry& geometry, const MachinePath* machine, int from,
               int to, const std::function<void(StepPen)>& selectPen) {
    const bool erasing = to < from;
    const int direction = erasing ? -1 : 1;
    // A dotted or dashed eraser would leave every other piece of a dotted or dashed element: two
    // pixels wide, it draws solid.
    const auto selectEraser = [&canvas, &selectPen] {
        selectPen(kEraser);
        canvas.style = kSolidStyle;
    };
    if (erasing) {
        selectEraser();
    }
    bool arcFailed = false;
    int block = erasing ? from : from + 1;
    for (int step = erasing ? from - to : to - from; step > 0; --step, block += direction) {
        // Reset each step, so only the last block stepped over decides the result, and a skipped
        // block leaves false.
        arcFailed = false;
        // A step during a load, or on lines past the last block, reads only blocks that exist.
        if (block < 1 || block >= geometry.BlockCount()) {
            continue;
        }
        if (machine != nullptr && !machine->FollowsInterpreter(block)) {
            const MachineElement drawn = BuildMachineElement(geometry, *machine, block);
            selectPen(drawn.pen);
            // selectPen has just replaced the eraser, so erasing picks it again.
            if (erasing) {
                selectEraser();
            }
            if (drawn.element.shape == BlockElement::Shape::Line) {
                canvas.DrawLine(drawn.element.line);
            } else if (drawn.element.shape == BlockElement::Shape::Arc) {
                arcFailed = drawn.element.arc.radiusCheckFailed;
                canvas.DrawCircle(drawn.element.circle);
            }
            DrawCycleHolesOfBlock(canvas, geometry, *machine, block, [&](StepPen pen) {
                if (erasing) {
                    selectEraser();
                } else {
                    selectPen(pen);
                }
            });
            continue;
        }
        // A failed arc's pen is chosen below, once its check has run.
        selectPen(BlockPenKind(geometry, block));
        if (erasing) {
            selectEraser();
        }
        const kPoint end(geometry.AbsoluteX(block), geometry.AbsoluteY(block));
        const BlockElement element =
            BuildBlockElement(geometry, block, BlockStart(geometry, block), end);
        if (element.shape == BlockElement::Shape::Line) {
            canvas.DrawLine(element.line);
        } else if (element.shape == BlockElement::Shape::Arc) {
            arcFailed = element.arc.radiusCheckFailed;
            // A failed arc is drawn in the error pen, but erasing keeps the eraser.
            if (!element.arc.ok) {
                if (erasing) {
                    selectEraser();
                } else {
                    selectPen(PenKind::Error);
                }
            }
            canvas.DrawCircle(element.circle);
        }
    }
    return arcFailed;
}

}  // namespace

bool DrawBlockSteps(kCanvas& canvas, const kNcGeometry& geometry, int from, int to,
                    const std::function<void(StepPen)>& selectPen) {
    return DrawSteps(canvas, geometry, nullptr, from, to, selectPen);
}

bool DrawBlockSteps(kCanvas& canvas, const kNcGeometry& geometry, MachinePath& machine, int from,
                    int to, const std::function<void(StepPen)>& selectPen) {
    // The machine path is built before DrawSteps reads it, far enough for the highest line stepped
    // to.
    machine.Extend(geometry, Max(from, to) + 1);
    return DrawSteps(canvas, geometry, &machine, from, to, selectPen);
}

}  // namespace tolvex
