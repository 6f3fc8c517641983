#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PlanRunUpdateFixture.h"

namespace ProjectScheduler::testing {
namespace {

// What project add and delete runs and resource runs do to each plan.
using PlanRunPlanChangesTest = PlanRunExecutionTest;

TEST_F(PlanRunPlanChangesTest, AnAddRunCreatesEachPlanWithItsItemsSettingsAndNoSummaryTexts) {
    WritePlanFile("Template.mpt");
    WritePlanFile("Pool.mpp");
    for (const char* code : {"P1", "P2"}) AddProject(code, "Fit-out");
    const std::int32_t run = AddRun(kAddPlan);
    const auto item = [&](const char* code, int scheduleFrom, orlan::Date start, orlan::Date finish, int priority,
                          bool share, const char* pool, bool poolFirst) {
        AddItem(run, kAddPlan, code, true,
                {{"ppriPlanScheduleFrom", scheduleFrom}, {"ppriPlanStartDate", start}, {"ppriPlanFinishDate", finish},
                 {"ppriPlanCurrentDate", D(2025, 6, 16)}, {"ppriPlanStatusDate", D(2025, 6, 20)},
                 {"ppriPlanCalendarID", 0}, {"ppriPlanCalendarName", "Standard"}, {"ppriPlanShareResources", share},
                 {"ppriPlanResourcePoolName", pool}, {"ppriPlanResourcePoolTakesPrecedence", poolFirst},
                 {"ppriPlanPriority", priority}, {"ppriPlanProjectTemplateFilename", PathOf("Template.mpt")},
                 {"ppriPlanIsToBeResourcePool", Variant::Null()}});
    };
    item("P1", 0, D(2025, 7, 1), D(2025, 9, 30), 650, false, "", false);
    item("P2", 1, D(2025, 8, 4), D(2025, 12, 19), 400, true, "Pool", true);
    App().ClearCallLog();

    EXPECT_TRUE(runUpdate->pUpdateProjectPlans(run, kAddPlan));
    const std::string templateArgument = "1=\"" + PathOf("Template.mpt") + "\"";
    EXPECT_EQ(CallsOf("NewPlan"), (std::vector<std::string>{templateArgument, templateArgument}));
    // The descriptive texts (title, subject, author, ...) stay empty: positions 1 to 7 are not given.
    EXPECT_EQ(CallsOf("SetSummaryInfo"),
              (std::vector<std::string>{"0=\"P1-Fit-out\", 8=\"01/07/2025\", 9=\"30/09/2025\", 10=0, "
                                        "11=\"16/06/2025\", 12=\"Standard\", 13=\"20/06/2025\", 14=650",
                                        "1=\"Fit-out\"",
                                        "0=\"P2-Fit-out\", 8=\"04/08/2025\", 9=\"19/12/2025\", 10=1, "
                                        "11=\"16/06/2025\", 12=\"Standard\", 13=\"20/06/2025\", 14=400",
                                        "1=\"Fit-out\""}));
    EXPECT_EQ(CallsOf("SetResourceSharing"),
              (std::vector<std::string>{"0=False, 2=False", "0=True, 1=\"Pool\", 2=True"}));
    // The resource fields get their titles, the task fields do not; the calendar options are left alone.
    EXPECT_EQ(CallsOf("SetCustomFieldTitle").size(), 2u * 16u);
    for (const std::string& call : CallsOf("SetCalendarOptions")) EXPECT_EQ(call, "7=2");
    EXPECT_EQ(Count("SELECT pprcNoOfProjectRecords FROM ProjectPlanRunControl"), 2);
}

TEST_F(PlanRunPlanChangesTest, APlanToBeThePoolIsFlaggedBetweenItsLockAndItsUnlock) {
    WritePlanFile("Template.mpt");
    for (const char* code : {"P1", "P2"}) AddProject(code, "Fit-out");
    const std::int32_t run = AddRun(kAddPlan);
    AddPlanItem(run, kAddPlan, "P1", true, false);
    AddPlanItem(run, kAddPlan, "P2", true, true);
    // The rows the plans' first saves mirror.
    AddPlanRow(1, "P1-Fit-out.MPP", "P1");
    AddPlanRow(2, "P2-Fit-out.MPP", "P2");
    StatementRecorder statements(db.Connection());

    EXPECT_TRUE(runUpdate->pUpdateProjectPlans(run, kAddPlan));
    const long locked = statements.IndexOf("SET PROJ_MACHINE_ID = 'tester (logon 4242)'");
    const long flagged = statements.IndexOf("UPDATE MSP_PROJECTS_Lite SET PROJ_IS_RES_POOL");
    const long unlocked = statements.IndexOf("SET PROJ_MACHINE_ID = NULL");
    ASSERT_GE(locked, 0);
    EXPECT_LT(locked, flagged);
    EXPECT_LT(flagged, unlocked);
    EXPECT_NE(statements.All()[static_cast<std::size_t>(locked)].find("'P2'"), std::string::npos);
    EXPECT_NE(statements.All()[static_cast<std::size_t>(unlocked)].find("'P2'"), std::string::npos);
    EXPECT_EQ(statements.Holding({"PROJ_MACHINE_ID", "'P1'"}).size(), 0u);  // P1 is no pool
    EXPECT_EQ(statements.Holding({"UPDATE MSP_PROJECTS_Lite SET PROJ_IS_RES_POOL"}).size(), 1u);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_IS_RES_POOL <> 0"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_MACHINE_ID IS NOT NULL OR PROJ_READ_WRITE <> 0"),
              0);
}

TEST_F(PlanRunPlanChangesTest, ADeleteRunLeavesADeselectedPlanAlone) {
    for (const char* code : {"P1", "P2"}) {
        AddProject(code, "Fit-out");
        std::ofstream(PathOf(std::string(code) + "-Fit-out.mpp")) << "plan";
    }
    AddProjectPlan(1, "P1");
    AddProjectPlan(2, "P2");
    for (long plan : {1, 2})
        Insert("EmployeeMSPResourceCrossReference", {{"EmployeeNumber", "E1"}, {"MSP_PROJ_ID", plan}, {"MSP_RES_UID", 4}});
    const std::int32_t run = AddRun(kDeletePlan);
    AddItem(run, kDeletePlan, "P1", true);
    AddItem(run, kDeletePlan, "P2", false);

    EXPECT_TRUE(runUpdate->pUpdateProjectPlans(run, kDeletePlan));
    EXPECT_FALSE(std::filesystem::exists(PathOf("P1-Fit-out.mpp")));
    EXPECT_TRUE(std::filesystem::exists(PathOf("P2-Fit-out.mpp")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_ID = 2"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectMSPPlanCrossReference WHERE ProjectCode = 'P2'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM EmployeeMSPResourceCrossReference WHERE MSP_PROJ_ID = 2"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_ID = 1"), 0);
    EXPECT_EQ(orlan::CLng(RunRow(run).at("pprcNoOfProjectRecords")), 1);
}

TEST_F(PlanRunPlanChangesTest, DeletingAResourceTakesItsMasterCalendarOrTheOneNamedAfterIt) {
    Insert("WorkCalendarNames", {{"wcnmCalendarName", "Bob Ray Master Calendar-E2"}});
    const long bobsCalendar = Count("SELECT MAX(wcnmCalendarID) FROM WorkCalendarNames");
    const struct {
        const char* project;
        const char* employee;
        const char* first;
        const char* surname;
        const char* calendar;  // as the plan holds it
        long calendarID;
    } cases[] = {
        {"P1", "E1", "Ann", "Lee", "Ann Lee Master Calendar", 0},  // no master work calendar
        {"P2", "E2", "Bob", "Ray", "Bob Ray Master Calendar-E2", bobsCalendar},
    };
    long plan = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.employee);
        const std::string name = std::string(c.first) + " " + c.surname;
        AddProject(c.project, "Fit-out");
        WritePlanFile(std::string(c.project) + "-Fit-out.mpp", c.calendar);
        AddProjectPlan(plan, c.project);
        Insert("EMPLOYEE", {{"Employee Number", c.employee}, {"First Name", c.first}, {"Surname", c.surname}});
        // The pairings of the employee's calendar and of another one in the plan.
        for (long id : {c.calendarID, 77L})
            Insert("WorkCalendarMSPCalendarCrossReference", {{"WorkCalendarID", id}, {"MSP_PROJ_ID", plan}, {"MSP_CAL_UID", 3}});
        const std::int32_t run = AddRun("Delete Resource");
        AddItem(run, "Delete Resource", Variant::Null(), true, {{"ppriEmployeeNumber", c.employee}, {"ppriEmployeeName", name}});
        AddItem(run, "Delete Resource", c.project, true, {{"ppriEmployeeNumber", c.employee}, {"ppriEmployeeName", name}});
        App().ClearCallLog();

        EXPECT_TRUE(runUpdate->pUpdateProjectPlans(run, "Delete Resource"));
        EXPECT_EQ(CallsOf("DeleteBaseCalendar"), std::vector<std::string>{"\"" + std::string(c.calendar) + "\""});
        const std::string pairings = "SELECT COUNT(*) FROM WorkCalendarMSPCalendarCrossReference WHERE MSP_PROJ_ID = " +
                                     std::to_string(plan) + " AND WorkCalendarID = ";
        EXPECT_EQ(Count(pairings + std::to_string(c.calendarID)), 0);
        EXPECT_EQ(Count(pairings + "77"), 1);
        ++plan;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace ProjectScheduler::testing
