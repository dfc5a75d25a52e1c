#include "nc/gcode_groups.h"

#include <array>
#include <cstring>

#include "util/text.h"

namespace tolvex {

namespace {

constexpr int kNoGroup = -1;
constexpr int kMotionGroup = 1;
constexpr int kHighestCode = 99;

// The start entries, in the order the scan tests the groups.
constexpr std::array<int, kNcGCode::kGroupCount> kStartCodes = {28, 0, 17, 90, 40, 49, 80, 98, 54};

// The group of every code that has one, by its integer part. Every code belongs to one group at
// most, so a pass over the groups in their order takes the codes of a block one after another.
constexpr std::array<int, kHighestCode + 1> GroupsByCode() {
    std::array<int, kHighestCode + 1> groups{};
    for (int& group : groups) {
        group = kNoGroup;
    }
    const auto put = [&groups](int group, std::initializer_list<int> codes) {
        for (const int code : codes) {
            groups[static_cast<std::size_t>(code)] = group;
        }
    };
    put(0, {4, 28, 29, 30, 52, 53, 92});
    put(kMotionGroup, {0, 1, 2, 3, 33});
    put(2, {17, 18, 19});
    put(3, {90, 91});
    put(4, {40, 41, 42});
    put(5, {43, 44, 49});
    put(6, {73, 74, 76, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89});
    put(7, {98, 99});
    put(8, {54, 55, 56});
    return groups;
}
constexpr std::array<int, kHighestCode + 1> kGroupOfCode = GroupsByCode();

int groupOf(int code, bool hasNumber) {
    if (code < 0 || code > kHighestCode) {
        return kNoGroup;
    }
    const int group = kGroupOfCode[static_cast<std::size_t>(code)];
    // "G" alone reads as 0 but is no motion code.
    return group == kMotionGroup && !hasNumber ? kNoGroup : group;
}

// The integer part of a G-code's number, as its column will read it.
int CodeOf(std::string_view number) {
    // Most codes are a few digits: their value needs no conversion.
    if (!number.empty() && number.size() <= 4) {
        int code = 0;
        for (const char c : number) {
            if (c < '0' || c > '9') {
                return truncateToInt(textToNumber(number, 1));
            }
            code = code * 10 + (c - '0');
        }
        return code;
    }
    return truncateToInt(textToNumber(number, 1));
}

}  // namespace

std::array<kNcWord*, kNcGCode::kGroupCount> kNcGCode::columns() {
    return {&group00,        &motion,      &plane,       &distanceMode, &cutterComp,
            &toolLengthComp, &cannedCycle, &returnLevel, &workOffset};
}

kNcGCode::kNcGCode() {
    const auto columns = this->columns();
    for (std::size_t g = 0; g < kGroupCount; ++g) {
        columns[g]->addValue(kStartCodes[g], 2);
    }
    count = 1;
}

std::array<std::string_view, kNcGCode::kGroupCount> kNcGCode::Scan(std::string_view block) {
    const void* letter = block.empty() ? nullptr : std::memchr(block.data(), 'G', block.size());
    return Scan(block, letter == nullptr ? std::string_view::npos
                                         : static_cast<std::size_t>(
                                               static_cast<const char*>(letter) - block.data()));
}

std::array<std::string_view, kNcGCode::kGroupCount> kNcGCode::Scan(std::string_view block,
                                                                   std::size_t firstG) {
    std::array<std::string_view, kGroupCount> numbers{};
    if (firstG == std::string_view::npos) {
        return numbers;
    }
    // Passes over the groups, each looking at the first G-code still in the block, take the
    // codes one after another as long as each belongs to a group; the first that belongs to none
    // ends the scan. Taking a code removes it from the block; everything before it has no "G",
    // so the block left is always its text from `rest` on.
    std::string_view rest = block.substr(firstG);
    while (!rest.empty()) {
        const void* letter = std::memchr(rest.data(), 'G', rest.size());
        if (letter == nullptr) {
            break;
        }
        const auto at = static_cast<std::size_t>(static_cast<const char*>(letter) - rest.data());
        const std::string_view number = wordNumberSpan(rest.substr(at), "G");
        const int group = groupOf(CodeOf(number), !number.empty());
        if (group == kNoGroup) {
            break;
        }
        numbers[static_cast<std::size_t>(group)] = number;
        rest.remove_prefix(at + 1 + number.size());
    }
    return numbers;
}

int kNcGCode::addFromText(std::string_view block) {
    const void* letter = block.empty() ? nullptr : std::memchr(block.data(), 'G', block.size());
    return addFromText(
        block, letter == nullptr
                   ? std::string_view::npos
                   : static_cast<std::size_t>(static_cast<const char*>(letter) - block.data()));
}

int kNcGCode::addFromText(std::string_view block, std::size_t firstG) {
    const std::array<std::string_view, kGroupCount> numbers = Scan(block, firstG);
    const auto columns = this->columns();
    for (std::size_t g = 0; g < kGroupCount; ++g) {
        // A group the block leaves keeps its previous entry.
        if (numbers[g].empty()) {
            columns[g]->addCarried();
        } else {
            columns[g]->addFromNumber(numbers[g]);
        }
    }
    return ++count;
}

}  // namespace tolvex
