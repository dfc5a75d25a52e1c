/*
 * Turns a block without a canned cycle into its single MachineMove. InterpreterEnd reads where the
 * interpreter puts the tool, Shifted adds the cycle offset, and PlainMove picks the move's kind
 * from the block's dwell, motion and plane. The dwell check reads the comment-free text only when
 * MayHoldBlockActions allows it, and a dwell found there wins over the block's motion.
 */
#include "machine/plain_move.h"

#include <algorithm>

#include "nc/block_actions.h"

namespace tolvex {

namespace {

constexpr double kMillisecondsPerSecond = 1000;

}  // namespace

Point3 InterpreterEnd(const kNcGeometry& geometry, int block) {
    if (block <= 0) {
        // The reads take index 0 for the last block: block 0 is read as a whole.
        const BlockState initial = geometry.StateOf(0);
        return {initial.x, initial.y, initial.z};
    }
    return {geometry.AbsoluteX(block), geometry.AbsoluteY(block), geometry.AbsoluteZ(block)};
}

Point3 Shifted(Point3 point, Point3 offset) {
    return {offset.x == 0 ? point.x : point.x + offset.x,
            offset.y == 0 ? point.y : point.y + offset.y,
            offset.z == 0 ? point.z : point.z + offset.z};
}

MachineMove PlainMove(const kNcGeometry& geometry, int block, Point3 start, Point3 end,
                      Spindle spindle) {
    return PlainMove(geometry, block, start, end, spindle,
                     MayHoldBlockActions(geometry.BlockTextView(block)));
}

MachineMove PlainMove(const kNcGeometry& geometry, int block, Point3 start, Point3 end,
                      Spindle spindle, bool mayHoldActions) {
    MachineMove move;
    move.end = end;
    move.block = block;
    move.spindle = spindle;
    if (mayHoldActions) {
        const BlockActions actions = ReadBlockActions(geometry.TextWithoutComments(block));
        if (actions.dwellMilliseconds) {
            move.kind = MoveKind::Dwell;
            // A negative dwell becomes 0; 1500 ms gives 1.5 s.
            move.seconds = std::max(0.0, *actions.dwellMilliseconds) / kMillisecondsPerSecond;
            return move;
        }
    }
    const int motion = truncateToInt(geometry.motion.at(block));
    if (motion == 0) {
        move.kind = MoveKind::Rapid;
        return move;
    }
    move.kind = MoveKind::Feed;
    // Every motion other than 0, 2 and 3 (G01, G33 and the like) is a straight feed to `end`.
    if (motion != 2 && motion != 3) {
        return move;
    }
    const int plane = truncateToInt(geometry.plane.at(block));
    const double i = geometry.ProgrammedI(block);
    const double j = geometry.ProgrammedJ(block);
    const double k = geometry.ProgrammedK(block);
    Point3 centre = start;
    bool hasCentre = false;
    // Only the offsets in the arc's plane shift the centre; for example, G17 from (10, 0, 5) with
    // I-10 J0 gives the centre (0, 0, 5).
    switch (plane) {
        case 18:
            centre.x += i;
            centre.z += k;
            hasCentre = i != 0 || k != 0;
            break;
        case 19:
            centre.y += j;
            centre.z += k;
            hasCentre = j != 0 || k != 0;
            break;
        default:
            centre.x += i;
            centre.y += j;
            hasCentre = i != 0 || j != 0;
            break;
    }
    // When all in-plane offsets are zero, the move stays a straight Feed; plane codes other than
    // 18 and 19 are stored as 17.
    if (hasCentre) {
        move.kind = motion == 2 ? MoveKind::Clockwise : MoveKind::CounterClockwise;
        move.centre = centre;
        move.plane = static_cast<std::uint8_t>(plane == 18 || plane == 19 ? plane : 17);
    }
    return move;
}

}  // namespace tolvex
