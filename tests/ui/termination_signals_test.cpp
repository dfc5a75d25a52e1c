/*
 * Checks TerminationSignals for SIGINT, SIGTERM and SIGHUP. While an object lives, a raised signal
 * reaches the program as its received signal through the event loop instead of ending the process.
 * When the object is destroyed, the handler that was set before it is put back. An ignored signal
 * is left ignored rather than caught.
 */
#include "ui/window/termination_signals.h"

#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/ui/window_test_support.h"

namespace tolvex {
namespace {

using testing::waitFor;

struct SignalCase {
    const char* name;
    int number;
};

const SignalCase kSignalCases[] = {
    {"Interrupt", SIGINT}, {"Terminate", SIGTERM}, {"HangUp", SIGHUP}};

class TerminationSignalsTest : public ::testing::TestWithParam<SignalCase> {};

// The signal reaches the program through the event loop instead of ending it.
TEST_P(TerminationSignalsTest, ArriveThroughTheEventLoop) {
    const int number = GetParam().number;
    TerminationSignals termination;
    ASSERT_TRUE(termination.isValid());
    std::vector<int> received;
    QObject::connect(&termination, &TerminationSignals::received,
                     [&received](int signalNumber) { received.push_back(signalNumber); });
    // Raised twice to show that both deliveries arrive, in order, and neither is merged into the
    // other or lost.
    std::raise(number);
    std::raise(number);
    // received is emitted only once events run, so the test waits for the count to reach two.
    EXPECT_TRUE(waitFor([&received] { return received.size() == 2; }));
    EXPECT_EQ(received, (std::vector<int>{number, number}));
}

// Once it has gone, the handlers that were there before are back.
TEST_P(TerminationSignalsTest, PutTheEarlierHandlersBack) {
    const int number = GetParam().number;
    // std::signal returns the handler it replaced, which is kept so the process state can be
    // restored at the end.
    const auto earlier = std::signal(number, SIG_IGN);
    {
        // An ignored signal stays ignored.
        TerminationSignals termination;
        struct sigaction current = {};
        ::sigaction(number, nullptr, &current);
        EXPECT_EQ(current.sa_handler, SIG_IGN);
    }
    // Reset to the default before the second object, so the check below can tell that the object
    // installed its own handler.
    std::signal(number, SIG_DFL);
    {
        TerminationSignals termination;
        struct sigaction current = {};
        ::sigaction(number, nullptr, &current);
        EXPECT_NE(current.sa_handler, SIG_DFL);
    }
    struct sigaction current = {};
    ::sigaction(number, nullptr, &current);
    // Once the object is gone, the default handler is back.
    EXPECT_EQ(current.sa_handler, SIG_DFL);
    // Restores what the process had before the test, so later tests see the same handlers.
    std::signal(number, earlier);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest, ::testing::ValuesIn(kSignalCases),
                         CaseName());

}  // namespace
}  // namespace tolvex
