// Two logons in processes of their own working through one plan run at the
// same moment: what they leave is what one after the other leaves, and the
// one that does not do the work is refused with the holder named or finds
// nothing left to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "PlanClaimFixture.h"
#include "orlan/testkit/ChildProcesses.h"

namespace ProjectScheduler::testing {
namespace {

constexpr int kLogons = 2;

class PlanRunRaceTest : public PlanClaimTest {
protected:
    // Every logon in a process of its own, started together.
    std::vector<int> Race(const std::function<bool(clsPRPUpdate&, int logon)>& attempt) {
        App().Quit();
        Execute("DELETE FROM OrlanErrorLog");
        // Each round, and each logon in it, a little later than the one before, as
        // the plan-save add-in takes saves of a plan within three seconds for one.
        clock_->Advance(60);
        return orlan::testkit::RunInChildProcesses(kLogons, [&](int logon) {
            clock_->Advance(10.0 * (logon + 1));
            return AsLogon(logon, [&](clsPRPUpdate& u) { return attempt(u, logon); });
        });
    }
    // Runs whose work may be done twice in a row (planning, analysis): each
    // logon did it, or was refused with one that did it named.
    void ExpectEachDoneOrToldWhy(const std::vector<int>& outcomes) const {
        std::vector<std::string> winners;
        for (std::size_t logon = 0; logon < outcomes.size(); ++logon)
            if (outcomes[logon] == kDone) winners.push_back(LogonName(static_cast<int>(logon)));
        ASSERT_FALSE(winners.empty());
        for (std::size_t logon = 0; logon < outcomes.size(); ++logon) {
            const auto rows = ErrorsOf(LogonName(static_cast<int>(logon)));
            if (outcomes[logon] == kDone) {
                EXPECT_TRUE(rows.empty()) << LogonName(static_cast<int>(logon));
                continue;
            }
            ASSERT_EQ(outcomes[logon], kRefused) << LogonName(static_cast<int>(logon));
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_NE(rows[0].description.find("is in use by " + winners[0] + " on "), std::string::npos)
                << rows[0].description;
        }
    }
};

// The plan of an add run is created once, and a planner's save made after it
// is never written over by a second logon carrying out the same run: the
// second is refused while the first holds the run, or finds it completed.
TEST_F(PlanRunRaceTest, APlannersSaveIsNeverWrittenOverByASecondLogonCarryingOutTheSameRun) {
    const struct {
        const char* name;
        bool secondAfterThePlannersSave;  // checked the run long ago, carries it out only now
    } cases[] = {{"both at once", false}, {"the second after the planner's save", true}};
    constexpr int kPlanner = kLogons;
    for (int round = 0; round < 20; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
            const std::string code = "R" + std::to_string(round) + (c.secondAfterThePlannersSave ? "B" : "A");
            const std::string planFile = code + "-Fit-out.mpp";
            const std::string task = "Survey " + code;
            AddProject(code);
            const std::int32_t run = AddRun(kAddPlanRun);
            AddPlanItem(run, code);
            App().Quit();
            Execute("DELETE FROM OrlanErrorLog");
            const std::string completed =
                "SELECT COUNT(*) FROM ProjectPlanRunControl WHERE pprcStatus = '99' AND pprcRunID = " +
                std::to_string(run);
            const std::string planned = "SELECT COUNT(*) FROM MSP_TASKS_Lite WHERE TASK_NAME = '" + task + "'";
            const std::vector<int> statuses = orlan::testkit::RunInChildProcesses(kLogons + 1, [&](int index) {
                if (index == kPlanner) {
                    int saved = 9;
                    std::thread([&] {
                        if (!WaitFor(db.OpenConnection(), completed)) return;
                        PlannerAddsTask(planFile, task);
                        saved = 0;
                    }).join();
                    return saved;
                }
                return AsLogon(index, [&](clsPRPUpdate& update) {
                    if (index == 1 && c.secondAfterThePlannersSave)
                        return WaitFor(db.OpenConnection(), planned) && update.pUpdateProjectPlans(run, kAddPlanRun);
                    return update.pOkToProceedWithProjectPlanUpdate(run, kAddPlanRun) &&
                           update.pUpdateProjectPlans(run, kAddPlanRun);
                });
            });
            ASSERT_EQ(statuses[kPlanner], 0) << "the planner found the plan and saved it";
            ExpectLosersToldWhy({statuses[0], statuses[1]});
            EXPECT_EQ(Status(run), "99");
            const std::vector<std::string> tasks = FileTasks(planFile);
            EXPECT_EQ(std::count(tasks.begin(), tasks.end(), task), 1) << "the planner's task is in the file";
            EXPECT_EQ(MirroredTasks(task), 1) << "and in the mirrored rows";
            EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_NAME = '" + planFile + "'"), 1);
        }
    }
}

// Every kind of run carried out by two logons at once is carried out once.
TEST_F(PlanRunRaceTest, EachKindOfRunCarriedOutByTwoLogonsAtOnceIsCarriedOutOnce) {
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Lee"}});
    struct Kind {
        const char* type;
        std::function<std::int32_t(const std::string& code)> prepare;
        std::function<void(std::int32_t run, const std::string& code)> check;
    };
    const Kind kinds[] = {
        {kDeletePlanRun,
         [&](const std::string& code) {
             AddProject(code);
             WritePlan(code);
             const std::int32_t run = AddRun(kDeletePlanRun);
             AddItem(run, kDeletePlanRun, code);
             return run;
         },
         [&](std::int32_t, const std::string& code) {
             EXPECT_FALSE(std::filesystem::exists(PathOf(code + "-Fit-out.mpp")));
             EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectMSPPlanCrossReference WHERE ProjectCode = '" + code + "'"), 0);
         }},
        {kAddCalendarRun,
         [&](const std::string& code) {
             AddProject(code);
             WritePlan(code);
             const std::int32_t run = AddRun(kAddCalendarRun);
             AddItem(run, kAddCalendarRun, Variant::Null(), {{"ppriCalendarID", 41}, {"ppriCalendarName", "Roster"}});
             AddItem(run, kAddCalendarRun, code);
             return run;
         },
         [&](std::int32_t run, const std::string&) {
             EXPECT_EQ(Count("SELECT pprcNoOfCalendarRecords FROM ProjectPlanRunControl WHERE pprcRunID = " +
                             std::to_string(run)),
                       1);
         }},
        {kActualWorkRun,
         [&](const std::string& code) {
             AddProject(code);
             const long task = WriteWorkPlan(code);
             const std::int32_t run = AddRun(kActualWorkRun);
             AddWorkItem(run, code, task);
             return run;
         },
         [&](std::int32_t run, const std::string& code) {
             EXPECT_EQ(Count("SELECT pprcNoOfTimesheetRecords FROM ProjectPlanRunControl WHERE pprcRunID = " +
                             std::to_string(run)),
                       1);
             EXPECT_EQ(Count("SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE \"Project Code\" = '" + code +
                             "' AND LastACTUALWORKProjectPlanRunID = " + std::to_string(run)),
                       1);
         }},
    };
    int round = 0;
    for (const Kind& kind : kinds) {
        for (int again = 0; again < 3; ++again, ++round) {
            SCOPED_TRACE(std::string(kind.type) + ", round " + std::to_string(again));
            const std::string code = "K" + std::to_string(round);
            const std::int32_t run = kind.prepare(code);
            const std::vector<int> outcomes =
                Race([&](clsPRPUpdate& update, int) { return update.pUpdateProjectPlans(run, kind.type); });
            ExpectLosersToldWhy(outcomes);
            EXPECT_EQ(Status(run), "99");
            kind.check(run, code);
        }
    }
}

// Planning and analysis runs stay Created to be opened or analysed again:
// two logons at once do it one after the other, or one is refused.
TEST_F(PlanRunRaceTest, PlanningAndAnalysisRunsAreOpenedAndAnalysedOneLogonAtATime) {
    AddProject("P1");
    WritePlan("P1");
    const std::int32_t planning = AddRun(kPlanningPlanRun);
    AddItem(planning, kPlanningPlanRun, "P1");
    const std::int32_t analysis = AddRun(kAnalysisPlanRun);
    const std::string analysisPlan =
        "A" + std::string(7 - std::to_string(analysis).size(), '0') + std::to_string(analysis) +
        "-Analysis Project for Run " + std::to_string(analysis) + ".mpp";
    for (int again = 0; again < 3; ++again) {
        SCOPED_TRACE("round " + std::to_string(again));
        ExpectEachDoneOrToldWhy(Race([&](clsPRPUpdate& update, int) {
            return update.pOpenProjectPlansForPlanning(planning, kPlanningPlanRun);
        }));
        EXPECT_EQ(Status(planning), "10");
        ExpectEachDoneOrToldWhy(
            Race([&](clsPRPUpdate& update, int) { return update.pUpdateProjectPlans(analysis, kAnalysisPlanRun); }));
        EXPECT_EQ(Status(analysis), "10");
        EXPECT_TRUE(std::filesystem::exists(PathOf(analysisPlan)));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_NAME = '" + analysisPlan + "'"), 1);
    }
}

// The operations that check, roll back or stamp a run, two logons at once:
// the second is refused, or does its part after the first and finds nothing
// left to do.
TEST_F(PlanRunRaceTest, ChecksRollbacksAndStampsOfOneRunByTwoLogonsAtOnceLeaveWhatOneLeaves) {
    AddProject("P1");
    WritePlan("P1");
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Lee"}});
    const struct {
        const char* operation;
        std::function<bool(clsPRPUpdate&, std::int32_t run)> attempt;
        std::function<void(std::int32_t run)> check;
    } operations[] = {
        {"cancelling", [](clsPRPUpdate& u, std::int32_t run) { return u.pCancelProjectPlanRun(run, kActualWorkRun); },
         [&](std::int32_t run) {
             EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunItems WHERE ppriRunID = " + std::to_string(run)), 0);
             EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunTimesheetItems WHERE pprtRunID = " + std::to_string(run)),
                       0);
         }},
        {"removing the items", [](clsPRPUpdate& u, std::int32_t run) { return u.pRemoveProjectsFromProjectPlanRun(run); },
         [&](std::int32_t run) {
             EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunItems WHERE ppriRunID = " + std::to_string(run)), 0);
             EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunTimesheetItems WHERE pprtRunID = " + std::to_string(run)),
                       1);
         }},
        {"removing the timesheet items",
         [](clsPRPUpdate& u, std::int32_t run) { return u.pRemoveProjectsFromProjectPlanTimesheetItems(run); },
         [&](std::int32_t run) {
             EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunTimesheetItems WHERE pprtRunID = " + std::to_string(run)),
                       0);
         }},
        {"stamping the timesheet lines",
         [](clsPRPUpdate& u, std::int32_t run) { return u.pUpdateDAYSHEETDETAILLastProjectPlanRun(run, kActualWorkRun); },
         [&](std::int32_t run) {
             EXPECT_EQ(Count("SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE LastACTUALWORKProjectPlanRunID = " +
                             std::to_string(run)),
                       1);
         }},
        {"checking the run may be carried out",
         [](clsPRPUpdate& u, std::int32_t run) { return u.pOkToProceedWithProjectPlanUpdate(run, kDeletePlanRun); },
         [&](std::int32_t) {
             // The check's test file is gone again, whoever wrote it.
             EXPECT_EQ(std::count_if(std::filesystem::directory_iterator(Root()), std::filesystem::directory_iterator(),
                                     [](const auto& entry) {
                                         return entry.path().filename().string().rfind("permissions", 0) == 0;
                                     }),
                       0);
         }},
    };
    for (const auto& each : operations) {
        for (int again = 0; again < 3; ++again) {
            SCOPED_TRACE(std::string(each.operation) + ", round " + std::to_string(again));
            // A work run with its timesheet line; the check is asked of a plan delete run.
            const bool check = std::string(each.operation).rfind("checking", 0) == 0;
            const std::int32_t run = AddRun(check ? kDeletePlanRun : kActualWorkRun);
            if (check)
                AddItem(run, kDeletePlanRun, "P1");
            else
                AddWorkItem(run, "P1", 1);
            ExpectEachDoneOrToldWhy(Race([&](clsPRPUpdate& update, int) { return each.attempt(update, run); }));
            each.check(run);
            EXPECT_EQ(Count("SELECT COUNT(*) FROM OrlanClaim"), 0);
        }
    }
}

}  // namespace
}  // namespace ProjectScheduler::testing
