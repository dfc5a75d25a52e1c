#include "graphics/glist.h"

#include "util/plane_math.h"

namespace tolvex {

namespace {

constexpr char kLineLetter = 'L';
constexpr char kCircleLetter = 'C';

}  // namespace

int GList::AddLine(const GLine& line) {
    lines.push_back(line);
    kinds.push_back(kLineLetter);
    ++count;
    return LineCount();
}

int GList::AddCircle(const GCircle& circle) {
    circles.push_back(circle);
    kinds.push_back(kCircleLetter);
    ++count;
    return CircleCount();
}

void GList::Reserve(int lineCount, int circleCount) {
    lines.reserve(static_cast<std::size_t>(Max(lineCount, 0)));
    circles.reserve(static_cast<std::size_t>(Max(circleCount, 0)));
    kinds.reserve(static_cast<std::size_t>(Max(lineCount, 0)) +
                  static_cast<std::size_t>(Max(circleCount, 0)));
}

void GList::RemoveLast() {
    if (kinds.empty()) {
        return;
    }
    if (kinds.back() == kLineLetter) {
        lines.pop_back();
    } else {
        circles.pop_back();
    }
    kinds.pop_back();
    --count;
}

const std::string& GList::Kind(int i) const {
    static const std::string kLine(1, kLineLetter);
    static const std::string kCircle(1, kCircleLetter);
    return KindLetter(i) == kLineLetter ? kLine : kCircle;
}

void GList::Clear() {
    lines.clear();
    circles.clear();
    kinds.clear();
    count = 0;
}

}  // namespace tolvex
