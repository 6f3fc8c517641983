#include <gtest/gtest.h>

#include "PlanMirrorFixture.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanDetails.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {
namespace {

using orlan::Variant;

const std::string kM1 =
    "No Assignment exists for this Task ID for this Employee.\r\n\r\n"
    "Project is restricted to 'Time Entry for Tasks With Assignments' only";
const std::string kDisallow =
    "\r\n\r\nProject is flagged to 'Disallow' entry of Tasks where Employee Assignment or Task work is complete.";
const std::string kM2 = "Task Assignment Work Complete." + kDisallow;
const std::string kM3 = "Task Work Complete." + kDisallow;
const std::string kM4 =
    "Task is a Summary Task.\r\n\r\nActual Work and Remaining Work may not be recorded against Summary Tasks.";
const std::string kM5 = "No such Task ID";

class PlanDetailsTest : public testing::PlanMirrorTest {
protected:
    PlanDetailsTest() {
        details.pInitializeMSPPlanDetails(context);
        AddProject("P1");
        AddProject("P2");
        AddEmployee("E1", "Ann", "Lee");
        AddEmployee("E2", "Bob", "Ray");
        AddPlan(1, "P1");
        AddResource(1, 1, "Ann Lee");
        AddResource(1, 2, "Bob Ray");
        AddResource(1, 3, "Crane Hire");
        using testing::PlanWork;
        const testing::Row complete = {{"ASSN_WORK", PlanWork(8)}, {"ASSN_ACT_WORK", PlanWork(8)}, {"ASSN_REM_WORK", 0.0}};
        AddTask(1, 1, {{"TASK_NAME", "Dig"}});
        AddAssignment(1, 101, 1, 1);
        AddTask(1, 2, {{"TASK_NAME", "Pour"}});
        AddAssignment(1, 102, 2, 1, complete);
        AddTask(1, 3, {{"TASK_NAME", "Phase"}, {"TASK_IS_SUMMARY", true}});
        AddAssignment(1, 103, 3, 1);
        AddTask(1, 4, {{"TASK_NAME", "Survey"}, {"TASK_PCT_WORK_COMP", 100}});
        AddAssignment(1, 104, 4, 2);
        AddTask(1, 5, {{"TASK_NAME", "Paint"}, {"TASK_PCT_WORK_COMP", 99}});
        AddAssignment(1, 105, 5, 3);
        AddTask(1, 6, {{"TASK_NAME", "Wire"}});
        AddAssignment(1, 106, 6, 1, {{"ASSN_WORK", Variant::Null()}, {"ASSN_ACT_WORK", Variant::Null()},
                                     {"ASSN_REM_WORK", 0.0}});
        AddTask(1, 7, {{"TASK_NAME", "Stage"}, {"TASK_IS_SUMMARY", true}, {"TASK_PCT_WORK_COMP", 100}});
        AddTask(1, 8, {{"TASK_NAME", "Row twenty"}, {"TASK_ID", 20}});
        AddTask(1, 9, {{"TASK_NAME", "Unflagged"}, {"TASK_IS_SUMMARY", Variant::Null()}});
        AddTask(1, 10, {{"TASK_NAME", "Closed phase"}, {"TASK_IS_SUMMARY", true}});
        AddAssignment(1, 110, 10, 1, complete);
        AddTask(1, 11, {{"TASK_NAME", Variant::Null()}});
        AddAssignment(1, 111, 11, 1, {{"ASSN_WORK", PlanWork(8)}, {"ASSN_ACT_WORK", PlanWork(8)},
                                      {"ASSN_REM_WORK", Variant::Null()}});
    }

    struct Check {
        bool result;
        std::string name;
        std::int32_t plan;
        std::int32_t assignment;
        std::string message;
    };
    Check Validate(long task, bool restrict, bool disallow, const std::string& employee = "E1",
                   const std::string& project = "P1") {
        Check check{true, "junk", -1, -1, "junk"};
        check.result = details.pVALIDATE_TimesheetEntry_TaskID(project, employee, task, restrict, disallow, check.name,
                                                               check.plan, check.assignment, check.message);
        return check;
    }

    clsMSPPlanDetails details;
};

TEST_F(PlanDetailsTest, TaskCheckOutcomes) {
    struct Case {
        const char* what;
        long task;
        bool restrict, disallow;
        bool result;
        std::string name;
        std::int32_t plan, assignment;
        std::string message;
    };
    const Case cases[] = {
        {"assignment found", 1, true, true, true, "Dig", 1, 101, ""},
        {"assignment complete, disallowed: M2", 2, false, true, false, "", 0, 0, kM2},
        {"assignment complete, allowed", 2, true, false, true, "Pour", 1, 102, ""},
        {"assignment on a summary task: M4", 3, false, false, false, "", 0, 0, kM4},
        {"complete summary task, disallowed: M2 before M4", 10, false, true, false, "", 0, 0, kM2},
        {"no assignment, restricted: M1", 4, true, true, false, "", 0, 0, kM1},
        {"resource not an employee, restricted: M1", 5, true, false, false, "", 0, 0, kM1},
        {"no assignment, task 100% complete, disallowed: M3", 4, false, true, false, "", 0, 0, kM3},
        {"no assignment, task 100% complete, allowed", 4, false, false, true, "Survey", 1, 0, ""},
        {"no assignment, task 99% complete", 5, false, true, true, "Paint", 1, 0, ""},
        {"no assignment, summary task: M4", 7, false, false, false, "", 0, 0, kM4},
        {"typed number is a row number, not a unique id: M5", 20, false, false, false, "", 0, 0, kM5},
        {"no such task: M5", 99, false, true, false, "", 0, 0, kM5},
        {"Null assignment work never counts as complete", 6, false, true, true, "Wire", 1, 106, ""},
        {"Null remaining work never counts as complete", 11, false, true, true, "", 1, 111, ""},
    };
    for (const Case& c : cases) {
        const Check check = Validate(c.task, c.restrict, c.disallow);
        EXPECT_EQ(check.result, c.result) << c.what;
        EXPECT_EQ(check.name, c.name) << c.what;
        EXPECT_EQ(check.plan, c.plan) << c.what;
        EXPECT_EQ(check.assignment, c.assignment) << c.what;
        EXPECT_EQ(check.message, c.message) << c.what;
    }
    for (const auto& row : ErrorLog()) ADD_FAILURE() << row.point << " " << row.description << " " << row.detail;
}

TEST_F(PlanDetailsTest, TaskCheckPairsTheEmployeeByNameAndTheProjectByItsPlan) {
    // Bob's assignment is not Ann's; a project without a plan has no tasks.
    EXPECT_EQ(Validate(4, true, false, "E2").assignment, 104);
    EXPECT_EQ(Validate(1, true, false, "E2").message, kM1);
    EXPECT_EQ(Validate(1, false, false, "E1", "P2").message, kM5);
}

TEST_F(PlanDetailsTest, TaskCheckFailureIsLoggedAndNeverPassesForNoSuchTask) {
    // A task whose summary flag is Null cannot be judged.
    const Check unflagged = Validate(9, false, false);
    EXPECT_FALSE(unflagged.result);
    EXPECT_EQ(unflagged.message, "");
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL028-004"});

    // A database failure of the assignment lookup, restricted or not.
    for (bool restrict : {true, false}) {
        orlan::testkit::ScopedStatementFailure failure(db.Connection(), 1);
        const Check failed = Validate(1, restrict, false);
        EXPECT_TRUE(failure.Failed());
        EXPECT_FALSE(failed.result);
        EXPECT_EQ(failed.message, "");
        EXPECT_EQ(failed.assignment, 0);
        EXPECT_EQ(failed.name, "");
    }
    EXPECT_EQ(ErrorPoints().back(), "COMCL028-005");
}

class PlanSummaryTest : public testing::PlanMirrorTest {
protected:
    PlanSummaryTest() {
        details.pInitializeMSPPlanDetails(context);
        AddProject("P3");
        AddProject("P4");
        AddPlan(3, "P3");
        using testing::PlanWork;
        AddTask(3, 1, {{"TASK_WORK", PlanWork(8)}, {"TASK_ACT_WORK", PlanWork(2)}, {"TASK_REM_WORK", PlanWork(6)},
                       {"TASK_BASE_WORK", PlanWork(10)}});
        AddTask(3, 2, {{"TASK_WORK", Variant::Null()}, {"TASK_ACT_WORK", Variant::Null()},
                       {"TASK_REM_WORK", Variant::Null()}, {"TASK_BASE_WORK", Variant::Null()}});
        AddTask(3, 3, {{"TASK_IS_SUMMARY", true}, {"TASK_WORK", PlanWork(50)}, {"TASK_ACT_WORK", PlanWork(50)}});
        AddTask(3, 4, {{"TASK_WORK", 0.0}, {"TASK_ACT_WORK", PlanWork(1)}, {"TASK_REM_WORK", 0.0}});
    }
    struct Totals {
        bool result;
        double work, actual, remaining, baseline, percent;
    };
    Totals Summary(const std::string& project, const std::string& title = "Fit-out") {
        Totals t{};
        t.result = details.pGET_MSP_PROJECTS_LiteSummaryDetails_By_MSP_TASK(project, title, t.work, t.actual,
                                                                            t.remaining, t.baseline, t.percent);
        return t;
    }
    clsMSPPlanDetails details;
};

TEST_F(PlanSummaryTest, TotalsInHoursLeaveOutSummaryRowsAndThePlanRow) {
    for (const char* title : {"Fit-out", "anything"}) {
        const Totals t = Summary("P3", title);
        EXPECT_TRUE(t.result);
        EXPECT_DOUBLE_EQ(t.work, 8);
        EXPECT_DOUBLE_EQ(t.actual, 3);
        EXPECT_DOUBLE_EQ(t.remaining, 6);
        EXPECT_DOUBLE_EQ(t.baseline, 10);
        EXPECT_DOUBLE_EQ(t.percent, 37.5);
    }
}

TEST_F(PlanSummaryTest, NoWorkOrNoPlanGivesZeros) {
    Execute("UPDATE MSP_TASKS_Lite SET TASK_WORK = 0 WHERE PROJ_ID = 3 AND TASK_UID = 1");
    const Totals noWork = Summary("P3");
    EXPECT_TRUE(noWork.result);
    EXPECT_DOUBLE_EQ(noWork.actual, 3);
    EXPECT_DOUBLE_EQ(noWork.percent, 0);
    const Totals noPlan = Summary("P4");
    EXPECT_TRUE(noPlan.result);
    EXPECT_DOUBLE_EQ(noPlan.work + noPlan.actual + noPlan.remaining + noPlan.baseline + noPlan.percent, 0);
}

TEST_F(PlanSummaryTest, FailureGivesFalseAndZeros) {
    orlan::testkit::ScopedStatementFailure failure(db.Connection(), 1);
    const Totals t = Summary("P3");
    EXPECT_FALSE(t.result);
    EXPECT_DOUBLE_EQ(t.work + t.actual + t.remaining + t.baseline + t.percent, 0);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL028-002"});
}

}  // namespace
}  // namespace ProjectScheduler
