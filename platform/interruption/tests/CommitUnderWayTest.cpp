// A program ended at once while a commit waits for the database says that
// whether the database kept it is not known; otherwise it says what it did.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "orlan/interruption/CommitUnderWay.h"
#include "orlan/interruption/StopOnSignals.h"

namespace orlan::interruption {
namespace {

using namespace std::chrono_literals;

TEST(CommitUnderWay, AProgramEndedAtOnceDuringACommitSaysItsOutcomeIsNotKnown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StopOnSignals({200ms, "ended at once\n", ""});
            const CommitUnderWay commit;
            ::raise(SIGTERM);
            for (;;) std::this_thread::sleep_for(10ms);  // a commit whose answer never comes
        },
        ::testing::ExitedWithCode(143),
        "^ended at once; a commit was under way: whether the database kept it is not known\n$");
}

TEST(CommitUnderWay, TheLineTellsOfACommitOnlyWhileOneIsUnderWay) {
    { const CommitUnderWay done; }
    EXPECT_EQ(EndedAtOnceLine("orlan: ended at once\n"), "orlan: ended at once\n");
    EXPECT_EQ(EndedAtOnceLine(""), "");
    const CommitUnderWay commit;
    EXPECT_EQ(EndedAtOnceLine("ended at once"), "ended at once; a commit was under way: whether the database kept it is not known");
}

}  // namespace
}  // namespace orlan::interruption
