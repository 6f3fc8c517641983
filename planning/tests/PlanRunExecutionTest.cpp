#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PlanRunUpdateFixture.h"

namespace ProjectScheduler::testing {
namespace {

// A run type none of ours is carried out no more than a planning run, but it
// is no success: the error log says why, naming the type, and the run waits.
TEST_F(PlanRunExecutionTest, OnlyOurRunTypesAreCarriedOutAndAnotherIsToldWhy) {
    const struct {
        const char* type;
        bool answer;
    } cases[] = {{kPlanningRun, true}, {"planning", false}, {"Nothing At All", false}};
    for (const auto& c : cases) {
        const std::int32_t run = AddRun(c.type);
        const std::size_t logged = ErrorLog().size();
        EXPECT_EQ(runUpdate->pUpdateProjectPlans(run, c.type), c.answer) << c.type;
        EXPECT_EQ(Status(run), "10") << c.type;
        const auto log = ErrorLog();
        ASSERT_EQ(log.size(), logged + (c.answer ? 0 : 1)) << c.type;
        if (c.answer) continue;
        EXPECT_EQ(log.back().point, "COMCL037-014");
        EXPECT_EQ(log.back().description,
                  "COMCL037-014:- Error Updating Project Plans.\r\nThe run type \"" + std::string(c.type) +
                      "\" is none of the plan run types (matched exactly, letter case included): the run is left as "
                      "it is.");
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OrlanClaim"), 0);
}

TEST_F(PlanRunExecutionTest, AnAddRunCreatesTheTickedPlansAndCompletesTheRun) {
    WritePlanFile("Template.mpt");
    for (const char* code : {"P1", "P2", "P3"}) AddProject(code, "Fit-out");
    const std::int32_t run = AddRun(kAddPlan);
    AddPlanItem(run, kAddPlan, "P1", true);
    AddPlanItem(run, kAddPlan, "P2", true, true);
    AddPlanItem(run, kAddPlan, "P3", false);
    // The mirror row the first save of P2's plan writes, so that its pool flag has a row to go on.
    AddPlanRow(2, "P2-Fit-out.MPP", "P2");
    const auto recorder = WatchProgress();

    EXPECT_TRUE(runUpdate->pUpdateProjectPlans(run, kAddPlan));
    EXPECT_TRUE(std::filesystem::exists(PathOf("P1-Fit-out.mpp")));
    EXPECT_TRUE(std::filesystem::exists(PathOf("P2-Fit-out.mpp")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("P3-Fit-out.mpp")));  // left unticked
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_IS_RES_POOL <> 0 AND PROJ_ID = 2"), 1);
    const Values row = RunRow(run);
    EXPECT_EQ(orlan::CStr(row.at("pprcStatus")), "99");
    EXPECT_EQ(orlan::CLng(row.at("pprcNoOfProjectRecords")), 2);
    EXPECT_EQ(orlan::CLng(row.at("pprcPercentComplete")), 100);
    // Every item of the run sizes the bar (2n + 1); each ticked one moves it three steps.
    EXPECT_EQ(recorder->widths, std::vector<std::int32_t>{7});
    EXPECT_EQ(recorder->increments, 6);
    EXPECT_EQ(recorder->texts, std::vector<std::string>{"Adding Project Plans..."});
}

TEST_F(PlanRunExecutionTest, ADeleteRunRemovesPlansAndTheirPairingsAndStopsShortOfCompletionOnAFailure) {
    for (const char* code : {"P1", "P2"}) AddProject(code, "Fit-out");
    AddProjectPlan(1, "P1");
    Insert("MSP_TASKS_Lite", {{"PROJ_ID", 1}, {"TASK_UID", 1}});
    Insert("EmployeeMSPResourceCrossReference", {{"EmployeeNumber", "E1"}, {"MSP_PROJ_ID", 1}, {"MSP_RES_UID", 4}});
    std::ofstream(PathOf("P1-Fit-out.mpp")) << "plan";
    const std::int32_t run = AddRun(kDeletePlan);
    AddItem(run, kDeletePlan, "P1", true);
    EXPECT_TRUE(runUpdate->pUpdateProjectPlans(run, kDeletePlan));
    for (const char* table : {"MSP_PROJECTS_Lite", "MSP_TASKS_Lite", "ProjectMSPPlanCrossReference",
                              "EmployeeMSPResourceCrossReference"})
        EXPECT_EQ(Count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    EXPECT_FALSE(std::filesystem::exists(PathOf("P1-Fit-out.mpp")));
    EXPECT_EQ(Status(run), "99");

    // P2 has no plan: reported by name, the run is not completed.
    const std::int32_t failing = AddRun(kDeletePlan);
    AddItem(failing, kDeletePlan, "P2", true);
    EXPECT_FALSE(runUpdate->pUpdateProjectPlans(failing, kDeletePlan));
    EXPECT_EQ(Status(failing), "10");
    ASSERT_FALSE(ErrorLog().empty());
    EXPECT_EQ(ErrorLog().back().point, "COMCL037-054");
    EXPECT_NE(ErrorLog().back().description.find("P2-Fit-out"), std::string::npos);
}

TEST_F(PlanRunExecutionTest, APlanningRunOpensItsPlansOneByOneOrConsolidated) {
    for (const char* code : {"P1", "P2"}) {
        AddProject(code, "Fit-out");
        WritePlanFile(std::string(code) + "-Fit-out.mpp");
    }
    AddProjectPlan(1, "P1");
    AddProjectPlan(2, "P2");
    const std::int32_t run = AddRun(kPlanningRun);
    AddItem(run, kPlanningRun, "P1", true);
    AddItem(run, kPlanningRun, "P2", true);
    Execute("UPDATE ProjectPlanRunControl SET pprcOpenProjectPlansForEdit = 1");
    EXPECT_TRUE(runUpdate->pOpenProjectPlansForPlanning(run, kPlanningRun));
    const std::vector<std::string> open = OpenPlanNames();
    EXPECT_EQ(open.size(), 2u);
    EXPECT_EQ(Status(run), "10");
    EXPECT_EQ(orlan::CLng(RunRow(run).at("pprcNoOfProjectRecords")), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectMSPPlanCrossReference WHERE LastOpenedDateTime IS NOT NULL"), 2);

    App().Quit();
    Execute("UPDATE ProjectPlanRunControl SET pprcOpenAsConsolidatedProjectPlans = 1");
    EXPECT_TRUE(runUpdate->pOpenProjectPlansForPlanning(run, kPlanningRun));
    ASSERT_EQ(CallsOf("ConsolidatePlans").size(), 1u);
    EXPECT_NE(CallsOf("ConsolidatePlans")[0].find("P2-Fit-out"), std::string::npos);
}

TEST_F(PlanRunExecutionTest, TheTimesheetStampTakesTheRunsLinesOfItsTypeAndFilters) {
    const std::int32_t first = AddLine("O'K", "P1", 4);
    const std::int32_t second = AddLine("E2", "P1", 3);
    const std::int32_t other = AddLine("E2", "P2", 2);
    AddTimesheetItem(9, kActualWork, first, "O'K", "P1");
    AddTimesheetItem(9, kActualWork, second, "E2", "P1");
    AddTimesheetItem(9, kRemainingWork, other, "E2", "P2");
    auto stamped = [&](const char* column) {
        return Count(std::string("SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE ") + column + " = 9");
    };
    EXPECT_TRUE(runUpdate->pUpdateDAYSHEETDETAILLastProjectPlanRun(9, kPlanningRun));
    EXPECT_EQ(stamped("LastACTUALWORKProjectPlanRunID"), 0);
    EXPECT_TRUE(runUpdate->pUpdateDAYSHEETDETAILLastProjectPlanRun(9, kActualWork, std::string("O'K")));
    EXPECT_EQ(stamped("LastACTUALWORKProjectPlanRunID"), 1);
    EXPECT_TRUE(runUpdate->pUpdateDAYSHEETDETAILLastProjectPlanRun(9, kActualWork));
    EXPECT_EQ(stamped("LastACTUALWORKProjectPlanRunID"), 2);
    EXPECT_TRUE(runUpdate->pUpdateDAYSHEETDETAILLastProjectPlanRun(9, kRemainingWork, std::nullopt, D(2025, 6, 8),
                                                                   std::string("P2")));
    EXPECT_EQ(stamped("LastREMAININGWORKProjectPlanRunID"), 1);
}

TEST_F(PlanRunExecutionTest, AWorkRunDoesNotStampThePlanThatDidNotTakeItsHours) {
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Lee"}});
    AddProject("P1", "Fit-out");
    const std::int32_t run = AddRun(kActualWork);
    AddItem(run, kActualWork, "P1", true,
            {{"ppriEmployeeNumber", "E1"}, {"ppriTimesheetWeekEndDate", D(2025, 6, 8)},
             {"ppriSelectedFlagForWorkRunType", true}});
    AddTimesheetItem(run, kActualWork, AddLine("E1", "P1", 6), "E1", "P1");
    EXPECT_FALSE(runUpdate->pUpdateProjectPlans(run, kActualWork));  // P1 has no plan
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE LastACTUALWORKProjectPlanRunID IS NOT NULL"), 0);
    EXPECT_EQ(Status(run), "10");
    EXPECT_EQ(ErrorLog().back().point, "COMCL037-057");

    // A run whose items hold no project is completed at once.
    const std::int32_t empty = AddRun(kRemainingWork);
    EXPECT_TRUE(runUpdate->pUpdateProjectPlans(empty, kRemainingWork));
    EXPECT_EQ(Status(empty), "99");
}

TEST_F(PlanRunExecutionTest, OpenOptionListsNeedASelectedPlanAndKeepWhatTheyHold) {
    AddProject("P1", "Fit-out");
    const std::int32_t run = AddRun(kPlanningRun);
    AddItem(run, kPlanningRun, "P1", false);
    std::string views = "Mine;", groups, filters;
    EXPECT_FALSE(runUpdate->pBuildOpenOptionLists(run, kPlanningRun, views, groups, filters));
    EXPECT_FALSE(App().Running());
    WritePlanFile("P1-Fit-out.mpp");
    Execute("UPDATE ProjectPlanRunItems SET ppriSelectedFlag = 1");
    EXPECT_TRUE(runUpdate->pBuildOpenOptionLists(run, kPlanningRun, views, groups, filters));
    EXPECT_EQ(views.rfind("Mine;", 0), 0u);
    EXPECT_GT(views.size(), 5u);
}

TEST_F(PlanRunExecutionTest, TheReconcilePairsTheProjectsTheMenuCriteriaChoose) {
    for (const char* code : {"P1", "O'K"}) AddProject(code, "Fit-out");
    Insert("MSP_PROJECTS_Lite", {{"PROJ_ID", 1}, {"PROJ_NAME", "P1-Fit-out.MPP"}});
    Insert("MSP_PROJECTS_Lite", {{"PROJ_ID", 2}, {"PROJ_NAME", "O'K-Fit-out.MPP"}});
    auto criteria = [&](const Variant& analysis, const Variant& from) {
        Execute("DELETE FROM \"Main Menu\"");
        Insert("\"Main Menu\"", {{"symmCompanyID", 1}, {"symmSystemUserID", "tester"}, {"symmLogonUserPID", 4242},
                                  {"symmObjectID", context.vstrCallingObjectID}, {"ProjectAnalysis", analysis},
                                  {"FromProjectCode", from}});
        Execute("DELETE FROM MainMenuExtended");
        Insert("MainMenuExtended", {{"symeCompanyID", 1}, {"symeSystemUserID", "tester"}, {"symeLogonUserPID", 4242},
                                    {"symeObjectID", context.vstrCallingObjectID}});
    };
    auto paired = [&] { return Count("SELECT COUNT(*) FROM ProjectMSPPlanCrossReference"); };
    EXPECT_FALSE(runUpdate->pReconcileProjectPlanCrossReferenceTables());  // no criteria row
    EXPECT_EQ(ErrorLog().back().point, "COMCL037-033");
    criteria(false, "O'K");
    EXPECT_TRUE(runUpdate->pReconcileProjectPlanCrossReferenceTables());
    EXPECT_EQ(paired(), 1);
    criteria(false, "P9");
    EXPECT_FALSE(runUpdate->pReconcileProjectPlanCrossReferenceTables());
    criteria(true, "P9");  // analysis without codes chosen: every project, the code ignored
    EXPECT_TRUE(runUpdate->pReconcileProjectPlanCrossReferenceTables());
    EXPECT_TRUE(runUpdate->pReconcileProjectPlanCrossReferenceTables());
    EXPECT_EQ(paired(), 2);
}

TEST_F(PlanRunExecutionTest, AnAddCalendarRunPutsEveryCalendarIntoEveryPlanAndSkipsAPlanThatWillNotOpen) {
    for (const char* code : {"P1", "P2", "P3"}) AddProject(code, "Fit-out");
    for (const char* code : {"P1", "P2"}) WritePlanFile(std::string(code) + "-Fit-out.mpp");
    const std::int32_t run = AddRun(kAddCalendar);
    for (int id = 41; id <= 43; ++id)
        AddItem(run, kAddCalendar, Variant::Null(), true,
                {{"ppriCalendarID", id}, {"ppriCalendarName", "Roster " + std::to_string(id)}});
    for (const char* code : {"P1", "P2"}) AddItem(run, kAddCalendar, code, true);
    EXPECT_TRUE(runUpdate->pUpdateProjectPlans(run, kAddCalendar));
    EXPECT_EQ(Status(run), "99");
    EXPECT_EQ(orlan::CLng(Scalar("SELECT pprcNoOfCalendarRecords FROM ProjectPlanRunControl WHERE pprcRunID = " +
                                 std::to_string(run))),
              6);
    EXPECT_EQ(CallsOf("OpenPlan").size(), 2u);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectMSPPlanCrossReference WHERE LastUpdatedDateTime IS NOT NULL"), 0);

    // P3 has no plan file: reported, not stamped, and the run stays open.
    AddProjectPlan(3, "P3");
    const std::int32_t failing = AddRun(kAddCalendar);
    AddItem(failing, kAddCalendar, Variant::Null(), true, {{"ppriCalendarID", 41}, {"ppriCalendarName", "Roster"}});
    AddItem(failing, kAddCalendar, "P3", true);
    EXPECT_FALSE(runUpdate->pUpdateProjectPlans(failing, kAddCalendar));
    EXPECT_EQ(Status(failing), "10");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectMSPPlanCrossReference WHERE LastUpdatedDateTime IS NOT NULL"), 0);
    EXPECT_EQ(ErrorLog().back().point, "COMCL037-055");

    // Without a selected calendar item the run is completed with no plan touched.
    const std::int32_t empty = AddRun(kAddCalendar);
    AddItem(empty, kAddCalendar, "P1", true);
    App().ClearCallLog();
    EXPECT_TRUE(runUpdate->pUpdateProjectPlans(empty, kAddCalendar));
    EXPECT_TRUE(CallsOf("OpenPlan").empty());
    EXPECT_EQ(Status(empty), "99");
}

TEST_F(PlanRunExecutionTest, DeletingAPoolsResourceReachesItsSharersFirst) {
    for (const char* code : {"Pool", "S1"}) {
        AddProject(code, "Fit-out");
        WritePlanFile(std::string(code) + "-Fit-out.mpp");
    }
    AddProjectPlan(1, "Pool", 0, 0, Variant::Null(), true);
    AddProjectPlan(2, "S1", 0, 0, Root() + "/Pool-Fit-out.mpp");
    const std::int32_t run = AddRun("Delete Resource");
    AddItem(run, "Delete Resource", Variant::Null(), true, {{"ppriEmployeeNumber", "E1"}, {"ppriEmployeeName", "Ann Lee"}});
    AddItem(run, "Delete Resource", "Pool", true, {{"ppriEmployeeNumber", "E1"}, {"ppriEmployeeName", "Ann Lee"}});
    EXPECT_TRUE(runUpdate->pUpdateProjectPlans(run, "Delete Resource"));
    const std::vector<std::string> opened = CallsOf("OpenPlan");
    ASSERT_GE(opened.size(), 2u);
    EXPECT_NE(opened[0].find("S1-Fit-out"), std::string::npos);
    EXPECT_NE(opened.back().find("Pool-Fit-out"), std::string::npos);
    EXPECT_EQ(Status(run), "99");
}

TEST_F(PlanRunExecutionTest, ATitleChangeMovesThePlanAndRetitlesUnfinishedRunsOnly) {
    AddProject("P'1", "Fit-out");
    AddProjectPlan(1, "P'1");
    std::ofstream(PathOf("P'1-Fit-out.mpp")) << "plan";
    const std::int32_t open = AddRun(kPlanningRun);
    const std::int32_t done = AddRun(kPlanningRun, "99");
    AddItem(open, kPlanningRun, "P'1", true);
    AddItem(done, kPlanningRun, "P'1", true);
    AddItem(open, kPlanningRun, "P2", true);  // another project of the same title
    EXPECT_TRUE(runUpdate->pUpdateProject_To_MSP_PROJECT_ProjectTitle("P'1", "Fit-out", "Owner's fit-out"));
    EXPECT_TRUE(std::filesystem::exists(PathOf("P'1-Owner's fit-out.mpp")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("P'1-Fit-out.mpp")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_NAME LIKE '%Owner''s fit-out%'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunItems WHERE ppriProjectTitle = 'Owner''s fit-out'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_MACHINE_ID IS NOT NULL"), 0);
    EXPECT_TRUE(host.Ui().Messages().empty());
    EXPECT_FALSE(App().Running());

    // No file to move: the row and the items keep the title they had.
    EXPECT_FALSE(runUpdate->pUpdateProject_To_MSP_PROJECT_ProjectTitle("P'1", "Fit-out", "Later"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_NAME LIKE '%Later%'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunItems WHERE ppriProjectTitle = 'Later'"), 0);
}

TEST_F(PlanRunExecutionTest, LockChecksReadTheMirroredOpenState) {
    std::string holder = "x";
    std::int32_t readOnly = 9, readWrite = 9;
    EXPECT_TRUE(runUpdate->pCheck_MSP_PROJECT_LockedBy_Project("P1", holder, readOnly, readWrite));
    EXPECT_EQ(holder, "");
    EXPECT_EQ(readOnly + readWrite, 0);
    AddProjectPlan(1, "P1", 1, 1);
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_MACHINE_ID = 'ann'");
    EXPECT_TRUE(runUpdate->pCheck_MSP_PROJECT_LockedBy_Project("P1", holder, readOnly, readWrite));
    EXPECT_EQ(holder, "ann");
    EXPECT_EQ(readWrite, 1);
    Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", 1}, {"RES_UID", 1}, {"RES_NAME", "Ann Lee"}});
    std::string locked;
    EXPECT_TRUE(runUpdate->pCheck_MSP_PROJECT_LockedBy_Resource("Ann Lee", locked));
    EXPECT_EQ(locked.rfind("'P1-Fit-out.MPP'", 0), 0u);
    EXPECT_TRUE(runUpdate->pCheck_MSP_PROJECT_LockedBy_Resource("Bob Ray", locked));
    EXPECT_EQ(locked, "");
}

TEST_F(PlanRunExecutionTest, TheAnalysisPlanIsNamedAfterItsRun) {
    const struct {
        std::int32_t run;
        const char* code;
    } cases[] = {{7, "A0000007"}, {123456, "A0123456"}, {9999999, "A9999999"}, {12345678, "A12345678"}};
    for (const auto& c : cases) {
        runUpdate->pCancelProjectPlanRun(c.run, kAnalysisRun);
        EXPECT_EQ(runUpdate->AnalysisProjectCode(), c.code);
        EXPECT_EQ(runUpdate->AnalysisProjectTitle(), "Analysis Project for Run " + std::to_string(c.run));
    }
}

TEST_F(PlanRunExecutionTest, AnAnalysisRunWithoutProjectsStillBuildsItsPlanAndCanBeRunAgain) {
    WritePlanFile("Analysis.mpt");
    const std::int32_t run = AddRun(kAnalysisRun);
    EXPECT_TRUE(runUpdate->pUpdateProjectPlans(run, kAnalysisRun));
    const std::string plan = runUpdate->AnalysisProjectCode() + "-" + runUpdate->AnalysisProjectTitle();
    EXPECT_TRUE(std::filesystem::exists(PathOf(plan + ".mpp")));
    EXPECT_EQ(Status(run), "10");  // an analysis run can be run again
    EXPECT_EQ(Count("SELECT COUNT(*) FROM wkProjectPlanAnalysisHeader"), 1);

    // Its mirrored rows from the first save are removed before the plan is built again.
    AddPlanRow(30, plan + ".MPP");
    EXPECT_TRUE(runUpdate->pUpdateProjectPlans(run, kAnalysisRun));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_ID = 30"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM wkProjectPlanAnalysisHeader"), 2);
}

}  // namespace
}  // namespace ProjectScheduler::testing
