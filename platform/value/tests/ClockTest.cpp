// The one clock: the system's, one shifted to another moment of the local
// time, and a manual one, over every valid date.
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include <gtest/gtest.h>

#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/SuiteClock.h"
#include "orlan/value/Value.h"

namespace orlan {
namespace {

Date Moment(int y, int m, int d, int h = 0, int n = 0, int s = 0) { return JoinDate({y, m, d, h, n, s}); }

// The process's zone for a scope.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        Put(zone);
    }
    ~ScopedZone() { Put(saved_.empty() ? nullptr : saved_.c_str()); }

private:
    static void Put(const char* zone) {
        if (zone) setenv("TZ", zone, 1);
        else unsetenv("TZ");
        tzset();
    }
    std::string saved_;
};

TEST(Clock, ManualClockDrivesNowAndSleep) {
    auto clock = std::make_shared<ManualClock>(Moment(2019, 7, 1, 9), 600);
    ScopedClock scoped(clock);
    EXPECT_EQ(Now(), Moment(2019, 7, 1, 9));
    EXPECT_EQ(Today(), Moment(2019, 7, 1));
    EXPECT_EQ(IsoDateTime(CurrentClock().UtcNow()), "2019-06-30 23:00:00");
    CurrentClock().Sleep(500);
    CurrentClock().Sleep(500);
    EXPECT_EQ(clock->SleepCount(), 2);
    EXPECT_EQ(IsoDateTime(Now()), "2019-07-01 09:00:01");
    EXPECT_NEAR(Timer(), 9 * 3600 + 1, 1e-3);
}

TEST(Clock, AShiftedClockStartsAtTheLocalMomentAndKeepsTheZonesOffsetOnEitherSideOfADaylightSavingChange) {
    const ScopedZone sydney("Australia/Sydney");
    // Daylight saving starts at 2:00 on 4 October 2026: ten hours ahead of UTC before, eleven after.
    ShiftedClock before(Moment(2026, 10, 4, 1, 30));
    const ShiftedClock after(Moment(2026, 10, 4, 3, 30));
    EXPECT_EQ(IsoDate(before.LocalNow()), "2026-10-04");
    EXPECT_NEAR((before.LocalNow().Serial() - Moment(2026, 10, 4, 1, 30).Serial()) * 86400, 0, 2);
    EXPECT_NEAR((before.LocalNow().Serial() - before.UtcNow().Serial()) * 24, 10, 1e-3);
    EXPECT_NEAR((after.LocalNow().Serial() - after.UtcNow().Serial()) * 24, 11, 1e-3);
    EXPECT_NEAR(before.SecondsSinceMidnight(), 1.5 * 3600, 2);
    // It runs on in real time and sleeps for real.
    const double started = before.SecondsSinceMidnight();
    before.Sleep(50);
    EXPECT_GE(before.SecondsSinceMidnight() - started, 0.045);
}


// Moments from the first valid day to the last: before the zero date, where
// the day number's fraction counts forward from its midnight, and beyond the
// 1677 to 2262 the system clock's nanoseconds reach.
const Date kFarMoments[] = {
    Moment(100, 1, 1, 10), Moment(1000, 6, 1), Moment(1850, 6, 15, 10), Moment(1899, 12, 29, 23, 59, 30),
    Moment(2026, 11, 18, 10), Moment(2262, 4, 12, 12), Moment(9999, 12, 31, 10),
};

TEST(Clock, AShiftedClockStartsAtAnyValidMomentAndRunsForwardFromIt) {
    for (const char* zone : {"UTC", "Australia/Sydney"}) {
        const ScopedZone scoped(zone);
        for (const Date moment : kFarMoments) {
            const ShiftedClock clock(moment);
            const long late = DateDiff("s", moment, clock.LocalNow());
            EXPECT_TRUE(late >= 0 && late <= 2) << zone << " " << IsoDateTime(moment) << " reads "
                                                << IsoDateTime(clock.LocalNow());
            const double secondsIn = Hour(moment) * 3600.0 + Minute(moment) * 60.0 + Second(moment);
            EXPECT_NEAR(clock.SecondsSinceMidnight(), secondsIn, 2) << zone << " " << IsoDateTime(moment);
            if (std::string(zone) == "UTC") {
                EXPECT_LE(std::abs(DateDiff("s", clock.LocalNow(), clock.UtcNow())), 1) << IsoDateTime(moment);
            }
        }
    }
}

TEST(Clock, AManualClockMovesForwardAndKnowsUtcOnEveryValidDay) {
    for (const Date moment : kFarMoments) {
        ManualClock clock(moment, 600);
        clock.Advance(3600);
        EXPECT_EQ(DateDiff("s", moment, clock.LocalNow()), 3600) << IsoDateTime(moment);
        EXPECT_EQ(DateDiff("s", moment, clock.UtcNow()), 3600 - 600 * 60) << IsoDateTime(moment);
    }
    // Across the zero date, forward.
    ManualClock zero(Moment(1899, 12, 29, 23, 59, 30));
    zero.Advance(60);
    EXPECT_EQ(IsoDateTime(zero.LocalNow()), "1899-12-30 00:00:30");
}

TEST(Clock, AZoneHasEveryLocalMomentButTheOnesItsClocksSkip) {
    {
        const ScopedZone utc("UTC");
        for (const Date moment : kFarMoments) EXPECT_TRUE(ZoneHas(moment)) << IsoDateTime(moment);
    }
    const ScopedZone sydney("Australia/Sydney");
    // Clocks go from 2:00 to 3:00 on 4 October 2026, and back from 3:00 to 2:00 on 4 April 2027.
    EXPECT_FALSE(ZoneHas(Moment(2026, 10, 4, 2, 30)));
    EXPECT_TRUE(ZoneHas(Moment(2026, 10, 4, 2, 30), true)) << "the day it has, at another time";
    EXPECT_TRUE(ZoneHas(Moment(2026, 10, 4, 1, 59, 59)));
    EXPECT_TRUE(ZoneHas(Moment(2026, 10, 4, 3)));
    EXPECT_TRUE(ZoneHas(Moment(2027, 4, 4, 2, 30))) << "a time it has twice";
    EXPECT_TRUE(ZoneHas(Moment(100, 1, 1, 10))) << "before any of its changes";
}

TEST(Clock, TheSuitesMomentIsTheSettingsWhenTheClockCanKeepIt) {
    const ScopedZone sydney("Australia/Sydney");
    const struct {
        const char* setting;
        Date start;
    } kept[] = {
        {"0100-01-01 10:00", Moment(100, 1, 1, 10)},
        {"1850-06-15", Moment(1850, 6, 15)},
        {"2262-04-12 12:00", Moment(2262, 4, 12, 12)},
        {"9999-12-31 23:59", Moment(9999, 12, 31, 23, 59)},
        {"2026-10-04", Moment(2026, 10, 4)},
    };
    for (const auto& c : kept) {
        const testkit::ScopedEnvironment today("ORLAN_TEST_TODAY", c.setting);
        EXPECT_EQ(IsoDateTime(testkit::SuiteClockStart()), IsoDateTime(c.start)) << c.setting;
    }
    for (const char* refused : {"0099-12-31", "2027-02-29", "2026-10-04 02:30", "2026-10-04T01:00"}) {
        const testkit::ScopedEnvironment today("ORLAN_TEST_TODAY", refused);
        EXPECT_THROW(testkit::SuiteClockStart(), std::invalid_argument) << refused;
    }
}

}  // namespace
}  // namespace orlan
