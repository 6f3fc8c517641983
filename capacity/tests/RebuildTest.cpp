#include <gtest/gtest.h>

#include "AvailabilityFixture.h"
#include "CapacityPlanner/CapacityPlanner.h"
#include "OrlanShared/WorkClaim.h"
#include "orlan/testkit/StatementFailure.h"

namespace CapacityPlanner::testing {
namespace {

using orlan::Variant;

// E1's master calendar rebuilt whole: January from the five-day week with
// the day off on the 10th, February and March from the part-time week's
// Mondays, Wednesdays and Fridays (4 hours), 6 hours on 5 February and a
// Tuesday of 3 hours on the 6th.
constexpr long kE1Days = 31 + 12 + 13 + 1;

class RebuildTest : public AvailabilityTest {
protected:
    bool Rebuild(const std::string& employee, const std::string& name, const Variant& start = Variant::Missing(),
                 const Variant& finish = Variant::Missing()) {
        return availability.pReconcileMasterCalendar(employee, name, start, finish);
    }
    double Hours(const std::string& employee, orlan::Date day) {
        return availability.pGetEmployeeAvailableHoursForADay(employee, day);
    }
    long NameRows(const std::string& name) const {
        return Count("WorkCalendarNames", "wcnmCalendarName = '" + orlan::Replace(name, "'", "''") + "'");
    }
};

TEST_F(RebuildTest, AWholeRebuildGivesEachDayOfEachPeriodItsBaseDayWithTheOverridesLaidOver) {
    // Days a master calendar of the same name held before: all are rebuilt or gone.
    const std::int32_t master = AddCalendarName("Ann Able Master Calendar-E1");
    AddDay(master, D(2023, 6, 1), 8, true);
    AddDay(master, D(2024, 1, 9), 1, true);
    AddDay(master, D(2024, 4, 15), 8, true);

    // The first period is on another calendar than the latest: the calendar changed.
    EXPECT_TRUE(Rebuild("E1", "Ann Able"));
    EXPECT_EQ(MasterCalendarOf("E1"), master);
    EXPECT_EQ(static_cast<long>(DaysOf(master).size()), kE1Days);
    struct Case {
        orlan::Date day;
        double hours;
    } cases[] = {
        {D(2024, 1, 1), 8},   // the first day of the first period
        {D(2024, 1, 9), 8},
        {D(2024, 1, 10), 0},  // the override's day off
        {D(2024, 1, 13), 0},  // a weekend day of the five-day week
        {D(2024, 1, 31), 8},  // the last day of the first period
        {D(2024, 2, 1), 0},   // a Thursday the part-time week lacks
        {D(2024, 2, 2), 4},
        {D(2024, 2, 5), 6},   // an override over a day of the week
        {D(2024, 2, 6), 3},   // an override of a day it lacks
        {D(2024, 3, 29), 4},
        {D(2023, 6, 1), 0},   // before the first hire date
        {D(2024, 4, 15), 0},  // after the base calendars' days
    };
    for (const Case& c : cases) EXPECT_EQ(Hours("E1", c.day), c.hours) << orlan::IsoDate(c.day);
    EXPECT_TRUE(ErrorLog().empty());

    // Again: the same days, and no second name row.
    const auto days = DaysOf(master);
    EXPECT_TRUE(Rebuild("E1", "Ann Able"));
    EXPECT_EQ(DaysOf(master), days);
    EXPECT_EQ(NameRows("Ann Able Master Calendar-E1"), 1);
}

TEST_F(RebuildTest, TheNameRowIsCreatedOnceAndAnEmployeeWithoutPeriodsKeepsNoDay) {
    EXPECT_FALSE(Rebuild("E2", "Bo O'Brien"));  // one period, on the calendar of the latest
    EXPECT_EQ(NameRows("Bo O'Brien Master Calendar-E2"), 1);
    EXPECT_EQ(Hours("E2", D(2024, 1, 15)), 8);
    EXPECT_EQ(Hours("E2", D(2024, 1, 16)), 0);  // terminated
    EXPECT_EQ(DaysOf(MasterCalendarOf("E2")).size(), 15u);

    const std::int32_t master = AddCalendarName("Cy Cole Master Calendar-E3");
    AddDay(master, D(1984, 1, 1), 8, true);
    AddDay(master, D(2049, 12, 31), 8, true);
    AddDay(master, D(2050, 1, 1), 8, true);
    EXPECT_FALSE(Rebuild("E3", "Cy Cole"));
    EXPECT_EQ(DaysOf(master), (std::vector<std::string>{"2050-01-01=8"}));
}

TEST_F(RebuildTest, AWindowRebuildsTheWholeOfEachPeriodItOverlapsAndNothingElse) {
    ASSERT_TRUE(Rebuild("E1", "Ann Able"));
    const std::int32_t master = MasterCalendarOf("E1");
    Execute("UPDATE WorkCalendars SET wcalHours = 1 WHERE wcalCalendarID = " + std::to_string(master) +
            " AND wcalDay IN ('2024-01-09', '2024-03-29')");
    Execute("DELETE FROM WorkCalendarsEmployeeOverrides WHERE wceoDate = '2024-01-10'");

    // 10 to 20 February lies in the second period: it is rebuilt to its end in March.
    EXPECT_FALSE(Rebuild("E1", "Ann Able", D(2024, 2, 10), orlan::Date(D(2024, 2, 20).Serial() + 0.75)));
    EXPECT_EQ(Hours("E1", D(2024, 3, 29)), 4);
    EXPECT_EQ(Hours("E1", D(2024, 1, 9)), 1);   // the first period stays as it was
    EXPECT_EQ(Hours("E1", D(2024, 1, 10)), 0);

    // A window no period overlaps changes nothing.
    Execute("UPDATE WorkCalendars SET wcalHours = 1 WHERE wcalCalendarID = " + std::to_string(master) +
            " AND wcalDay = '2024-03-29'");
    EXPECT_FALSE(Rebuild("E1", "Ann Able", D(2023, 1, 1), D(2023, 12, 31)));
    EXPECT_EQ(Hours("E1", D(2024, 3, 29)), 1);

    // A window holding both periods' days: the first on another calendar than the latest.
    EXPECT_TRUE(Rebuild("E1", "Ann Able", D(2024, 1, 20), D(2024, 2, 20)));
    EXPECT_EQ(Hours("E1", D(2024, 1, 9)), 8);
    EXPECT_EQ(Hours("E1", D(2024, 1, 10)), 8);  // the override is gone
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(RebuildTest, WithOneDateOnlyEveryPeriodIsWrittenWithoutADeleteBefore) {
    EXPECT_TRUE(Rebuild("E1", "Ann Able", D(2024, 2, 10)));
    const std::int32_t master = MasterCalendarOf("E1");
    EXPECT_EQ(static_cast<long>(DaysOf(master).size()), kE1Days);

    // Days already there refuse the copy: the rebuild is undone whole and reported.
    Execute("UPDATE WorkCalendars SET wcalHours = 1 WHERE wcalCalendarID = " + std::to_string(master) +
            " AND wcalDay = '2024-01-09'");
    const auto days = DaysOf(master);
    EXPECT_FALSE(Rebuild("E1", "Ann Able", Variant::Missing(), D(2024, 2, 10)));
    EXPECT_EQ(DaysOf(master), days);
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].point, "COMCL032-005");
    EXPECT_NE(log[0].description.find("Employee: E1"), std::string::npos);
}

TEST_F(RebuildTest, AFailureAnywhereLeavesTheMasterCalendarAsItWas) {
    ASSERT_TRUE(Rebuild("E1", "Ann Able"));
    const std::int32_t master = MasterCalendarOf("E1");
    // Held here for the whole test, the claim of each rebuild is taken again
    // on this thread without a statement: only the rebuild's own fail.
    OrlanShared::ClaimHolder holder;
    const auto claim =
        OrlanShared::WorkClaim::Take(ThisComponent(), OrlanShared::MasterCalendarClaim(), "testing", holder);
    ASSERT_TRUE(claim);
    std::vector<std::string> before;
    const long statements = orlan::testkit::ForEachFailingStatement(
        db.Connection(),
        [&] {
            Execute("DELETE FROM OrlanErrorLog");
            // A stale day and a day changed since: a rebuild mends both.
            Execute("DELETE FROM WorkCalendars WHERE wcalCalendarID = " + std::to_string(master) +
                    " AND wcalDay = '2024-03-29'");
            Execute("UPDATE WorkCalendars SET wcalHours = 1 WHERE wcalCalendarID = " + std::to_string(master) +
                    " AND wcalDay = '2024-01-09'");
            before = DaysOf(master);
        },
        [&] { Rebuild("E1", "Ann Able"); },
        [&](long failing) {
            if (failing == 0) {
                EXPECT_EQ(static_cast<long>(DaysOf(master).size()), kE1Days);
                EXPECT_TRUE(ErrorLog().empty());
                return;
            }
            EXPECT_EQ(DaysOf(master), before) << "statement " << failing;
            const auto log = ErrorLog();
            ASSERT_FALSE(log.empty()) << "statement " << failing;
            EXPECT_EQ(log.back().point, "COMCL032-005") << "statement " << failing;
            EXPECT_NE(log.back().description.find("Employee: E1"), std::string::npos) << "statement " << failing;
        });
    EXPECT_GT(statements, 8);
}

TEST_F(RebuildTest, AMasterCalendarTheEmployeesNameDoesNotFindIsCreatedOnceThenReported) {
    // The name handed in is not the employee's: the view never finds the row made under it.
    EXPECT_FALSE(Rebuild("E1", "Someone Else"));
    EXPECT_EQ(NameRows("Someone Else Master Calendar-E1"), 0);  // undone with the rest
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].point, "COMCL032-005");
    EXPECT_NE(log[0].description.find("Someone Else Master Calendar-E1"), std::string::npos);
}

TEST_F(RebuildTest, APeriodWithoutATerminationDateFailsTheRebuild) {
    ASSERT_TRUE(Rebuild("E1", "Ann Able"));
    const auto days = DaysOf(MasterCalendarOf("E1"));
    AddPeriod("E1", D(2023, 1, 1), Variant::Null(), fiveDay);
    EXPECT_FALSE(Rebuild("E1", "Ann Able"));
    EXPECT_EQ(DaysOf(MasterCalendarOf("E1")), days);
    EXPECT_FALSE(ErrorLog().empty());
}

}  // namespace
}  // namespace CapacityPlanner::testing
