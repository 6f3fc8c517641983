/*
 * Tests how work calendars are paired with the calendars inside project plans, and how the
 * calendars' own records are read, stamped, renamed and deleted. The fixture stores three work
 * calendars and three plans, each plan with calendars of its own, and keeps the generated work
 * calendar ids for use in conditions. Most tests call the planning functions in sequence and count
 * rows after each step, so a later count depends on the steps before it. Many end by checking that
 * the error log is empty, which tells a quiet "nothing to do" from a failure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FinanceTest.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "orlan/testkit/StatementFailure.h"

namespace OrlanShared {
namespace {

namespace plan = modProjectResourcePlanning;
using testing::D;

// Gives a time of day as a fraction of a day on day zero: 8:30 is 8/24 + 30/1440, about 0.354.
orlan::Date At(int hour, int minute = 0) { return orlan::Date(hour / 24.0 + minute / 1440.0); }

// Work calendars A, B (system-controlled) and C; P1's plan 8 holds its own
// calendars, P10's plan 7 shares the pool, plan 1 is the pool.
class PlanCalendarTest : public testing::FinanceTest {
protected:
    PlanCalendarTest() {
        a = WorkCalendar("A", false);
        b = WorkCalendar("B", true);
        c = WorkCalendar("C", false);
        Insert("MSP_PROJECTS_Lite", {{"PROJ_ID", 1}, {"PROJ_NAME", "POOL-Resources.mpp"}});
        Insert("MSP_PROJECTS_Lite", {{"PROJ_ID", 7}, {"PROJ_NAME", "P10-Fit.mpp"}, {"PROJ_POOL_ATTACHED_TO", "POOL-Resources.mpp"}});
        // A pool name of blanks only counts as no pool, so this plan keeps its own calendars.
        Insert("MSP_PROJECTS_Lite", {{"PROJ_ID", 8}, {"PROJ_NAME", "P1-Move.mpp"}, {"PROJ_POOL_ATTACHED_TO", "  "}});
        Insert("ProjectMSPPlanCrossReference", {{"ProjectCode", "POOL"}, {"MSP_PROJ_ID", 1}});
        Insert("ProjectMSPPlanCrossReference", {{"ProjectCode", "P10"}, {"MSP_PROJ_ID", 7}});
        Insert("ProjectMSPPlanCrossReference", {{"ProjectCode", "P1"}, {"MSP_PROJ_ID", 8}});
        // The calendar ids carry the plan number: plan 8 gets 18 for A, 28 for B and 38 for a
        // calendar without a name, which can match no work calendar.
        for (long planID : {1L, 7L, 8L}) {
            Calendar(planID, 10 + planID, "A");
            Calendar(planID, 20 + planID, "B");
            Calendar(planID, 30 + planID, orlan::Variant::Null());
        }
    }
    // The database hands out the id, so it is read back by name. The name goes into the SQL as it
    // stands and must be unique and free of apostrophes.
    std::int32_t WorkCalendar(const std::string& name, bool systemControlled) const {
        Insert("WorkCalendarNames", {{"wcnmCalendarName", name}, {"wcnmIsSystemControlledCalendar", systemControlled}});
        return orlan::CLng(Scalar("SELECT wcnmCalendarID FROM WorkCalendarNames WHERE wcnmCalendarName = '" + name + "'"));
    }
    void Calendar(long planID, long uid, const orlan::Variant& name) const {
        Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", planID}, {"CAL_UID", uid}, {"CAL_NAME", name}});
    }
    long Pairs(const std::string& where = "1 = 1") const { return Count("WorkCalendarMSPCalendarCrossReference", where); }
    std::string Of(std::int32_t id) const { return std::to_string(id); }
    std::int32_t a = 0, b = 0, c = 0;
};

// The reconcile drops pairs of a plan that shares the pool, adds pairs where the names match and
// skips system-controlled calendars. It does not clear a pair just because the plan has no
// calendar of that name.
TEST_F(PlanCalendarTest, TheReconcilePairsWorkCalendarsThatAreNotSystemControlledByName) {
    // A pair from before P10's plan shared the pool, and one whose plan calendar was renamed since.
    plan::AddOrUpdateCalendarCrossReference(component, a, 17, 7, false, false);
    plan::AddOrUpdateCalendarCrossReference(component, c, 99, 8, false, false);
    plan::ReconcileCalendarCrossReference(component, false, false);
    EXPECT_EQ(Pairs("MSP_PROJ_ID = 7"), 0);
    EXPECT_EQ(Pairs("WorkCalendarID = " + Of(a) + " AND MSP_PROJ_ID = 8 AND MSP_CAL_UID = 18"), 1);
    EXPECT_EQ(Pairs("WorkCalendarID = " + Of(a) + " AND MSP_PROJ_ID = 1 AND MSP_CAL_UID = 11"), 1);
    EXPECT_EQ(Pairs("WorkCalendarID = " + Of(b)), 0);
    // No plan has a calendar named C, yet the pair seeded with calendar id 99 stays.
    EXPECT_EQ(Pairs("WorkCalendarID = " + Of(c)), 1);
    // Three is the whole table: A with plans 8 and 1, and C with plan 8. With both flags false,
    // new pairs get neither stamp.
    EXPECT_EQ(Pairs("LastUpdatedDateTime IS NULL AND LastSynchronisedDateTime IS NULL"), 3);
    EXPECT_TRUE(plan::CheckCalendarCrossReferenceExists(component, a));
    EXPECT_FALSE(plan::CheckCalendarCrossReferenceExists(component, b));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanCalendarTest, TheReconcileOfOneProjectOrOneCalendarTouchesOnlyThat) {
    // An empty code belongs to no plan, so nothing is paired. Only leaving the code out, as
    // std::nullopt does below, takes in all projects.
    plan::ReconcileCalendarCrossReference(component, true, true, std::string(""));  // an empty code is a code
    EXPECT_EQ(Pairs(), 0);
    plan::ReconcileCalendarCrossReference(component, true, true, std::string("P1"));
    EXPECT_EQ(Pairs(), 1);
    EXPECT_EQ(Pairs("MSP_PROJ_ID = 8 AND LastUpdatedBySystemUserID = 'tester' AND LastSynchronisedBySystemUserID = 'tester'"), 1);
    // The run is limited to calendar C, which no plan holds yet, so the pair of A from the step
    // before is left alone and none is added.
    plan::ReconcileCalendarCrossReference(component, false, false, std::nullopt, c);
    EXPECT_EQ(Pairs(), 1);
    Calendar(1, 41, "C");
    plan::ReconcileCalendarCrossReference(component, false, false, std::nullopt, c);
    EXPECT_EQ(Pairs("WorkCalendarID = " + Of(c) + " AND MSP_PROJ_ID = 1"), 1);
    EXPECT_EQ(Pairs(), 2);

    // An existing pair takes the new calendar id and keeps its created and unasked stamps.
    Execute("UPDATE WorkCalendarMSPCalendarCrossReference SET CreatedDateTime = '2020-01-01'");
    // A pair is found by work calendar and plan, so a different plan calendar id changes the row
    // of A and plan 8 and adds no second one. The updated stamp set by the earlier run survives
    // although this call passes false.
    plan::AddOrUpdateCalendarCrossReference(component, a, 50, 8, false, false);
    EXPECT_EQ(Pairs("MSP_CAL_UID = 50 AND CreatedDateTime = '2020-01-01' AND LastUpdatedDateTime IS NOT NULL"), 1);
}

// Both deletes find the plan through the project code. A code without a plan, such as P9, changes
// nothing and logs nothing.
TEST_F(PlanCalendarTest, DeletesWorkOnTheProjectsOwnPlan) {
    plan::ReconcileCalendarCrossReference(component, false, false);
    plan::DeleteCalendarCrossReference(component, "P9");
    plan::DeletePlanCalendarRows(component, "P9", a);
    EXPECT_EQ(Pairs(), 2);
    plan::DeleteCalendarCrossReference(component, "P1", c);
    // P1's plan has no pair for C, so both pairs remain; the next call, for A, removes one of
    // them.
    EXPECT_EQ(Pairs(), 2);
    plan::DeleteCalendarCrossReference(component, "P1", a);
    EXPECT_EQ(Pairs("MSP_PROJ_ID = 8"), 0);
    EXPECT_EQ(Pairs(), 1);

    // Only A's row in plan 8 goes, which leaves A in plans 1 and 7, and plan 8 with B and the
    // unnamed calendar.
    plan::DeletePlanCalendarRows(component, "P1", a);
    EXPECT_EQ(Count("MSP_CALENDARS_Lite", "CAL_NAME = 'A'"), 2);
    EXPECT_EQ(Count("MSP_CALENDARS_Lite", "PROJ_ID = 8"), 2);
    // Without a calendar id the whole set of the plan goes. Of the nine rows at the start, one
    // went with P1 and three go here, which leaves five.
    plan::DeletePlanCalendarRows(component, "P10");
    EXPECT_EQ(Count("MSP_CALENDARS_Lite", "PROJ_ID = 7"), 0);
    EXPECT_EQ(Count("MSP_CALENDARS_Lite"), 5);
    EXPECT_TRUE(ErrorLog().empty());
}

// Whether a log entry counts depends on its object and field: for SYSFM069 the calendar name
// counts and the default start time does not, while an entry of SYSFM005 counts here with an
// arbitrary field name.
TEST_F(PlanCalendarTest, TheLastUsedStampIsThatOfTheLatestChangeThatMattersToThePlans) {
    auto log = [&](const char* object, const char* field, orlan::Date when, const char* user) {
        Insert("WorkCalendarMaintenanceLog", {{"WorkCalendarID", a}, {"ObjectID", object}, {"FieldName", field},
                                              {"MaintenanceDateTime", when}, {"SystemUserID", user}});
    };
    auto stamp = [&](const char* column) {
        return Scalar(std::string("SELECT ") + column + " FROM WorkCalendarNames WHERE wcnmCalendarID = " + Of(a));
    };
    // This entry is at noon, later than the midnight entry that follows. If it counted, the stamp
    // would go on showing the clerk after the planner's change.
    log("SYSFM069", "Default Start Time", orlan::Date(D(2026, 1, 5).Serial() + 0.5), "clerk");
    plan::UpdateWorkCalendarLastUsed(component, a);
    EXPECT_TRUE(stamp("wcnmLastPlanningUpdatedDateTime").IsNull());

    log("SYSFM069", "Calendar Name", D(2026, 1, 5), "planner");
    plan::UpdateWorkCalendarLastUsed(component, a);
    EXPECT_EQ(orlan::CDate(stamp("wcnmLastPlanningUpdatedDateTime")), D(2026, 1, 5));
    EXPECT_EQ(orlan::CStr(stamp("wcnmLastPlanningUpdatedBySystemUserID")), "planner");

    log("SYSFM005", "Anything", D(2026, 1, 6), "admin");
    plan::UpdateWorkCalendarLastUsed(component, a);
    EXPECT_EQ(orlan::CStr(stamp("wcnmLastPlanningUpdatedBySystemUserID")), "admin");
    EXPECT_TRUE(ErrorLog().empty());
}

// Week days run from 1 for Sunday to 7 for Saturday. With no days stored the answer is 2, Monday;
// a last day on Saturday wraps round to 1.
TEST_F(PlanCalendarTest, TheStartWeekDayIsTheDayAfterTheLastDay) {
    EXPECT_EQ(plan::DetermineCalendarStartWeekDay(component), 2);  // no days
    struct Case {
        orlan::Date lastDay;
        std::int32_t weekDay;
    };
    // Here c is the case and hides the fixture's calendar id of the same name.
    for (const Case& c : {Case{D(2026, 1, 4), 2},   // a Sunday
                          Case{D(2026, 1, 10), 1},  // a Saturday
                          Case{D(2026, 1, 16), 7},  // a Friday
                          Case{D(2026, 1, 20), 4}}) {
        Insert("DAYS", {{"Day", c.lastDay}});
        EXPECT_EQ(plan::DetermineCalendarStartWeekDay(component), c.weekDay);
        // The table is emptied so that the next case's day is again the last one.
        Execute("DELETE FROM DAYS");
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanCalendarTest, TheDaysAndTimesOfAWorkCalendar) {
    // The facts start with values that differ from the defaults, to show that a failed lookup
    // resets them and does not leave old values behind.
    plan::WorkCalendarDaysAndTimes facts;
    facts.sunday = true;
    facts.start1 = At(9);
    // An unknown calendar answers false but still fills in a default week, Monday to Saturday
    // without times. It is not logged as an error.
    EXPECT_FALSE(plan::DetermineWorkCalendarDaysAndTimes(component, 999, facts));
    EXPECT_FALSE(facts.sunday);
    EXPECT_TRUE(facts.monday && facts.tuesday && facts.wednesday && facts.thursday && facts.friday && facts.saturday);
    EXPECT_TRUE(facts.start1.IsZero() && facts.end3.IsZero());

    // Day zero, 1899-12-30, carries a plain time of day, so midnight on it reads as a zero time.
    // Only Sunday and Wednesday are set as working days; the others must come back false,
    // replacing the defaults from the call above.
    Execute("UPDATE WorkCalendarNames SET wcnmWorkingDaySun = 1, wcnmWorkingDayWed = 1, "
            "wcnmDefaultStartTime1 = '1899-12-30 08:30:00', wcnmDefaultEndTime1 = '1899-12-30 12:00:00', "
            "wcnmDefaultStartTime2 = '1899-12-30 13:00:00', wcnmDefaultEndTime2 = '1899-12-30 17:00:00', "
            "wcnmDefaultStartTime3 = '1899-12-30 00:00:00', wcnmDefaultEndTime3 = '1899-12-30 00:00:00' "
            "WHERE wcnmCalendarID = " + Of(a));
    EXPECT_TRUE(plan::DetermineWorkCalendarDaysAndTimes(component, a, facts));
    EXPECT_TRUE(facts.sunday);
    EXPECT_TRUE(facts.wednesday);
    EXPECT_FALSE(facts.monday || facts.tuesday || facts.thursday || facts.friday || facts.saturday);
    // Times are fractions held in floating point, so they are compared as whole seconds: 8:30
    // becomes 30600 on both sides.
    auto seconds = [](orlan::Date time) { return std::lround(time.Serial() * 86400); };
    EXPECT_EQ(seconds(facts.start1), seconds(At(8, 30)));
    EXPECT_EQ(seconds(facts.end1), seconds(At(12)));
    EXPECT_EQ(seconds(facts.start2), seconds(At(13)));
    EXPECT_EQ(seconds(facts.end2), seconds(At(17)));
    EXPECT_TRUE(ErrorLog().empty());

    // A calendar without default times cannot give them.
    EXPECT_FALSE(plan::DetermineWorkCalendarDaysAndTimes(component, b, facts));
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"PRJMD007-CX10"}));
}

TEST_F(PlanCalendarTest, TheFirstAndLastDayOfAWorkCalendar) {
    // Both dates begin with a value so that the reset to zero shows when the calendar has no days.
    orlan::Date first = D(2001, 1, 1), last = D(2001, 1, 1);
    EXPECT_FALSE(plan::DetermineWorkCalendarStartAndEndDates(component, a, first, last));
    EXPECT_TRUE(first.IsZero() && last.IsZero());
    // With a single day stored, it is both the first and the last.
    Insert("WorkCalendars", {{"wcalCalendarID", a}, {"wcalDay", D(2026, 2, 3)}});
    EXPECT_TRUE(plan::DetermineWorkCalendarStartAndEndDates(component, a, first, last));
    EXPECT_EQ(first, D(2026, 2, 3));
    EXPECT_EQ(last, D(2026, 2, 3));
    Insert("WorkCalendars", {{"wcalCalendarID", a}, {"wcalDay", D(2026, 1, 5)}});
    Insert("WorkCalendars", {{"wcalCalendarID", a}, {"wcalDay", D(2026, 12, 31)}});
    // A later day of another calendar must not move the last day of A.
    Insert("WorkCalendars", {{"wcalCalendarID", b}, {"wcalDay", D(2027, 1, 1)}});
    EXPECT_TRUE(plan::DetermineWorkCalendarStartAndEndDates(component, a, first, last));
    EXPECT_EQ(first, D(2026, 1, 5));
    EXPECT_EQ(last, D(2026, 12, 31));
}

TEST_F(PlanCalendarTest, RenamingAndDeletingAWorkCalendarsOwnRecords) {
    EXPECT_TRUE(plan::UpdateWorkCalendarName(component, a, "A'2"));
    EXPECT_EQ(orlan::CStr(Scalar("SELECT wcnmCalendarName FROM WorkCalendarNames WHERE wcnmCalendarID = " + Of(a))), "A'2");
    // True means that the statement ran, not that a row was found: renaming or deleting an unknown
    // id succeeds too.
    EXPECT_TRUE(plan::UpdateWorkCalendarName(component, 999, "none"));
    EXPECT_TRUE(plan::DeleteWorkCalendar(component, 999));

    Insert("WorkCalendars", {{"wcalCalendarID", c}, {"wcalDay", D(2026, 2, 3)}});
    // A failure at any statement leaves the days and the name row together.
    const long statements = orlan::testkit::ForEachFailingStatement(
        component.connection,
        [&] {
            // Each round needs the same start: one day for A and an empty log. The name row is not
            // restored here but in the check, after a round that deleted it.
            Execute("DELETE FROM WorkCalendars WHERE wcalCalendarID = " + Of(a));
            Insert("WorkCalendars", {{"wcalCalendarID", a}, {"wcalDay", D(2026, 2, 3)}});
            Execute("DELETE FROM OrlanErrorLog");
        },
        [&] { plan::DeleteWorkCalendar(component, a); },
        [&](long failing) {
            SCOPED_TRACE(failing);
            // Zero stands for the round in which no statement fails. Then both rows are gone; in
            // every other round both must still be there, with one report.
            const long left = failing == 0 ? 0 : 1;
            EXPECT_EQ(Count("WorkCalendars", "wcalCalendarID = " + Of(a)), left);
            EXPECT_EQ(Count("WorkCalendarNames", "wcnmCalendarID = " + Of(a)), left);
            EXPECT_EQ(ErrorPoints(), failing == 0 ? std::vector<std::string>{} : std::vector<std::string>{"PRJMD007-CX8"});
            if (failing == 0) Insert("WorkCalendarNames", {{"wcnmCalendarID", a}, {"wcnmCalendarName", "A"}});
        });
    // The delete needs at least two statements, one for the days and one for the name; with fewer
    // rounds, a stop between them would go untested.
    EXPECT_GE(statements, 2);
    // One is C's day, which deleting A never touches; the other is the day set up for A, still
    // there after the last round.
    EXPECT_EQ(Count("WorkCalendars"), 2);
}

}  // namespace
}  // namespace OrlanShared
