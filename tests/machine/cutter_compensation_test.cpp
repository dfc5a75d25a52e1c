#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "machine/machine_reader.h"
#include "machine/tool_centre_path.h"
#include "machine/tool_centre_reader.h"
#include "machine/tool_table.h"
#include "nc/nc_geometry.h"
#include "nc/program_loader.h"
#include "tests/support/case_name.h"

// The tool-centre path under G41 and G42. The expected points of corners, arcs and ends are
// those of a standard interpreter (rs274 -t TOOLTABLE -g) on the same programs; only the start
// moves differ there, where it goes to its point by way of a turn about the start point.
namespace tolvex {
namespace {

// T1: radius 5; T2: radius 2.
const std::vector<ToolTableEntry> kTable = {{1, 5, 0, "ten"}, {2, 2, 0, "four"}};

std::unique_ptr<kNcGeometry> Load(const std::string& text) {
    auto geometry = std::make_unique<kNcGeometry>(kNcGeometry::WithParenthesisComments());
    ProgramLoader loader(*geometry, text);
    loader.Run();
    return geometry;
}

MachineOptions WithTools(const std::vector<ToolTableEntry>& table) {
    MachineOptions options;
    options.tools = ToolOffsetsOf(table);
    return options;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", std::fabs(value) < 5e-5 ? 0.0 : value);
    return text;
}

const char* KindText(MoveKind kind) {
    switch (kind) {
        case MoveKind::Rapid:
            return "rapid";
        case MoveKind::Feed:
            return "feed";
        case MoveKind::Clockwise:
            return "cw";
        case MoveKind::CounterClockwise:
            return "ccw";
        case MoveKind::Dwell:
            break;
    }
    return "dwell";
}

// "BLOCK KIND X Y", and " c CX CY" for an arc: every move that goes somewhere or waits.
std::string Row(const MachineMove& move) {
    std::string row = std::to_string(move.block) + " " + KindText(move.kind) + " " +
                      Number(move.end.x) + " " + Number(move.end.y);
    if (move.IsArc()) {
        row += " c " + Number(move.centre.x) + " " + Number(move.centre.y);
    }
    return row;
}

bool Shows(const MachineMove& move, const Point3& from) {
    return move.kind == MoveKind::Dwell || move.IsArc() || move.end != from;
}

std::vector<std::string> CentreRows(const kNcGeometry& geometry, const MachineOptions& options) {
    std::vector<std::string> rows;
    ToolCentreReader reader(geometry, options);
    while (reader.Next()) {
        Point3 from = reader.Start();
        for (const MachineMove& move : reader.Moves()) {
            if (Shows(move, from)) {
                rows.push_back(Row(move));
            }
            from = move.end;
        }
    }
    return rows;
}

std::vector<std::string> ProgrammedRows(const kNcGeometry& geometry) {
    std::vector<std::string> rows;
    MachineReader reader(geometry);
    while (reader.Next()) {
        Point3 from = reader.Start();
        for (const MachineMove& move : reader.Moves()) {
            if (Shows(move, from)) {
                rows.push_back(Row(move));
            }
            from = move.end;
        }
    }
    return rows;
}

const char* IssueName(CompensationIssueKind kind) {
    switch (kind) {
        case CompensationIssueKind::NoRadius:
            return "no-radius";
        case CompensationIssueKind::OutsidePlane:
            return "outside-plane";
        case CompensationIssueKind::RadiusChange:
            return "d-change";
        case CompensationIssueKind::ConcaveArc:
            return "concave-arc";
        case CompensationIssueKind::Gouge:
            return "gouge";
        case CompensationIssueKind::ShortStart:
            return "short-start";
        case CompensationIssueKind::ArcStart:
            return "arc-start";
        case CompensationIssueKind::ShortEnd:
            return "short-end";
        case CompensationIssueKind::ArcEnd:
            break;
    }
    return "arc-end";
}

// "BLOCK NAME" and what the issue says beyond its kind.
std::string IssueRow(const CompensationIssue& issue) {
    std::string row = std::to_string(issue.block) + " " + IssueName(issue.kind);
    switch (issue.kind) {
        case CompensationIssueKind::NoRadius:
            return row + " D" + std::to_string(issue.d);
        case CompensationIssueKind::OutsidePlane:
            return row + " G" + std::to_string(issue.code) + " G" + std::to_string(issue.plane);
        case CompensationIssueKind::RadiusChange:
            return row + " D" + std::to_string(issue.previousD) + " D" + std::to_string(issue.d);
        case CompensationIssueKind::ConcaveArc:
        case CompensationIssueKind::ShortStart:
        case CompensationIssueKind::ShortEnd:
            return row + " " + Number(issue.length) + " r " + Number(issue.radius);
        case CompensationIssueKind::Gouge:
            return row + (issue.cause == GougeCause::Reverses ? " reverses"
                          : issue.cause == GougeCause::Flips  ? " flips"
                                                              : " no-meeting");
        case CompensationIssueKind::ArcStart:
        case CompensationIssueKind::ArcEnd:
            break;
    }
    return row + " r " + Number(issue.radius);
}

std::vector<std::string> IssueRows(const kNcGeometry& geometry, const MachineOptions& options) {
    ToolCentreReader reader(geometry, options);
    while (reader.Next()) {
    }
    std::vector<std::string> rows;
    for (const CompensationIssue& issue : reader.Issues()) {
        rows.push_back(IssueRow(issue));
    }
    return rows;
}

struct PathCase {
    const char* name;
    const char* program;
    std::vector<std::string> rows;
};

const PathCase kPaths[] = {
    // The 50 x 50 square cut inside, to the left of travel: the tool centre runs 5 inside.
    {"InsideSquareLeft",
     "G0 X25 Y25 Z-1\nG41 D1 G1 X0 Y0 F100\nG1 X50\nG1 Y50\nG1 X0\nG1 Y0\nG40 G1 X25 Y25\n",
     {"1 rapid 25.0000 25.0000", "2 feed 0.0000 5.0000", "3 feed 45.0000 5.0000",
      "4 feed 45.0000 45.0000", "5 feed 5.0000 45.0000", "6 feed 5.0000 0.0000",
      "7 feed 25.0000 25.0000"}},
    // The same square outside, to the right: 5 outside every edge, round every corner.
    {"OutsideSquareRight",
     "G0 X-20 Y-20 Z-1\nG42 D1 G1 X0 Y0 F100\nG1 X50\nG1 Y50\nG1 X0\nG1 Y0\nG40 G1 X-20 Y-20\n",
     {"1 rapid -20.0000 -20.0000", "2 feed 0.0000 -5.0000", "3 feed 50.0000 -5.0000",
      "4 ccw 55.0000 0.0000 c 50.0000 0.0000", "4 feed 55.0000 50.0000",
      "5 ccw 50.0000 55.0000 c 50.0000 50.0000", "5 feed 0.0000 55.0000",
      "6 ccw -5.0000 50.0000 c 0.0000 50.0000", "6 feed -5.0000 0.0000",
      "7 feed -20.0000 -20.0000"}},
    // Clockwise round the square, the tool on the left is outside: clockwise corners.
    {"OutsideSquareLeft",
     "G0 X-20 Y-20 Z-1\nG41 D1 G1 X0 Y0 F100\nG1 Y50\nG1 X50\nG1 Y0\nG1 X0\nG40 G1 X-20 Y-20\n",
     {"1 rapid -20.0000 -20.0000", "2 feed -5.0000 0.0000", "3 feed -5.0000 50.0000",
      "4 cw 0.0000 55.0000 c 0.0000 50.0000", "4 feed 50.0000 55.0000",
      "5 cw 55.0000 50.0000 c 50.0000 50.0000", "5 feed 55.0000 0.0000",
      "6 cw 50.0000 -5.0000 c 50.0000 0.0000", "6 feed 0.0000 -5.0000",
      "7 feed -20.0000 -20.0000"}},
    // Clockwise round it, the tool on the right is inside.
    {"InsideSquareRight",
     "G0 X25 Y25 Z-1\nG42 D1 G1 X0 Y0 F100\nG1 Y50\nG1 X50\nG1 Y0\nG1 X0\nG40 G1 X25 Y25\n",
     {"1 rapid 25.0000 25.0000", "2 feed 5.0000 0.0000", "3 feed 5.0000 45.0000",
      "4 feed 45.0000 45.0000", "5 feed 45.0000 5.0000", "6 feed 0.0000 5.0000",
      "7 feed 25.0000 25.0000"}},
    // A pocket with corners rounded by arcs of radius 10: inside, the arcs shrink to 5 ...
    {"PocketInsideLeft",
     "G0 X20 Y20 Z-1\nG41 D1 G1 X10 Y0 F100\nG1 X40\nG3 X50 Y10 I0 J10\nG1 Y40\n"
     "G3 X40 Y50 I-10 J0\nG1 X10\nG3 X0 Y40 I0 J-10\nG1 Y10\nG3 X10 Y0 I10 J0\n"
     "G40 G1 X20 Y20\n",
     {"1 rapid 20.0000 20.0000", "2 feed 10.0000 5.0000", "3 feed 40.0000 5.0000",
      "4 ccw 45.0000 10.0000 c 40.0000 10.0000", "5 feed 45.0000 40.0000",
      "6 ccw 40.0000 45.0000 c 40.0000 40.0000", "7 feed 10.0000 45.0000",
      "8 ccw 5.0000 40.0000 c 10.0000 40.0000", "9 feed 5.0000 10.0000",
      "10 ccw 10.0000 5.0000 c 10.0000 10.0000", "11 feed 20.0000 20.0000"}},
    // ... outside, they grow to 15.
    {"PocketOutsideRight",
     "G0 X10 Y-20 Z-1\nG42 D1 G1 X10 Y0 F100\nG1 X40\nG3 X50 Y10 I0 J10\nG1 Y40\n"
     "G3 X40 Y50 I-10 J0\nG1 X10\nG3 X0 Y40 I0 J-10\nG1 Y10\nG3 X10 Y0 I10 J0\n"
     "G40 G1 X10 Y-20\n",
     {"1 rapid 10.0000 -20.0000", "2 feed 10.0000 -5.0000", "3 feed 40.0000 -5.0000",
      "4 ccw 55.0000 10.0000 c 40.0000 10.0000", "5 feed 55.0000 40.0000",
      "6 ccw 40.0000 55.0000 c 40.0000 40.0000", "7 feed 10.0000 55.0000",
      "8 ccw -5.0000 40.0000 c 10.0000 40.0000", "9 feed -5.0000 10.0000",
      "10 ccw 10.0000 -5.0000 c 10.0000 10.0000", "11 feed 10.0000 -20.0000"}},
    // An inside corner between a line and an arc ends where the offset line crosses the
    // offset arc.
    {"LineIntoArcInsideCorner",
     "G0 X-10 Y-10 Z-1\nG41 D1 G1 X0 Y0 F100\nG1 X20\nG3 X20 Y20 I-10 J10\nG1 X0\n"
     "G40 G1 X-10 Y30\n",
     {"1 rapid -10.0000 -10.0000", "2 feed 0.0000 5.0000", "3 feed 17.6537 5.0000",
      "4 ccw 17.6537 15.0000 c 10.0000 10.0000", "5 feed 0.0000 15.0000",
      "6 feed -10.0000 30.0000"}},
    // An arc the tool runs outside of, into an inside corner with a line; the start move goes
    // square to the arc's start.
    {"ConvexArcIntoInsideCorner",
     "G0 X-20 Y0 Z-1\nG41 D2 G1 X0 Y0 F100\nG2 X20 Y0 I10 J0\nG1 X30 Y-10\nG40 G1 X40 Y-10\n",
     {"1 rapid -20.0000 0.0000", "2 feed -2.0000 0.0000", "3 cw 21.9692 0.8592 c 10.0000 0.0000",
      "4 feed 31.4142 -8.5858", "5 feed 40.0000 -10.0000"}},
    // Two arcs that meet head on: the tool turns half round the point between them.
    {"ArcsBackToBack",
     "G0 X0 Y-20 Z-1\nG42 D1 G1 X0 Y0 F100\nG2 X20 Y0 I10 J0\nG2 X40 Y0 I10 J0\n"
     "G40 G1 X40 Y-20\n",
     {"1 rapid 0.0000 -20.0000", "2 feed 5.0000 0.0000", "3 cw 15.0000 0.0000 c 10.0000 0.0000",
      "4 ccw 25.0000 0.0000 c 20.0000 0.0000", "4 cw 35.0000 0.0000 c 30.0000 0.0000",
      "5 feed 40.0000 -20.0000"}},
    // Moves out of the plane and dwells happen where the tool centre is; the start move looks
    // past them to the next move in the plane.
    {"ZMovesAndDwellsStayAtTheToolCentre",
     "G0 X25 Y25 Z5\nG41 D1 G1 X0 Y0 F100\nG1 Z-1\nG1 X50\nG4 P500\nG1 Y50\nG40 G1 X25 Y25\n",
     {"1 rapid 25.0000 25.0000", "2 feed 0.0000 5.0000", "3 feed 0.0000 5.0000",
      "4 feed 45.0000 5.0000", "5 dwell 45.0000 5.0000", "6 feed 45.0000 50.0000",
      "7 feed 25.0000 25.0000"}},
    // G41 alone starts with the next move; G40 alone ends the last move square to itself, and
    // the next move leaves.
    {"CodesOnBlocksOfTheirOwn",
     "G0 X25 Y25 Z-1\nG41 D1\nG1 X0 Y0 F100\nG1 X50\nG40\nG1 X50 Y-20\n",
     {"1 rapid 25.0000 25.0000", "3 feed 0.0000 5.0000", "4 feed 50.0000 5.0000",
      "6 feed 50.0000 -20.0000"}},
};

class ToolCentrePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ToolCentrePathTest, FollowsTheContourAtTheToolRadius) {
    const auto geometry = Load(GetParam().program);
    EXPECT_EQ(CentreRows(*geometry, WithTools(kTable)), GetParam().rows);
}

TEST_P(ToolCentrePathTest, FindsNothingWrong) {
    const auto geometry = Load(GetParam().program);
    EXPECT_EQ(IssueRows(*geometry, WithTools(kTable)), std::vector<std::string>());
}

TEST_P(ToolCentrePathTest, WithoutAToolTableIsTheProgrammedPath) {
    const auto geometry = Load(GetParam().program);
    EXPECT_EQ(CentreRows(*geometry, {}), ProgrammedRows(*geometry));
    EXPECT_EQ(IssueRows(*geometry, {}), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Programs, ToolCentrePathTest, ::testing::ValuesIn(kPaths), CaseName());

struct IssueCase {
    const char* name;
    const char* program;
    std::vector<std::string> issues;
};

const IssueCase kIssues[] = {
    // A corner arc of radius 2 in a pocket cut with a tool of radius 5.
    {"ConcaveArcNoLargerThanTheTool",
     "G0 X20 Y20 Z-1\nG41 D1 G1 X10 Y0 F100\nG1 X48\nG3 X50 Y2 I0 J2\nG1 Y40\n"
     "G40 G1 X20 Y20\n",
     {"4 concave-arc 2.0000 r 5.0000"}},
    // A slot 4 wide is too narrow for a tool of radius 5: its end's offset runs backwards.
    {"ShortSegmentReverses",
     "G0 X0 Y-20 Z-1\nG41 D1 G1 X0 Y0 F100\nG1 X20\nG1 Y4\nG1 X0\nG40 G1 X0 Y20\n",
     {"4 gouge reverses"}},
    // The offset line of the corner never reaches the shrunken arc.
    {"OffsetCurvesDoNotMeet",
     "G0 X0 Y-20 Z-1\nG41 D1 G1 X0 Y0 F100\nG1 X20\nG3 X14 Y2.4853 I-6 J-6\nG1 X0\n"
     "G40 G1 X0 Y20\n",
     {"4 gouge no-meeting"}},
    // A small round bottom of a V: both inside corners cut the grown arc from both ends until
    // they pass each other.
    {"ArcSweepFlips",
     "G0 X0 Y30 Z-1\nG41 D1 G1 X0 Y10 F100\nG1 X10 Y0\nG2 X12 Y0 I1 J0\nG1 X22 Y10\n"
     "G40 G1 X22 Y30\n",
     {"4 gouge flips"}},
    {"StartMoveShorterThanTheRadius",
     "G0 X0 Y0 Z-1\nG41 D1 G1 X3 F100\nG1 Y20\nG40 G1 X-20\n",
     {"2 short-start 3.0000 r 5.0000"}},
    {"StartMoveAsLongAsTheRadius",
     "G0 X0 Y0 Z-1\nG41 D1 G1 X5 F100\nG1 Y20\nG40 G1 X-20\n",
     {"2 short-start 5.0000 r 5.0000"}},
    {"StartMoveAsArc",
     "G0 X0 Y0 Z-1\nG41 D1 G3 X20 Y0 I10 J0 F100\nG1 Y20\nG40 G1 X40\n",
     {"2 arc-start r 5.0000"}},
    {"EndMoveShorterThanTheRadius",
     "G0 X0 Y0 Z-1\nG41 D1 G1 X20 F100\nG1 Y20\nG40 G1 X18\n",
     {"4 short-end 2.0000 r 5.0000"}},
    {"EndMoveAsArc",
     "G0 X0 Y0 Z-1\nG41 D1 G1 X20 F100\nG1 Y20\nG40 G3 X0 I-10 J0\n",
     {"4 arc-end r 5.0000"}},
    // The G40 move need not follow at once: the first move in the plane after it leaves.
    {"EndMoveAfterG40Alone",
     "G0 X0 Y0 Z-1\nG41 D1 G1 X20 F100\nG1 Y20\nG40\nG1 Z5\nG1 X21\n",
     {"6 short-end 1.0000 r 5.0000"}},
    // Reported once for the run of blocks, again after the plane was G17.
    {"OutsideG17",
     "G18 G41 D1 G1 X10 F100\nG1 X20\nG17 G1 X30\nG19 G42 G1 Y10\n",
     {"1 outside-plane G41 G18", "4 outside-plane G42 G19"}},
    {"DChangesUnderCompensation",
     "G0 X0 Y0 Z-1\nG41 D1 G1 X20 F100\nG1 Y20 D2\nG1 X0\nG40 G1 X-20\n",
     {"3 d-change D1 D2"}},
    // D changed while G40 is in force is no change under compensation.
    {"DChangesWithoutCompensation",
     "G0 X0 Y0 Z-1\nG41 D1 G1 X20 F100\nG40 G1 Y20\nG1 X0 D2\nG42 G1 Y0\nG40 G1 X-20\n",
     {}},
    // Once for each D the table lacks, however often it is used.
    {"NoRadiusOncePerD",
     "G41 D7 G1 X20 F100\nG1 Y20\nG40 G1 X0\nG42 D7 G1 Y0\nG41 D8 G1 X10\nG40 G1 X0\n",
     {"1 no-radius D7", "5 no-radius D8", "5 d-change D7 D8"}},
    // Everything at once: each problem on its own line, not only the first.
    {"EveryProblemReported",
     "G0 X20 Y20 Z-1\nG41 D1 G1 X18 Y20 F100\nG1 X10 Y0\nG1 X48\nG3 X50 Y2 I0 J2\nG1 Y40\n"
     "G1 X46\nG1 Y37\nG1 X40\nG1 Y50 D2\nG40 G1 X41\n",
     {"2 short-start 2.0000 r 5.0000", "5 concave-arc 2.0000 r 5.0000", "7 gouge reverses",
      "8 gouge reverses", "10 d-change D1 D2", "11 short-end 1.0000 r 2.0000"}},
};

class CompensationIssueTest : public ::testing::TestWithParam<IssueCase> {};

TEST_P(CompensationIssueTest, FindsEveryProblemOnItsBlock) {
    const auto geometry = Load(GetParam().program);
    EXPECT_EQ(IssueRows(*geometry, WithTools(kTable)), GetParam().issues);
}

TEST_P(CompensationIssueTest, FindsNothingWithoutAToolTable) {
    const auto geometry = Load(GetParam().program);
    EXPECT_EQ(IssueRows(*geometry, {}), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Programs, CompensationIssueTest, ::testing::ValuesIn(kIssues), CaseName());

// A D the table lacks leaves its blocks as programmed.
TEST(ToolCentreReaderTest, ADWithoutRadiusKeepsTheProgrammedPath) {
    const auto geometry = Load("G0 X25 Y25 Z-1\nG41 D7 G1 X0 Y0 F100\nG1 X50\nG40 G1 X25\n");
    EXPECT_EQ(CentreRows(*geometry, WithTools(kTable)), ProgrammedRows(*geometry));
}

// Each block comes out once, in order, with its programmed moves beside the tool centre's.
TEST(ToolCentreReaderTest, EveryBlockComesOutOnceInOrder) {
    const auto geometry = Load(kPaths[1].program);
    ToolCentreReader reader(*geometry, WithTools(kTable));
    MachineReader programmed(*geometry);
    int expected = 1;
    while (reader.Next()) {
        ASSERT_TRUE(programmed.Next());
        EXPECT_EQ(reader.Block(), expected++);
        EXPECT_EQ(reader.ProgrammedStart(), programmed.Start());
        ASSERT_EQ(reader.ProgrammedMoves().size(), programmed.Moves().size());
        EXPECT_EQ(reader.ProgrammedMoves().back().end, programmed.Moves().back().end);
    }
    EXPECT_EQ(expected, geometry->BlockCount());
}

TEST(ToolCentreReaderTest, SaysSideAndRadiusOfTheCompensatedBlocks) {
    const auto geometry = Load("G0 X25 Y25 Z-1\nG42 D2 G1 X0 Y0 F100\nG1 X50\nG40 G1 X25\n");
    ToolCentreReader reader(*geometry, WithTools(kTable));
    std::vector<std::string> blocks;
    while (reader.Next()) {
        blocks.push_back(std::to_string(reader.Block()) + " " + std::to_string(reader.Side()) +
                         " " + Number(reader.Radius()));
    }
    EXPECT_EQ(blocks,
              (std::vector<std::string>{"1 0 0.0000", "2 -1 2.0000", "3 -1 2.0000", "4 0 0.0000"}));
}

TEST(ToolCentrePathStoreTest, KeepsOnlyTheChangedBlocks) {
    const auto geometry = Load(kPaths[0].program);
    ToolCentrePath path;
    path.Build(*geometry, WithTools(kTable));
    ASSERT_EQ(path.Blocks().size(), 6u);
    EXPECT_EQ(path.Blocks().front().block, 2);
    EXPECT_EQ(path.Find(1), nullptr);
    ASSERT_NE(path.Find(3), nullptr);
    EXPECT_EQ(path.Find(3)->radius, 5);
    EXPECT_EQ(path.Find(3)->start, (Point3{0, 5, -1}));
    EXPECT_EQ(path.EndOf(3), (Point3{45, 5, -1}));
    EXPECT_FALSE(path.EndOf(1));
    EXPECT_TRUE(path.Issues().empty());

    path.Build(*geometry, {});
    EXPECT_TRUE(path.Empty());
}

}  // namespace
}  // namespace tolvex
