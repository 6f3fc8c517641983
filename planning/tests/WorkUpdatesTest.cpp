/*
 * Runs the plan update object's work procedures against a plan that is built, saved and closed
 * beforehand. Timesheet rows go into a table, and a procedure walks a recordset of them, opens the
 * plan, writes the hours into its assignments and saves it. The outcome is read back from the
 * reopened plan, the application's call log, the audit table and the error log. Hours go in and
 * minutes come out, so 7.5 hours show as 450. Tests of single steps go through an access struct
 * and open the plan themselves first where the step works on it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PlanUpdateFixture.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Schema.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

// The look-ups and assignment steps, each as the row procedures call it.
struct clsMSPPlanUpdateWorkAccess {
    // The start date that CheckTaskExists also fills is dropped. The next ID is filled whether or
    // not the name is found.
    static bool TaskByName(clsMSPPlanUpdate& u, const std::string& name, std::int32_t& id, std::int32_t& uid,
                           std::int32_t& next) {
        orlan::Date start;
        return u.CheckTaskExists(name, id, uid, next, start);
    }
    // The answer is cast to a plain int so that the tests can compare it with kFound and kMissing.
    static int TaskByUID(clsMSPPlanUpdate& u, std::int32_t uid, std::int32_t& id) {
        std::string name;
        orlan::Date start;
        return static_cast<int>(u.CheckTaskExistsByID(uid, name, id, start));
    }
    static std::int32_t NextTaskID(clsMSPPlanUpdate& u) { return u.GetNextTaskID(); }
    static bool Assignment(clsMSPPlanUpdate& u, std::int32_t task, const std::string& name, std::int32_t& resource,
                           std::int32_t& uid) {
        return u.CheckAssignmentExists(task, name, resource, uid);
    }
    // The update type, project and employee are fixed here, so an audit row written by this step
    // begins with "Update Actual Work" and names E1.
    static bool Create(clsMSPPlanUpdate& u, std::int32_t task, std::int32_t taskUID, const std::string& name,
                       std::int32_t& resource, std::int32_t& uid) {
        return u.CreateAssignment(7, "Update Actual Work", task, taskUID, "P1", "E1", name, resource, uid);
    }
    static std::int32_t NextAssignmentUID(clsMSPPlanUpdate& u, const std::string& code) {
        return u.GetNextAssignmentUID(code);
    }
    static bool TaskRemainingWork(clsMSPPlanUpdate& u, std::int32_t task, double hours) {
        return u.UpdateTaskRemainingWork(task, hours);
    }
    static void DeleteTask(clsMSPPlanUpdate& u, std::int32_t task) { u.DeleteTask(task); }
    static void ActualWork(clsMSPPlanUpdate& u) { u.UpdateAssignmentActualWork(); }
};

namespace {

using WorkAccess = clsMSPPlanUpdateWorkAccess;
using testing::D;
using testing::PlanUpdateTest;

// The look-up by unique ID answers 0 for a task that is there, the reverse of the bool given by
// the look-up by name.
constexpr int kFound = 0, kMissing = 1;

// The plan P1-Web with tasks Design (1), Build (2) and Design again (3), the
// resources Ann Lee and Bob Stone, and Ann Lee assigned to Build; and the
// timesheet rows a plan run would select, in a table of the test's own.
class WorkUpdatesTest : public PlanUpdateTest {
protected:
    void SetUp() override {
        Initialise();
        orlan::project::ProjectObject holder;
        App().NewPlan();
        // Nothing else adds the tasks: setting a name at IDs 1 to 3 of the new plan makes them.
        // IDs 1 and 3 share a name so that the look-up by name has to choose.
        for (const auto& [id, name] : {std::pair{1L, "Design"}, {2L, "Build"}, {3L, "Design"}})
            App().SetTaskField("Name", orlan::Variant(name), id);
        App().SetResourceField("Name", orlan::Variant("Ann Lee"), 1);
        App().SetResourceField("Name", orlan::Variant("Bob Stone"), 2);
        // Resource 1 goes on task 2, so Build starts with one assignment and both Design tasks
        // with none. The counts in later tests build on this.
        App().ActivePlan().Tasks().Item(2).Assignments().Add(1, 1.0);
        // Saved and closed, so that a procedure under test has to open the file itself.
        App().SavePlanAs(PathOf("P1-Web.mpp"));
        App().ClosePlan(0);
        // Apart from the key, the columns take NULL, because tests feed in rows whose hours or
        // task unique ID are missing.
        orlan::data::ApplyDdl(*db.Connection(),
                              "CREATE TABLE TestRunTimesheets (RowID INTEGER NOT NULL PRIMARY KEY, MSP_TASK_UID INTEGER NULL, "
                              "pprtEmployeeNumber VARCHAR(20) NULL, \"Employee Name\" VARCHAR(60) NULL, "
                              "pprtProjectCode VARCHAR(20) NULL, \"Todays Date\" DATETIME NULL, "
                              "SumOfACTUALHours FLOAT NULL, HoursRemaining FLOAT NULL);");
    }
    // RowID counts up from 1, so Rows() hands the rows over in the order in which the test added
    // them. The hours are variants so that a row can carry Null, and remaining hours left out are
    // Null.
    void AddRow(long taskUID, const std::string& employee, const std::string& name, orlan::Date day,
                const orlan::Variant& actual, const orlan::Variant& remaining = orlan::Variant::Null()) {
        Insert("TestRunTimesheets", {{"RowID", ++rows_}, {"MSP_TASK_UID", taskUID}, {"pprtEmployeeNumber", employee},
                                     {"Employee Name", name}, {"pprtProjectCode", "P1"}, {"Todays Date", day},
                                     {"SumOfACTUALHours", actual}, {"HoursRemaining", remaining}});
    }
    // Opens a fresh recordset and keeps it in selected_, so the reference holds only until the
    // next call or the end of the test. The order by RowID matters: a later row for a day replaces
    // an earlier one, and remaining work depends on which rows are neighbours.
    orlan::data::Recordset& Rows() {
        selected_ = std::make_unique<orlan::data::Recordset>();
        selected_->Open("SELECT * FROM TestRunTimesheets ORDER BY RowID", db.Connection(), orlan::data::adOpenKeyset);
        return *selected_;
    }
    bool Actual() { return update->pUPDATE_MPP_For_ActualWork(7, "Update Actual Work", Rows(), "P1", "Web"); }
    bool Remaining() { return update->pUPDATE_MPP_For_RemainingWork(7, "Update Remaining Work", Rows(), "P1", "Web"); }
    // Opens the saved plan to look at it.
    orlan::project::Plan Saved() {
        // The plan stays open here, unlike in SavedTaskUID, since the caller still has to read
        // from the plan returned.
        App().OpenPlan(PathOf("P1-Web.mpp"));
        return App().ActivePlan();
    }
    // The unique id of the saved plan's task at the position.
    long SavedTaskUID(long position) {
        orlan::project::ProjectObject holder;
        App().OpenPlan(PathOf("P1-Web.mpp"));
        const long uid = App().ActivePlan().Tasks().Item(position).UniqueID();
        // Closed again before returning, so the run that follows does not find the plan already
        // open.
        App().ClosePlan(0);
        return uid;
    }
    // The assignment of a resource on a task of the saved plan, as "uid:actual minutes on the day/remaining".
    static double DayActual(const orlan::project::Assignment& a, orlan::Date day) {
        // Both ends of the range are the same date, so the first item is that day's value in
        // minutes: 3 hours come back as 180. An empty value counts as 0.
        const orlan::Variant value =
            a.TimeScaleData(orlan::Variant(day), orlan::Variant(day), 10, orlan::project::pjTimescaleDays, 1).Item(1).Value();
        return value.IsEmpty() ? 0 : orlan::CDbl(value);
    }
    // Gives each audit row as one text, in the order of pualAuditID, with its fields joined by
    // bars. The date is cut to its whole serial number, so a time of day would not show. Null
    // hours read "Null", which keeps them apart from hours of 0.
    std::vector<std::string> AuditRows() {
        std::vector<std::string> rows;
        orlan::data::Recordset audit;
        audit.Open("SELECT pualType, pualMSP_TASK_UID, pualEmployeeNumber, pualTaskOrAssignmentDate, "
                   "pualTaskOrAssignmentHours, pualAuditComment FROM ProjectPlanUpdateAuditLog ORDER BY pualAuditID",
                   db.Connection());
        for (; !audit.IsEOF(); audit.MoveNext()) {
            const orlan::Variant hours = audit.Fields(4L).Value();
            rows.push_back(orlan::CStr(audit.Fields(0L).Value()) + "|" + orlan::CStr(audit.Fields(1L).Value()) + "|" +
                           orlan::CStr(audit.Fields(2L).Value()) + "|" +
                           std::to_string(static_cast<long>(orlan::CDate(audit.Fields(3L).Value()).Serial())) + "|" +
                           (hours.IsNull() ? "Null" : orlan::CStr(hours)) + "|" + orlan::CStr(audit.Fields(5L).Value()));
        }
        return rows;
    }
    // Writes a date the way AuditRows does, so that an expected row can be built from a D value.
    std::string DaySerial(orlan::Date day) { return std::to_string(static_cast<long>(day.Serial())); }

private:
    long rows_ = 0;
    std::unique_ptr<orlan::data::Recordset> selected_;
};

TEST_F(WorkUpdatesTest, LookUpsFindTheFirstMatchExactly) {
    ASSERT_TRUE(update->pOpen_MPP_ORLAN_Project("P1", "Web", false, false));
    std::int32_t id = 0, uid = 0, next = 0, resource = 0, assignment = 0;
    // "Design" stands at ID 1 and at ID 3; the walk stops at the first.
    EXPECT_TRUE(WorkAccess::TaskByName(*update, "Design", id, uid, next));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(next, 2);  // one more than the highest ID up to the match
    EXPECT_FALSE(WorkAccess::TaskByName(*update, "design", id, uid, next));
    // Without a match the whole plan has been walked: the highest ID is 3, so the next is 4. The
    // lower-case name shows that case counts.
    EXPECT_EQ(next, 4);
    EXPECT_EQ(WorkAccess::NextTaskID(*update), 3);
    const long buildUID = App().ActivePlan().Tasks().Item(2).UniqueID();
    EXPECT_EQ(WorkAccess::TaskByUID(*update, static_cast<std::int32_t>(buildUID), id), kFound);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(WorkAccess::TaskByUID(*update, 999, id), kMissing);
    // A miss clears the ID, so the 2 from the look-up before does not linger.
    EXPECT_EQ(id, 0);
    EXPECT_TRUE(WorkAccess::Assignment(*update, 2, "Ann Lee", resource, assignment));
    EXPECT_EQ(resource, 1);
    // Resource names are compared with case too. The line after asks for the right name on the
    // wrong task: Ann Lee is on task 2 only.
    EXPECT_FALSE(WorkAccess::Assignment(*update, 2, "ann lee", resource, assignment));
    EXPECT_FALSE(WorkAccess::Assignment(*update, 1, "Ann Lee", resource, assignment));
    EXPECT_TRUE(ErrorPoints().empty());

    // A busy application inside a look-up is answered and the read made again.
    App().RejectCalls("Tasks.UniqueID", 2);
    EXPECT_EQ(WorkAccess::TaskByUID(*update, static_cast<std::int32_t>(buildUID), id), kFound);
    // Two rejected calls take two presses of Enter, one for each, before the read goes through.
    EXPECT_EQ(CallsOf("PressEnter").size(), 2u);
}

TEST_F(WorkUpdatesTest, AnAssignmentIsCreatedOrItsMissingResourceAudited) {
    ASSERT_TRUE(update->pOpen_MPP_ORLAN_Project("P1", "Web", false, false));
    const auto designUID = static_cast<std::int32_t>(App().ActivePlan().Tasks().Item(1).UniqueID());
    std::int32_t resource = 0, assignment = 0;
    ASSERT_TRUE(WorkAccess::Create(*update, 1, designUID, "Bob Stone", resource, assignment));
    EXPECT_EQ(resource, 2);
    // The number handed back is the assignment's unique ID, not its position, so it is resolved
    // through UniqueID.
    EXPECT_EQ(App().ActivePlan().Tasks().Item(1).Assignments().UniqueID(assignment).ResourceName(), "Bob Stone");
    EXPECT_TRUE(ErrorPoints().empty());

    // No resource has the ID -5, so finding it again below shows that a failed step leaves the
    // caller's resource variable alone.
    resource = assignment = -5;
    EXPECT_FALSE(WorkAccess::Create(*update, 1, designUID, "Nobody", resource, assignment));
    EXPECT_EQ(resource, -5);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-F17"});
    // The step is given neither a day nor hours, so both stand as 0 in the audit row.
    EXPECT_EQ(AuditRows(), std::vector<std::string>{"Update Actual Work|" + std::to_string(designUID) +
                                                    "|E1|0|0|Resource not found in MS Project."});
}

// The day's value replaces what the day held; 0 hours write nothing but still
// make the assignment; a missing task is audited with its hours.
TEST_F(WorkUpdatesTest, ActualWorkIsWrittenDayByDayAndSaved) {
    // A row names its task by unique ID, which need not equal the position in the plan, so it is
    // read from the saved file first.
    const long designUID = SavedTaskUID(1), buildUID = SavedTaskUID(2);
    AddRow(buildUID, "E1", "Ann Lee", D(2025, 6, 16), 7.5);
    AddRow(buildUID, "E1", "Ann Lee", D(2025, 6, 17), 2.0);
    AddRow(buildUID, "E1", "Ann Lee", D(2025, 6, 16), 3.0);  // the day again: replaced
    // Two rows for one employee and task, neither with hours above 0: the first makes the
    // assignment and the second finds it, so Design ends with one assignment and no actual work.
    AddRow(designUID, "E2", "Bob Stone", D(2025, 6, 16), 0.0);
    AddRow(designUID, "E2", "Bob Stone", D(2025, 6, 17), -1.0);
    AddRow(999, "E1", "Ann Lee", D(2025, 6, 18), 7.5);
    // The task is missing, so these Null hours are never written to a day: the row is audited with
    // "Null" and logs no error.
    AddRow(998, "E1", "Ann Lee", D(2025, 6, 19), orlan::Variant::Null());
    // Hours that are not there fail their row only, after its assignment was made.
    AddRow(buildUID, "E2", "Bob Stone", D(2025, 6, 19), orlan::Variant::Null());
    // A good row behind the failing one shows that the walk goes on; its 1.0 hour is the 60
    // minutes checked below.
    AddRow(buildUID, "E1", "Ann Lee", D(2025, 6, 20), 1.0);
    // The answer is still True: neither the failed row nor the two missing tasks keep the plan
    // from being saved.
    ASSERT_TRUE(Actual());
    EXPECT_TRUE(OpenPlanNames().empty());
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-A02"});
    EXPECT_EQ(AuditRows(), (std::vector<std::string>{
                               "Update Actual Work|999|E1|" + DaySerial(D(2025, 6, 18)) + "|7.5|Task Not Found in MS Project file.",
                               "Update Actual Work|998|E1|" + DaySerial(D(2025, 6, 19)) + "|Null|Task Not Found in MS Project file."}));
    orlan::project::ProjectObject holder;
    const orlan::project::Plan plan = Saved();
    const auto ann = plan.Tasks().Item(2).Assignments().Item(1);
    // 3.0 hours are 180 minutes. Had the day's rows been added up, 7.5 and 3.0 hours would give
    // 630.
    EXPECT_EQ(DayActual(ann, D(2025, 6, 16)), 180);
    EXPECT_EQ(DayActual(ann, D(2025, 6, 17)), 120);
    EXPECT_EQ(DayActual(ann, D(2025, 6, 20)), 60);
    // Ann Lee's assignment from SetUp, and the one made for Bob Stone before his Null hours failed
    // the row.
    EXPECT_EQ(plan.Tasks().Item(2).Assignments().Count(), 2);
    ASSERT_EQ(plan.Tasks().Item(1).Assignments().Count(), 1);
    const auto bob = plan.Tasks().Item(1).Assignments().Item(1);
    EXPECT_EQ(bob.ResourceName(), "Bob Stone");
    EXPECT_EQ(bob.ActualWork(), 0);
}

// The first row of each run of one employee and task is written, 0 and empty
// included; a run that comes back later is written again.
TEST_F(WorkUpdatesTest, RemainingWorkTakesTheFirstRowOfEachRun) {
    const long designUID = SavedTaskUID(1), buildUID = SavedTaskUID(2);
    AddRow(buildUID, "E1", "Ann Lee", D(2025, 6, 17), 1.0, 12.0);
    AddRow(buildUID, "E1", "Ann Lee", D(2025, 6, 16), 1.0, 30.0);
    AddRow(designUID, "E1", "Ann Lee", D(2025, 6, 17), 1.0, orlan::Variant::Null());
    AddRow(designUID, "E2", "Bob Stone", D(2025, 6, 17), 1.0, 0.0);
    ASSERT_TRUE(Remaining());
    // The first two rows are one run, so 12 hours are written as 720 minutes and the 30 are passed
    // over. The third row changes the task and its Null is written as 0; the fourth changes the
    // employee and writes its own 0.
    EXPECT_EQ(CallsOf("Assignment.SetRemainingWork"),
              (std::vector<std::string>{"\"Remaining Work\", 720", "\"Remaining Work\", 0", "\"Remaining Work\", 0"}));
    EXPECT_TRUE(ErrorPoints().empty());

    Execute("DELETE FROM TestRunTimesheets");
    AddRow(buildUID, "E1", "Ann Lee", D(2025, 6, 17), 1.0, 5.0);
    AddRow(designUID, "E1", "Ann Lee", D(2025, 6, 17), 1.0, 6.0);
    AddRow(buildUID, "E1", "Ann Lee", D(2025, 6, 16), 1.0, 7.0);
    // Without this the list below would still begin with the three writes of the first run.
    App().ClearCallLog();
    ASSERT_TRUE(Remaining());
    // The third row has the employee and task of the first, but the Design row stands between
    // them. It therefore starts a new run, and its 7 hours are written as 420 minutes over the
    // 300.
    EXPECT_EQ(CallsOf("Assignment.SetRemainingWork"), (std::vector<std::string>{"\"Remaining Work\", 300", "\"Remaining Work\", 360",
                                                                          "\"Remaining Work\", 420"}));
}

TEST_F(WorkUpdatesTest, APlanThatDoesNotOpenGetsNoRowAndAFailedWalkClosesItUnsaved) {
    AddRow(1, "E1", "Ann Lee", D(2025, 6, 16), 7.5);
    // The opening fails before the row is worked on, so there is neither a time-phased call nor an
    // audit row.
    EXPECT_FALSE(update->pUPDATE_MPP_For_ActualWork(7, "Update Actual Work", Rows(), "P9", "Missing"));
    EXPECT_TRUE(CallsOf("Assignment.TimeScaleData").empty());
    EXPECT_TRUE(AuditRows().empty());

    // A task unique ID that is no number fails the remaining-work walk itself.
    Execute("DELETE FROM TestRunTimesheets");
    // Inserted directly, because AddRow takes the task unique ID as a plain long and cannot pass
    // Null.
    Insert("TestRunTimesheets", {{"RowID", 50}, {"MSP_TASK_UID", orlan::Variant::Null()}, {"pprtEmployeeNumber", "E1"}});
    // The failed opening above may have logged points of its own, so the check is for one more
    // than before.
    const std::size_t logged = ErrorPoints().size();
    EXPECT_FALSE(Remaining());
    EXPECT_EQ(ErrorPoints().size(), logged + 1);
    EXPECT_EQ(ErrorPoints().back(), "COMCL039-W01");
    EXPECT_TRUE(OpenPlanNames().empty());
    // The plan is closed without a save, so nothing the walk wrote before breaking off reaches the
    // file.
    EXPECT_TRUE(CallsOf("SavePlan").empty());
}

// Only construction and destruction run here: the destructor has to cope with an object that was
// never given its context.
TEST_F(WorkUpdatesTest, AnObjectNeverInitialisedGoesWithoutAReport) {
    { clsMSPPlanUpdate unused; }
    EXPECT_TRUE(ErrorPoints().empty());
}

// A task's remaining work is set in minutes; the answer is False whatever
// happened, the plan and the error log telling the outcome.
TEST_F(WorkUpdatesTest, ATasksRemainingWorkIsSetByItsIDInMinutes) {
    ASSERT_TRUE(update->pOpen_MPP_ORLAN_Project("P1", "Web", false, false));
    // Switched on first, so that the check below shows the step turning the display off and
    // leaving it off.
    App().SetPlanDisplay(true);
    EXPECT_FALSE(WorkAccess::TaskRemainingWork(*update, 1, 7.5));
    EXPECT_EQ(App().ActivePlan().Tasks().Item(1).RemainingWork(), 450);
    EXPECT_FALSE(App().PlanDisplay());
    // Parts of an hour carry over: 0.25 times 60 is 15 minutes, which replaces the 450 set before.
    EXPECT_FALSE(WorkAccess::TaskRemainingWork(*update, 1, 0.25));
    EXPECT_EQ(App().ActivePlan().Tasks().Item(1).RemainingWork(), 15);
    EXPECT_TRUE(ErrorPoints().empty());

    // A busy application is answered and the write made again.
    App().RejectCalls("Task.SetRemainingWork", 2);
    EXPECT_FALSE(WorkAccess::TaskRemainingWork(*update, 2, 2));
    EXPECT_EQ(App().ActivePlan().Tasks().Item(2).RemainingWork(), 120);
    EXPECT_EQ(CallsOf("PressEnter").size(), 2u);
    EXPECT_TRUE(ErrorPoints().empty());

    // A task ID the plan does not hold changes nothing and is logged.
    EXPECT_FALSE(WorkAccess::TaskRemainingWork(*update, 9, 1));
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-F08"});
    EXPECT_EQ(App().ActivePlan().Tasks().Item(1).RemainingWork(), 15);
    EXPECT_EQ(App().ActivePlan().Tasks().Item(2).RemainingWork(), 120);
}

// Deleting a task is the plan's own delete: the task goes with its
// assignments, the other tasks stay; an ID the plan does not hold deletes nothing.
TEST_F(WorkUpdatesTest, ATaskIsDeletedByItsID) {
    ASSERT_TRUE(update->pOpen_MPP_ORLAN_Project("P1", "Web", false, false));
    // This handle follows the open plan, so the counts below show the deletion without fetching
    // the plan again.
    const orlan::project::Plan plan = App().ActivePlan();
    // Kept by unique ID because a deletion renumbers the tasks behind it: once Build is gone, the
    // second Design moves from ID 3 to 2 under the same unique ID.
    const long designAgainUID = plan.Tasks().Item(3).UniqueID();
    WorkAccess::DeleteTask(*update, 9);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-F09"});
    EXPECT_EQ(plan.Tasks().Count(), 3);

    WorkAccess::DeleteTask(*update, 2);
    // Still the one point logged for ID 9; a delete that succeeds adds none.
    EXPECT_EQ(ErrorPoints().size(), 1u);
    std::vector<std::string> names;
    for (int position = 1; position <= plan.Tasks().Count(); ++position)
        names.push_back(plan.Tasks().Item(position).Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Design", "Design"}));
    EXPECT_EQ(plan.Tasks().UniqueID(designAgainUID).ID(), 2);
    EXPECT_EQ(plan.Tasks().Item(1).Assignments().Count(), 0);
    EXPECT_EQ(plan.Tasks().Item(2).Assignments().Count(), 0);
}

// An assignment's actual work reaches the plan only as the day's time-phased
// value: the step itself writes nothing, and fails only when there is no
// application to reach.
TEST_F(WorkUpdatesTest, TheActualWorkStepWritesNothingIntoThePlan) {
    ASSERT_TRUE(update->pOpen_MPP_ORLAN_Project("P1", "Web", false, false));
    const auto ann = App().ActivePlan().Tasks().Item(2).Assignments().Item(1);
    const double work = ann.Work();
    // Opening the plan makes calls of its own, so the log is cleared to leave only those of the
    // step.
    App().ClearCallLog();
    WorkAccess::ActualWork(*update);
    EXPECT_EQ(ann.ActualWork(), 0);
    EXPECT_EQ(ann.Work(), work);
    // A write is logged under a name such as Assignment.SetRemainingWork, so the text "Set" in a
    // call would give one away.
    for (const std::string& call : Calls()) EXPECT_EQ(call.find("Set"), std::string::npos) << call;
    EXPECT_TRUE(ErrorPoints().empty());

    clsMSPPlanUpdate unopened;
    // The object gets its context, so it can log, but opens no plan and so has no application to
    // reach.
    unopened.pInitializeMSPPlanUpdateProjects(context);
    WorkAccess::ActualWork(unopened);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-F13"});
}

TEST_F(WorkUpdatesTest, TheNextAssignmentUIDComesFromTheMirror) {
    // The mirror holds no assignment for the project yet, so numbering starts at 1.
    EXPECT_EQ(WorkAccess::NextAssignmentUID(*update, "P1"), 1);
    // Ties PROJ_ID 4 to the code P1; the assignment rows below carry only the project's ID.
    AddPlanRow(4, "P1-Web", "P1");
    // The IDs go in out of order, so 13 can come only from the highest, 12, plus 1, and not from
    // the last row or the count.
    for (const long uid : {7L, 12L, 9L})
        Insert("MSP_ASSIGNMENTS_Lite", {{"PROJ_ID", 4}, {"ASSN_UID", uid}, {"TASK_UID", 1}, {"RES_UID", 1}});
    EXPECT_EQ(WorkAccess::NextAssignmentUID(*update, "P1"), 13);
    // The quote has to reach the query as part of the value. The code then simply matches no
    // project, giving 1 and no logged error.
    EXPECT_EQ(WorkAccess::NextAssignmentUID(*update, "P1'x"), 1);
    EXPECT_TRUE(ErrorPoints().empty());
}

}  // namespace
}  // namespace ProjectScheduler
