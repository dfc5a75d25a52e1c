#include "nc/gcode_groups.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "util/text.h"

namespace tolvex {

namespace {

struct GroupCodes {
    int start;
    std::initializer_list<int> codes;
};

// In the order the scan tests them; index i belongs to the i-th column of columns().
const std::array<GroupCodes, kNcGCode::kGroupCount> kGroups = {{
    {28, {4, 28, 29, 30, 52, 53, 92}},
    {0, {0, 1, 2, 3, 33}},
    {17, {17, 18, 19}},
    {90, {90, 91}},
    {40, {40, 41, 42}},
    {49, {43, 44, 49}},
    {80, {73, 74, 76, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89}},
    {98, {98, 99}},
    {54, {54, 55, 56}},
}};
constexpr std::size_t kMotionGroup = 1;

bool belongsTo(const GroupCodes& group, int code) {
    return std::find(group.codes.begin(), group.codes.end(), code) != group.codes.end();
}

}  // namespace

std::array<kNcWord*, kNcGCode::kGroupCount> kNcGCode::columns() {
    return {&group00,        &motion,      &plane,       &distanceMode, &cutterComp,
            &toolLengthComp, &cannedCycle, &returnLevel, &workOffset};
}

kNcGCode::kNcGCode() {
    const auto columns = this->columns();
    for (std::size_t g = 0; g < kGroupCount; ++g) {
        columns[g]->addValue(kGroups[g].start, 2);
    }
    count = 1;
}

int kNcGCode::addFromText(std::string_view block) {
    const auto columns = this->columns();
    // The word each group takes from this block; the last one found wins.
    std::array<std::string, kGroupCount> words;

    // Passes over the groups, each group looking at the first G-code still in the block, until
    // a pass takes nothing. Taking a code removes it from the block; everything before it has
    // no "G", so the block left is always its text from `rest` on.
    std::string_view rest = block;
    bool tookAny = rest.find(address) != std::string_view::npos;
    while (tookAny) {
        tookAny = false;
        for (std::size_t g = 0; g < kGroupCount; ++g) {
            const std::string number = group00.numberText(rest);
            const int code = truncateToInt(textToNumber(number, 1));
            const bool motionNeedsDigits = g == kMotionGroup && number.empty();
            if (!belongsTo(kGroups[g], code) || motionNeedsDigits) {
                continue;
            }
            words[g] = address + number;
            rest.remove_prefix(rest.find(address) + words[g].size());
            tookAny = true;
        }
    }

    for (std::size_t g = 0; g < kGroupCount; ++g) {
        if (words[g].empty()) {
            words[g] = columns[g]->lastText();
        }
        columns[g]->addFromText(words[g]);
    }
    return ++count;
}

}  // namespace tolvex
