/*
 * Checks what a plan run update refuses, what it says when it does, and what it removes when a run
 * is cancelled or a plan deleted. The tests write runs, items and plan rows through the fixture,
 * call one check several times while mending one obstacle after another, and compare the boxes
 * shown at the end. Since the boxes add up in order, such a list also proves which check comes
 * first and that the accepted calls showed nothing. No run is carried out here, apart from the
 * direct add and delete of a single plan.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PlanRunUpdateFixture.h"
#include "orlan/testkit/StatementFailure.h"

namespace ProjectScheduler::testing {
namespace {

// The same run has one item in each table, so a removal that reached too far would show in the
// other table's count.
TEST_F(PlanRunUpdateTest, RemovingItemsTouchesOnlyItsOwnTable) {
    AddItem(7, kActualWork, "P1", true);
    Insert("ProjectPlanRunTimesheetItems", {{"pprtRunID", 7}, {"pprtType", kActualWork}, {"pprtProjectCode", "P1"},
                                            {"pprtTimesheetUniqueID", 1}});
    // Run 7 has no record in ProjectPlanRunControl; removing items goes by the run number alone.
    EXPECT_TRUE(runUpdate->pRemoveProjectsFromProjectPlanRun(7));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunItems"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunTimesheetItems"), 1);
    EXPECT_TRUE(runUpdate->pRemoveProjectsFromProjectPlanRun(8));  // a run without items
    EXPECT_TRUE(runUpdate->pRemoveProjectsFromProjectPlanTimesheetItems(7));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunTimesheetItems"), 0);

    {
        // The table is already empty by now, so the false answer comes from the failing statement
        // and not from the lack of rows. The block ends the failure before the log is read.
        FailingStatement failing(db.Connection(), "DELETE FROM ProjectPlanRunItems");
        EXPECT_FALSE(runUpdate->pRemoveProjectsFromProjectPlanRun(7));
    }
    // One entry in all also proves that the removals above, the one for a run without items
    // included, logged nothing.
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "COMCL037-002");
    // The log keeps the statement with the run number in it, which tells a maintainer which run
    // was affected.
    EXPECT_EQ(ErrorLog()[0].detail, "DELETE FROM ProjectPlanRunItems WHERE ppriRunID = 7");
}

// Each case puts one item in both tables. Planning and Add Calendar clear the project items and
// leave the timesheet item, Update Actual Work clears both, and an unknown type clears neither.
// "planning" in lower case counts as unknown.
TEST_F(PlanRunUpdateTest, CancellingRollsBackByRunType) {
    const struct {
        const char* type;
        bool answer;
        long itemsLeft;
        long timesheetItemsLeft;
    } cases[] = {{kPlanningRun, true, 0, 1}, {kActualWork, true, 0, 0}, {kAddCalendar, true, 0, 1},
                 {"planning", false, 1, 1}, {"Something else", false, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Run 5 is used for all cases, so what an earlier case left behind has to go first;
        // otherwise the counts would include it.
        Execute("DELETE FROM ProjectPlanRunItems");
        Execute("DELETE FROM ProjectPlanRunTimesheetItems");
        AddItem(5, c.type, "P1", true);
        Insert("ProjectPlanRunTimesheetItems", {{"pprtRunID", 5}, {"pprtType", c.type}, {"pprtProjectCode", "P1"},
                                                {"pprtTimesheetUniqueID", 1}});
        // The log grows over the cases, so only the difference tells what this one added: nothing
        // for a known type, one entry for an unknown one.
        const std::size_t logged = ErrorLog().size();
        EXPECT_EQ(runUpdate->pCancelProjectPlanRun(5, c.type), c.answer);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunItems"), c.itemsLeft);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunTimesheetItems"), c.timesheetItemsLeft);
        // A type none of ours is told, naming it.
        const auto log = ErrorLog();
        ASSERT_EQ(log.size(), logged + (c.answer ? 0 : 1));
        if (c.answer) continue;
        EXPECT_EQ(log.back().point, "COMCL037-001");
        EXPECT_NE(log.back().description.find("The run type \"" + std::string(c.type) + "\" is none of the plan run types"),
                  std::string::npos)
            << log.back().description;
    }
}

// The analysis plan is found from the run number: 42 is padded to seven digits after an "A",
// giving "A0000042", and the title ends in the number without padding. The rows and the file below
// must follow this pattern to be found.
TEST_F(PlanRunUpdateTest, CancellingAnAnalysisRunDeletesItsAnalysisPlan) {
    AddItem(42, kAnalysisRun, "P1", true);
    AddPlanRow(9, "A0000042-Analysis Project for Run 42.MPP");
    Insert("MSP_TASKS_Lite", {{"PROJ_ID", 9}, {"TASK_UID", 1}});
    const std::string file = PathOf("A0000042-Analysis Project for Run 42.mpp");
    // The temporary stream is closed at the end of the statement, so the file is complete and no
    // longer held open when the cancel deletes it.
    std::ofstream(file) << "plan";
    EXPECT_TRUE(runUpdate->pCancelProjectPlanRun(42, kAnalysisRun));
    EXPECT_EQ(runUpdate->AnalysisProjectCode(), "A0000042");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunItems"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite"), 0);
    // The task hangs on plan id 9, so it must go along with the plan row and not stay behind
    // without a plan.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_TASKS_Lite"), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    // Again: nothing left to delete, still a finished rollback.
    EXPECT_TRUE(runUpdate->pCancelProjectPlanRun(42, kAnalysisRun));
}

// Walks through the checks shared by the run types. The run is lawful in the middle of the test
// and passes there, which shows that each later refusal comes from the one thing changed before
// it.
TEST_F(PlanRunUpdateTest, EveryRunTypeFirstNeedsACreatedRunAClosedApplicationAndAWritableFolder) {
    const std::int32_t run = AddRun(kChangeCalendar);
    // Number and type are looked up together: a run that is there under another type is reported
    // as not existing, just like the unused number below.
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kAddCalendar));  // another type
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run + 1, kChangeCalendar));
    // Status "20" gets a message of its own, as the run is found but is no longer in the created
    // state "10".
    Execute("UPDATE ProjectPlanRunControl SET pprcStatus = '20'");
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kChangeCalendar));
    Execute("UPDATE ProjectPlanRunControl SET pprcStatus = '10'");
    // A ticked calendar without a project is enough for a Change Calendar run to pass.
    AddItem(run, kChangeCalendar, Variant::Null(), true, {{"ppriCalendarID", 3}});
    EXPECT_TRUE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kChangeCalendar));

    // The planning application is now running as if the user had started it, which refuses the run
    // until it is quit.
    App().StartByUser();
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kChangeCalendar));
    App().Quit();

    Execute("UPDATE ProjectOrlanParameters SET prapMSProjectPlanStorageRootPath = " "'" + Root() + "/missing'");
    // The storage path is taken over when the update is initialised, so the new value needs this
    // call to have an effect.
    runUpdate->pInitializeUpdateProjects(context);
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kChangeCalendar));

    const std::vector<std::string> expected = {"Project Plan Run Control does not exist.",
                                               "Project Plan Run Control does not exist.",
                                               "Project Plan run status does not allow update.",
                                               "Microsoft Project is currently open and must be closed in order to "
                                               "be able to Add, Change, Update or Delete information from Project "
                                               "Plans using Orlan.",
                                               "Project Plan file storage access error."};
    // Five boxes for five refusals; the accepted call in between showed none.
    EXPECT_EQ(Shown(), expected);
}

// No items are added, yet the run passes: the item and plan checks belong to the known types.
// Cancelling behaves differently and refuses an unknown type.
TEST_F(PlanRunUpdateTest, AnUnknownRunTypePassesOnceItsRunIsThere) {
    const std::int32_t run = AddRun("Custom");
    EXPECT_TRUE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, "Custom"));
    EXPECT_TRUE(Shown().empty());
}

// Each call gets one step further: no items, then a blank template name, then a template file that
// is missing, then a plan that exists already.
TEST_F(PlanRunUpdateTest, PlanAddRunsNeedNewPlansWithTemplatesThere) {
    const std::int32_t run = AddRun(kAddPlan);
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kAddPlan));
    const std::string templateFile = PathOf("Standard.mpt");
    std::ofstream(templateFile) << "template";
    AddItem(run, kAddPlan, "P1", true, {{"ppriPlanProjectTemplateFilename", templateFile}});
    // A name of one space counts as not defined, the same as no name. P1's template exists, so the
    // refusal is due to P2.
    AddItem(run, kAddPlan, "P2", true, {{"ppriPlanProjectTemplateFilename", " "}});
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kAddPlan));
    Execute("UPDATE ProjectPlanRunItems SET ppriPlanProjectTemplateFilename = '" + PathOf("Gone.mpt") +
            "' WHERE ppriProjectCode = 'P2'");
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kAddPlan));
    // P2's template is still missing here, but the message is about P1's existing plan, so that
    // finding is reported in its place.
    AddProjectPlan(1, "P1");
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kAddPlan));
    // The whole text is compared once, as it names the plan by code and title: "P1" and "Fit-out"
    // give "P1-Fit-out".
    EXPECT_EQ(LastText(),
              "Project Plan already exists.\r\n\r\nThe following plan already exists and cannot be added again:-"
              "\r\n\r\nP1-Fit-out\r\n\r\nPlease 'Reset' run details and try again.");
    const std::vector<std::string> expected = {"No Project Assigned to Plan Run.", "Project Template not defined.",
                                               "Project Template not found.", "Project Plan already exists."};
    EXPECT_EQ(Shown(), expected);
}

// Three obstacles are cleared in the order in which they are reported: a missing plan, a locked
// plan, an open plan.
TEST_F(PlanRunUpdateTest, PlanDeleteRunsNeedClosedPlansAndLockedOnesComeFirst) {
    const std::int32_t run = AddRun(kDeletePlan);
    AddItem(run, kDeletePlan, "P1", true);
    AddItem(run, kDeletePlan, "P2", true);
    // P1 is open from the start, but the missing plan of P2 is what the first call reports.
    AddProjectPlan(1, "P1", 1, 0);
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kDeletePlan));  // P2 has no plan
    // P2 is now locked and P1 still open read-only; the lock is told first although P1 was added
    // to the run before P2.
    AddProjectPlan(2, "P2", 0, 1);
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kDeletePlan));
    // With the locks gone, P1's read-only count of 1 is still enough to refuse the delete.
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_READ_WRITE = 0");
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kDeletePlan));
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_READ_ONLY = 0");
    EXPECT_TRUE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kDeletePlan));
    const std::vector<std::string> expected = {"Project Plan Does not exist.", "Project Plan Locked.",
                                               "Project Plan currently Open."};
    EXPECT_EQ(Shown(), expected);
}

// The cases follow the order of the checks: no items, an item not ticked, one of the two kinds
// missing, a plan missing, a plan locked, a plan open. A Null tick counts as not ticked. The last
// case passes without a calendar item, which an Add Calendar run would be refused for.
TEST_F(PlanRunUpdateTest, CalendarAndResourceRunsNeedTickedItemsAndClosedPlans) {
    const struct {
        const char* type;
        const char* key;
        std::vector<std::pair<Variant, Variant>> items;  // (project code, tick); key set when the code is Null
        const char* shown;                               // first line; empty when the run may go ahead
    } cases[] = {
        {kAddCalendar, "ppriCalendarID", {}, "No Calendars or Projects Assigned to Plan Run."},
        {kAddResource, "ppriEmployeeNumber", {}, "No Resources or Projects Assigned to Plan Run."},
        {kAddCalendar, "ppriCalendarID", {{Variant::Null(), false}}, "Project Plan Run has non selected calendars."},
        {kAddResource, "ppriEmployeeNumber", {{"P1", Variant::Null()}}, "Project Plan Run has non selected projects."},
        {kAddCalendar, "ppriCalendarID", {{"P1", true}}, "Project Plan Run has no calendars assigned."},
        {kAddResource, "ppriEmployeeNumber", {{Variant::Null(), true}}, "Project Plan Run has no projects assigned."},
        {kAddCalendar, "ppriCalendarID", {{Variant::Null(), true}, {"P9", true}}, "Project Plan Does not exist."},
        {kAddResource, "ppriEmployeeNumber", {{Variant::Null(), true}, {"P2", true}, {"P1", true}},
         "Project Plans currently locked on this run."},
        {kChangeCalendar, "ppriCalendarID", {{"P3", true}}, "Project Plans currently open for this run."},
        {kChangeCalendar, "ppriCalendarID", {{"P1", true}}, ""},
    };
    // P1 is closed, P2 both locked and open, P3 open read-only, and P9 has no plan. P2 is reported
    // as locked, so the lock outranks the open state.
    AddProjectPlan(1, "P1");
    AddProjectPlan(2, "P2", 1, 1);
    AddProjectPlan(3, "P3", 1, 0);
    for (const auto& c : cases) {
        // A run of its own for each case keeps the items of earlier cases out of the check.
        const std::int32_t run = AddRun(c.type);
        SCOPED_TRACE(std::string(c.type) + " run " + std::to_string(run));
        // An item without a project code gets the key column of its kind instead: calendar 4 or
        // employee "E1". An item with a code leaves that column out.
        for (const auto& [code, tick] : c.items)
            AddItem(run, c.type, code, tick,
                    code.IsNull() ? Row{{c.key, std::string(c.key) == "ppriCalendarID" ? Variant(4) : Variant("E1")}}
                                  : Row{});
        const std::size_t before = host.Ui().Messages().size();
        EXPECT_EQ(runUpdate->pOkToProceedWithProjectPlanUpdate(run, c.type), std::string(c.shown).empty());
        const std::vector<std::string> shown = Shown();
        // Exactly one box for a refusal and none for a pass, so a check that reported two
        // obstacles at once would fail here.
        EXPECT_EQ(shown.size(), before + (std::string(c.shown).empty() ? 0 : 1));
        if (shown.size() > before) {
            EXPECT_EQ(shown.back(), c.shown);
        }
    }
}

// "P10" is met before "P1", which it contains as text. The list must still name P1, so the test
// for a code already listed has to compare whole codes: P10, P1, P10 becomes "P10,P1".
TEST_F(PlanRunUpdateTest, LockedListsNameEachProjectOnceInTheOrderMet) {
    const std::int32_t run = AddRun(kChangeCalendar);
    AddProjectPlan(1, "P10", 0, 1);
    AddProjectPlan(2, "P1", 0, 1);
    for (const char* code : {"P10", "P1", "P10"}) AddItem(run, kChangeCalendar, code, true);
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kChangeCalendar));
    EXPECT_EQ(LastText(),
              "Project Plans currently locked on this run.\r\n\r\nThe following plans are locked for editing and may "
              "not be updated:-\r\n\r\nP10,P1\r\n\r\nPlease try again when plans are not locked.");
}

// The run needs timesheet items, then ticks on them, then a plan for each project; the calls meet
// these in turn.
TEST_F(PlanRunUpdateTest, TimesheetRunsNeedTickedLinesOfExistingPlans) {
    const std::int32_t run = AddRun(kRemainingWork);
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kRemainingWork));
    AddItem(run, kRemainingWork, "P1", true);
    Insert("ProjectPlanRunTimesheetItems", {{"pprtRunID", run}, {"pprtType", kRemainingWork},
                                            {"pprtProjectCode", "P1"}, {"pprtSelectedFlag", Variant::Null()},
                                            {"pprtTimesheetUniqueID", 77}});
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kRemainingWork));
    Execute("UPDATE ProjectPlanRunTimesheetItems SET pprtSelectedFlag = 1");
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kRemainingWork));
    // The text names the project by code and title, taken from the run's item, because there is no
    // plan row yet to take a name from.
    EXPECT_EQ(LastText(),
              "Project Plan Does not exist.\r\n\r\nThe following plan does not exist and therefore this timesheet run "
              "cannot be processed:-\r\n\r\nP1-Fit-out\r\n\r\nPlease 'Refresh' or 'Remove' this project from the run "
              "and try again.");
    // Adding the plan is the only change before the call that passes.
    AddProjectPlan(1, "P1");
    EXPECT_TRUE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kRemainingWork));
    const std::vector<std::string> expected = {"No Timesheets assigned to plan run.",
                                               "Plan Run has non selected timesheets.", "Project Plan Does not exist."};
    EXPECT_EQ(Shown(), expected);
}

// Both runs hold the same line of -2 hours, with the same project, plan and task, so the run type
// alone decides the answer.
TEST_F(PlanRunUpdateTest, OnlyActualWorkRunsAreRefusedForNegativeHours) {
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Lee"}});
    Insert("DAYSHEETDETAIL", {{"Week End Date", D(2025, 6, 8)}, {"Employee Number", "E1"}, {"Item Number", 1},
                              {"Todays Date", D(2025, 6, 3)}, {"Project Code", "P1"}, {"Hours", -2.0},
                              {"MSP_TASK_UID", 11}});
    const Variant line = Scalar("SELECT MAX(TimesheetUniqueID) FROM DAYSHEETDETAIL");
    AddProjectPlan(1, "P1");
    // The line's task 11 exists and is no summary task, which leaves the negative hours as the
    // only obstacle.
    Insert("MSP_TASKS_Lite", {{"PROJ_ID", 1}, {"TASK_UID", 11}, {"TASK_IS_SUMMARY", false}});
    for (const char* type : {kActualWork, kRemainingWork}) {
        const std::int32_t run = AddRun(type);
        AddItem(run, type, "P1", true);
        Insert("ProjectPlanRunTimesheetItems", {{"pprtRunID", run}, {"pprtType", type}, {"pprtProjectCode", "P1"},
                                                {"pprtEmployeeNumber", "E1"}, {"pprtSelectedFlag", true},
                                                {"pprtTimesheetUniqueID", line}});
        // The right-hand side is true for Remaining Work and false for Actual Work.
        EXPECT_EQ(runUpdate->pOkToProceedWithProjectPlanUpdate(run, type), std::string(type) == kRemainingWork)
            << type;
    }
    // One box over both runs: the Remaining Work run passed in silence.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "Project Plan Time Cannot be updated.");
    EXPECT_NE(LastText().find("The sum of timesheets for a Employee"), std::string::npos);
}

// The fixture allows three plans in a consolidated project and five opened one by one. Three items
// pass the first limit, the fourth breaks it, and the same four stay within five.
TEST_F(PlanRunUpdateTest, PlanningOpensNoMoreThanTheModesMaximum) {
    const std::int32_t run = AddRun(kPlanningRun);
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanning(run, kPlanningRun, false, false));
    for (int n = 1; n <= 3; ++n) {
        AddItem(run, kPlanningRun, "P" + std::to_string(n), true);
        AddProjectPlan(n, "P" + std::to_string(n));
    }
    // The limit itself is still allowed; a run is refused when it goes above it.
    EXPECT_TRUE(runUpdate->pOkToProceedWithProjectPlanning(run, kPlanningRun, true, false));  // three of three
    AddItem(run, kPlanningRun, Variant::Null(), false);  // counted though it is no project
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanning(run, kPlanningRun, true, false));
    // Four items against a maximum of five. The item without a project, though not ticked, does
    // not hinder this mode.
    EXPECT_TRUE(runUpdate->pOkToProceedWithProjectPlanning(run, kPlanningRun, false, true));
    const std::vector<std::string> expected = {"No Projects Assigned to Plan Run.",
                                               "Number of projects to open exceeds consolidation maximum."};
    EXPECT_EQ(Shown(), expected);
}

// Looks at a pool and its sharers from three sides: both on one run, sharers alone while the pool
// is locked, and the pool alone while a sharer is locked. The plan rows of S1 and S2 carry the
// pool's path, and that is what ties them to it.
TEST_F(PlanRunUpdateTest, PlanningKeepsPoolsAndTheirSharersApart) {
    const std::string poolPath = Root() + "/Pool-Fit-out.MPP";
    for (const char* code : {"Pool", "S1", "S2"}) AddProject(code, "Fit-out");
    AddProjectPlan(1, "Pool", 0, 0, Variant::Null(), true);
    AddProjectPlan(2, "S1", 0, 0, poolPath);
    AddProjectPlan(3, "S2", 0, 0, poolPath);
    const std::int32_t both = AddRun(kPlanningRun);
    for (const char* code : {"S1", "Pool"}) AddItem(both, kPlanningRun, code, true);
    // The three calls differ in their flags only. The first two are refused with different
    // messages, and with neither flag set the same run passes.
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanning(both, kPlanningRun, false, true));
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanning(both, kPlanningRun, true, false));
    EXPECT_TRUE(runUpdate->pOkToProceedWithProjectPlanning(both, kPlanningRun, false, false));

    const std::int32_t sharers = AddRun(kPlanningRun);
    for (const char* code : {"S1", "S2"}) AddItem(sharers, kPlanningRun, code, true);
    // The pool is not on this run, but its lock still refuses it: the sharers' pool is looked up
    // and checked as well.
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_READ_WRITE = 1 WHERE PROJ_ID = 1");
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanning(sharers, kPlanningRun, false, true));
    EXPECT_EQ(LastText(),
              "'Resource Pool' projects currently locked for sharer projects on this run.\r\n\r\nThe following "
              "'Resource Pools' are locked for editing which prevent the sharer projects from being opened:-\r\n\r\n"
              "Pool-Fit-out.MPP\r\n\r\nPlease try again when 'Resource Pools' are not locked.");

    // Plan 2, S1, becomes locked and the others are released in one statement, so the next refusal
    // cannot come from the pool's own lock.
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_READ_WRITE = CASE WHEN PROJ_ID = 2 THEN 1 ELSE 0 END");
    const std::int32_t pool = AddRun(kPlanningRun);
    AddItem(pool, kPlanningRun, "Pool", true);
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanning(pool, kPlanningRun, false, true));
    EXPECT_EQ(Shown().back(), "'Sharer' projects for resource pools currently locked on this run.");
    // S1 is still locked, but the message changes: the ban on editing pools directly is reported
    // ahead of locked sharers. The parameter takes effect through the initialising call that
    // follows.
    Execute("UPDATE ProjectOrlanParameters SET prapDisallowDirectEditOfResourcePlans = 1");
    runUpdate->pInitializeUpdateProjects(context);
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanning(pool, kPlanningRun, false, true));
    EXPECT_EQ(Shown().back(), "Project Plan Run has 'Resource Pool' projects assigned which cannot be edited.");
    const std::vector<std::string> firstTwo = {"'Sharer' and 'Resource Pool' projects assigned to the same run.",
                                               "Project Plan Run has 'Resource Pool' projects assigned which may not "
                                               "be opened in a consolidated project."};
    // The later boxes were checked as they came, so only the first two remain to be compared here.
    const std::vector<std::string> shown = Shown();
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 2), firstTwo);
}

// Two kinds of question are covered: whether to go on without projects, and whether to replace an
// analysis that is there. The answers are queued in advance and used up in the order in which the
// questions come.
TEST_F(PlanRunUpdateTest, AnalysisRunsAskBeforeGoingOnWithoutProjectsOrReplacingAnAnalysis) {
    const std::int32_t run = AddRun(kAnalysisRun);
    // The same call is made twice on an empty run and follows the answer: No gives false, Yes
    // gives true. Once a project is on the run, it passes with no answer queued.
    host.Ui().QueueAnswers({orlan::ui::vbNo, orlan::ui::vbYes});
    EXPECT_FALSE(runUpdate->pCheckProjectAnalysisProjectsSelected(run));
    EXPECT_TRUE(runUpdate->pCheckProjectAnalysisProjectsSelected(run));
    AddItem(run, kAnalysisRun, "P1", true);
    EXPECT_TRUE(runUpdate->pCheckProjectAnalysisProjectsSelected(run));

    // The two flags ask for opposite things. With the second set, an analysis plan must exist
    // already; with the first set, an existing one would be replaced, so having none is no
    // obstacle.
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectAnalysis(run, false, true));  // no analysis plan yet
    EXPECT_TRUE(runUpdate->pOkToProceedWithProjectAnalysis(run, true, false));   // nothing to replace
    // The plan name is put together from the run update's own code and title, read after the calls
    // above were given this run, so the row matches what the next checks look for.
    const std::string plan = runUpdate->AnalysisProjectCode() + "-" + runUpdate->AnalysisProjectTitle() + ".MPP";
    AddPlanRow(20, plan);
    EXPECT_TRUE(runUpdate->pOkToProceedWithProjectAnalysis(run, false, true));
    host.Ui().QueueAnswer(orlan::ui::vbNo);
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectAnalysis(run, true, false));
    EXPECT_NE(LastText().find("previously updated by user:- \r\nplanner at "), std::string::npos);
    // The same call as the one answered with No, but an open plan is refused outright; no answer
    // is queued for it.
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_READ_ONLY = 1 WHERE PROJ_ID = 20");
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectAnalysis(run, true, false));
    EXPECT_EQ(Shown().back(), "Analysis Project Plan currently Open.");
    // A second project with a Null tick refuses the run even with both flags off, and its message
    // is shown although the analysis plan is still open.
    AddItem(run, kAnalysisRun, "P2", Variant::Null());
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectAnalysis(run, false, false));
    EXPECT_EQ(Shown().back(), "Project Plan Run has non selected projects.");
    // No answer is left over, so the expected questions were all asked.
    EXPECT_EQ(host.Ui().PendingAnswers(), 0u);
}

// A state that cannot be read is treated as locked, not as free, so a database error does not let
// a run loose on a plan that may be in use.
TEST_F(PlanRunUpdateTest, AnOpenStateThatCannotBeReadRefuses) {
    const std::int32_t run = AddRun(kChangeCalendar);
    AddItem(run, kChangeCalendar, "P1", true);
    // The plan is closed, so without the failure below the run would pass.
    AddProjectPlan(1, "P1");
    // The run, the items and the plan's name are read; the open state is not.
    FailingStatement failing(db.Connection(), "SELECT MSP_PROJECTS_Lite.PROJ_MACHINE_ID, MSP_PROJECTS_Lite.PROJ_READ_ONLY");
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kChangeCalendar));
    // Makes sure that the refusal followed from the chosen statement; a refusal for another reason
    // would leave this false.
    EXPECT_TRUE(failing.Failed());
    EXPECT_EQ(Shown().back(), "Project Plans currently locked on this run.");
}

// The direct delete needs no run, so it has to check title and open state itself. The first two
// calls must leave everything in place, and the last one must remove rows, cross reference and
// file together.
TEST_F(PlanRunUpdateTest, DirectDeleteRefusesAWrongTitleOrAnOpenPlan) {
    AddProjectPlan(1, "P1", 1, 0);
    Insert("MSP_TASKS_Lite", {{"PROJ_ID", 1}, {"TASK_UID", 1}});
    const std::string file = PathOf("P1-Fit-out.mpp");
    std::ofstream(file) << "plan";
    // Code and title are checked as a pair: "P1" has a plan, but with "Fitout" in place of
    // "Fit-out" it is reported as not existing.
    EXPECT_FALSE(runUpdate->pDeleteProjectPlanViaDirectEntry("P1", "Fitout"));
    EXPECT_FALSE(runUpdate->pDeleteProjectPlanViaDirectEntry("P1", "Fit-out"));
    // The refused calls have left the cross reference alone. It is also what goes away further
    // down, after which the code no longer validates.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectMSPPlanCrossReference"), 1);
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_READ_ONLY = 0");
    EXPECT_TRUE(runUpdate->pValidateProjectCode("P1"));
    EXPECT_TRUE(runUpdate->pDeleteProjectPlanViaDirectEntry("P1", "Fit-out"));
    // The fixture's one plan was the only content of these tables, so a count of 0 is the full
    // proof of removal.
    for (const char* table : {"MSP_PROJECTS_Lite", "MSP_TASKS_Lite", "ProjectMSPPlanCrossReference"})
        EXPECT_EQ(Count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(runUpdate->pValidateProjectCode("P1"));
    const std::vector<std::string> expected = {"Project Plan Does not exist.", "Project Plan currently Open."};
    EXPECT_EQ(Shown(), expected);
}

// The project, its mirrored row and the template file are prepared beforehand. The add then has to
// write the plan file, mark the row as a resource pool and release its lock on the plan.
TEST_F(PlanRunUpdateTest, DirectAddMarksAPoolPlan) {
    AddProject("P1", "Fit-out");
    AddPlanRow(1, "P1-Fit-out.MPP", "P1");  // as the plan's first save mirrors it
    WritePlanFile("Template.mpt");
    EXPECT_TRUE(runUpdate->pAddProjectPlanViaDirectEntry(
        "P1", "Fit-out", "Title", "Subject", "Author", "Company", "Manager", "Keywords", "Comments", D(2025, 7, 1),
        D(2025, 9, 30), 1, D(2025, 6, 15), 0, "Standard", D(2025, 6, 15), false, "", false, 500,
        PathOf("Template.mpt"), true));
    EXPECT_TRUE(std::filesystem::exists(PathOf("P1-Fit-out.mpp")));
    // The flag is compared with <> 0 and not with 1, so it does not matter which number stands for
    // true.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_IS_RES_POOL <> 0"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_MACHINE_ID IS NOT NULL"), 0);  // unlocked again
}

// The project code "O'K" carries an apostrophe, which would end a text literal early if the code
// were put into a statement without doubling it.
TEST_F(PlanRunUpdateTest, AProjectOnACreatedRunOrInAPoolIsNotAddedAgain) {
    // A run with status "99" no longer holds the project back; the run with status "10" made
    // further down does.
    const std::int32_t done = AddRun(kAddPlan, "99");
    AddItem(done, kAddPlan, "O'K", true);
    EXPECT_TRUE(runUpdate->pOkToAddProjectToPlanRun("O'K"));
    const std::int32_t created = AddRun(kAddPlan);
    AddItem(created, kAddPlan, "O'K", true);
    EXPECT_FALSE(runUpdate->pOkToAddProjectToPlanRun("O'K"));
    EXPECT_EQ(LastText(), "This project has already been assigned to 'Add Project Plan' Update Run '" +
                              std::to_string(created) + "' and may not be selected.");
    // The delete check passes although the project stands on an open Add run: it does not count
    // runs of that type.
    EXPECT_TRUE(runUpdate->pOkToAddProjectToDELETEPlanRun("O'K"));

    // S1 is on no run at all; the pool name in its plan row is the reason for the refusal. The
    // doubled backslashes are escapes, so the stored path begins with two and has one between its
    // parts.
    AddProjectPlan(1, "S1", 0, 0, "\\\\server\\plans\\Pool-Fit-out.mpp");
    EXPECT_FALSE(runUpdate->pOkToAddProjectToDELETEPlanRun("S1"));
    // rfind with position 0 can match at the very start only, so this tests the beginning of the
    // text, pool path included, without fixing the rest.
    EXPECT_EQ(LastText().rfind("STOP:- Microsoft Project Plan linked to Resource Pool '\\\\server\\plans\\Pool-Fit-out."
                               "mpp'\r\n\r\nYou cannot delete",
                               0),
              0u);
    EXPECT_NE(LastText().find("read/write.3. With your resource pool"), std::string::npos);
}

}  // namespace
}  // namespace ProjectScheduler::testing
