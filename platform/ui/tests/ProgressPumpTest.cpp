#include <gtest/gtest.h>
#include <signal.h>

#include "orlan/interruption/StopRequest.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::ui {
namespace {

TEST(ProgressPump, WithoutAHookDoesNothing) { EXPECT_NO_THROW(DoEvents()); }

TEST(ProgressPump, LongOperationStopsWhenTheHookSetsItsCancelFlag) {
    bool cancel = false;
    int pumps = 0;
    ScopedProgressHook hook([&] {
        if (++pumps == 3) cancel = true;
    });

    int stepsDone = 0;
    for (int step = 0; step < 10 && !cancel; ++step) {
        ++stepsDone;
        DoEvents();
    }
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(stepsDone, 3);
}

TEST(ProgressPump, ALongOperationOfAProgramAskedToStopFailsAtItsNextYield) {
    int pumps = 0;
    ScopedProgressHook hook([&] { ++pumps; });
    int stepsDone = 0;
    try {
        for (int step = 0; step < 10; ++step) {
            ++stepsDone;
            if (step == 2) interruption::RequestStop(SIGTERM);
            DoEvents();
        }
        ADD_FAILURE() << "the operation ran on";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::UserInterrupt);
        EXPECT_EQ(e.Description(), "The program was interrupted by SIGTERM");
    }
    interruption::WithdrawStopRequest();
    EXPECT_EQ(stepsDone, 3);
    EXPECT_EQ(pumps, 3) << "the host still repaints before the operation ends";
}

TEST(ProgressPump, ScopedHookPutsThePreviousOneBack) {
    int outerCalls = 0;
    int innerCalls = 0;
    ScopedProgressHook outer([&] { ++outerCalls; });
    {
        ScopedProgressHook inner([&] { ++innerCalls; });
        DoEvents();
    }
    DoEvents();
    EXPECT_EQ(innerCalls, 1);
    EXPECT_EQ(outerCalls, 1);
}

TEST(ProgressPump, HookMayReplaceItselfWhileRunning) {
    int firstCalls = 0;
    int secondCalls = 0;
    ScopedProgressHook restore([] {});
    SetProgressHook([&] {
        ++firstCalls;
        SetProgressHook([&] { ++secondCalls; });
    });
    DoEvents();
    DoEvents();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);

    SetProgressHook({});
    DoEvents();
    EXPECT_EQ(secondCalls, 1) << "an empty hook removes it";
}

}  // namespace
}  // namespace orlan::ui
