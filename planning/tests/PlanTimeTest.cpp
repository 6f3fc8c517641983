/*
 * Checks how planned work, stored as minutes per assignment and day, is turned into two work
 * tables of hours: a timesheet week with one row per task and seven day columns, and a usage list
 * with one row per employee, task and day. The fixture loads the plan and then initialises the
 * builder, and the tests build a table and read it back by logon. Rebuilding replaces the logon's
 * own rows; other logons and other modes share the tables and must keep theirs. A false answer can
 * mean failure or simply no work, and the error log tells the two apart.
 */
#include <gtest/gtest.h>

#include "CommonKit/clsProgressBar.h"
#include "PlanMirrorFixture.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanTime.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {
namespace {

using orlan::Variant;
using testing::At;
using testing::D;
using testing::PlanWork;

// Ann has two assignments on "Dig" (101, 103) and one on "Pour" (102) of
// P1's plan; Bob one on "Pour" (104). Work lies inside and around the week
// of 2 to 8 March 2026.
class PlanTimeTest : public testing::PlanMirrorTest {
protected:
    PlanTimeTest() {
        AddProject("P1");
        AddEmployee("E1", "Ann", "Lee");
        AddEmployee("E2", "Bob", "Ray");
        // Gives Bob a profit centre and an analysis code of his own, so that criteria on "PC2" or
        // "X" select him and not Ann.
        Execute("UPDATE EMPLOYEE SET ProfitCentre = 'PC2', ConsolidatedAnalysisCode1 = 'X' WHERE \"Employee Number\" = 'E2'");
        AddPlan(1, "P1");
        AddResource(1, 1, "Ann Lee");
        AddResource(1, 2, "Bob Ray");
        AddTask(1, 1, {{"TASK_NAME", "Dig"}});
        // The duration is in tenths of a minute: 4800 is 480 minutes, or one 8-hour day, which the
        // timesheet row shows as 1. The Null deadline is there to test how a missing date is
        // stored.
        AddTask(1, 2, {{"TASK_NAME", "Pour"}, {"TASK_DUR", 4800.0}, {"TASK_DEADLINE", Variant::Null()},
                       {"TASK_CONSTRAINT_DATE", D(2026, 3, 4)}, {"TASK_PRIORITY", 500}});
        AddAssignment(1, 101, 1, 1);
        // A second assignment of the same person on the same task. Its hours have to be added to
        // those of 101, not given a row of their own.
        AddAssignment(1, 103, 1, 1);
        AddAssignment(1, 102, 2, 1, {{"ASSN_UNITS", 0.5}, {"ASSN_WORK", PlanWork(8)}, {"ASSN_ACT_WORK", PlanWork(2)},
                                     {"ASSN_REM_WORK", PlanWork(6)}, {"ASSN_BASE_WORK", PlanWork(4)},
                                     {"ASSN_ACT_START", D(2026, 3, 2)}});
        AddAssignment(1, 104, 2, 2, {{"ASSN_START_DATE", D(2026, 3, 3)}});
        // Work is given in minutes. For "Dig" on 2 March, 240 remaining, 60 actual and 60 from
        // assignment 103 make 360 minutes, or 6 hours.
        AddDayWork(1, 101, D(2026, 3, 2), 240);        // 4 h remaining
        AddDayWork(1, 101, D(2026, 3, 2), 60, 2);      // 1 h actual, same day
        AddDayWork(1, 101, At(2026, 3, 3, 9, 0), 120); // 2 h, from 09:00
        AddDayWork(1, 101, D(2026, 3, 8), 30);         // last day of the week
        AddDayWork(1, 101, D(2026, 3, 1), 480);        // before the week
        AddDayWork(1, 101, D(2026, 3, 9), 480);        // after it
        AddDayWork(1, 101, D(2026, 3, 4), 600, 4);     // baseline: not planned work
        // Zero and negative values do not count as work, so 5 March stays at 0 in the timesheet
        // and gets no usage row.
        AddDayWork(1, 101, D(2026, 3, 5), 0);
        AddDayWork(1, 101, D(2026, 3, 5), -60);
        AddDayWork(1, 103, D(2026, 3, 2), 60);         // the other assignment, same task and day
        AddDayWork(1, 103, D(2026, 3, 4), 60);
        AddDayWork(1, 102, D(2026, 3, 6), 180);
        AddDayWork(1, 104, D(2026, 3, 3), 480);
        planTime.pInitializeMSPPlanTime(context);
    }

    std::vector<orlan::testkit::ReadRow> TimesheetRows(const std::string& user = "tester") const {
        // Sorted by task, so that index 0 is "Dig" and index 1 is "Pour" in Ann's week.
        return orlan::testkit::ReadRows(db.Connection(),
                                        "SELECT * FROM wkTimesheetPlanTasks WHERE wkptSystemUserID = '" + user +
                                            "' ORDER BY wkptTaskUniqueID");
    }
    std::vector<orlan::testkit::ReadRow> UsageRows(const std::string& user = "tester") const {
        // The table also holds rows of other modes, hence the condition on the mode. Sorting by
        // the row number lets a test check the numbering by position.
        return orlan::testkit::ReadRows(
            db.Connection(), "SELECT * FROM wkProjectPlanAnalysisDetail WHERE wkfuMode = 'USAGE' AND wkfuSystemUserID = '" +
                                 user + "' ORDER BY wkfuForecastHeaderID");
    }
    static std::vector<double> DayHours(const orlan::testkit::ReadRow& row) {
        std::vector<double> hours;
        // Day 1 is the first day of the week, here 2 March, and day 7 is the week end, 8 March.
        for (int day = 1; day <= 7; ++day) hours.push_back(orlan::CDbl(row.at("wkptDate" + std::to_string(day) + "Hours")));
        return hours;
    }
    // project/employee/task/day: hours
    static std::string UsageKey(const orlan::testkit::ReadRow& row) {
        // Six hours of E1 on task 1 on 2 March read "E1/1/2: 6". The key holds the day of the
        // month alone, so it is unique just while a test stays within one month.
        return orlan::CStr(row.at("wkfuEmployeeNumber")) + "/" + orlan::CStr(row.at("wkfuTask_UID")) + "/" +
               std::to_string(orlan::Day(orlan::CDate(row.at("wkfuDate")))) + ": " +
               orlan::CStr(row.at("wkfuPlanWorkHours"));
    }
    std::vector<std::string> UsageKeys() const {
        std::vector<std::string> keys;
        for (const auto& row : UsageRows()) keys.push_back(UsageKey(row));
        // Sorted as text, which frees the expected lists from the order of insertion. Unlike a
        // set, the vector keeps repeats, so a row stored twice would show.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    void SetMainMenu(const testing::Row& changes) const {
        // The defaults are markers of exclamation marks, which select everybody; a test passes
        // just the columns it wants changed. User and process id must be those of the logon under
        // test, or the criteria row is not found.
        Insert("\"Main Menu\"", orlan::testkit::WithChanges({{"symmCompanyID", 1},
                                                             {"symmSystemUserID", "tester"},
                                                             {"symmLogonUserPID", 4242},
                                                             {"symmObjectID", "TSTFM001"},
                                                             {"FromProfitCentre", "!!"},
                                                             {"FromEmployeeCode", "!!!!!!!!"},
                                                             {"SupplierCode", "!!!!!!!!"},
                                                             {"EmployeeAnalysis", false},
                                                             {"SupplierAnalysis", Variant::Null()}},
                                                            changes));
    }

    clsMSPPlanTime planTime;
};

TEST_F(PlanTimeTest, TimesheetWeekPutsPlannedHoursOnTheirDays) {
    ASSERT_TRUE(planTime.pBuildTimesheetEntryPlanWorkfile("E1", WeekEnd()));
    const auto rows = TimesheetRows();
    // Asserted because the rows are used by index below.
    ASSERT_EQ(rows.size(), 2u);
    // Dig: both of Ann's assignments in one row; codes 1 and 2 added; the
    // days outside the week, baseline work and values of 0 or less left out.
    EXPECT_EQ(DayHours(rows[0]), (std::vector<double>{6, 2, 1, 0, 0, 0, 0.5}));
    // 6 + 2 + 1 + 0.5 hours. Had the 600 baseline minutes of 4 March been counted, that day would
    // show 11 hours instead of 1.
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("wkptTotalHours")), 9.5);
    // The merged row carries the id of one of its two assignments. Which one is not fixed, so code
    // that reads it must not depend on it.
    const long creator = orlan::CLng(rows[0].at("wkptASSN_UID"));
    EXPECT_TRUE(creator == 101 || creator == 103) << creator;
    const auto& pour = rows[1];
    // 180 minutes on 6 March, the fifth day, are 3 hours.
    EXPECT_EQ(DayHours(pour), (std::vector<double>{0, 0, 0, 0, 3, 0, 0}));
    EXPECT_EQ(orlan::CStr(pour.at("wkptEmployeeNumber")), "E1");
    EXPECT_EQ(orlan::CStr(pour.at("wkptProjectCode")), "P1");
    EXPECT_EQ(orlan::CStr(pour.at("wkptTaskName")), "Pour");
    EXPECT_EQ(orlan::CLng(pour.at("wkptASSN_UID")), 102);
    EXPECT_EQ(orlan::CLng(pour.at("wkptPROJ_ID")), 1);
    EXPECT_EQ(orlan::CLng(pour.at("wkptRES_UID")), 1);
    // Units are stored as a fraction and shown as a percentage: 0.5 becomes 50.
    EXPECT_DOUBLE_EQ(orlan::CDbl(pour.at("wkptAssignmentUnits")), 50);
    EXPECT_DOUBLE_EQ(orlan::CDbl(pour.at("wkptAssignmentPlanWorkHours")), 8);
    EXPECT_DOUBLE_EQ(orlan::CDbl(pour.at("wkptAssignmentActualWorkHours")), 2);
    EXPECT_DOUBLE_EQ(orlan::CDbl(pour.at("wkptAssignmentRemainingWorkHours")), 6);
    EXPECT_DOUBLE_EQ(orlan::CDbl(pour.at("wkptAssignmentBaselineWorkHours")), 4);
    // 2 actual hours of 8 planned are 25 percent. The column is spelled with "wpkt", unlike its
    // neighbours, and has to be looked up that way.
    EXPECT_DOUBLE_EQ(orlan::CDbl(pour.at("wpktAssignmentPercentWorkComplete")), 25);
    EXPECT_DOUBLE_EQ(orlan::CDbl(pour.at("wkptTaskDuration")), 1);
    EXPECT_DOUBLE_EQ(orlan::CDbl(pour.at("wkptTaskPlanWorkHours")), 8);
    EXPECT_EQ(orlan::CDate(pour.at("wkptAssignmentActualStartDate")), D(2026, 3, 2));
    // A date the plan does not have is stored as the default date and not as Null, so readers must
    // compare with that value.
    EXPECT_EQ(orlan::CDate(pour.at("wkptAssignmentActualFinishDate")), orlan::Date());
    EXPECT_EQ(orlan::CDate(pour.at("wkptTaskDeadlineDate")), orlan::Date());
    EXPECT_EQ(orlan::CDate(pour.at("wkptTaskConstraintDate")), D(2026, 3, 4));
    EXPECT_EQ(orlan::CLng(pour.at("wkptTaskPriority")), 500);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanTimeTest, TimesheetWeekReplacesOnlyTheLogonsRows) {
    Insert("wkTimesheetPlanTasks", {{"wkptSystemUserID", "other"}, {"wkptSystemPID", 1}, {"wkptEmployeeNumber", "E1"},
                                    {"wkptProjectCode", "P1"}, {"wkptTaskUniqueID", 1}});
    ASSERT_TRUE(planTime.pBuildTimesheetEntryPlanWorkfile("E1", WeekEnd()));
    // The second build must replace the first; if it appended, four rows would be found.
    ASSERT_TRUE(planTime.pBuildTimesheetEntryPlanWorkfile("E1", WeekEnd()));
    EXPECT_EQ(TimesheetRows().size(), 2u);
    // Rows belong to the logon, not to the employee shown, so building for E2 removes those of E1.
    ASSERT_TRUE(planTime.pBuildTimesheetEntryPlanWorkfile("E2", WeekEnd()));
    const auto rows = TimesheetRows();
    ASSERT_EQ(rows.size(), 1u);
    // Bob's 480 minutes on 3 March, the second day.
    EXPECT_EQ(DayHours(rows[0]), (std::vector<double>{0, 8, 0, 0, 0, 0, 0}));
    EXPECT_EQ(TimesheetRows("other").size(), 1u);
    planTime.pClearProjectPlanEntryWorkfile();
    EXPECT_TRUE(TimesheetRows().empty());
    EXPECT_EQ(TimesheetRows("other").size(), 1u);
}

TEST_F(PlanTimeTest, WeeksWithoutWorkOrWithoutAllTheirDays) {
    // No planned work that week, or a week the calendar does not know.
    EXPECT_FALSE(planTime.pBuildTimesheetEntryPlanWorkfile("E1", D(2026, 5, 3)));
    // An unknown employee is treated like a week without work: the answer is false, no rows are
    // stored and nothing is logged.
    EXPECT_FALSE(planTime.pBuildTimesheetEntryPlanWorkfile("E9", WeekEnd()));
    EXPECT_TRUE(TimesheetRows().empty());
    // A week with three known days ends before it begins: nothing is stored.
    for (int day = 9; day <= 11; ++day) Insert("WEEKENDDAYS", {{"Days", D(2026, 3, day)}, {"Week End Date", D(2026, 3, 15)}});
    // True does not promise rows. Ann has 480 minutes on 9 March, a day this calendar week does
    // contain, yet with three of its days known none of it is stored.
    EXPECT_TRUE(planTime.pBuildTimesheetEntryPlanWorkfile("E1", D(2026, 3, 15)));
    EXPECT_TRUE(TimesheetRows().empty());
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanTimeTest, AFailedTimesheetWeekLeavesNoRowsAndIsLogged) {
    bool built = false;
    // The build is run again and again with a different statement failing, and the check
    // afterwards receives that statement's number. 0 stands for the run in which nothing failed,
    // the one that must succeed.
    const long statements = orlan::testkit::ForEachFailingStatement(
        db.Connection(), [] {}, [&] { built = planTime.pBuildTimesheetEntryPlanWorkfile("E1", WeekEnd()); },
        [&](long failing) {
            const auto rows = TimesheetRows();
            if (failing == 0) {
                EXPECT_TRUE(built);
                EXPECT_EQ(rows.size(), 2u);
                return;
            }
            EXPECT_FALSE(built) << failing;
            // Whichever statement fails, no part of the week may stay behind, since a reader could
            // not tell it from a complete one.
            EXPECT_TRUE(rows.empty()) << failing;
            EXPECT_FALSE(ErrorLog().empty()) << failing;
        });
    // Guards the test itself: with one statement or none, a failure halfway through the build
    // would not have been tried.
    EXPECT_GT(statements, 1);
}

TEST_F(PlanTimeTest, TimesheetWeekReportsProgressInTwoSteps) {
    // Records the latest values reported. Both start at -1, so a report that did not come differs
    // from a reported 0.
    struct Events : CommonKit::clsProgressBarEvents {
        void SetProgressBarWidth(std::int32_t& steps) override { width = steps; }
        void UpdateProgressBar(std::int32_t& count) override { last = count; }
        void DisplayProgressKeyField(std::string&, std::string&) override {}
        std::int32_t width = -1, last = -1;
    };
    auto events = std::make_shared<Events>();
    auto bar = std::make_shared<CommonKit::clsProgressBar>();
    bar->SetEvents(events);
    planTime.pSetProgressBar(bar);
    ASSERT_TRUE(planTime.pBuildTimesheetEntryPlanWorkfile("E1", WeekEnd()));
    EXPECT_EQ(events->width, 2);
    EXPECT_EQ(events->last, 2);
    // Without work the build stops after its first step. The count falls from 2 to 1, which also
    // shows that a build starts counting afresh.
    EXPECT_FALSE(planTime.pBuildTimesheetEntryPlanWorkfile("E9", WeekEnd()));
    EXPECT_EQ(events->last, 1);
}

TEST_F(PlanTimeTest, TimeUsageRowsArePlannedHoursPerEmployeeTaskAndDay) {
    // Two rows a build must not touch: one of the same logon in another mode, and one of another
    // logon in the same mode, whose number is the one this logon's first row will also get.
    Insert("wkProjectPlanAnalysisDetail", {{"wkfuMode", "UPDATE"}, {"wkfuSystemUserID", "tester"},
                                           {"wkfuSystemPID", 4242}, {"wkfuForecastHeaderID", 7}});
    Insert("wkProjectPlanAnalysisDetail", {{"wkfuMode", "USAGE"}, {"wkfuSystemUserID", "other"},
                                           {"wkfuSystemPID", 1}, {"wkfuForecastHeaderID", 9000001}});
    // The second round must give the same rows and numbers as the first: old rows are removed and
    // the numbering starts again at 9000001.
    for (int build = 0; build < 2; ++build) {
        ASSERT_TRUE(planTime.pBuildTimeUsagePlanAnalysisWorkfile(D(2026, 3, 2), D(2026, 3, 31), false));
        // Minutes are summed per employee, task and day over assignments and over codes 1 and 2,
        // as in the timesheet. The range reaches past the week, so the 480 minutes of 9 March
        // appear as 8 hours, while those of 1 March lie before it.
        EXPECT_EQ(UsageKeys(), (std::vector<std::string>{"E1/1/2: 6", "E1/1/3: 2", "E1/1/4: 1", "E1/1/8: 0.5",
                                                         "E1/1/9: 8", "E1/2/6: 3", "E2/2/3: 8"}));
        const auto rows = UsageRows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(orlan::CLng(rows[i].at("wkfuForecastHeaderID")), 9000001 + static_cast<long>(i));
    }
    for (const auto& row : UsageRows()) {
        // Usage rows hold a single space here in place of the task's name.
        EXPECT_EQ(orlan::CStr(row.at("wkfuProjectTaskName")), " ");
        EXPECT_EQ(orlan::CStr(row.at("wkfuProjectTitle")), "Fit-out");
        EXPECT_EQ(orlan::CStr(row.at("wkfuCustomerName")), "Harbour Ltd");
        // The calendar knows the days of the week of 2 March only.
        const bool known = orlan::CDate(row.at("wkfuDate")) <= WeekEnd();
        // Work on a day the calendar lacks, here 9 March, is kept and gets the default date as its
        // week end.
        EXPECT_EQ(orlan::CDate(row.at("wkfuWeekEndDate")), known ? WeekEnd() : orlan::Date()) << UsageKey(row);
    }
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM wkProjectPlanAnalysisDetail WHERE wkfuMode = 'UPDATE'")), 1);
    EXPECT_EQ(UsageRows("other").size(), 1u);
    // Clearing follows the same two keys as building: the logon's usage rows go, the two rows
    // inserted above stay.
    planTime.pClearPlanAnalysisDetailWorkfile();
    EXPECT_TRUE(UsageRows().empty());
    EXPECT_EQ(UsageRows("other").size(), 1u);
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM wkProjectPlanAnalysisDetail WHERE wkfuMode = 'UPDATE'")), 1);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanTimeTest, TimeUsageRangeBoundsKeepTheirTimeOfDay) {
    // The first day starts before 08:00 and is left out; Ann's work of the
    // last day begins at 09:00, after the range ends, and Bob's at midnight.
    ASSERT_TRUE(planTime.pBuildTimeUsagePlanAnalysisWorkfile(At(2026, 3, 2, 8, 0), D(2026, 3, 3), false));
    // Both bounds are compared with their time. Bob's work at midnight on 3 March equals the upper
    // bound and is included, so a caller who wants the whole last day must pass a later time.
    EXPECT_EQ(UsageKeys(), (std::vector<std::string>{"E2/2/3: 8"}));
}

TEST_F(PlanTimeTest, TimeUsageFollowsTheMainMenuCriteria) {
    struct Case {
        const char* what;
        testing::Row menu;
        std::vector<std::string> extended;  // ConsolidatedEmployeeAnalysis1
        bool result;
        std::vector<std::string> employees;
    };
    // With employee analysis on, the codes take the place of the single employee: the menu names
    // E1, yet code X selects E2. Null criteria act like the markers. When nobody fits, the answer
    // is false.
    const Case cases[] = {
        {"all markers", {}, {}, true, {"E1", "E2"}},
        {"Null criteria", {{"FromProfitCentre", Variant::Null()}, {"FromEmployeeCode", Variant::Null()},
                           {"SupplierCode", Variant::Null()}}, {}, true, {"E1", "E2"}},
        {"employee", {{"FromEmployeeCode", "E2"}}, {}, true, {"E2"}},
        {"employee's profit centre", {{"FromProfitCentre", "PC2"}}, {}, true, {"E2"}},
        {"employee analysis codes", {{"EmployeeAnalysis", true}, {"FromEmployeeCode", "E1"}}, {"X"}, true, {"E2"}},
        {"employee analysis without codes adds nothing", {{"EmployeeAnalysis", true}}, {""}, true, {"E1", "E2"}},
        {"supplier nobody works for", {{"SupplierCode", "S1"}}, {}, false, {}},
    };
    for (const Case& c : cases) {
        // Both criteria tables are emptied so that a case reads its own row and not one left by
        // the case before.
        Execute("DELETE FROM \"Main Menu\"");
        Execute("DELETE FROM MainMenuExtended");
        SetMainMenu(c.menu);
        // An empty list means no extended row at all, while a list holding an empty text means a
        // row without a code. The two are kept apart because the analysis case needs the row to
        // exist.
        if (!c.extended.empty()) {
            testing::Row extended = {{"symeCompanyID", 1}, {"symeSystemUserID", "tester"},
                                     {"symeLogonUserPID", 4242}, {"symeObjectID", "TSTFM001"}};
            if (!c.extended[0].empty()) extended.push_back({"ConsolidatedEmployeeAnalysis1", c.extended[0]});
            Insert("MainMenuExtended", extended);
        }
        // The last argument switches the menu criteria on; the tests that pass false need no menu
        // row.
        EXPECT_EQ(planTime.pBuildTimeUsagePlanAnalysisWorkfile(D(2026, 3, 1), D(2026, 3, 31), true), c.result)
            << c.what;
        std::set<std::string> employees;
        for (const auto& row : UsageRows()) employees.insert(orlan::CStr(row.at("wkfuEmployeeNumber")));
        EXPECT_EQ(employees, std::set<std::string>(c.employees.begin(), c.employees.end())) << c.what;
    }
    // The supplier case answers false without an entry here, since finding nobody is a normal
    // result. Listing the entries makes a failure readable.
    for (const auto& row : ErrorLog()) ADD_FAILURE() << row.point << " " << row.description;
}

TEST_F(PlanTimeTest, TimeUsageWithoutItsCriteriaRowFailsAndKeepsNothing) {
    // This build needs no criteria and leaves rows behind, so the empty table after the next one
    // shows that a failed build also removes earlier results.
    ASSERT_TRUE(planTime.pBuildTimeUsagePlanAnalysisWorkfile(D(2026, 3, 1), D(2026, 3, 31), false));
    EXPECT_FALSE(planTime.pBuildTimeUsagePlanAnalysisWorkfile(D(2026, 3, 1), D(2026, 3, 31), true));
    EXPECT_TRUE(UsageRows().empty());
    // A missing criteria row is an error and is logged, unlike criteria that match nobody.
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL042-US4"});
}

TEST_F(PlanTimeTest, TwoLogonsNumberTheirOwnUsageRows) {
    ASSERT_TRUE(planTime.pBuildTimeUsagePlanAnalysisWorkfile(D(2026, 3, 2), D(2026, 3, 2), false));
    // Changed before the second object is initialised, while the first was initialised as
    // "tester". The process id stays the same, so the user id alone separates the two logons.
    context.vstrSystemUserID = "other";
    clsMSPPlanTime otherLogon;
    otherLogon.pInitializeMSPPlanTime(context);
    ASSERT_TRUE(otherLogon.pBuildTimeUsagePlanAnalysisWorkfile(D(2026, 3, 2), D(2026, 3, 2), false));
    for (const std::string user : {"tester", "other"}) {
        const auto rows = UsageRows(user);
        ASSERT_EQ(rows.size(), 1u) << user;
        // Both logons start at 9000001. The number is unique within one logon's rows and not
        // across the table, so a look-up needs the logon as well.
        EXPECT_EQ(orlan::CLng(rows[0].at("wkfuForecastHeaderID")), 9000001) << user;
        // Ann's 2 March again: 240 + 60 + 60 minutes.
        EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("wkfuPlanWorkHours")), 6) << user;
    }
}

}  // namespace
}  // namespace ProjectScheduler
