#include <gtest/gtest.h>

#include "OrlanShared/modTimerFunctions.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Date.h"

namespace OrlanShared {
namespace {

using modTimerFunctions::WaitSeconds;

TEST(TimerTest, WaitSecondsLastsItsSecondsAcrossMidnightToo) {
    auto clock = std::make_shared<orlan::ManualClock>(orlan::JoinDate({2019, 6, 30, 10, 0, 0}));
    {
        orlan::ScopedClock scoped(clock);
        EXPECT_EQ(WaitSeconds(0), 0);
        EXPECT_EQ(clock->SleepCount(), 0);
        WaitSeconds(1);
        EXPECT_EQ(clock->SleptMilliseconds(), 1000);
    }

    auto beforeMidnight = std::make_shared<orlan::ManualClock>(orlan::JoinDate({2019, 6, 30, 23, 59, 59}));
    beforeMidnight->Advance(0.5);
    orlan::ScopedClock scoped(beforeMidnight);
    WaitSeconds(1);
    EXPECT_NEAR(beforeMidnight->SleptMilliseconds(), 1000, 10);
}

}  // namespace
}  // namespace OrlanShared
