/*
 * Checks one canned-cycle block at a time and turns what is wrong with it into findings. Add runs
 * the checks in a fixed order and passes every message through Report, which drops a message equal
 * to the last one of its kind in the same cycle run. A new run forgets those messages, so each
 * cycle reports afresh.
 */
#include "analysis/cycle_findings.h"

#include "util/text.h"

namespace tolvex {

namespace {

std::string Number(double value) {
    return realToText(value, 4);
}

std::string CodeText(int code) {
    return std::string("G").append(intToText(code, 2));
}

// The slot is the kind's distance from CycleWithoutLevels, so every kind passed to Report must lie
// within the six places after it for reported_ to be indexed in range.
std::size_t SlotOf(FindingKind kind) {
    return static_cast<std::size_t>(kind) -
           static_cast<std::size_t>(FindingKind::CycleWithoutLevels);
}

}  // namespace

void CycleFindings::Report(FindingKind kind, int block, std::string message,
                           std::vector<Finding>& findings) {
    std::string& last = reported_[SlotOf(kind)];
    // A repeated text is skipped: "R -2 below bottom Z 5" on five blocks is one finding, while a
    // bottom changed to 6 on the third block gives a second.
    if (last == message) {
        return;
    }
    last = message;
    findings.push_back({kind, block, std::move(message)});
}

void CycleFindings::Add(int block, const CycleBlock& cycle, const MachineOptions& options,
                        std::vector<Finding>& findings) {
    if (cycle.run != run_) {
        run_ = cycle.run;
        reported_ = {};
    }
    const std::string code = CodeText(cycle.code);
    std::string caps;
    for (const std::string& cap : CycleCaps(cycle, options)) {
        caps += caps.empty() ? cap : "; " + cap;
    }
    if (!caps.empty()) {
        Report(FindingKind::CycleCapped, block, code + ": " + caps, findings);
    }
    // Caps are reported before this return, so a cycle outside G17 still gets them; the level,
    // peck and start checks are skipped.
    if (cycle.plane != 17) {
        Report(FindingKind::CycleOutsideXyPlane, block,
               "canned cycle " + code + " in " +
                   std::string("G").append(intToText(cycle.plane, 2)) + " is not drawn",
               findings);
        return;
    }
    if (!cycle.r || !cycle.bottom) {
        const std::string missing = !cycle.r && !cycle.bottom ? "Z or R" : (!cycle.r ? "R" : "Z");
        Report(FindingKind::CycleWithoutLevels, block,
               "canned cycle " + code + " without " + missing + " is not drawn", findings);
        return;
    }
    const double r = *cycle.r;
    const double bottom = *cycle.bottom;
    if (cycle.code != 87 && r < bottom) {
        Report(FindingKind::CycleRBelowBottom, block,
               "R " + Number(r) + " is below the hole's bottom Z " + Number(bottom), findings);
    }
    if (cycle.code == 73 || cycle.code == 83) {
        if (!cycle.q) {
            Report(FindingKind::CycleWithoutPeck, block,
                   code + " without a peck depth Q drills in one pass", findings);
        } else if (!(*cycle.q > 0)) {
            Report(
                FindingKind::CycleWithoutPeck, block,
                code + " peck depth Q " + Number(*cycle.q) + " is not above 0: drills in one pass",
                findings);
        }
    }
    if (cycle.code != 87 && cycle.holeCount > 0 && cycle.startZ < r) {
        Report(FindingKind::CycleStartsBelowR, block,
               "the tool starts at Z " + Number(cycle.startZ) + ", below R " + Number(r) +
                   ": it rapids up to R",
               findings);
    }
}

}  // namespace tolvex
