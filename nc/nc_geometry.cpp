/*
 * Keeps one column per block of a program's geometry: the programmed words, absolute end points,
 * arc centre and radius, and comment state. The constructor stores the comment markers and then
 * lets Initialize append the start block, so every column holds an entry before any line is read.
 * Most accessors take a block index where 0 stands for the latest block; StateOf instead clamps
 * its index into the blocks that exist. SetCommentMarkers also precomputes which characters can
 * begin a marker and whether text without markers can be taken as it stands.
 */
#include "nc/nc_geometry.h"

#include <cstddef>
#include <utility>

#include "util/text.h"

namespace tolvex {

kNcGeometry::kNcGeometry(std::string_view open1, std::string_view close1, std::string_view open2,
                         std::string_view close2, std::string_view open3, std::string_view close3) {
    SetCommentMarkers(open1, close1, open2, close2, open3, close3);
    Initialize();
}

// Appends one entry to every column as the start block: absolute G90 rapid G00 in the XY plane at
// X0 Y0 Z500, the same height as the tool change position. The extents start inverted, with each
// minimum above its maximum.
void kNcGeometry::Initialize() {
    blockTexts.append("G90G00G17");
    kNcXYZIJK::add(0.0, 0.0, 500.0, 0.0, 0.0, 0.0);
    kNcTool::add(0, 0, 0, 2);
    absXList.add(0.0);
    absYList.add(0.0);
    absZList.add(500.0);
    centreXList.add(0.0);
    centreYList.add(0.0);
    radiusList.add(0.0);
    commentStateList.add(0);
    maxX = -9999.0;
    maxY = -9999.0;
    minX = 9999.0;
    minY = 9999.0;
    toolChangeX = 0.0;
    toolChangeY = 0.0;
    toolChangeZ = 500.0;
    xUsed = false;
    yUsed = false;
    xCounted = false;
    yCounted = false;
    // Counts the start block, so the first line read gets the next index.
    blockCount.value = blockCount.value + 1;
}

// Only pair 1 is set; pairs 2 and 3 have no opening marker, so SetCommentMarkers skips them.
kNcGeometry kNcGeometry::WithParenthesisComments() {
    return kNcGeometry("(", ")", "", "", "", "");
}

// Assigning a fresh object discards every block and any markers set otherwise, leaving parenthesis
// comments.
void kNcGeometry::Reset() {
    *this = WithParenthesisComments();
}

void kNcGeometry::SetCommentMarkers(std::string_view open1, std::string_view close1,
                                    std::string_view open2, std::string_view close2,
                                    std::string_view open3, std::string_view close3) {
    openMarkers = {std::string(open1), std::string(open2), std::string(open3)};
    closeMarkers = {std::string(close1), std::string(close2), std::string(close3)};

    // Pair 1 always takes part; pairs 2 and 3 only with an opening marker. A pair without an
    // opening marker, or one closed by the line end, cuts even a text that lacks its markers.
    markerStarts_ = {};
    // Example: with "(" and ")" this stays true; if any pair that takes part closes with "\n", the
    // loop turns it false.
    markerlessTextIsPlain_ = !openMarkers[0].empty();
    for (std::size_t pair = 0; pair < openMarkers.size(); ++pair) {
        if (pair > 0 && openMarkers[pair].empty()) {
            continue;
        }
        markerlessTextIsPlain_ = markerlessTextIsPlain_ && closeMarkers[pair] != "\n";
        for (const std::string& marker : {openMarkers[pair], closeMarkers[pair]}) {
            if (!marker.empty()) {
                // Indexed by the first byte taken as unsigned char, so bytes above 127 do not give
                // a negative index.
                markerStarts_[static_cast<unsigned char>(marker.front())] = true;
            }
        }
    }
}

// Gives every per-block column room for `blocks` entries, so appending that many blocks needs no
// reallocation.
void kNcGeometry::Reserve(int blocks) {
    blockTexts.reserve(blocks);
    for (kNcWord* column :
         {&x, &y, &z, &i, &j, &k, &t, &h, &d, &f, &group00, &motion, &plane, &distanceMode,
          &cutterComp, &toolLengthComp, &cannedCycle, &returnLevel, &workOffset}) {
        column->reserve(blocks);
    }
    valueTexts.reserve(blocks);
    for (kDoubleList* column :
         {&absXList, &absYList, &absZList, &centreXList, &centreYList, &radiusList}) {
        column->reserve(blocks);
    }
    commentStateList.reserve(blocks);
}

void kNcGeometry::ShareProgramText(std::shared_ptr<const std::string> text) {
    blockTexts.Share(std::move(text));
}

// Example: with blockCount.value 5, block 0 reads entry 4. Index 0 itself, the start block, cannot
// be read through the accessors that use this.
int kNcGeometry::LastIfZero(int block) const {
    return block == 0 ? blockCount.value - 1 : block;
}

std::string_view kNcGeometry::BlockTextView(int block) const {
    return blockTexts.at(block);
}

std::string kNcGeometry::BlockText(int block) const {
    return std::string(BlockTextView(block));
}

double kNcGeometry::ProgrammedX(int block) const {
    return x.at(LastIfZero(block));
}
double kNcGeometry::ProgrammedY(int block) const {
    return y.at(LastIfZero(block));
}
double kNcGeometry::ProgrammedZ(int block) const {
    return z.at(LastIfZero(block));
}
double kNcGeometry::ProgrammedI(int block) const {
    return i.at(LastIfZero(block));
}
double kNcGeometry::ProgrammedJ(int block) const {
    return j.at(LastIfZero(block));
}
double kNcGeometry::ProgrammedK(int block) const {
    return k.at(LastIfZero(block));
}
double kNcGeometry::AbsoluteX(int block) const {
    return absXList.at(LastIfZero(block));
}
double kNcGeometry::AbsoluteY(int block) const {
    return absYList.at(LastIfZero(block));
}
double kNcGeometry::AbsoluteZ(int block) const {
    return absZList.at(LastIfZero(block));
}
double kNcGeometry::CentreX(int block) const {
    return centreXList.at(LastIfZero(block));
}
double kNcGeometry::CentreY(int block) const {
    return centreYList.at(LastIfZero(block));
}
double kNcGeometry::Radius(int block) const {
    return radiusList.at(LastIfZero(block));
}

BlockState kNcGeometry::StateOf(int block) const {
    const int count = blockCount.value;
    // Unlike LastIfZero, 0 here is the start block; -3 reads block 0, and an index of count or
    // more reads block count - 1.
    const int b = block < 0 ? 0 : (block >= count ? count - 1 : block);
    BlockState state;
    state.motion = truncateToInt(motion.at(b));
    state.plane = truncateToInt(plane.at(b));
    state.distanceMode = truncateToInt(distanceMode.at(b));
    const int comp = truncateToInt(cutterComp.at(b));
    // Code 40, compensation off, reads as 0; any other code, such as 41 or 42, is passed on as it
    // is.
    state.compensation = comp == 40 ? 0 : comp;
    state.d = truncateToInt(d.at(b));
    state.x = absXList.at(b);
    state.y = absYList.at(b);
    state.z = absZList.at(b);
    state.centreX = centreXList.at(b);
    state.centreY = centreYList.at(b);
    state.radius = radiusList.at(b);
    state.commentState = commentStateList.at(b);
    state.feedText = valueText(b);
    return state;
}

// Three decimals, as in the tool change words that InterpretBlock appends.
std::string kNcGeometry::AbsoluteXText(int block) const {
    return withPrefix("X", realToText(AbsoluteX(block), 3));
}

std::string kNcGeometry::AbsoluteYText(int block) const {
    return withPrefix("Y", realToText(AbsoluteY(block), 3));
}

std::string kNcGeometry::AbsoluteZText(int block) const {
    return withPrefix("Z", realToText(AbsoluteZ(block), 3));
}

// Motion code 0 is the rapid; a code such as 0.5 also truncates to 0.
bool kNcGeometry::IsRapid(int block) const {
    return truncateToInt(motion.at(LastIfZero(block))) == 0;
}

int kNcGeometry::Compensation(int block) const {
    const int code = truncateToInt(cutterComp.at(LastIfZero(block)));
    return code == 40 ? 0 : code;
}

int kNcGeometry::CommentState(int block) const {
    return commentStateList.at(LastIfZero(block));
}

}  // namespace tolvex
