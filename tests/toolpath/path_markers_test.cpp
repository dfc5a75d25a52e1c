/*
 * Checks how the error pen rings marker points, each a block number and a program point.
 * DrawPathMarkers rings the markers whose block is below a bound. DrawMarkerSteps draws or erases
 * only the markers passed when the bound moves. The fixture records the surface calls, and Rings
 * keeps each AngleArc's pixel centre and radius.
 */
#include "toolpath/path_markers.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "tests/support/recording_surface.h"
#include "toolpath/path_pens.h"

namespace tolvex {
namespace {

// A 100 x 100 surface at scale 2 with the origin in its middle: program point (x, y) is pixel
// (50 + 2x, 50 - 2y), and a marker's ring of 5 pixels is a circle of 2.5 units.
class PathMarkersTest : public ::testing::Test {
  protected:
    PathMarkersTest() {
        canvas.Bind(surface, 100, 100, 1.0);
        canvas.SetScale(2);
    }

    // The rings drawn, as the arcs' centres.
    std::vector<std::vector<double>> Rings() const {
        // Gives x, y and pixel radius for each ring, in drawing order.
        std::vector<std::vector<double>> rings;
        for (const SurfaceCall& call : surface.Drawing()) {
            if (call.op == "AngleArc") {
                rings.push_back({call.args[0], call.args[1], call.args[2]});
            }
        }
        return rings;
    }

    const GPen& errorPen = StandardPathPens()[IndexOf(PenKind::Error)];
    RecordingSurface surface{100, 100};
    kCanvas canvas;
    const std::vector<PathMarker> markers = {
        {2, kPoint(0, 0)}, {3, kPoint(10, 5)}, {3, kPoint(-10, -5)}, {5, kPoint(1, 1)}};
};

TEST_F(PathMarkersTest, RingsAroundTheMarkersBeforeTheBound) {
    // Bound 4 takes the markers of blocks 2, 3 and 3, so (10, 5) lands at (50 + 20, 50 - 10) =
    // (70, 40); block 5's marker is left out.
    DrawPathMarkers(canvas, markers, 4, errorPen);
    EXPECT_EQ(Rings(), (std::vector<std::vector<double>>{{50, 50, 5}, {70, 40, 5}, {30, 60, 5}}));
    EXPECT_EQ(surface.Last("PenColor"), errorPen.color);
    EXPECT_EQ(surface.Last("PenWidth"), 2);
    EXPECT_EQ(surface.Last("PenStyle"), 0);
}

TEST_F(PathMarkersTest, NoMarkersDrawNothing) {
    DrawPathMarkers(canvas, {}, 100, errorPen);
    // Bound 2 excludes block 2's own marker, so no marker qualifies.
    DrawPathMarkers(canvas, markers, 2, errorPen);
    EXPECT_TRUE(surface.Drawing().empty());
}

TEST_F(PathMarkersTest, TheRingKeepsItsSizeAtAnyScale) {
    canvas.SetScale(40);
    // At scale 40 the ring is still 5 pixels, and bound 3 keeps only block 2's marker.
    DrawPathMarkers(canvas, markers, 3, errorPen);
    EXPECT_EQ(Rings(), (std::vector<std::vector<double>>{{50, 50, 5}}));
}

TEST_F(PathMarkersTest, APlaceThatIsNoPointIsLeftOut) {
    const std::vector<PathMarker> far = {{1, kPoint(std::numeric_limits<double>::infinity(), 0)},
                                         {2, kPoint(0, 0)}};
    // The marker at infinite x is skipped, and the finite one after it is still drawn.
    DrawPathMarkers(canvas, far, 10, errorPen);
    EXPECT_EQ(Rings(), (std::vector<std::vector<double>>{{50, 50, 5}}));
}

TEST_F(PathMarkersTest, StepsDownDrawAndStepsUpEraseTheBlocksPassed) {
    // From 1 to 3 draws the markers of blocks 2 and 3. From 5 to 2 erases blocks 3 and 5 but not
    // 2: the blocks after the lower bound up to the higher one.
    DrawMarkerSteps(canvas, markers, 1, 3, errorPen);
    EXPECT_EQ(Rings(), (std::vector<std::vector<double>>{{50, 50, 5}, {70, 40, 5}, {30, 60, 5}}));
    EXPECT_EQ(surface.Last("PenColor"), errorPen.color);

    surface.calls.clear();
    DrawMarkerSteps(canvas, markers, 5, 2, errorPen);
    // Erasing redraws in list order with the pen's backColor at width 3, so block 5's (1, 1) is
    // ring (52, 48).
    EXPECT_EQ(Rings(), (std::vector<std::vector<double>>{{70, 40, 5}, {30, 60, 5}, {52, 48, 5}}));
    EXPECT_EQ(surface.Last("PenColor"), errorPen.backColor);
    EXPECT_EQ(surface.Last("PenWidth"), 3);

    surface.calls.clear();
    // Equal bounds pass no block and draw nothing.
    DrawMarkerSteps(canvas, markers, 3, 3, errorPen);
    EXPECT_TRUE(surface.Drawing().empty());
}

}  // namespace
}  // namespace tolvex
