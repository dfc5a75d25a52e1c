/*
 * Tests how (TOLVEX STOCK TOP ...), (TOLVEX STOCK ... TO ...) and (TOLVEX LIMITS ... TO ...)
 * comments are read into a MachineSetup, with each unreadable declaration turned into a
 * SetupComment finding that carries its line and message. Each text case is checked twice: read
 * whole by ReadSetupComments, and read by a SetupCommentReader fed 1, 3 or 16 bytes per Continue
 * call, which must give the same setup and findings. A second table checks SetupChoice, which
 * stacks a fallback, the program's declared setup and a forced setup.
 */
#include "analysis/setup_comments.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace tolvex {

// Lets gtest show a failing setup comparison readably: an absent box prints nothing and an absent
// top prints "none". It sits in tolvex, not the unnamed namespace, so argument-dependent lookup
// finds it for MachineSetup.
void PrintTo(const MachineSetup& s, std::ostream* os) {
    const auto box = [os](const char* name, const std::optional<Box3>& b) {
        if (b) {
            *os << " " << name << " " << b->min.x << "," << b->min.y << "," << b->min.z << " to "
                << b->max.x << "," << b->max.y << "," << b->max.z;
        }
    };
    *os << "top " << (s.stockTop ? std::to_string(*s.stockTop) : std::string("none"));
    box("stock", s.stock);
    box("limits", s.limits);
}

namespace {

struct DeclarationCase {
    const char* name;
    const char* text;
    MachineSetup setup;
    // An empty list means the text must give no findings at all.
    std::vector<std::string> errors;  // "LINE: MESSAGE"
};

void PrintTo(const DeclarationCase& c, std::ostream* os) {
    *os << c.name;
}

// Top, Stock and Limits each set one part of a setup and leave the rest at its defaults, so a case
// states only what its text declares.
MachineSetup Top(double z) {
    MachineSetup setup;
    setup.stockTop = z;
    return setup;
}

MachineSetup Stock(Box3 box) {
    MachineSetup setup;
    setup.stock = box;
    return setup;
}

MachineSetup Limits(Box3 box) {
    MachineSetup setup;
    setup.limits = box;
    return setup;
}

// The box that every well-formed box declaration below describes: X 0 to 100, Y 0 to 80, Z -20 to
// 0.
const Box3 kBox{{0, 0, -20}, {100, 80, 0}};

// A comment counts only when its first word is exactly TOLVEX: "None" has no name at all, and
// "AnotherWordStartingSo" has TOLVEXING, which is not TOLVEX.
const DeclarationCase kDeclarationCases[] = {
    {"None", "G00 X0 Y0\n(STOCK X0 Y0 Z-20 TO X100 Y80 Z0)\n", {}, {}},
    {"StockTop", "(TOLVEX STOCK TOP Z-0.5)\nG00 X0\n", Top(-0.5), {}},
    {"StockBox", "%\n(TOLVEX STOCK X0 Y0 Z-20 TO X100 Y80 Z0)\n", Stock(kBox), {}},
    {"Limits", "(TOLVEX LIMITS X0 Y0 Z-20 TO X100 Y80 Z0)\n", Limits(kBox), {}},
    {"AnyCaseAndSpacing", "( tolvex  Stock x 0 y0 z -20 to X+100 Y80. Z0.0 )\n", Stock(kBox), {}},
    {"AxesInAnyOrder", "(TOLVEX STOCK Z-20 X0 Y0 TO Y80 Z0 X100)\n", Stock(kBox), {}},
    {"WordsWithoutBlanks", "(TOLVEX STOCK X0Y0Z-20 TO X100Y80Z0)\n", Stock(kBox), {}},
    {"AfterABlock", "G00 X0 (TOLVEX STOCK TOP Z2.)\n", Top(2), {}},
    {"EndOfTheTextWithoutAParenthesis", "(TOLVEX STOCK TOP Z1", Top(1), {}},
    {"LaterReplacesEarlier", "(TOLVEX STOCK TOP Z1)\n(TOLVEX STOCK TOP Z2)\n", Top(2), {}},
    // A box brings its own top; a top declared after it replaces that.
    {"BoxAfterATop",
     "(TOLVEX STOCK TOP Z1)\n(TOLVEX STOCK X0 Y0 Z-20 TO X100 Y80 Z0)\n",
     Stock(kBox),
     {}},
    {"TopAfterABox",
     "(TOLVEX STOCK X0 Y0 Z-20 TO X100 Y80 Z0)\n(TOLVEX STOCK TOP Z1)\n",
     [] {
         // The box stays and only its top is replaced.
         MachineSetup setup = Stock(kBox);
         setup.stockTop = 1;
         return setup;
     }(),
     {}},
    {"AnotherWordStartingSo", "(TOLVEXING STOCK TOP Z1)\n", {}, {}},

    {"UnknownThing",
     "G00\n(TOLVEX TABLE X0)\n",
     {},
     {"2: cannot read (TOLVEX TABLE ...): give "
      "STOCK TOP, STOCK or LIMITS after TOLVEX"}},
    {"NothingAfterTheName",
     "(TOLVEX)\n",
     {},
     {"1: cannot read (TOLVEX ...): give STOCK TOP, "
      "STOCK or LIMITS after TOLVEX"}},
    {"TopNotANumber",
     "(TOLVEX STOCK TOP ZABC)\n",
     {},
     {"1: cannot read (TOLVEX STOCK TOP ...): "
      "'ABC' is not a number"}},
    {"TopWithoutZ",
     "(TOLVEX STOCK TOP 5)\n",
     {},
     {"1: cannot read (TOLVEX STOCK TOP ...): give "
      "Z and the height of the stock's top"}},
    {"TopMissingItsNumber",
     "(TOLVEX STOCK TOP Z)\n",
     {},
     {"1: cannot read (TOLVEX STOCK TOP "
      "...): a number is missing"}},
    {"TopOutOfRange",
     "(TOLVEX STOCK TOP Z1E12)\n",
     {},
     {"1: cannot read (TOLVEX STOCK TOP ...): "
      "'1E12' is not a number"}},
    {"BoxWithoutTo",
     "(TOLVEX STOCK X0 Y0 Z-20 X100 Y80 Z0)\n",
     {},
     {"1: cannot read (TOLVEX STOCK ...): give X, Y and Z, then TO, then X, Y and Z"}},
    {"BoxMissingAnAxis",
     "(TOLVEX LIMITS X0 Y0 TO X100 Y80 Z0)\n",
     {},
     {"1: cannot read (TOLVEX LIMITS ...): give X, Y and Z, then TO, then X, Y and Z"}},
    {"BoxAxisTwice",
     "(TOLVEX STOCK X0 X0 Z-20 TO X100 Y80 Z0)\n",
     {},
     {"1: cannot read (TOLVEX STOCK ...): give X, Y and Z, then TO, then X, Y and Z"}},
    {"BoxMinimumAboveMaximum",
     "(TOLVEX STOCK X0 Y0 Z0 TO X100 Y80 Z-20)\n",
     {},
     {"1: cannot read (TOLVEX STOCK ...): minimum Z 0.0000 is above maximum Z -20.0000"}},
    {"BoxNumberWithALetter",
     "(TOLVEX STOCK X1O Y0 Z-20 TO X100 Y80 Z0)\n",
     {},
     {"1: cannot read (TOLVEX STOCK ...): '1O' is not a number"}},
    {"SomethingAfterTheBox",
     "(TOLVEX STOCK X0 Y0 Z-20 TO X100 Y80 Z0 ALUMINIUM)\n",
     {},
     {"1: cannot read (TOLVEX STOCK ...): 'ALUMINIUM' is more than it takes"}},
    // A line of any length is quoted in part.
    {"SomethingLongAfterTheBox",
     "(TOLVEX STOCK X0 Y0 Z-20 TO X100 Y80 Z0 ALUMINIUM 6061 T6 FROM THE SAW)\n",
     {},
     {"1: cannot read (TOLVEX STOCK ...): 'ALUMINIUM 6061 T6 FROM T...' is more than it takes"}},
    // A declaration that cannot be read declares nothing; the others stand.
    {"BadOneBesideGoodOnes",
     "(TOLVEX STOCK TOP Z1)\nG00\n\n(TOLVEX STOCK TOP Z)\n(TOLVEX LIMITS X0 Y0 Z-20 TO X100 Y80 "
     "Z0)\n",
     [] {
         MachineSetup setup = Top(1);
         setup.limits = kBox;
         return setup;
     }(),
     {"4: cannot read (TOLVEX STOCK TOP ...): a number is missing"}},
};

class SetupCommentsTest : public testing::TestWithParam<DeclarationCase> {};

TEST_P(SetupCommentsTest, ReadsTheDeclarations) {
    const SetupDeclarations read = ReadSetupComments(GetParam().text);
    EXPECT_EQ(read.setup, GetParam().setup);
    std::vector<std::string> errors;
    // Every finding must be of the SetupComment kind; the line and message are joined as "LINE:
    // MESSAGE" to match the table.
    for (const Finding& finding : read.findings) {
        EXPECT_EQ(finding.kind, FindingKind::SetupComment);
        errors.push_back(std::to_string(finding.line) + ": " + finding.message);
    }
    EXPECT_EQ(errors, GetParam().errors);
}

// Read a few bytes at a time, a declaration cut in two is read whole.
TEST_P(SetupCommentsTest, ReadsTheSameInPieces) {
    const SetupDeclarations whole = ReadSetupComments(GetParam().text);
    // A size of 1 byte cuts every declaration at each character, 3 cuts inside words and numbers,
    // and 16 cuts across lines.
    for (const std::size_t bytes : {1u, 3u, 16u}) {
        SetupCommentReader reader(GetParam().text);
        // The empty loop keeps reading until Continue returns false.
        while (reader.Continue(bytes)) {
        }
        const SetupDeclarations read = reader.Take();
        EXPECT_EQ(read.setup, whole.setup) << bytes;
        EXPECT_EQ(read.findings, whole.findings) << bytes;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, SetupCommentsTest, testing::ValuesIn(kDeclarationCases),
                         CaseName());

// The layers run from lowest to highest: fallback, then the program's declared setup, then forced.
// The value taken is the expected result.
struct LayerCase {
    const char* name;
    MachineSetup fallback;
    MachineSetup declared;
    MachineSetup forced;
    MachineSetup taken;
    // The value StockTop() gives for the setup taken. Going by these cases, an explicit top wins;
    // otherwise the box's maximum Z is used (3 for kOtherBox, 0 for kBox); otherwise 0.
    double top;
};

void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << c.name;
}

// It differs from kBox in every bound, so the result shows which layer won; its top is Z 3.
const Box3 kOtherBox{{-1, -1, -5}, {1, 1, 3}};

const LayerCase kLayerCases[] = {
    {"NothingGiven", {}, {}, {}, {}, 0},
    {"TheProgramsOwn", {}, Top(-1), {}, Top(-1), -1},
    {"ProgramOverTheWindow", Top(2), Top(-1), {}, Top(-1), -1},
    {"WindowWhereTheProgramIsSilent", Top(2), Limits(kBox),
     [] {
         MachineSetup setup = Top(2);
         setup.limits = kBox;
         return setup;
     }(),
     [] {
         // Each part comes from the uppermost layer that sets it: the top from the fallback and
         // the limits from the program.
         MachineSetup setup = Top(2);
         setup.limits = kBox;
         return setup;
     }(),
     2},
    {"CommandLineOverTheProgram", {}, Stock(kBox), Stock(kOtherBox), Stock(kOtherBox), 3},
    // A box brings its top: the top of a box below it does not carry over.
    {"BoxOverATop", Top(2), Stock(kBox), {}, Stock(kBox), 0},
    {"TopOverABox",
     {},
     Stock(kBox),
     Top(-4),
     [] {
         MachineSetup setup = Stock(kBox);
         setup.stockTop = -4;
         return setup;
     }(),
     -4},
};

class SetupChoiceTest : public testing::TestWithParam<LayerCase> {};

TEST_P(SetupChoiceTest, TakesTheUppermostOfEach) {
    const LayerCase& c = GetParam();
    // The declared setup is placed between the fallback and the forced setup given to SetupChoice.
    const MachineSetup taken = SetupChoice{c.fallback, c.forced}.With(c.declared);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(taken.StockTop(), c.top);
}

INSTANTIATE_TEST_SUITE_P(Layers, SetupChoiceTest, testing::ValuesIn(kLayerCases), CaseName());

}  // namespace
}  // namespace tolvex
