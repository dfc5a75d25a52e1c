// The program document without a window: one load state from the start of a load to the end
// of its analysis, the current block its views follow, and the rapid rate its statistics use.
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/feed_variables.h"
#include "analysis/program_statistics.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/ui/window_test_support.h"
#include "ui/document/program_document.h"

namespace tolvex {
namespace {

using testing::writeBytes;
using testing::writeFeedMoves;

// A ten-block program under the test data folder, used where a small, complete load is needed.
const std::string kPanel = std::string(TOLVEX_TEST_DATA_DIR) + "/ui/panel.nc";

class ProgramDocumentTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }

    // Polls for up to 60000 ms until neither loading nor analysis is running. It returns false on
    // timeout, so callers wrap it in `ASSERT_TRUE` and stop rather than check a document that is
    // still busy.
    bool WaitUntilSettled() {
        return QTest::qWaitFor([this] { return !document.IsLoading() && !document.IsAnalysing(); },
                               60000);
    }

    QTemporaryDir dir;
    ProgramDocument document;
};

struct FinalStateCase {
    const char* name;
    const char* program;  // under tests/data; "" for a file that does not exist
    LoadState state;
    int blocks;
};

class FinalStateTest : public ProgramDocumentTest,
                       public ::testing::WithParamInterface<FinalStateCase> {};

TEST_P(FinalStateTest, EndsInOneState) {
    const FinalStateCase& c = GetParam();
    // An empty `program` selects a name in the temporary folder that is never written, so `Open`
    // meets a missing file.
    const std::string file = *c.program == '\0'
                                 ? path("missing.nc")
                                 : std::string(TOLVEX_TEST_DATA_DIR) + "/" + c.program;
    // Before any `Open`, the document is Empty.
    EXPECT_EQ(document.State(), LoadState::Empty);
    document.Open(file);
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(document.State(), c.state);
    EXPECT_EQ(document.Geometry().BlockCount(), c.blocks);
    // The path is kept even when the load fails, as in the Missing case.
    EXPECT_EQ(document.Path(), file);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, FinalStateTest,
    ::testing::Values(FinalStateCase{"Whole", "ui/panel.nc", LoadState::Ready, 10},
                      // The load ends at the error, as the interpreter does: the program is whole.
                      FinalStateCase{"CommentError", "ui/comment_error.nc", LoadState::Ready, 4},
                      FinalStateCase{"Missing", "", LoadState::Failed, 1}),
    CaseName());

TEST_F(ProgramDocumentTest, EachSignalOfALoadComesInItsState) {
    std::vector<std::pair<std::string, LoadState>> seen;
    // Returns a slot bound to one signal name. When that signal fires, the slot stores the pair of
    // the name and the document's state at that moment, so the test sees which state each signal
    // arrives in.
    const auto record = [this, &seen](const char* signal) {
        return [this, &seen, signal] { seen.emplace_back(signal, document.State()); };
    };
    QObject::connect(&document, &ProgramDocument::aboutToLoad, &document, record("aboutToLoad"));
    QObject::connect(&document, &ProgramDocument::textRead, &document, record("textRead"));
    QObject::connect(&document, &ProgramDocument::loadEnded, &document, record("loadEnded"));
    QObject::connect(&document, &ProgramDocument::elementsBuilt, &document,
                     record("elementsBuilt"));
    QObject::connect(&document, &ProgramDocument::analysed, &document, record("analysed"));
    document.Open(kPanel);
    ASSERT_TRUE(WaitUntilSettled());
    // Both `loadEnded` and `elementsBuilt` arrive while Building, and only `analysed` comes after
    // the state has reached Ready.
    const std::vector<std::pair<std::string, LoadState>> expected{
        {"aboutToLoad", LoadState::Reading}, {"textRead", LoadState::Interpreting},
        {"loadEnded", LoadState::Building},  {"elementsBuilt", LoadState::Building},
        {"analysed", LoadState::Ready},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(ProgramDocumentTest, AStoppedLoadIsPartlyLoadedAndIsNotAnalysed) {
    const std::string big = path("big.nc");
    // 100000 moves make the file large enough that the load is still running when `Open` returns,
    // which the next `ASSERT_TRUE` checks before `StopLoad` can interrupt it.
    writeFeedMoves(big, 100000);
    QSignalSpy analysed(&document, &ProgramDocument::analysed);
    document.Open(big);
    ASSERT_TRUE(document.IsLoading());
    document.StopLoad();
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(document.State(), LoadState::PartlyLoaded);
    // Fewer blocks than a full load would give, so the stop landed part way through.
    EXPECT_LT(document.Geometry().BlockCount(), 100001);
    // Its picture is built all the same.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return document.Drawing().IsComplete(document.Geometry()); }));
    EXPECT_EQ(analysed.count(), 0);
    // A line the load never reached has no block.
    EXPECT_TRUE(document.HasBlock(document.Geometry().BlockCount() - 1));
    EXPECT_FALSE(document.HasBlock(document.Geometry().BlockCount()));
}

TEST_F(ProgramDocumentTest, ClosingStopsEveryPieceOfWorkAndSignalsNothingMore) {
    const std::string big = path("big.nc");
    writeFeedMoves(big, 100000);
    document.Open(big);
    // Waits until the document is interpreting, so `Close` interrupts work that is actually
    // running.
    ASSERT_TRUE(QTest::qWaitFor([this] { return document.State() == LoadState::Interpreting; }));
    QSignalSpy ended(&document, &ProgramDocument::loadEnded);
    QSignalSpy built(&document, &ProgramDocument::elementsBuilt);
    document.Close();
    // `Close` sets PartlyLoaded at once, before the event loop runs again.
    EXPECT_EQ(document.State(), LoadState::PartlyLoaded);
    const int blocks = document.Geometry().BlockCount();
    // Two turns of the event loop give any queued signal from the stopped work time to arrive.
    // None may come, and the geometry must keep the block count it had when closed.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(ended.count(), 0);
    EXPECT_EQ(built.count(), 0);
    EXPECT_EQ(document.Geometry().BlockCount(), blocks);
}

TEST_F(ProgramDocumentTest, TheCurrentBlockIsToldToEveryView) {
    document.Open(kPanel);
    ASSERT_TRUE(WaitUntilSettled());
    // After a load, the current block and the previous block both start at 1.
    EXPECT_EQ(document.CurrentBlock(), 1);
    EXPECT_EQ(document.PreviousBlock(), 1);
    std::vector<BlockChange> changes;
    QObject::connect(&document, &ProgramDocument::currentBlockChanged, &document,
                     [&changes](const BlockChange& change) { changes.push_back(change); });
    // Each call emits one change whose `from` is the block current before it. JumpTo(6) is
    // therefore reported as {2, 6, Jump}, and after the final step the previous block is 6.
    document.StepBlocks(1, 2);
    document.JumpTo(6);
    document.StepBlocks(6, 5);
    ASSERT_EQ(changes.size(), 3u);
    // Compares the three fields of two changes one by one.
    const auto same = [](const BlockChange& a, const BlockChange& b) {
        return a.from == b.from && a.to == b.to && a.how == b.how;
    };
    EXPECT_TRUE(same(changes[0], {1, 2, BlockMove::Step}));
    EXPECT_TRUE(same(changes[1], {2, 6, BlockMove::Jump}));
    EXPECT_TRUE(same(changes[2], {6, 5, BlockMove::Step}));
    EXPECT_EQ(document.CurrentBlock(), 5);
    EXPECT_EQ(document.PreviousBlock(), 6);
}

TEST_F(ProgramDocumentTest, TheStatisticsFollowTheRapidRate) {
    document.Open(std::string(TOLVEX_TEST_DATA_DIR) + "/ui/pixels.nc");
    ASSERT_TRUE(WaitUntilSettled());
    std::vector<ProgramStatistics> told;
    QObject::connect(&document, &ProgramDocument::statisticsChanged, &document,
                     [&told](const ProgramStatistics& statistics) { told.push_back(statistics); });
    // One call gives exactly one `statisticsChanged`. Rapid minutes are rapid length over the
    // rate: for example, a rapid length of 250 at 1000 per minute gives 0.25 minutes.
    document.SetRapidRate(1000);
    ASSERT_EQ(told.size(), 1u);
    // The expected figures come straight from `ComputeStatistics`, using the feed variables read
    // from the document's own text, so the document's figures are checked against them.
    const ProgramStatistics expected =
        ComputeStatistics(document.Geometry(), FeedVariables::Read(document.Text()), 1000);
    EXPECT_GT(told[0].rapidLength, 0);
    EXPECT_DOUBLE_EQ(told[0].rapidMinutes, expected.rapidMinutes);
    EXPECT_DOUBLE_EQ(told[0].rapidMinutes, told[0].rapidLength / 1000);
    EXPECT_EQ(document.RapidRate(), 1000);
}

// An EditedCopy load takes its blocks from the copy: two lines give 3 blocks here. The path, stamp
// and line ending stay those of part.nc, whose CRLF ending survives even though the copy uses LF.
TEST_F(ProgramDocumentTest, TheWorkingCopyOfAnUpdateLeavesTheFileInView) {
    const std::string part = path("part.nc");
    writeBytes(part, "G01X1.\r\n");
    document.Open(part);
    ASSERT_TRUE(WaitUntilSettled());
    const FileStamp stamp = document.Stamp();
    const TextFormat format = document.Format();
    const std::string copy = path("copy.txt");
    writeBytes(copy, "G01X1.\nG01X2.\n");
    document.LoadProgram(copy, ProgramDocument::Source::EditedCopy);
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_EQ(document.LoadedFrom(), ProgramDocument::Source::EditedCopy);
    EXPECT_EQ(document.Geometry().BlockCount(), 3);
    EXPECT_EQ(document.Path(), part);
    EXPECT_EQ(document.Stamp(), stamp);
    EXPECT_EQ(document.Format().lineEnding, format.lineEnding);
    EXPECT_EQ(format.lineEnding, LineEnding::CrLf);
}

}  // namespace
}  // namespace tolvex
