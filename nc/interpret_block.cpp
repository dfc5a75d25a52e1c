#include <string>
#include <string_view>

#include "nc/letter_index.h"
#include "nc/nc_geometry.h"
#include "util/text.h"

namespace tolvex {

namespace {

// What the rewrites look for in a working text, found in one pass over it.
struct Codes {
    bool x = false;
    bool y = false;
    bool z = false;
    bool g04 = false;
    bool g4 = false;
    bool g28 = false;
    bool g90 = false;
    bool g92 = false;
    bool m06 = false;
    bool m6 = false;
    bool m99 = false;

    Codes(std::string_view text, const LetterIndex& letters)
        : x(letters.Has(text, 'X')), y(letters.Has(text, 'Y')), z(letters.Has(text, 'Z')) {
        for (std::size_t i = letters.Find(text, 'G'); i != std::string_view::npos;
             i = text.find('G', i + 1)) {
            const std::string_view next = text.substr(i + 1, 2);
            g04 = g04 || next == "04";
            g4 = g4 || next.starts_with('4');
            g28 = g28 || next == "28";
            g90 = g90 || next == "90";
            g92 = g92 || next == "92";
        }
        for (std::size_t i = letters.Find(text, 'M'); i != std::string_view::npos;
             i = text.find('M', i + 1)) {
            const std::string_view next = text.substr(i + 1, 2);
            m06 = m06 || next == "06";
            m6 = m6 || next.starts_with('6');
            m99 = m99 || next == "99";
        }
    }
};

// The working text of a block: a view of its line, of the line without comments or of a text
// the rewrites made, which live in `storage` once anything is appended.
class WorkingText {
  public:
    WorkingText(std::string_view text, std::string& storage)
        : text_(text), storage_(storage), letters_(text), codes_(text, letters_) {}

    operator std::string_view() const { return text_; }
    // What the text holds now.
    const Codes& Holds() const { return codes_; }
    // Where its letters are.
    const LetterIndex& Letters() const { return letters_; }

    void Replace(std::string_view text) {
        storage_.assign(text);
        text_ = storage_;
        Reindex();
    }

    void Append(std::string_view more) {
        if (text_.data() != storage_.data() || text_.size() != storage_.size()) {
            storage_.assign(text_);
        }
        storage_.append(more);
        text_ = storage_;
        Reindex();
    }

  private:
    void Reindex() {
        letters_ = LetterIndex(text_);
        codes_ = Codes(text_, letters_);
    }

    std::string_view text_;
    std::string& storage_;
    LetterIndex letters_;
    Codes codes_;
};

}  // namespace

int kNcGeometry::InterpretBlock(std::string_view line) {
    const int block = blockCount.value;

    // 1. The block's text as given.
    blockTexts.append(line);

    // 2. Comments go; a G28 block's words name no point of the path. Most lines hold no
    // comment marker and are their own text without comments.
    const bool noComment = HasNoComment(line, block);
    if (!noComment) {
        commentFree_ = CommentFreeText(line, block);
    }
    WorkingText b(noComment ? line : std::string_view(commentFree_), work_);
    if (!b.Holds().g28) {
        xUsed = xUsed || b.Holds().x;
        yUsed = yUsed || b.Holds().y;
    }

    // 3 to 9 rewrite the working text for codes the word parsers cannot express.
    // 4. Dwell: the X of G04 is a time, not a coordinate.
    if (b.Holds().g04 || b.Holds().g4) {
        // A block without a code of group 00 keeps its previous one, which is no dwell.
        const std::string_view code = kNcGCode::Scan(b)[kNcGCode::kGroup00];
        if (!code.empty() && truncateToInt(textToNumber(code, 1)) == 4 && b.Holds().x) {
            const int milliseconds = truncateToInt(numberAfter(b, "X") * 1000.0);
            b.Replace(withPrefix("G04P", intToText(milliseconds, 1)));
        }
    }
    // 5. Reference return does not move: its intermediate point is dropped.
    if (b.Holds().g28) {
        b.Replace("G28");
    }
    // 6. Tool change: move to the tool change position and restart the extents.
    if (b.Holds().m06 || b.Holds().m6) {
        b.Append(withPrefix("X", realToText(toolChangeX, 3)));
        b.Append(withPrefix("Y", realToText(toolChangeY, 3)));
        b.Append(withPrefix("Z", realToText(toolChangeZ, 3)));
        ResetExtents();
    }
    // 7. Subprogram end: an absolute rapid to the tool change height.
    if (b.Holds().m99) {
        b.Append("\nG90G00X0Y0Z500.");
    }
    // 8. Coordinate setting reads as an incremental rapid by the values it names.
    if (b.Holds().g92) {
        b.Append("\nG91G00X0Y0Z0.");
    }
    // 9. In G90 every coordinate column gets an absolute value, written or carried.
    if (b.Holds().g90) {
        const char* letters[] = {"X", "Y", "Z"};
        const bool Codes::*holds[] = {&Codes::x, &Codes::y, &Codes::z};
        const kDoubleList* ends[] = {&absXList, &absYList, &absZList};
        for (int axis = 0; axis < 3; ++axis) {
            if (!(b.Holds().*holds[axis])) {
                b.Append(withPrefix(letters[axis], realToText(ends[axis]->peek(block - 1), 5)));
            }
        }
    }

    // 10. One entry per column of every base.
    kNcXYZIJK::addFromText(b, b.Letters());
    kNcTool::addFromText(b, b.Letters());
    kNcFeed::addFromText(b, b.Letters());
    kNcGCode::addFromText(b, b.Letters().Find(b, 'G'));

    // 11. The modal codes this block ends up in.
    const int motionCode = truncateToInt(motion.peek(block));
    const int planeCode = truncateToInt(plane.peek(block));
    const int distanceCode = truncateToInt(distanceMode.peek(block));

    // 12. Absolute end point. A G90 block after a G91 block ends at its own targets, which
    // step 9 made absolute.
    const auto endOf = [&](const kDoubleList& ends, const kNcWord& word, bool written) {
        if (distanceCode == 91) {
            return ends.peek(block - 1) + (written ? word.peek(block) : 0.0);
        }
        return word.peek(block);
    };
    const double endX = endOf(absXList, x, b.Holds().x);
    const double endY = endOf(absYList, y, b.Holds().y);
    const double endZ = endOf(absZList, z, b.Holds().z);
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
    blockCount.value = block + 1;
    return block + 1;
}

}  // namespace tolvex
