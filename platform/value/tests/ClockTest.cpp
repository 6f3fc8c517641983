// The one clock: the system's, one shifted to another moment of the local
// time, and a manual one, over every valid date.
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/SuiteClock.h"
#include "orlan/value/Value.h"

namespace orlan {
namespace {

Date Moment(int y, int m, int d, int h = 0, int n = 0, int s = 0) { return JoinDate({y, m, d, h, n, s}); }

using testkit::ScopedZone;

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

// A day alone is taken where the zone's clocks start it, by the suite's
// clock and by a clock started there alike: at midnight, where the clocks
// stand once they skip it, at the first of two midnights; a day they skip
// whole, and a time they skip, are refused.
TEST(Clock, ADayIsTakenAtItsFirstMomentInTheZoneAndADaySkippedWholeIsRefused) {
    const struct {
        const char* zone;
        const char* setting;
        std::optional<std::string> start;  // none: refused
        double hoursAheadOfUtc = 0;
    } cases[] = {
        // The zone's offset moves from +05:30 to +05:45 at midnight: the day's clocks start at 00:15.
        {"Asia/Kathmandu", "1986-01-01", "1986-01-01 00:15:00", 5.75},
        {"Asia/Kathmandu", "1985-12-31", "1985-12-31 00:00:00", 5.5},
        {"Asia/Kathmandu", "1986-01-01 00:10", std::nullopt},
        {"Asia/Kathmandu", "1986-01-01 00:15", "1986-01-01 00:15:00", 5.75},
        // Daylight saving from midnight to 1:00; back from midnight to the day before's 23:00.
        {"America/Sao_Paulo", "2018-11-04", "2018-11-04 01:00:00", -2},
        {"America/Sao_Paulo", "2019-02-17", "2019-02-17 00:00:00", -3},
        // Back from 1:00 to midnight: the day starts at the first of its midnights.
        {"America/Havana", "2024-11-03", "2024-11-03 00:00:00", -4},
        // Samoa crossed the date line: 29 December 2011 was followed by the 31st.
        {"Pacific/Apia", "2011-12-29", "2011-12-29 00:00:00", -10},
        {"Pacific/Apia", "2011-12-30", std::nullopt},
        {"Pacific/Apia", "2011-12-31", "2011-12-31 00:00:00", 14},
        {"Australia/Sydney", "2026-10-04", "2026-10-04 00:00:00", 10},
        {"UTC", "2026-11-18", "2026-11-18 00:00:00", 0},
    };
    for (const auto& c : cases) {
        const ScopedZone zone(c.zone);
        const testkit::ScopedEnvironment today("ORLAN_TEST_TODAY", c.setting);
        if (!c.start) {
            EXPECT_THROW(testkit::SuiteClockStart(), std::invalid_argument) << c.zone << " " << c.setting;
            continue;
        }
        const Date start = testkit::SuiteClockStart();
        EXPECT_EQ(IsoDateTime(start), *c.start) << c.zone << " " << c.setting;
        EXPECT_TRUE(ZoneHas(start)) << c.zone << " " << c.setting;
        const ShiftedClock clock(start);
        const long late = DateDiff("s", start, clock.LocalNow());
        EXPECT_TRUE(late >= 0 && late <= 2) << c.zone << " " << c.setting << " reads " << IsoDateTime(clock.LocalNow());
        EXPECT_NEAR((clock.LocalNow().Serial() - clock.UtcNow().Serial()) * 24, c.hoursAheadOfUtc, 1e-3)
            << c.zone << " " << c.setting;
    }
}

}  // namespace
}  // namespace orlan
