/*
 * Checks the tab-separated dump table for programs loaded from bytes in memory. Each table must be
 * the header, then the block 0 row of the initial state, then one row per block, then an extents
 * row. The extents row gives X minimum, X maximum, Y minimum and Y maximum. The report reaches a
 * callback in pieces, which the helpers either keep apart or join.
 */
#include "cli/dump_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>
#include "tests/support/case_name.h"

// The --dump table of small programs, loaded in process.
namespace tolvex {
namespace {

constexpr const char* kHeader =
    "block\tmotion\tplane\tdistance\tcomp\tx\ty\tz\tcx\tcy\tr\tcomment\tpen\n";
// Block 0, the initial state, whatever the last block is.
constexpr const char* kBlock0 =
    "0\t0\t17\t90\t0\t0.0000\t0.0000\t500.0000\t0.0000\t0.0000\t0.0000\t0\t0\n";

// Keeps every piece the report hands to the callback, in order, so a test can check where the
// table was split.
std::vector<std::string> dumpPieces(const std::string& program) {
    std::vector<std::string> pieces;
    WriteDumpReport(LoadProgramBytes(program),
                    [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

// Joins the pieces into one table, for cases where the split points do not matter.
std::string dumpOf(const std::string& program) {
    std::string table;
    for (const std::string& piece : dumpPieces(program)) {
        table += piece;
    }
    return table;
}

struct DumpCase {
    const char* name;
    const char* program;
    std::string rows;  // after the header and block 0
};

void PrintTo(const DumpCase& c, std::ostream* os) {
    *os << c.name;
}

// With no blocks nothing widens the extents, so each minimum stays at 9999, above its maximum at
// -9999.
const DumpCase kDumpCases[] = {
    {"NoBlocks", "", "extents\t9999.0000\t-9999.0000\t9999.0000\t-9999.0000\n"},
    {"EveryModalColumnChanged", "G18 G91 G42 D1 G01 X5. Z-1. F100\nG03 X5. Y5. I0 J5.\n",
     "1\t1\t18\t91\t42\t5.0000\t0.0000\t499.0000\t0.0000\t0.0000\t0.0000\t0\t2\n"
     "2\t3\t18\t91\t42\t10.0000\t5.0000\t499.0000\t5.0000\t0.0000\t0.0000\t0\t2\n"
     "extents\t5.0000\t10.0000\t5.0000\t5.0000\n"},
    {"FailedArcAndACommentLine", "G02 X10. Y0.5 I5. J0\n(comment)\n",
     "1\t2\t17\t90\t0\t10.0000\t0.5000\t500.0000\t5.0000\t0.0000\t5.0000\t0\t4\n"
     "2\t2\t17\t90\t0\t10.0000\t0.5000\t500.0000\t10.0000\t0.5000\t0.0000\t1\t4\n"
     "extents\t0.0000\t10.0000\t0.0000\t5.0000\n"},
};

class DumpReportTest : public ::testing::TestWithParam<DumpCase> {};

TEST_P(DumpReportTest, OneRowPerBlockFromTheInitialState) {
    EXPECT_EQ(dumpOf(GetParam().program), kHeader + std::string(kBlock0) + GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Programs, DumpReportTest, ::testing::ValuesIn(kDumpCases), CaseName());

// A long table is handed over in pieces of whole rows, none much over a mebibyte.
TEST(DumpReport, LongTablesComeInPiecesOfWholeRows) {
    constexpr int kBlocks = 40'000;
    std::string program;
    for (int i = 1; i <= kBlocks; ++i) {
        program += "G01 X" + std::to_string(i) + ". Y-" + std::to_string(i) + ".\n";
    }
    const std::vector<std::string> pieces = dumpPieces(program);
    // Forty thousand rows must not come as one piece. Each piece must end on a whole row and stay
    // within (1 << 20) + 200 = 1,048,776 bytes.
    ASSERT_GE(pieces.size(), 2u);
    std::string table;
    for (const std::string& piece : pieces) {
        EXPECT_TRUE(piece.ends_with('\n'));
        EXPECT_LE(piece.size(), (std::size_t{1} << 20) + 200);
        table += piece;
    }
    EXPECT_TRUE(table.starts_with(kHeader + std::string(kBlock0)));
    // The newlines are the header, block 0, the 40,000 block rows and the extents row: 40,003.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), kBlocks + 3);
    EXPECT_NE(table.find("\n40000\t1\t17\t90\t0\t40000.0000\t-40000.0000\t"), std::string::npos);
    // X runs from 1 to 40000 and Y from -40000 to -1, so the extents read 1, 40000, -40000, -1.
    EXPECT_TRUE(table.ends_with("extents\t1.0000\t40000.0000\t-40000.0000\t-1.0000\n"));
}

}  // namespace
}  // namespace tolvex
