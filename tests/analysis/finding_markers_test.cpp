#include "analysis/finding_markers.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/analysis/loaded_geometry.h"

namespace tolvex {

void PrintTo(const PathMarker& m, std::ostream* os) {
    *os << m.block << " at " << m.at.x << ", " << m.at.y;
}

namespace {

// A finding about the machine is marked where it puts the machine; the others have no place.
// Two findings at one place of a block are one marker.
TEST(FindingMarkers, MarkWhereTheMachineGoesWrong) {
    const LoadedGeometry loaded("G00 X1. Y2.\nG02 X10. Y0 R5.\nG01 X3. Y4.\n");
    const std::vector<Finding> findings = {
        {FindingKind::RapidAcrossStock, 1, "across", Point3{0.5, 1, -2}},
        {FindingKind::ArcRadiusNotSupported, 2, "radius"},
        {FindingKind::FeedWithoutRate, 2, "no rate", Point3{10, 0, 500}},
        {FindingKind::SetupComment, 2, "cannot read"},
        {FindingKind::FeedWithoutRate, 3, "no rate", Point3{3, 4, 500}},
        {FindingKind::FeedSpindleStopped, 3, "stopped", Point3{3, 4, 500}},
        {FindingKind::FeedWithoutRate, 9, "past the last block", Point3{1, 1, 1}},
    };
    EXPECT_EQ(
        FindingMarkers(findings, *loaded.geometry),
        (std::vector<PathMarker>{{1, kPoint(0.5, 1)}, {2, kPoint(10, 0)}, {3, kPoint(3, 4)}}));
}

}  // namespace
}  // namespace tolvex
