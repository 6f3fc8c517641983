// The days the sample firm can be built as of reach as far as the planning
// application's calendars and pay rates do, from 1 January 1984 to
// 31 December 2049: its calendar's start and its leave ahead stay inside
// them, and on a day further out they would not.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "SampleFirmChecks.h"
#include "orlan/sample/SampleAvailability.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/value/Clock.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Value.h"

namespace orlan::sample {
namespace {

const Date kFirstPlanDay = DateSerial(1984, 1, 1);
const Date kLastPlanDay = DateSerial(2049, 12, 31);

// What the firm built at midday of the day would say.
Date AsOf(Date day, const std::function<Date()>& read) {
    const ScopedClock clock(std::make_shared<ManualClock>(Date(day.Serial() + 0.5)));
    return read();
}

TEST(SampleFirmDays, AreThoseWhoseCalendarAndLeaveThePlansCanHold) {
    const Date earliest = SampleEarliestToday();
    const Date latest = SampleLatestToday();
    EXPECT_GE(AsOf(earliest, [] { return SampleCalendarStart(); }), kFirstPlanDay);
    EXPECT_LT(AsOf(Date(earliest.Serial() - 1), [] { return SampleCalendarStart(); }), kFirstPlanDay);
    EXPECT_LE(AsOf(latest, SamplePartTimeFrom), kLastPlanDay);
    EXPECT_GT(AsOf(Date(latest.Serial() + 1), SampleLeaveFrom), kLastPlanDay);
}

TEST(SampleFirmDays, OnTheFirstAndTheLastTheBooksHoldEveryRule) {
    if (testkit::TestDatabase::OnServer()) GTEST_SKIP() << "the firm's days are built on SQLite";
    for (const Date day : {SampleEarliestToday(), SampleLatestToday()}) {
        const ScopedClock clock(std::make_shared<ManualClock>(Date(day.Serial() + 0.5)));
        const testkit::TestDatabase db;
        BuildSampleFirm(*db.Connection());
        std::string told;
        for (const std::string& fault : checks::SampleFirmFaults(db.Connection())) told += "\n  " + fault;
        EXPECT_TRUE(told.empty()) << "built on " << IsoDate(day) << ":" << told;
    }
}

}  // namespace
}  // namespace orlan::sample
