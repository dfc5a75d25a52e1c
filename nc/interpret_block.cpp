#include <string>
#include <string_view>

#include "nc/nc_geometry.h"
#include "util/text.h"

namespace tolvex {

namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The working text of a block: a view of its line, of the line without comments or of a text
// the rewrites made, which live in `storage` once anything is appended.
class WorkingText {
  public:
    WorkingText(std::string_view text, std::string& storage) : text_(text), storage_(storage) {}

    operator std::string_view() const { return text_; }

    void Replace(std::string_view text) {
        storage_.assign(text);
        text_ = storage_;
    }

    void Append(std::string_view more) {
        if (text_.data() != storage_.data() || text_.size() != storage_.size()) {
            storage_.assign(text_);
        }
        storage_.append(more);
        text_ = storage_;
    }

  private:
    std::string_view text_;
    std::string& storage_;
};

}  // namespace

int kNcGeometry::InterpretBlock(std::string_view line) {
    const int block = blockCount;

    // 1. The block's text as given.
    blockTexts.append(line);

    // 2. Comments go; a G28 block's words name no point of the path. Most lines hold no
    // comment marker and are their own text without comments.
    const bool noComment = HasNoComment(line, block);
    if (!noComment) {
        commentFree_ = CommentFreeText(line, block);
    }
    WorkingText b(noComment ? line : std::string_view(commentFree_), work_);
    if (!Contains(b, "G28")) {
        xUsed = xUsed || Contains(b, "X");
        yUsed = yUsed || Contains(b, "Y");
    }

    // 3 to 9 rewrite the working text for codes the word parsers cannot express.
    // 4. Dwell: the X of G04 is a time, not a coordinate.
    if (Contains(b, "G04") || Contains(b, "G4")) {
        // A block without a code of group 00 keeps its previous one, which is no dwell.
        const std::string_view code = kNcGCode::Scan(b)[kNcGCode::kGroup00];
        if (!code.empty() && truncateToInt(textToNumber(code, 1)) == 4 && Contains(b, "X")) {
            const int milliseconds = truncateToInt(numberAfter(b, "X") * 1000.0);
            b.Replace(withPrefix("G04P", intToText(milliseconds, 1)));
        }
    }
    // 5. Reference return does not move: its intermediate point is dropped.
    if (Contains(b, "G28")) {
        b.Replace("G28");
    }
    // 6. Tool change: move to the tool change position and restart the extents.
    if (Contains(b, "M06") || Contains(b, "M6")) {
        b.Append(withPrefix("X", realToText(toolChangeX, 3)));
        b.Append(withPrefix("Y", realToText(toolChangeY, 3)));
        b.Append(withPrefix("Z", realToText(toolChangeZ, 3)));
        ResetExtents();
    }
    // 7. Subprogram end: an absolute rapid to the tool change height.
    if (Contains(b, "M99")) {
        b.Append("\nG90G00X0Y0Z500.");
    }
    // 8. Coordinate setting reads as an incremental rapid by the values it names.
    if (Contains(b, "G92")) {
        b.Append("\nG91G00X0Y0Z0.");
    }
    // 9. In G90 every coordinate column gets an absolute value, written or carried.
    if (Contains(b, "G90")) {
        const char* letters[] = {"X", "Y", "Z"};
        const kDoubleList* ends[] = {&absXList, &absYList, &absZList};
        for (int axis = 0; axis < 3; ++axis) {
            if (!Contains(b, letters[axis])) {
                b.Append(withPrefix(letters[axis], realToText(ends[axis]->at(block - 1), 5)));
            }
        }
    }

    // 10. One entry per column of every base.
    kNcXYZIJK::addFromText(b);
    kNcTool::addFromText(b);
    kNcFeed::addFromText(b);
    kNcGCode::addFromText(b);

    // 11. The modal codes this block ends up in.
    const int motionCode = truncateToInt(motion.at(block));
    const int planeCode = truncateToInt(plane.at(block));
    const int distanceCode = truncateToInt(distanceMode.at(block));

    // 12. Absolute end point. A G90 block after a G91 block ends at its own targets, which
    // step 9 made absolute.
    const auto endOf = [&](const kDoubleList& ends, const kNcWord& word, const char* letter) {
        if (distanceCode == 91) {
            return ends.at(block - 1) + (Contains(b, letter) ? word.at(block) : 0.0);
        }
        return word.at(block);
    };
    const double endX = endOf(absXList, x, "X");
    const double endY = endOf(absYList, y, "Y");
    const double endZ = endOf(absZList, z, "Z");
    absXList.add(endX);
    absYList.add(endY);
    absZList.add(endZ);

    // 13. The extents grow by the end point.
    UpdateExtents(endX, endY);

    // 14. Arc centre and radius; zeros keep the columns one entry per block.
    if (motionCode == 2 || motionCode == 3) {
        ComputeArc(planeCode, block);
    } else {
        centreXList.add(0.0);
        centreYList.add(0.0);
        radiusList.add(0.0);
    }

    // 15, 16. The comment state; the caller learns of a syntax error from it.
    commentStateList.add(noComment ? 0 : CommentStateOf(line, block));

    // 17. The block is complete.
    return ++blockCount;
}

}  // namespace tolvex
