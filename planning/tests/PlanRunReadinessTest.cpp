#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PlanRunUpdateFixture.h"

namespace ProjectScheduler::testing {
namespace {

namespace fs = std::filesystem;

// Whether a run may go ahead, and cancelling it, over every run type.
class PlanRunReadinessTest : public PlanRunExecutionTest {
protected:
    // A planning run of the given number of ticked projects, each with a closed plan.
    std::int32_t PlanningRun(int projects) {
        const std::int32_t run = AddRun(kPlanningRun);
        for (int n = 1; n <= projects; ++n) {
            const std::string code = "P" + std::to_string(n);
            AddItem(run, kPlanningRun, code, true);
            if (Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_ID = " + std::to_string(n)) == 0)
                AddProjectPlan(n, code);
        }
        return run;
    }
    // A calendar run that passes its own checks.
    std::int32_t CalendarRun() {
        const std::int32_t run = AddRun(kChangeCalendar);
        AddItem(run, kChangeCalendar, Variant::Null(), true, {{"ppriCalendarID", 3}});
        return run;
    }
};

TEST_F(PlanRunReadinessTest, EachOpeningModeIsHeldToItsOwnMaximumAndTheMaximumItselfPasses) {
    // Five plans may be opened one by one, three consolidated.
    const struct {
        int projects;
        bool consolidated;
        const char* shown;  // empty when the plans may be opened
    } cases[] = {
        {5, false, ""},
        {6, false, "Number of projects to open exceeds individual projects maximum."},
        {3, true, ""},
        {4, true, "Number of projects to open exceeds consolidation maximum."},
        {4, false, ""},  // over the consolidated maximum, which an individual opening does not ask
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.projects) + (c.consolidated ? " consolidated" : " individual"));
        const std::int32_t run = PlanningRun(c.projects);
        const std::size_t before = Shown().size();
        EXPECT_EQ(runUpdate->pOkToProceedWithProjectPlanning(run, kPlanningRun, c.consolidated, false),
                  std::string(c.shown).empty());
        const std::vector<std::string> shown = Shown();
        if (std::string(c.shown).empty()) {
            EXPECT_EQ(shown.size(), before);
        } else {
            ASSERT_EQ(shown.size(), before + 1);
            EXPECT_EQ(shown.back(), c.shown);
        }
    }
    EXPECT_EQ(LastText(),
              "Number of projects to open exceeds consolidation maximum.\r\n\r\nPlease remove some projects from run "
              "prior to opening consolidated plan.");
    const std::int32_t tooMany = PlanningRun(6);
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanning(tooMany, kPlanningRun, false, true));
    EXPECT_EQ(LastText(),
              "Number of projects to open exceeds individual projects maximum.\r\n\r\nPlease remove some projects from "
              "run prior to opening individual plans.");
}

TEST_F(PlanRunReadinessTest, APlanFolderThatCannotTakeAFileIsRefused) {
    const std::int32_t run = CalendarRun();
    const std::string file = PathOf("not-a-folder");
    std::ofstream(file) << "x";
    const struct {
        const char* label;
        std::string root;
        bool readOnly;
    } cases[] = {{"read-only folder", Root(), true}, {"blank path", "  ", false}, {"a file", file, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Execute("UPDATE ProjectOrlanParameters SET prapMSProjectPlanStorageRootPath = '" + c.root + "'");
        runUpdate->pInitializeUpdateProjects(context);
        if (c.readOnly) fs::permissions(Root(), fs::perms::owner_read | fs::perms::owner_exec);
        const bool ok = runUpdate->pOkToProceedWithProjectPlanUpdate(run, kChangeCalendar);
        if (c.readOnly) fs::permissions(Root(), fs::perms::owner_all);
        EXPECT_FALSE(ok);
        EXPECT_EQ(Shown().back(), "Project Plan file storage access error.");
    }
    // Nothing was left in the folder by the write test, and the folder as it was passes again.
    EXPECT_EQ(std::distance(fs::directory_iterator(Root()), fs::directory_iterator()), 1);
    Execute("UPDATE ProjectOrlanParameters SET prapMSProjectPlanStorageRootPath = '" + Root() + "'");
    runUpdate->pInitializeUpdateProjects(context);
    EXPECT_TRUE(runUpdate->pOkToProceedWithProjectPlanUpdate(run, kChangeCalendar));
}

TEST_F(PlanRunReadinessTest, OnlyAPlanningRunMayGoAheadWhileThePlanningApplicationRuns) {
    const std::int32_t planning = PlanningRun(2);
    const std::int32_t calendars = CalendarRun();
    const std::int32_t custom = AddRun("Custom");
    App().StartByUser();
    EXPECT_TRUE(runUpdate->pOkToProceedWithProjectPlanUpdate(planning, kPlanningRun));
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(calendars, kChangeCalendar));
    EXPECT_FALSE(runUpdate->pOkToProceedWithProjectPlanUpdate(custom, "Custom"));
    const std::string open = "Microsoft Project is currently open and must be closed in order to be able to Add, "
                             "Change, Update or Delete information from Project Plans using Orlan.";
    EXPECT_EQ(Shown(), (std::vector<std::string>{open, open}));
    EXPECT_TRUE(App().Running());  // the check leaves the user's session alone
}

TEST_F(PlanRunReadinessTest, CancellingRollsBackWhatEachRunTypeHoldsAndLeavesTheRunRecord) {
    const struct {
        const char* type;
        const char* progress;  // nullptr: no run type of ours
        bool timesheetItemsGo;
        bool analysisPlanGoes;
    } cases[] = {
        {kAddPlan, "Rolling back project assignments...", false, false},
        {kDeletePlan, "Rolling back project assignments...", false, false},
        {kAddCalendar, "Rolling back calendar assignments...", false, false},
        {kChangeCalendar, "Rolling back calendar assignments...", false, false},
        {"Delete Calendar", "Rolling back calendar assignments...", false, false},
        {kAddResource, "Rolling back resource assignments...", false, false},
        {"Change Resource Detail", "Rolling back resource assignments...", false, false},
        {"Delete Resource", "Rolling back resource assignments...", false, false},
        {kActualWork, "Rolling back timesheet assignments...", true, false},
        {kRemainingWork, "Rolling back timesheet assignments...", true, false},
        {kPlanningRun, "Rolling back project and resource assignments...", false, false},
        {kAnalysisRun, "Rolling back project assignments and Analysis Project...", false, true},
        {"analysis", nullptr, false, false},
        {"Custom", nullptr, false, false},
    };
    const auto recorder = WatchProgress();
    // A run that is not cancelled keeps everything.
    AddItem(999, kPlanningRun, "P9", true);
    long plan = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const std::int32_t run = AddRun(c.type, "20");
        AddItem(run, c.type, "P1", true);
        Insert("ProjectPlanRunTimesheetItems", {{"pprtRunID", run}, {"pprtType", c.type}, {"pprtProjectCode", "P1"},
                                                {"pprtTimesheetUniqueID", run}});
        const std::string analysisPlan = "A" + std::string(7 - std::to_string(run).size(), '0') +
                                         std::to_string(run) + "-Analysis Project for Run " + std::to_string(run);
        AddPlanRow(plan, analysisPlan + ".MPP");
        std::ofstream(PathOf(analysisPlan + ".mpp")) << "plan";
        const std::size_t textsBefore = recorder->texts.size();
        const long stepsBefore = recorder->increments;

        EXPECT_EQ(runUpdate->pCancelProjectPlanRun(run, c.type), c.progress != nullptr);
        const std::string ofRun = std::to_string(run);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunItems WHERE ppriRunID = " + ofRun), c.progress ? 0 : 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunTimesheetItems WHERE pprtRunID = " + ofRun),
                  c.timesheetItemsGo ? 0 : 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_ID = " + std::to_string(plan)),
                  c.analysisPlanGoes ? 0 : 1);
        EXPECT_EQ(fs::exists(PathOf(analysisPlan + ".mpp")), !c.analysisPlanGoes);
        EXPECT_EQ(Status(run), "20");
        if (c.progress) {
            ASSERT_EQ(recorder->texts.size(), textsBefore + 1);
            EXPECT_EQ(recorder->texts.back(), c.progress);
            EXPECT_EQ(recorder->widths.back(), 2);
            EXPECT_EQ(recorder->increments, stepsBefore + 2);
        } else {
            EXPECT_EQ(recorder->texts.size(), textsBefore);
            EXPECT_EQ(recorder->increments, stepsBefore);
        }
        ++plan;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunItems WHERE ppriRunID = 999"), 1);
    // Only the two types none of ours are told.
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL037-001", "COMCL037-001"}));
}

}  // namespace
}  // namespace ProjectScheduler::testing
