// A plan run that fails part-way is carried out again for the rest: its
// items record what was done, a plan file the run wrote for an item it did
// not finish is no plan that was there before, and a project's plan file,
// mirrored row and pairing always carry one name.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "PlanClaimFixture.h"
#include "ScheduleSync/PlanSaveAddIn.h"
#include "orlan/project/Events.h"
#include "orlan/project/Plan.h"
#include "orlan/testkit/ChildProcesses.h"

namespace ProjectScheduler::testing {
namespace {

// Lets a test ask, after each pass of a run, what the database holds, which plans the application
// opened and what the user was told. Calls made through Update() within one test go to the same
// clsPRPUpdate, so a retry is made by the object that made the failed pass.
class PlanRunRetryTest : public PlanClaimTest {
protected:
    // Joins the pairing to the mirrored row by PROJ_ID and then compares the row's name. A count
    // of 1 therefore proves that both rows exist, point at each other and carry the expected file
    // name; 0 comes back when either is missing or the name differs.
    long PairedWith(const std::string& code, const std::string& planFile) const {
        return Count("SELECT COUNT(*) FROM ProjectMSPPlanCrossReference INNER JOIN MSP_PROJECTS_Lite "
                     "ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
                     "WHERE ProjectMSPPlanCrossReference.ProjectCode = '" + code +
                     "' AND MSP_PROJECTS_Lite.PROJ_NAME = '" + planFile + "'");
    }
    // The condition goes into the statement as it stands, so text values in it need their own
    // quotes.
    long Rows(const std::string& table, const std::string& where) const {
        return Count("SELECT COUNT(*) FROM " + table + " WHERE " + where);
    }
    // Looks for the name anywhere in the arguments, so "P1-Fit-out" also finds a full path ending
    // in P1-Fit-out.mpp. It sees logged calls only: a test must clear the log and switch logging
    // on before the pass it wants to judge.
    long OpenedBy(const std::string& planFile) const {
        long opened = 0;
        for (const auto& call : App().CallLog())
            if ((call.operation == "OpenPlan" || call.operation == "NewPlan") &&
                call.arguments.find(planFile) != std::string::npos)
                ++opened;
        return opened;
    }
    // Built on first use, so a test can finish its set-up, or let a child process run and die,
    // before the context is handed over.
    clsPRPUpdate& Update() {
        if (!update_) {
            update_ = std::make_unique<clsPRPUpdate>();
            update_->pInitializeUpdateProjects(context);
        }
        return *update_;
    }
    // The newest message shown to the user, or empty text when there was none. The tests print it
    // when a check that should pass refuses.
    std::string LastMessage() { return host.Ui().Messages().empty() ? "" : host.Ui().Messages().back().text; }

private:
    std::unique_ptr<clsPRPUpdate> update_;
};

TEST_F(PlanRunRetryTest, AnAddRunThatFailedPartWayIsCheckedAndCarriedOutAgainForTheRestOnly) {
    AddProject("P1");
    AddProject("P2");
    const std::int32_t run = AddRun(kAddPlanRun);
    AddPlanItem(run, "P1");
    // P2's plan is written, then refuses the calendar its summary names.
    AddPlanItem(run, "P2", {{"ppriPlanCalendarName", "Night Roster"}});

    // One failing item makes the whole pass answer False, although P1 before it was carried out
    // and stays so.
    EXPECT_FALSE(Update().pUpdateProjectPlans(run, kAddPlanRun));
    // The run is left at 10 and not at 99, the status it reaches below once every item is done.
    EXPECT_EQ(Status(run), "10");
    EXPECT_EQ(PairedWith("P1", "P1-Fit-out.mpp"), 1);
    EXPECT_EQ(Rows("ProjectPlanRunItems", "ppriProjectCode = 'P1' AND ppriCarriedOutDateTime IS NOT NULL"), 1);
    // Nothing of P2's plan is left behind for its project to point at.
    EXPECT_FALSE(std::filesystem::exists(PathOf("P2-Fit-out.mpp")));
    // Mirrored row and pairing are counted apart here, because PairedWith joins them and would
    // give 0 even if one of the two had been left behind.
    EXPECT_EQ(Rows("MSP_PROJECTS_Lite", "PROJ_NAME = 'P2-Fit-out.mpp'"), 0);
    EXPECT_EQ(Rows("ProjectMSPPlanCrossReference", "ProjectCode = 'P2'"), 0);
    EXPECT_EQ(Rows("ProjectPlanRunItems", "ppriProjectCode = 'P2' AND ppriCarriedOutDateTime IS NULL"), 1);
    ASSERT_FALSE(ErrorLog().empty());
    EXPECT_EQ(ErrorLog().back().point, "COMCL037-051");
    EXPECT_NE(ErrorLog().back().description.find("The plan was not created: P2-Fit-out"), std::string::npos);

    // Meanwhile a planner works in P1's plan; then P2's item is put right.
    PlannerAddsTask("P1-Fit-out.mpp", "Survey");
    Execute("UPDATE ProjectPlanRunItems SET ppriPlanCalendarName = 'Standard' WHERE ppriProjectCode = 'P2'");
    // Cleared just before the retry, so that OpenedBy counts what the retry opens and nothing from
    // the first pass.
    App().ClearCallLog();
    App().SetCallLogging(true);
    // The check must let the run through although P1 already has a plan by now, since that plan
    // came from this very run.
    EXPECT_TRUE(Update().pOkToProceedWithProjectPlanUpdate(run, kAddPlanRun)) << LastMessage();
    EXPECT_TRUE(Update().pUpdateProjectPlans(run, kAddPlanRun));
    EXPECT_EQ(OpenedBy("P1-Fit-out"), 0) << "P1's plan was carried out before and is left alone";
    EXPECT_EQ(Status(run), "99");
    // The record count covers the run and not the last pass: P1 from the first pass and P2 from
    // the retry make 2, while the retry alone did 1.
    EXPECT_EQ(Count("SELECT pprcNoOfProjectRecords FROM ProjectPlanRunControl WHERE pprcRunID = " + std::to_string(run)),
              2);
    EXPECT_EQ(PairedWith("P2", "P2-Fit-out.mpp"), 1);
    // The planner's task is looked for in the file and in the mirror. Had the retry written P1's
    // plan anew, "Survey" would be gone.
    const std::vector<std::string> tasks = FileTasks("P1-Fit-out.mpp");
    EXPECT_NE(std::find(tasks.begin(), tasks.end(), "Survey"), tasks.end());
    EXPECT_EQ(MirroredTasks("Survey"), 1);
}

// An add-in that ends the process, as a crash or kill -9 would, once the
// plan named saved its file (and its mirror wrote the plan's rows).
class DyingAfterSave : public orlan::project::AddIn {
public:
    DyingAfterSave(std::shared_ptr<orlan::project::AddIn> inner, std::string planFile)
        : inner_(std::move(inner)), planFile_(std::move(planFile)) {}
    // The inner add-in is asked first and its events are wrapped, so each opened plan keeps its
    // normal handling and gains only the check after a save.
    std::shared_ptr<orlan::project::PlanEvents> PlanOpened(orlan::project::Plan pj) override {
        return std::make_shared<Events>(inner_->PlanOpened(pj), pj, planFile_);
    }

private:
    struct Events : orlan::project::PlanEvents {
        Events(std::shared_ptr<orlan::project::PlanEvents> inner, orlan::project::Plan pj, std::string planFile)
            : inner(std::move(inner)), plan(pj), planFile(std::move(planFile)) {}
        void ProjectAfterSave() override {
            // The inner handler has to run before the kill, because it writes the plan's rows. The
            // other order would leave a file without its mirrored row, which is not the state the
            // test wants to retry from.
            inner->ProjectAfterSave();
            // SIGKILL cannot be caught, so no destructor or clean-up code of the process runs and
            // its claim stays in the database. The name test lets P1's save pass, so P1 is
            // finished before the process dies on P2.
            if (plan.Name() == planFile) ::kill(::getpid(), SIGKILL);
        }
        // Every other event goes on as it came.
        void NewProject(orlan::project::Plan pj) override { inner->NewProject(pj); }
        // The event info travels by reference through this and the other forwarding methods, so
        // whatever the inner add-in sets in it reaches the caller.
        void ProjectBeforeSave2(orlan::project::Plan pj, bool saveAsUi, orlan::project::EventInfo& info) override {
            inner->ProjectBeforeSave2(pj, saveAsUi, info);
        }
        void ProjectBeforeClose2(orlan::project::Plan pj, orlan::project::EventInfo& info) override {
            inner->ProjectBeforeClose2(pj, info);
        }
        void ProjectTaskNew(orlan::project::Plan pj, long id) override { inner->ProjectTaskNew(pj, id); }
        void ProjectResourceNew(orlan::project::Plan pj, long id) override { inner->ProjectResourceNew(pj, id); }
        void ProjectAssignmentNew(orlan::project::Plan pj, long id) override { inner->ProjectAssignmentNew(pj, id); }
        void ProjectBeforeTaskChange2(orlan::project::Task tsk, const std::string& field, const Variant& newVal,
                                      orlan::project::EventInfo& info) override {
            inner->ProjectBeforeTaskChange2(tsk, field, newVal, info);
        }
        void ProjectBeforeResourceChange2(orlan::project::Resource res, const std::string& field, const Variant& newVal,
                                          orlan::project::EventInfo& info) override {
            inner->ProjectBeforeResourceChange2(res, field, newVal, info);
        }
        void ProjectBeforeAssignmentChange2(orlan::project::Assignment asg, const std::string& field,
                                            const Variant& newVal, orlan::project::EventInfo& info) override {
            inner->ProjectBeforeAssignmentChange2(asg, field, newVal, info);
        }
        void ProjectBeforeTaskDelete2(orlan::project::Task tsk, orlan::project::EventInfo& info) override {
            inner->ProjectBeforeTaskDelete2(tsk, info);
        }
        void ProjectBeforeResourceDelete2(orlan::project::Resource res, orlan::project::EventInfo& info) override {
            inner->ProjectBeforeResourceDelete2(res, info);
        }
        void ProjectBeforeAssignmentDelete2(orlan::project::Assignment asg, orlan::project::EventInfo& info) override {
            inner->ProjectBeforeAssignmentDelete2(asg, info);
        }
        std::shared_ptr<orlan::project::PlanEvents> inner;
        orlan::project::Plan plan;
        std::string planFile;
    };
    std::shared_ptr<orlan::project::AddIn> inner_;
    std::string planFile_;
};

// A child process dies between saving P2's plan and marking its item. The parent first confirms
// what was left behind, then retries the run while a second thread watches P2's file.
TEST_F(PlanRunRetryTest, APlanFileLeftByAPassWhoseProcessDiedIsTheRetrysOwnToWriteAgain) {
    AddProject("P1");
    AddProject("P2");
    const std::int32_t run = AddRun(kAddPlanRun);
    AddPlanItem(run, "P1");
    AddPlanItem(run, "P2");
    App().Quit();
    const std::vector<int> statuses = orlan::testkit::RunInChildProcesses(1, [&](int) {
        // The add-in is set inside the child, whose memory is its own, so the parent's retry does
        // not meet the wrapper that kills the process.
        App().SetAddIn(std::make_shared<DyingAfterSave>(
            ScheduleSync::MakePlanSaveAddIn({context.vstrSystemUserID, context.vlngPID, "dd/mm/yyyy"}),
            "P2-Fit-out.mpp"));
        // The pass runs under another logon than the retry, so the claim it leaves is a foreign
        // one that the retry has to take over. The event log is searched for logon1 further down.
        return AsLogon(1, [&](clsPRPUpdate& update) { return update.pUpdateProjectPlans(run, kAddPlanRun); });
    });
    // 128 plus the signal number, 137 for SIGKILL on Linux, shows that the child was ended by the
    // signal. Any other value would mean the pass ended before or without the save being tested.
    ASSERT_EQ(statuses, std::vector<int>{128 + SIGKILL});
    // What the dead pass left: P1 done, P2's file and rows written but its item not carried out.
    ASSERT_TRUE(std::filesystem::exists(PathOf("P2-Fit-out.mpp")));
    ASSERT_EQ(Rows("MSP_PROJECTS_Lite", "PROJ_NAME = 'P2-Fit-out.mpp'"), 1);
    // The item is not carried out, yet ppriPlanWrittenByRun is already set. That mark tells P2's
    // leftover file from one that was there before the run, where the flag stays 0.
    EXPECT_EQ(Rows("ProjectPlanRunItems", "ppriProjectCode = 'P2' AND ppriCarriedOutDateTime IS NULL AND "
                                          "ppriPlanWrittenByRun <> 0"),
              1);
    // The dead process could not give its claim back, so one row remains.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OrlanClaim"), 1);

    // The dead logon's claim is taken over, and P2's leftover is no plan that was there before.
    // (A little later: the plan-save add-in takes saves of a plan within three seconds for one.)
    clock_->Advance(5);
    EXPECT_TRUE(Update().pOkToProceedWithProjectPlanUpdate(run, kAddPlanRun)) << LastMessage();
    {
        // The file is written anew: whoever opens it meanwhile finds the old plan or the new one, never none.
        std::atomic<bool> done{false}, seenMissing{false};
        // Polls until done is set and keeps a miss once seen, so a later reappearance of the file
        // does not hide it. The flags are atomic because two threads share them.
        std::thread reader([&] {
            while (!done)
                if (!std::filesystem::exists(PathOf("P2-Fit-out.mpp"))) seenMissing = true;
        });
        // This has to be EXPECT and not ASSERT: an ASSERT would return from the test with the
        // reader still joinable, and destroying such a thread ends the program through
        // std::terminate.
        EXPECT_TRUE(Update().pUpdateProjectPlans(run, kAddPlanRun));
        done = true;
        // Joined after done is set, or it would wait for ever, and before seenMissing is read, so
        // that the last poll is included.
        reader.join();
        EXPECT_FALSE(seenMissing);
    }
    EXPECT_EQ(Status(run), "99");
    EXPECT_EQ(PairedWith("P1", "P1-Fit-out.mpp"), 1);
    EXPECT_EQ(PairedWith("P2", "P2-Fit-out.mpp"), 1);
    // The pattern takes in any name starting with P2-, so a second row, even one under another
    // file name, would raise the count above 1.
    EXPECT_EQ(Rows("MSP_PROJECTS_Lite", "PROJ_NAME LIKE 'P2-%'"), 1);
    bool takenOver = false;
    for (const auto& entry : host.Events().Entries())
        takenOver = takenOver || entry.text.find("the claim of logon1 on ") != std::string::npos;
    EXPECT_TRUE(takenOver);
    // Neither the dead logon's claim nor the one the retry needed itself may outlive the run.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OrlanClaim"), 0);
}

TEST_F(PlanRunRetryTest, APlanFileThatWasThereBeforeTheRunIsNeverWrittenOver) {
    AddProject("P1");
    AddProject("P2");
    const std::int32_t run = AddRun(kAddPlanRun);
    AddPlanItem(run, "P1");
    AddPlanItem(run, "P2");
    // P2's plan appeared after the run was checked (made by hand, never mirrored).
    {
        orlan::project::ProjectObject holder;
        App().SetAddIn(nullptr);
        App().NewPlan();
        App().SetTaskField("Name", Variant("Kept"), 1);
        App().SavePlanAs(PathOf("P2-Fit-out.mpp"));
        App().ClosePlan(0);
    }
    // The save add-in is put back before the run, since the mirrored rows that P1's pairing needs
    // are written through it.
    App().Quit();
    App().SetAddIn(ScheduleSync::MakePlanSaveAddIn({context.vstrSystemUserID, context.vlngPID, "dd/mm/yyyy"}));

    EXPECT_FALSE(Update().pUpdateProjectPlans(run, kAddPlanRun));
    EXPECT_EQ(Status(run), "10");
    EXPECT_EQ(PairedWith("P1", "P1-Fit-out.mpp"), 1);
    // The file still holds exactly the one task made by hand, so it was neither replaced nor added
    // to.
    EXPECT_EQ(FileTasks("P2-Fit-out.mpp"), std::vector<std::string>{"Kept"});
    // The flag stays 0 because the run refused before writing. A further pass would therefore
    // still see this file as one that is not its own.
    EXPECT_EQ(Rows("ProjectPlanRunItems", "ppriProjectCode = 'P2' AND ppriPlanWrittenByRun = 0 AND "
                                          "ppriCarriedOutDateTime IS NULL"),
              1);
    EXPECT_NE(ErrorLog().back().description.find("was there before the run and is not written over: P2-Fit-out"),
              std::string::npos);
}

// Slash and backslash are path separators, so each becomes an underscore: "Phase 2/Build" of
// P00014 gives P00014-Phase 2_Build.mpp. File, mirrored row and pairing must all use that cleaned
// name, or the lookup by name would miss.
TEST_F(PlanRunRetryTest, ATitleWithASlashGivesThePlanFileItsMirroredRowAndItsPairingOneName) {
    AddProject("P00014", "Phase 2/Build");
    const std::int32_t run = AddRun(kAddPlanRun);
    AddPlanItem(run, "P00014");
    EXPECT_TRUE(Update().pUpdateProjectPlans(run, kAddPlanRun));
    EXPECT_TRUE(ErrorLog().empty());
    EXPECT_EQ(Status(run), "99");
    EXPECT_TRUE(std::filesystem::exists(PathOf("P00014-Phase 2_Build.mpp")));
    EXPECT_EQ(PairedWith("P00014", "P00014-Phase 2_Build.mpp"), 1);

    // A new title moves file and row together, under the same cleaned name.
    EXPECT_TRUE(Update().pUpdateProject_To_MSP_PROJECT_ProjectTitle("P00014", "Phase 2/Build", "Phase 3\\Fit"));
    EXPECT_FALSE(std::filesystem::exists(PathOf("P00014-Phase 2_Build.mpp")));
    EXPECT_TRUE(std::filesystem::exists(PathOf("P00014-Phase 3_Fit.mpp")));
    // The pairing goes by PROJ_ID, so a count of 1 under the new name shows that the paired row
    // itself was renamed.
    EXPECT_EQ(PairedWith("P00014", "P00014-Phase 3_Fit.mpp"), 1);
    EXPECT_TRUE(ErrorLog().empty());
}

// Delete, calendar and work runs: a project whose plan could not take the
// change fails, the others are carried out; once it is put right, the retry
// does that project alone and completes the run.
TEST_F(PlanRunRetryTest, ARunOfAnyKindThatFailedPartWayIsCarriedOutAgainForTheRestOnly) {
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Lee"}});
    // Each kind of run keeps its total in its own column. The expected 2 is the sum of both
    // passes, one for the project that succeeded at once and one for the project done by the
    // retry.
    const struct {
        const char* type;
        const char* countColumn;
        long count;
    } kinds[] = {{kDeletePlanRun, "pprcNoOfProjectRecords", 2},
                 {kAddCalendarRun, "pprcNoOfCalendarRecords", 2},
                 {kActualWorkRun, "pprcNoOfTimesheetRecords", 2}};
    int round = 0;
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.type);
        // Codes carry the round number (F0 and S0, then F1 and S1), so plans and items of an
        // earlier kind cannot be mistaken for those of the present one.
        const std::string first = "F" + std::to_string(round), second = "S" + std::to_string(round);
        ++round;
        const std::int32_t run = AddRun(kind.type);
        // A calendar run needs one item without a project that names the calendar, besides the
        // items naming the plans it goes to.
        if (std::string(kind.type) == kAddCalendarRun)
            AddItem(run, kind.type, Variant::Null(), {{"ppriCalendarID", 41}, {"ppriCalendarName", "Roster"}});
        for (const std::string& code : {first, second}) {
            AddProject(code);
            const long task = WriteWorkPlan(code);
            if (std::string(kind.type) == kActualWorkRun)
                AddWorkItem(run, code, task);
            else
                AddItem(run, kind.type, code);
        }
        // The second project's plan is open in the planning application (delete), or its file is missing.
        const std::string secondFile = second + "-Fit-out.mpp";
        const std::string moved = PathOf("elsewhere.mpp");
        const bool deleting = std::string(kind.type) == kDeletePlanRun;
        // The delete run is blocked by a holder on the mirrored row, the others by a missing file.
        // The file is moved and not deleted, so that the same plan can be put back for the retry.
        if (deleting)
            Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_MACHINE_ID = 'WS7\\bob', PROJ_READ_WRITE = 1 "
                    "WHERE PROJ_NAME = '" + secondFile + "'");
        else
            std::filesystem::rename(PathOf(secondFile), moved);

        EXPECT_FALSE(Update().pUpdateProjectPlans(run, kind.type));
        EXPECT_EQ(Status(run), "10");
        EXPECT_EQ(Rows("ProjectPlanRunItems", "ppriRunID = " + std::to_string(run) + " AND ppriProjectCode = '" +
                                                  first + "' AND ppriCarriedOutDateTime IS NOT NULL"),
                  1);
        EXPECT_EQ(Rows("ProjectPlanRunItems", "ppriRunID = " + std::to_string(run) + " AND ppriProjectCode = '" +
                                                  second + "' AND ppriCarriedOutDateTime IS NOT NULL"),
                  0);
        if (deleting) {
            EXPECT_NE(ErrorLog().front().description.find(secondFile + " is held by WS7\\bob"), std::string::npos);
            Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_MACHINE_ID = NULL, PROJ_READ_WRITE = 0");
        } else {
            std::filesystem::rename(moved, PathOf(secondFile));
        }
        // Emptied so that the check after the retry sees only new errors, and so that front() in
        // the next round is that round's own entry.
        Execute("DELETE FROM OrlanErrorLog");
        App().ClearCallLog();
        App().SetCallLogging(true);

        EXPECT_TRUE(Update().pUpdateProjectPlans(run, kind.type));
        EXPECT_EQ(OpenedBy(first + "-Fit-out"), 0) << "the first project's plan is left alone";
        EXPECT_EQ(Status(run), "99");
        EXPECT_EQ(Count(std::string("SELECT ") + kind.countColumn + " FROM ProjectPlanRunControl WHERE pprcRunID = " +
                        std::to_string(run)),
                  kind.count);
        EXPECT_TRUE(ErrorLog().empty());
    }
}

}  // namespace
}  // namespace ProjectScheduler::testing
