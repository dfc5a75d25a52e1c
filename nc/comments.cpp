#include <algorithm>
#include <cstddef>

#include "nc/nc_geometry.h"

namespace tolvex {

namespace {

constexpr auto npos = std::string_view::npos;

// The next occurrence of a marker at or after a position that only moves forward. Caching the
// last hit keeps a scan over a long line linear however many markers it holds.
class MarkerCursor {
  public:
    MarkerCursor(std::string_view text, std::string_view marker)
        : text_(text), marker_(marker), next_(marker.empty() ? npos : text.find(marker)) {}

    std::size_t from(std::size_t pos) {
        if (next_ != npos && next_ < pos) {
            next_ = text_.find(marker_, pos);
        }
        return next_;
    }

  private:
    std::string_view text_;
    std::string_view marker_;
    std::size_t next_;
};

bool isEmptyLine(std::string_view text) {
    return text.empty() || text == "\n";
}

}  // namespace

int kNcGeometry::PreviousCommentState(int block) const {
    const int resolved = block == 0 ? blockTexts.size() - 1 : block;
    return resolved >= 1 ? commentStateList.peek(resolved - 1) : 0;
}

int kNcGeometry::MarkerCommentState(std::string_view text, std::string_view open,
                                    std::string_view close, int block) const {
    const int previous = PreviousCommentState(block);
    if (previous != 0 && previous != 1 && previous != 2) {
        return -1;
    }
    MarkerCursor opens(text, open);
    MarkerCursor closes(text, close);
    std::size_t openAt = opens.from(0);
    std::size_t closeAt = closes.from(0);
    if (openAt != npos && close.empty()) {
        return 1;
    }
    if (previous != 2 && openAt == npos && closeAt == npos) {
        return 0;
    }
    // Nesting depth plus one: 1 outside a comment, 2 inside one.
    int n = previous == 0 ? 1 : previous;
    const std::size_t skip = std::max(open.size(), close.size());
    while (openAt != npos || closeAt != npos) {
        std::size_t p;
        if (closeAt != npos && (openAt == npos || closeAt <= openAt)) {
            --n;
            p = closeAt;
        } else {
            ++n;
            p = openAt;
        }
        openAt = opens.from(p + skip);
        closeAt = closes.from(p + skip);
    }
    if (n == 1 || n == 2) {
        return close.empty() ? n - 1 : n;
    }
    return -1;
}

std::string kNcGeometry::RemoveComments(std::string_view text, std::string_view open,
                                        std::string_view close, int block) const {
    const bool startsInside = PreviousCommentState(block) == 2;
    if (text.empty()) {
        return {};
    }
    if (close.empty() || close == "\n") {
        // Comments to the end of the line: cut at the opening marker. A pair closed by the
        // line end cuts everything when its opening marker is absent, as it always has.
        const std::size_t e = startsInside || open.empty() ? 0 : text.find(open);
        if (e == npos) {
            return close.empty() ? std::string(text) : std::string();
        }
        return std::string(text.substr(0, e));
    }

    std::string result;
    result.reserve(text.size());
    MarkerCursor opens(text, open);
    MarkerCursor closes(text, close);
    std::size_t pos = 0;
    if (startsInside || open.empty()) {
        // The block continues a comment (or the pair has no opening marker): it runs through
        // the first closing marker.
        const std::size_t closeAt = closes.from(0);
        if (closeAt == npos) {
            return {};
        }
        pos = closeAt + close.size();
    }
    while (pos < text.size()) {
        const std::size_t openAt = opens.from(pos);
        const std::size_t closeAt = closes.from(pos);
        if (openAt == npos && closeAt == npos) {
            result.append(text.substr(pos));
            break;
        }
        if (closeAt != npos && (openAt == npos || closeAt <= openAt)) {
            // A closing marker with nothing open ends a comment that began before the text.
            result.clear();
            pos = closeAt + close.size();
            continue;
        }
        result.append(text.substr(pos, openAt - pos));
        // Skip the comment through the closing marker that brings the nesting back to zero.
        int depth = 1;
        pos = openAt + open.size();
        while (depth > 0) {
            const std::size_t nextOpen = opens.from(pos);
            const std::size_t nextClose = closes.from(pos);
            if (nextClose == npos) {
                return result;
            }
            if (nextOpen != npos && nextOpen < nextClose) {
                ++depth;
                pos = nextOpen + open.size();
            } else {
                --depth;
                pos = nextClose + close.size();
            }
        }
    }
    return result;
}

int kNcGeometry::EvaluateCommentState(int block) const {
    return CommentStateOf(BlockTextView(block == 0 ? blockTexts.size() - 1 : block), block);
}

int kNcGeometry::CommentStateOf(std::string_view text, int block) const {
    int pair = 0;
    int r = MarkerCommentState(text, openMarkers[0], closeMarkers[0], block);
    if ((r == 0 || r == 1) && !openMarkers[1].empty()) {
        const std::string rest = RemoveComments(text, openMarkers[0], closeMarkers[0], block);
        if (!isEmptyLine(rest)) {
            pair = 1;
            r = MarkerCommentState(rest, openMarkers[1], closeMarkers[1], block);
        }
    }
    if (r != 0 && r != 1) {
        return r;
    }
    if (!openMarkers[2].empty()) {
        // Only the current pair is removed from the full text before pair 3 is examined.
        const std::string rest = RemoveComments(text, openMarkers[pair], closeMarkers[pair], block);
        if (!isEmptyLine(rest)) {
            r = MarkerCommentState(rest, openMarkers[2], closeMarkers[2], block);
        }
    }
    return r;
}

std::string kNcGeometry::TextWithoutComments(int block) const {
    return CommentFreeText(BlockTextView(block == 0 ? blockTexts.size() - 1 : block), block);
}

bool kNcGeometry::HasNoComment(std::string_view text, int block) const {
    const int previous = PreviousCommentState(block);
    if (!markerlessTextIsPlain_ || (previous != 0 && previous != 1)) {
        return false;
    }
    for (const char c : text) {
        if (markerStarts_[static_cast<unsigned char>(c)]) {
            return false;
        }
    }
    return true;
}

std::string kNcGeometry::CommentFreeText(std::string_view text, int block) const {
    std::string result = RemoveComments(text, openMarkers[0], closeMarkers[0], block);
    const int previous = PreviousCommentState(block);
    if (previous == 0 || previous == 1) {
        for (int pair = 1; pair <= 2; ++pair) {
            if (!openMarkers[pair].empty() && !isEmptyLine(result)) {
                result = RemoveComments(result, openMarkers[pair], closeMarkers[pair], block);
            }
        }
    }
    return result;
}

}  // namespace tolvex
