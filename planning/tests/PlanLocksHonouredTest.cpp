// A plan held by another logon, or open in the planning application on a
// workstation, is neither renamed nor updated: the change answers False, the
// error log names the holder, and the plan keeps its name, rows and flags.
#include <gtest/gtest.h>

#include <filesystem>

#include "OrlanShared/WorkClaim.h"
#include "PlanRunUpdateFixture.h"

namespace ProjectScheduler::testing {
namespace {

// P1 "Fit-out" has plan 1 holding the resource Ann Lee (E1) and the calendar
// Site; P2's plan row is mirrored (plan 2) and P3's (plan 3), their files not yet written.
class PlanLocksHonouredTest : public PlanRunExecutionTest {
protected:
    void SetUp() override {
        PlanRunExecutionTest::SetUp();
        WritePlanFile("Template.mpt");
        for (const char* code : {"P1", "P2", "P3"}) AddProject(code, "Fit-out");
        WritePlanFile("P1-Fit-out.mpp");
        AddProjectPlan(1, "P1");
        AddProjectPlan(2, "P2");
        AddProjectPlan(3, "P3");
        Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Lee"}});
        Insert("WorkCalendarNames", {{"wcnmCalendarName", "Site"}});
        calendar = static_cast<std::int16_t>(Count("SELECT wcnmCalendarID FROM WorkCalendarNames"));
        Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", 1}, {"RES_UID", 4}, {"RES_NAME", "Ann Lee"}});
        Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", 1}, {"CAL_UID", 5}, {"CAL_NAME", "Site"}});
    }
    std::int16_t calendar = 0;
};

TEST_F(PlanLocksHonouredTest, APlanAnotherHoldsIsNeitherRenamedNorUpdatedAndTheHolderIsNamed) {
    const struct {
        const char* change;
        std::int32_t plan;
        std::function<bool()> attempt;
        std::function<void()> unchanged;
    } changes[] = {
        {"the project's new title", 1,
         [&] { return runUpdate->pUpdateProject_To_MSP_PROJECT_ProjectTitle("P1", "Fit-out", "Refit"); },
         [&] {
             EXPECT_TRUE(std::filesystem::exists(PathOf("P1-Fit-out.mpp")));
             EXPECT_FALSE(std::filesystem::exists(PathOf("P1-Refit.mpp")));
             EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_NAME = 'P1-Fit-out.MPP'"), 1);
         }},
        {"the employee's new name", 1,
         [&] { return runUpdate->pUpdateEmployee_To_MSP_RESOURCE_ResourceName("E1", "Ann Lee", "Ann Brown"); },
         [&] { EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_RESOURCES_Lite WHERE RES_NAME = 'Ann Lee'"), 1); }},
        {"the work calendar's new name", 1,
         [&] { return runUpdate->pUpdateCalendar_To_MSP_CALENDAR_CalendarName(calendar, "Site", "Yard"); },
         [&] { EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_CALENDARS_Lite WHERE CAL_NAME = 'Site'"), 1); }},
        {"an add run's pool flag", 2,
         [&] {
             // The file a refused run leaves with the holder of its plan.
             std::filesystem::remove(PathOf("P2-Fit-out.mpp"));
             const std::int32_t run = AddRun(kAddPlan);
             AddPlanItem(run, kAddPlan, "P2", true, true);
             return runUpdate->pUpdateProjectPlans(run, kAddPlan);
         },
         [&] { EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_IS_RES_POOL <> 0"), 0); }},
        {"a direct add's pool flag", 3,
         [&] {
             return runUpdate->pAddProjectPlanViaDirectEntry(
                 "P3", "Fit-out", "", "", "", "", "", "", "", D(2025, 7, 1), D(2025, 9, 30), 1, D(2025, 6, 15), 0,
                 "Standard", D(2025, 6, 15), false, "", false, 500, PathOf("Template.mpt"), true);
         },
         [&] { EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_IS_RES_POOL <> 0"), 0); }},
    };
    // A planner with the plan open in the planning application, and another logon of the system.
    for (const char* holder : {"WS7\\bob", "other (logon 99)"}) {
        for (const auto& each : changes) {
            SCOPED_TRACE(std::string(each.change) + ", held by " + holder);
            Execute("DELETE FROM OrlanErrorLog");
            Execute(std::string("UPDATE MSP_PROJECTS_Lite SET PROJ_MACHINE_ID = '") + holder +
                    "', PROJ_READ_WRITE = 1 WHERE PROJ_ID = " + std::to_string(each.plan));
            EXPECT_FALSE(each.attempt());
            each.unchanged();
            EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_MACHINE_ID = '" + std::string(holder) +
                            "' AND PROJ_ID = " + std::to_string(each.plan)),
                      1)
                << "the holder keeps the plan";
            bool named = false;
            for (const auto& row : ErrorLog())
                named = named || (row.number == OrlanShared::kErrClaimedByAnotherLogon &&
                                  row.description.find(std::string(" is held by ") + holder + ": it was not changed.") !=
                                      std::string::npos);
            EXPECT_TRUE(named);
            Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_MACHINE_ID = NULL, PROJ_READ_WRITE = 0");
        }
    }
    // Released, the changes go through.
    Execute("DELETE FROM OrlanErrorLog");
    EXPECT_TRUE(runUpdate->pUpdateEmployee_To_MSP_RESOURCE_ResourceName("E1", "Ann Lee", "Ann Brown"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_RESOURCES_Lite WHERE RES_NAME = 'Ann Brown'"), 1);
    EXPECT_TRUE(runUpdate->pUpdateProject_To_MSP_PROJECT_ProjectTitle("P1", "Fit-out", "Refit"));
    EXPECT_TRUE(std::filesystem::exists(PathOf("P1-Refit.mpp")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_MACHINE_ID IS NOT NULL"), 0);
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace ProjectScheduler::testing
