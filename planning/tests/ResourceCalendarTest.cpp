/*
 * Runs the calendar steps for one resource and compares the edits they send, in order, with
 * expected call texts built by the fixture. A test opens a plan first, since the steps work on the
 * update and the application that OpenPlan sets up. Tests that run a step several times clear the
 * call log before each run, because the edits are read back from that log and would otherwise pile
 * up. Some tests also read the resource's calendar afterwards, to see that the edits took effect
 * on the days.
 */
#include <gtest/gtest.h>

#include "ResourcePoolFixture.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {
namespace {

using Access = clsMSPPlanUpdateResourceAccess;
using testing::D;
using testing::ResourcePoolTest;

// Has to agree with the default title of OpenPlan and with the plan name fixed in Range, or no
// expected edit would match.
constexpr const char* kPlanFile = "P1-Web.mpp";

class ResourceCalendarTest : public ResourcePoolTest {
protected:
    // The non-working flag is a Variant so that a row can also carry Null. One shift is filled;
    // the other shift columns are left out of the row.
    void AddCalendarDay(int calendarID, orlan::Date day, const orlan::Variant& nonWorking = false) {
        Insert("WorkCalendars", {{"wcalCalendarID", calendarID}, {"wcalDay", day}, {"wcalNonWorkingTime", nonWorking},
                                 {"wcalStartTime1", "08:00"}, {"wcalEndTime1", "17:00"}});
    }
    void AddPeriod(orlan::Date hire, orlan::Date termination, const std::string& employee = "E1") {
        Insert("EmployeeAvailability",
               {{"EmployeeNumber", employee}, {"HireDate", hire}, {"TerminationDate", termination}, {"CalendarID", 1}});
    }
    // Goes through the serial number, so month ends and leap years take care of themselves.
    static orlan::Date Plus(orlan::Date day, int days) { return orlan::Date(day.Serial() + days); }
};

// The days before the master calendar's first generated day: blocks of 731
// days with a one-minute day after each block that ends before them.
TEST_F(ResourceCalendarTest, DaysBeforeTheMasterCalendarBecomeNonWorkingInBlocks) {
    struct Case {
        orlan::Date firstGenerated;
        std::vector<std::string> edits;
    };
    // With 3 January 1986 as first generated day, 1 January 1984 to 2 January 1986 must be
    // covered, 733 days: a block of 731, the one-minute day 1 January 1986 and one day over. The
    // 1990 row needs three full blocks and a rest up to 30 June. A first day in 1980 lies before
    // the range starts, and the result is still the single day 1 January 1984.
    const std::vector<Case> cases = {
        {D(1986, 1, 3), {NonWorking(D(1984, 1, 1), D(1985, 12, 31)), OneMinute(D(1986, 1, 1)), NonWorking(D(1986, 1, 2))}},
        {D(1990, 7, 1),
         {NonWorking(D(1984, 1, 1), D(1985, 12, 31)), OneMinute(D(1986, 1, 1)), NonWorking(D(1986, 1, 2), D(1988, 1, 2)),
          OneMinute(D(1988, 1, 3)), NonWorking(D(1988, 1, 4), D(1990, 1, 3)), OneMinute(D(1990, 1, 4)),
          NonWorking(D(1990, 1, 5), D(1990, 6, 30))}},
        {D(1984, 1, 2), {NonWorking(D(1984, 1, 1))}},
        {D(1980, 5, 1), {NonWorking(D(1984, 1, 1))}},
    };
    OpenPlan();
    for (const Case& c : cases) {
        Execute("DELETE FROM WorkCalendars");
        AddCalendarDay(7, c.firstGenerated);
        // A later second row shows that the earliest day of the calendar sets the end of the
        // range, not just some row of it.
        AddCalendarDay(7, Plus(c.firstGenerated, 40));
        App().ClearCallLog();
        Access::NonWorkingDates(*update, kPlanFile, "Ann Lee", 7);
        EXPECT_EQ(Edits(), c.edits) << Day(c.firstGenerated);
    }
    EXPECT_FALSE(Period(D(1984, 1, 1)).Working());
    // A calendar without generated days changes nothing.
    App().ClearCallLog();
    Access::NonWorkingDates(*update, kPlanFile, "Ann Lee", 8);
    EXPECT_TRUE(Edits().empty());
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ResourceCalendarTest, WithoutACalendarTheResourceWorksAroundTheClockFromTheStartYear) {
    OpenPlan(2030);
    Access::TwentyFourHours(*update, kPlanFile, "Ann Lee");
    const std::vector<std::string> edits = Edits();
    // 1984 to 2029 has 16802 days. A block and its separator take 732, so 22 pairs and a rest give
    // 45 edits. 2030 to 2049 has 7305 days, 9 pairs and a rest, 19 edits. Together that is 64, and
    // the first working block has index 45.
    ASSERT_EQ(edits.size(), 64u);
    EXPECT_EQ(edits[0], NonWorking(D(1984, 1, 1), D(1985, 12, 31)));
    EXPECT_EQ(edits[1], OneMinute(D(1986, 1, 1)));
    // The text searched for is the end of the date range followed by the flag, so this pins the
    // last day of the block and not its first.
    EXPECT_NE(edits[44].find(Day(D(2029, 12, 31)) + "\", working=False"), std::string::npos) << edits[44];
    EXPECT_EQ(edits[45], WholeDays(D(2030, 1, 1), D(2032, 1, 1)));
    // Between working blocks the separator is a non-working day; between non-working blocks it is
    // a working day of one minute. Either way it differs from its neighbours.
    EXPECT_EQ(edits[46], NonWorking(D(2032, 1, 2)));
    EXPECT_NE(edits[63].find(Day(D(2049, 12, 31)) + "\", working=True"), std::string::npos) << edits[63];
    EXPECT_FALSE(Period(D(2029, 6, 4)).Working());
    // 3 March 2035 is a Saturday, so a full 1440 minutes cannot come from a standard week.
    EXPECT_EQ(Period(D(2035, 3, 3)).WorkingMinutes(), 1440);
    EXPECT_EQ(Period(D(1986, 1, 1)).WorkingMinutes(), 1);
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ResourceCalendarTest, TheLastStartYearIsOneWholeDayBlock) {
    OpenPlan(2049);
    Access::TwentyFourHours(*update, kPlanFile, "Ann Lee");
    const std::vector<std::string> edits = Edits();
    ASSERT_FALSE(edits.empty());
    // 2049 has 365 days, fewer than the 731 of a block, so no separator follows and this edit is
    // the last.
    EXPECT_EQ(edits.back(), WholeDays(D(2049, 1, 1), D(2049, 12, 31)));
    EXPECT_NE(edits[edits.size() - 2].find(Day(D(2048, 12, 31)) + "\", working=False"), std::string::npos);
}

// A start year not after the current one (2025 on the test clock), or past
// the last year a calendar handles, changes nothing and is no failure.
TEST_F(ResourceCalendarTest, AStartYearOutsideNextYearTo2049ChangesNothing) {
    for (const int year : {0, 2024, 2025, 2050}) {
        // Each year needs a new update and an empty parameter table before OpenPlan initialises
        // again, so that the start year of the round before cannot be picked up.
        update.reset();
        App().Quit();
        Execute("DELETE FROM ProjectOrlanParameters");
        OpenPlan(year);
        Access::TwentyFourHours(*update, kPlanFile, "Ann Lee");
        Access::NonWorkingAfter(*update, kPlanFile, "Ann Lee", D(2020, 3, 31));
        EXPECT_TRUE(Edits().empty()) << year;
    }
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ResourceCalendarTest, AfterLeavingTheResourceIsNonWorkingUpToTheStartYear) {
    OpenPlan(2030);
    // The day before the start year 2030, where the non-working range ends. Terminations on or
    // after it leave no day to edit.
    const orlan::Date last = D(2029, 12, 31);
    struct Case {
        orlan::Date termination;
        std::vector<std::string> edits;
    };
    const std::vector<Case> cases = {
        // 732 days: one block, and the last day is its separator.
        {Plus(last, -732), {NonWorking(Plus(last, -731), Plus(last, -1)), OneMinute(last)}},
        // 733 days: a block, a separator and a one-day block.
        {Plus(last, -733), {NonWorking(Plus(last, -732), Plus(last, -2)), OneMinute(Plus(last, -1)), NonWorking(last)}},
        {D(2029, 12, 30), {NonWorking(last)}},
        {last, {}},
        {D(2035, 1, 1), {}},
    };
    for (const Case& c : cases) {
        App().ClearCallLog();
        Access::NonWorkingAfter(*update, kPlanFile, "Ann Lee", c.termination);
        EXPECT_EQ(Edits(), c.edits) << Day(c.termination);
    }
    EXPECT_TRUE(ErrorPoints().empty());
}

// Only the period just before counts; a rejected edit is not retried.
TEST_F(ResourceCalendarTest, GapsBetweenAvailabilityPeriodsBecomeNonWorking) {
    struct Case {
        std::vector<std::pair<orlan::Date, orlan::Date>> periods;
        std::vector<std::string> edits;
    };
    const orlan::Date open = D(2049, 12, 31);
    // A gap runs from the day after one termination to the day before the next hire date. A period
    // ending 30 June followed by a hire on 2 July leaves just 1 July. In the fourth case the long
    // first period covers the autumn of 2021, but the second one ended on 30 June and is the one
    // compared.
    const std::vector<Case> cases = {
        {{{D(2020, 1, 1), D(2020, 6, 30)}, {D(2020, 7, 1), open}}, {}},
        {{{D(2020, 1, 1), D(2020, 6, 30)}, {D(2020, 7, 2), open}}, {NonWorking(D(2020, 7, 1))}},
        {{{D(2020, 1, 1), D(2020, 6, 30)}, {D(2020, 5, 1), open}}, {}},
        {{{D(2020, 1, 1), D(2025, 12, 31)}, {D(2021, 1, 1), D(2021, 6, 30)}, {D(2022, 1, 1), open}},
         {NonWorking(D(2021, 7, 1), D(2021, 12, 31))}},
        {{{D(2010, 1, 1), D(2010, 12, 31)}, {D(2013, 1, 3), open}},
         {NonWorking(D(2011, 1, 1), D(2012, 12, 31)), OneMinute(D(2013, 1, 1)), NonWorking(D(2013, 1, 2))}},
        {{{D(2020, 1, 1), open}}, {}},
    };
    OpenPlan();
    for (const Case& c : cases) {
        Execute("DELETE FROM EmployeeAvailability");
        for (const auto& [hire, termination] : c.periods) AddPeriod(hire, termination);
        // A period of another employee inside the same dates. If it were read too, it could become
        // the period just before and change the gap.
        AddPeriod(D(2020, 1, 1), D(2020, 1, 2), "E2");
        App().ClearCallLog();
        Access::Gaps(*update, kPlanFile, "E1", "Ann Lee");
        EXPECT_EQ(Edits(), c.edits) << Day(c.periods.back().first);
    }
    EXPECT_TRUE(ErrorPoints().empty());

    Execute("DELETE FROM EmployeeAvailability");
    AddPeriod(D(2020, 1, 1), D(2020, 6, 30));
    AddPeriod(D(2020, 7, 10), open);
    App().ClearCallLog();
    App().RejectCalls("EditResourceCalendarDays", 1);
    Access::Gaps(*update, kPlanFile, "E1", "Ann Lee");
    // The rejected call is in the log as well, so one entry means one attempt and no second one.
    EXPECT_EQ(Edits().size(), 1u);
    EXPECT_TRUE(CallsOf("PressEnter").empty());
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-R74"});
    EXPECT_EQ(update->RetryCount(), 0);
}

}  // namespace
}  // namespace ProjectScheduler
