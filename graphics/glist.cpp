#include "graphics/glist.h"

namespace tolvex {

int GList::AddLine(const GLine& line) {
    lines.push_back(line);
    kinds.emplace_back("L");
    ++count;
    return LineCount();
}

int GList::AddCircle(const GCircle& circle) {
    circles.push_back(circle);
    kinds.emplace_back("C");
    ++count;
    return CircleCount();
}

void GList::Clear() {
    lines.clear();
    circles.clear();
    kinds.clear();
    count = 0;
}

}  // namespace tolvex
