/*
 * Drives single steps of the analysis plan update against an open plan and checks the fields,
 * time-phased values, recorded calls and error points they leave behind. An access struct forwards
 * each test call to a member function of clsMSPPlanUpdate, with run number 7 filled in where a
 * step takes one. Most tests add work rows, open the plan, hand the grouped rows to one step and
 * read the plan back. Rows carry hours and the plan holds minutes, so expected work is hours times
 * 60, while costs pass over unscaled. The totalling steps keep their sums in the update object, so
 * they depend on the order clear, total, write.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnalysisPlanFixture.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

// The analysis plan's steps, each as the walk calls it.
struct clsMSPPlanUpdateAnalysisAccess {
    // The step takes its values from the record the set stands on and leaves the set there, so the
    // caller moves it on between tasks.
    static void CreateTask(clsMSPPlanUpdate& u, std::int32_t id, const std::string& name, orlan::data::Recordset& row,
                           const std::string& timescale) {
        u.CreateTask(id, name, row, timescale);
    }
    // The date starts at serial 1, a value no test expects, so an empty date in the result was
    // written by the step and is not just the untouched start value.
    static orlan::Date TaskStart(clsMSPPlanUpdate& u, const std::string& code, const std::string& task,
                                 const std::string& timescale) {
        orlan::Date start(1);
        EXPECT_TRUE(u.DetermineTaskStartDate(7, code, task, timescale, start));
        return start;
    }
    // One step serves both ends of a project: direction "ASC" gives the first day with work and
    // "DESC" the last.
    static orlan::Date ProjectDate(clsMSPPlanUpdate& u, const std::string& code, const std::string& timescale,
                                   const std::string& direction) {
        orlan::Date date(1);
        EXPECT_TRUE(u.DetermineProjectTaskStartDate(7, code, timescale, direction, date));
        return date;
    }
    // Adds one row to the running totals inside the update object. The plan does not change until
    // UpdateTask writes those totals, and ClearTask has to run first or sums of an earlier task
    // would be carried along.
    static void TotalTask(clsMSPPlanUpdate& u, orlan::data::Recordset& row) { u.UpdateTotalTask(row); }
    static void ClearTask(clsMSPPlanUpdate& u) { u.ClearTotalTask(); }
    static void UpdateTask(clsMSPPlanUpdate& u, std::int32_t id) { u.UpdateTask(id); }
    static void TaskSeries(clsMSPPlanUpdate& u, std::int32_t uid, orlan::data::Recordset& row,
                           const std::string& timescale) {
        u.UpdateTaskTimephasedWork(uid, row, timescale);
    }
    // The task goes by its number in the plan here, 1 for the first, while the assignment goes by
    // its unique id. The series calls take unique ids for the task as well, so the two kinds must
    // not be mixed up.
    static void AssignmentWork(clsMSPPlanUpdate& u, std::int32_t task, std::int32_t assignment,
                               orlan::data::Recordset& row) {
        u.UpdateAssignmentWork(task, assignment, row);
    }
    static void AssignmentSeries(clsMSPPlanUpdate& u, std::int32_t taskUID, std::int32_t assignment,
                                 orlan::data::Recordset& row, const std::string& timescale) {
        u.UpdateAssignmentTimephasedWork(7, "Analysis", taskUID, assignment, row, timescale);
    }
    // Works like the task totals: rows are summed in the update object, UpdateResource adds the
    // sums to the resource with that number, and ClearResource separates one run of rows from the
    // next.
    static void TotalResource(clsMSPPlanUpdate& u, orlan::data::Recordset& row) { u.TotalResourceBaselineWork(row); }
    static void ClearResource(clsMSPPlanUpdate& u) { u.ClearResourceBaselineWork(); }
    static void UpdateResource(clsMSPPlanUpdate& u, std::int32_t id) { u.UpdateResource(id); }
    static void ResourceSeries(clsMSPPlanUpdate& u, std::int32_t id, orlan::data::Recordset& row,
                               const std::string& timescale) {
        u.UpdateResourceTimephasedWork(id, row, timescale);
    }
    static void CustomDetails(clsMSPPlanUpdate& u, const std::string& task, orlan::data::Recordset& row) {
        u.SetTaskCustomDetails(task, row);
    }
    // Takes no task and no rows: the step finds the project tasks in the open plan by itself, so
    // all tasks must be in place before it runs.
    static void ProjectTasks(clsMSPPlanUpdate& u, const std::string& timescale) {
        u.UpdateTaskProjectStartDate(7, timescale);
    }
};

namespace {

using Access = clsMSPPlanUpdateAnalysisAccess;
using testing::AnalysisPlanTest;
using testing::D;
using testing::PlanNumber;
namespace plan = ProjectScheduler::modProjectResourcePlanning;
namespace project = orlan::project;

// Versions other than 12 and 14 write no numbered baselines and no task mode.
void RegisterVersion15() {
    plan::gbooMSProjectVersion14 = false;
    plan::gbooMSProjectVersion12Or14 = false;
}

// Drops the time of day, so that a date the plan keeps with a time still matches the plain day: a
// serial of 45811.33 becomes 45811.
long DayOf(const orlan::Variant& value) { return static_cast<long>(std::floor(orlan::CDate(value).Serial())); }
long DayOf(orlan::Date day) { return static_cast<long>(day.Serial()); }

// Reads the first period and no other, so the window passed in has to span exactly one period: the
// same day twice, or the Monday and Sunday of one week.
double DayValue(const project::TimeScaledValues& values) { return PlanNumber(values.Item(1).Value()); }

TEST_F(AnalysisPlanTest, CreateTaskSetsTheAnalysisFieldsAndAConstraintOnlyWithWork) {
    AddWorkRow("P1", "P1-Web-Actual Work", "E1", "Ann Lee", D(2025, 6, 2), {});  // no hours: no constraint
    AddWorkRow("P1", "P1-Web-Work", "E1", "Ann Lee", D(2025, 6, 3), {{"wkfuPlanWorkHours", 2}});
    // The calls expected for a task without work, in order. Each entry is the text of one recorded
    // call: field, value and, last, the number of the task.
    const std::vector<std::string> common = {"\"Name\", \"P1-Web-Actual Work\", 1", "\"Estimated\", \"Yes\", 1",
                                             "\"% Complete\", \"0\", 1",           "\"Priority\", 4, 1",
                                             "\"Type\", \"Fixed Duration\", 1",    "\"Effort Driven\", \"No\", 1"};
    // "Task Mode" only with version 14 saving in its own format.
    struct Case {
        const char* label;
        bool version14;
        const char* saveFormat;
        bool taskMode;
    };
    // The version 15 case has to stand last: RegisterVersion15 clears global flags, and the cases
    // for version 14 set nothing but rely on the flags as the fixture left them.
    for (const Case& c : {Case{"version 14", true, "MSProject.mpp.14", true},
                          Case{"version 14, older format", true, "MSProject.mpp.12", false},
                          Case{"version 15", false, "MSProject.mpp.12", false}}) {
        SCOPED_TRACE(c.label);
        if (!c.version14) RegisterVersion15();
        plan::gstrMSProjectSaveFormat = c.saveFormat;
        OpenForSteps();
        orlan::data::Recordset& rows = Rows();
        Access::CreateTask(*update, 1, "P1-Web-Actual Work", rows, "Daily");
        rows.MoveNext();
        Access::CreateTask(*update, 2, "P1-Web-Work", rows, "Daily");
        std::vector<std::string> expected = common;
        if (c.taskMode) expected.push_back("\"Task Mode\", \"No\", 1");
        // Both tasks get the common calls and the second gets two more for its constraint: 7 * 2 +
        // 2 = 16 with the task mode, 6 * 2 + 2 = 14 without.
        EXPECT_EQ(CallsOf("SetTaskField").size(), expected.size() * 2 + 2);
        const std::vector<std::string> second = CallsOf("SetTaskField");
        // The log holds the calls of both tasks one after the other, so the first expected.size()
        // entries belong to task 1. Their equality also shows that it got no constraint.
        EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + static_cast<long>(expected.size())), expected);
        // The second task's calls begin at index expected.size(). Its name, estimate, completion
        // and priority come first, so the constraint pair follows at offsets 4 and 5; with seven
        // common calls these are entries 11 and 12.
        EXPECT_EQ(second[expected.size() + 4], "\"Constraint Type\", \"Must Start On\", 2");
        // The date text is day before month: 3 June, the day of the second row.
        EXPECT_EQ(second[expected.size() + 5], "\"Constraint Date\", \"03/06/2025\", 2");
        const project::Task created = App().ActivePlan().Tasks().Item(2);
        // Compared by day because the plan may keep a time of day with the constraint.
        EXPECT_EQ(DayOf(created.ConstraintDate()), DayOf(D(2025, 6, 3)));
        EXPECT_EQ(created.Type(), 1);
        EXPECT_TRUE(ErrorPoints().empty());
        // The plan is closed and the log emptied so that the next case counts its own calls from
        // zero and numbers its tasks from 1 again.
        App().ClosePlan(0);
        App().ClearCallLog();
    }
}

// These steps take no rows and write to no plan, so none is opened. The apostrophe in the project
// code has to come through the look-up unharmed.
TEST_F(AnalysisPlanTest, StartDatesAreTheFirstAndLastDaysWithWork) {
    // Hours only count above 0; a weekly date is its week's first day.
    AddWorkRow("P'1", "P'1-Web-Work", "E1", "Ann Lee", D(2025, 6, 3), {{"wkfuActualWorkHours", 0}});
    AddWorkRow("P'1", "P'1-Web-Work", "E1", "Ann Lee", D(2025, 6, 4),
               {{"wkfuPlanWorkHours", 2}, {"wkfuWeekEndDate", D(2025, 6, 8)}});
    AddWorkRow("P'1", "P'1-Web-Actual Work", "E1", "Ann Lee", D(2025, 6, 17),
               {{"wkfuActualWorkHours", 1}, {"wkfuWeekEndDate", D(2025, 6, 22)}});
    // With -1 as its hours P2 has no day with work. The steps still succeed for it and give the
    // empty date.
    AddWorkRow("P2", "P2-App-Work", "E1", "Ann Lee", D(2025, 6, 2), {{"wkfuPlanWorkHours", -1}});
    struct Case {
        const char* timescale;
        orlan::Date taskStart, projectStart, projectFinish;
    };
    // Weekly dates are six days before the week end of the row found: 8 June gives 2 June and 22
    // June gives 16 June.
    for (const Case& c : {Case{"Daily", D(2025, 6, 4), D(2025, 6, 4), D(2025, 6, 17)},
                          Case{"Weekly", D(2025, 6, 2), D(2025, 6, 2), D(2025, 6, 16)}}) {
        SCOPED_TRACE(c.timescale);
        EXPECT_EQ(Access::TaskStart(*update, "P'1", "P'1-Web-Work", c.timescale), c.taskStart);
        // The project's dates span all its tasks. The first is 4 June, since the row of 3 June has
        // 0 hours, and the last is 17 June, which comes from the actual work task.
        EXPECT_EQ(Access::ProjectDate(*update, "P'1", c.timescale, "ASC"), c.projectStart);
        EXPECT_EQ(Access::ProjectDate(*update, "P'1", c.timescale, "DESC"), c.projectFinish);
        EXPECT_EQ(Access::TaskStart(*update, "P2", "P2-App-Work", c.timescale), orlan::Date());
    }
}

// The write must add to the task and not replace its values, so the task holds 30 minutes of
// baseline work beforehand.
TEST_F(AnalysisPlanTest, TaskTotalsAreAddedToWhatTheTaskHolds) {
    AddWorkRow("P1", "P1-Web-Work", "E1", "Ann Lee", D(2025, 6, 2),
               {{"wkfuBaselineWorkHours", 1.5}, {"wkfuBaselineCost", 100}, {"wkfuBaseline1WorkHours", 1}});
    AddWorkRow("P1", "P1-Web-Work", "E1", "Ann Lee", D(2025, 6, 3), {{"wkfuBaselineWorkHours", 2.25}, {"wkfuBaselineCost", 50}});
    // Version 14 has to go first, because the flags cleared for version 15 stay cleared.
    for (const bool version14 : {true, false}) {
        SCOPED_TRACE(version14 ? "version 14" : "version 15");
        if (!version14) RegisterVersion15();
        project::Plan plan = OpenForSteps();
        // Naming task 1 is what brings it into the empty plan; without this call Item(1) below
        // would find no task.
        App().SetTaskField("Name", orlan::Variant("P1-Web-Work"), 1);
        plan.Tasks().Item(1).SetField("Baseline Work", orlan::Variant(30.0));
        Access::ClearTask(*update);
        // All rows are summed before the one write, so the minutes already in the task enter the
        // result once.
        for (orlan::data::Recordset& rows = Rows(); !rows.IsEOF(); rows.MoveNext()) Access::TotalTask(*update, rows);
        Access::UpdateTask(*update, 1);
        const project::Task task = plan.Tasks().Item(1);
        // 1.5 + 2.25 = 3.75 hours make 225 minutes, and the 30 held before bring them to 255. The
        // cost is 100 + 50, not scaled.
        EXPECT_DOUBLE_EQ(PlanNumber(task.GetField("Baseline Work")), 255);
        EXPECT_DOUBLE_EQ(PlanNumber(task.GetField("Baseline Cost")), 150);
        // One hour in the first row gives 60 minutes for version 14. Version 15 writes no numbered
        // baseline, so the field reads 0.
        EXPECT_DOUBLE_EQ(PlanNumber(task.GetField("Baseline1 Work")), version14 ? 60 : 0);
        App().ClosePlan(0);
    }
    // A task the plan does not hold is reported and nothing is written.
    OpenForSteps();
    Access::UpdateTask(*update, 9);
    // The list has a single entry, so neither of the two passes above reported an error.
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-F07"});
}

// Task and assignment series are written for the one period of the row, first by day and then by
// week, on top of what that period already holds.
TEST_F(AnalysisPlanTest, TimePhasedSeriesAddToTheRowsPeriod) {
    AddWorkRow("P1", "P1-Web-Work", "E1", "Ann Lee", D(2025, 6, 4),
               {{"wkfuBaselineWorkHours", 2.5}, {"wkfuBaselineCost", 150.5}, {"wkfuPlanWorkHours", 3},
                {"wkfuActualWorkHours", 1}, {"wkfuBaseline2Cost", -4}, {"wkfuWeekEndDate", D(2025, 6, 8)}});
    project::Plan plan = OpenForSteps();
    App().SetTaskField("Name", orlan::Variant("P1-Web-Work"), 1);
    // The series step looks the assignment up by its unique id and does not create it, so it has
    // to be in the plan before the call.
    plan.Tasks().Item(1).Assignments().Add(1, 0);
    const long taskUID = plan.Tasks().Item(1).UniqueID();
    const long assignmentUID = plan.Tasks().Item(1).Assignments().Item(1).UniqueID();
    const orlan::Variant day(D(2025, 6, 4));
    // Puts 60 minutes into the day beforehand, so that a step that overwrites would show 150 and
    // not 210.
    plan.Tasks().Item(1).TimeScaleData(day, day, 1, project::pjTimescaleDays).Item(1).SetValue(orlan::Variant(60.0));

    // Both steps below read the same record. Neither may move the set, or the assignment would get
    // the values of another row or of none.
    orlan::data::Recordset& rows = Rows();
    Access::TaskSeries(*update, static_cast<std::int32_t>(taskUID), rows, "Daily");
    Access::AssignmentSeries(*update, static_cast<std::int32_t>(taskUID), static_cast<std::int32_t>(assignmentUID), rows,
                             "Daily");
    const project::Task task = plan.Tasks().Item(1);
    const project::Assignment assignment = task.Assignments().Item(1);
    // The 60 minutes held plus 2.5 hours * 60 = 150 make 210.
    EXPECT_DOUBLE_EQ(DayValue(task.TimeScaleData(day, day, 1, project::pjTimescaleDays)), 210);
    EXPECT_DOUBLE_EQ(DayValue(task.TimeScaleData(day, day, 6, project::pjTimescaleDays)), 150.5);
    // The row's baseline 2 cost is -4. Only values above 0 go into a series, so nothing is written
    // and the period reads 0.
    EXPECT_DOUBLE_EQ(DayValue(task.TimeScaleData(day, day, 495, project::pjTimescaleDays)), 0);
    // The day's work already holds its actual work when the planned work is added.
    for (const auto& [series, minutes] : {std::pair{10, 60.0}, {16, 150.0}, {32, 150.5}, {8, 240.0}})
        EXPECT_DOUBLE_EQ(DayValue(assignment.TimeScaleData(day, day, series, project::pjTimescaleDays)), minutes)
            << "series " << series;

    // Weekly: the assignment's window is the week that ends on the row's date.
    Access::AssignmentSeries(*update, static_cast<std::int32_t>(taskUID), static_cast<std::int32_t>(assignmentUID),
                             Rows("Weekly"), "Weekly");
    // The row's week end is 8 June, a Sunday, so the window opens six days earlier, on Monday 2
    // June.
    const orlan::Variant monday(D(2025, 6, 2)), sunday(D(2025, 6, 8));
    // The daily call already put 150 minutes on 4 June, which lies in this week. The weekly call
    // adds another 150 to the week's value, which makes 300.
    EXPECT_DOUBLE_EQ(DayValue(assignment.TimeScaleData(monday, sunday, 16, project::pjTimescaleWeeks)), 300);
    EXPECT_TRUE(ErrorPoints().empty());
    // 4 June is a Wednesday, a working day, so the planned work leaves no audit entry.
    EXPECT_TRUE(AuditComments().empty());
}

// Planned work on a day the calendar closes is an expected mismatch between the two systems, so it
// goes to the audit log while the error log stays empty.
TEST_F(AnalysisPlanTest, PlannedWorkOnANonWorkingDayIsAuditedNotAnError) {
    AddWorkRow("P1", "P1-Web-Work", "E1", "Ann Lee", D(2025, 6, 7),  // a Saturday
               {{"wkfuBaselineWorkHours", 1}, {"wkfuPlanWorkHours", 3}});
    project::Plan plan = OpenForSteps();
    App().SetTaskField("Name", orlan::Variant("P1-Web-Work"), 1);
    plan.Tasks().Item(1).Assignments().Add(1, 0);
    // The unique ids are read back from the plan because the step wants them and not the
    // positions, which are both 1 here.
    const auto taskUID = static_cast<std::int32_t>(plan.Tasks().Item(1).UniqueID());
    const auto assignmentUID = static_cast<std::int32_t>(plan.Tasks().Item(1).Assignments().Item(1).UniqueID());
    // A busy application is waited out, not audited.
    App().RejectCalls("TimeScaledValue.SetValue", 1, 1);
    Access::AssignmentSeries(*update, taskUID, assignmentUID, Rows(), "Daily");
    EXPECT_EQ(AuditComments(),
              std::vector<std::string>{"E1: Mismatch on Non-Working Time. MS Project set to non-working for assignment date."});
    EXPECT_TRUE(ErrorPoints().empty());
    const orlan::Variant day(D(2025, 6, 7));
    // The baseline hour is written although the day is closed: 1 hour gives 60 minutes. The
    // mismatch concerns the planned work.
    EXPECT_DOUBLE_EQ(DayValue(plan.Tasks().Item(1).Assignments().Item(1).TimeScaleData(day, day, 16, project::pjTimescaleDays)),
                     60);
    // The audit row keeps the hours of the work row, 3, and not the 180 minutes meant for the
    // plan.
    EXPECT_EQ(orlan::CDbl(Scalar("SELECT pualTaskOrAssignmentHours FROM ProjectPlanUpdateAuditLog")), 3);

    // Any other failure of the planned work is an error: the assignment is not there.
    Access::AssignmentSeries(*update, taskUID, assignmentUID + 50, Rows(), "Daily");
    // The added 50 makes a unique id that no assignment has. It is reported once, although the row
    // carries baseline hours as well as planned ones.
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-F15"});
}

// Unlike task and resource totals, assignment baselines have no clear and no separate write. Each
// call adds its row straight to the assignment, so passing a row twice would count it twice.
TEST_F(AnalysisPlanTest, AssignmentBaselinesSumOverRows) {
    AddWorkRow("P1", "P1-Web-Work", "E1", "Ann Lee", D(2025, 6, 2),
               {{"wkfuBaselineWorkHours", 1.5}, {"wkfuBaselineCost", 10}, {"wkfuBaseline10Cost", 5}});
    AddWorkRow("P1", "P1-Web-Work", "E1", "Ann Lee", D(2025, 6, 3), {{"wkfuBaselineWorkHours", 0.5}, {"wkfuBaseline10Cost", 1}});
    // A Null cannot be added up. This row comes last by date, after two good rows whose sums must
    // survive its failure.
    AddWorkRow("P1", "P1-Web-Work", "E1", "Ann Lee", D(2025, 6, 4), {{"wkfuBaselineWorkHours", orlan::Variant::Null()}});
    project::Plan plan = OpenForSteps();
    App().SetTaskField("Name", orlan::Variant("P1-Web-Work"), 1);
    plan.Tasks().Item(1).Assignments().Add(1, 0);
    const auto assignmentUID = static_cast<std::int32_t>(plan.Tasks().Item(1).Assignments().Item(1).UniqueID());
    for (orlan::data::Recordset& rows = Rows(); !rows.IsEOF(); rows.MoveNext())
        Access::AssignmentWork(*update, 1, assignmentUID, rows);
    const project::Assignment assignment = plan.Tasks().Item(1).Assignments().Item(1);
    // 1.5 + 0.5 = 2 hours, or 120 minutes. The cost of 10 comes from the first row alone, and the
    // tenth baseline cost is 5 + 1 = 6.
    EXPECT_DOUBLE_EQ(PlanNumber(assignment.GetField("Baseline Work")), 120);
    EXPECT_DOUBLE_EQ(PlanNumber(assignment.GetField("Baseline Cost")), 10);
    EXPECT_DOUBLE_EQ(PlanNumber(assignment.GetField("Baseline10 Cost")), 6);
    // The row with a Null total is reported and changes nothing.
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-F12"});
}

// Totals and series treat a negative value differently: the total takes it in, the day's series
// leaves it out.
TEST_F(AnalysisPlanTest, ResourceTotalsAddEveryValueAndWriteOnlyPositiveSeries) {
    AddWorkRow("P1", "P1-Web-Work", "E1", "Ann Lee", D(2025, 6, 2), {{"wkfuBaselineWorkHours", 2}, {"wkfuBaselineCost", 40}});
    AddWorkRow("P1", "P1-Web-Work", "E1", "Ann Lee", D(2025, 6, 3), {{"wkfuBaselineWorkHours", -1}});
    AddWorkRow("P2", "P2-App-Work", "E1", "Ann Lee", D(2025, 6, 3), {{"wkfuBaselineWorkHours", 1}});
    project::Plan plan = OpenForSteps();
    orlan::data::Recordset& rows = Rows();
    // Two runs of rows of one resource: 120 - 60 = 60, then 60; each update adds.
    Access::ClearResource(*update);
    // Stops after P1's two rows and leaves the set on the row of P2, which is then totalled as a
    // run of its own.
    for (int row = 0; row < 2; ++row, rows.MoveNext()) {
        Access::TotalResource(*update, rows);
        Access::ResourceSeries(*update, 1, rows, "Daily");
    }
    Access::UpdateResource(*update, 1);
    // Without this clear the first run's 60 minutes would be written a second time and the
    // resource would end at 60 + 120 = 180, its cost at 80.
    Access::ClearResource(*update);
    Access::TotalResource(*update, rows);
    Access::UpdateResource(*update, 1);
    const project::Resource ann = plan.Resources().Item(1);
    EXPECT_DOUBLE_EQ(PlanNumber(ann.GetField("Baseline Work")), 120);
    EXPECT_DOUBLE_EQ(PlanNumber(ann.GetField("Baseline Cost")), 40);
    const orlan::Variant monday(D(2025, 6, 2)), tuesday(D(2025, 6, 3));
    EXPECT_DOUBLE_EQ(DayValue(ann.TimeScaleData(monday, monday, 15, project::pjTimescaleDays)), 120);
    EXPECT_DOUBLE_EQ(DayValue(ann.TimeScaleData(monday, monday, 17, project::pjTimescaleDays)), 40);
    // Tuesday stays at 0: its -1 hour is not written, and the hour of P2 on that day was totalled
    // but not passed to the series step.
    EXPECT_DOUBLE_EQ(DayValue(ann.TimeScaleData(tuesday, tuesday, 15, project::pjTimescaleDays)), 0);
    // Bob has no rows here, so a value on his line would mean that a total reached the wrong
    // resource.
    EXPECT_DOUBLE_EQ(PlanNumber(plan.Resources().Item(2).GetField("Baseline Work")), 0);
    EXPECT_TRUE(ErrorPoints().empty());
}

// Because the step adds to what the period holds, it must read before it writes. If the read
// fails, the old value has to stay as it is.
TEST_F(AnalysisPlanTest, AResourceCostThatCannotBeReadIsNotWrittenAndTheNextFollows) {
    AddWorkRow("P1", "P1-Web-Work", "E1", "Ann Lee", D(2025, 6, 2), {{"wkfuBaselineCost", 40}, {"wkfuBaseline1Cost", 5}});
    project::Plan plan = OpenForSteps();
    const orlan::Variant monday(D(2025, 6, 2));
    plan.Resources().Item(1).TimeScaleData(monday, monday, 17, project::pjTimescaleDays).Item(1).SetValue(orlan::Variant(7.0));
    // The baseline cost read is refused past the retry allowance.
    App().RejectCalls("TimeScaledValue.Value", 6);
    Access::ResourceSeries(*update, 1, Rows(), "Daily");
    const project::Resource ann = plan.Resources().Item(1);
    // The 7 set above remains. An overwrite would give 40, and a sum 47.
    EXPECT_DOUBLE_EQ(DayValue(ann.TimeScaleData(monday, monday, 17, project::pjTimescaleDays)), 7);
    // A failed value ends neither the row nor the step: the next cost of the same row still
    // arrives.
    EXPECT_DOUBLE_EQ(DayValue(ann.TimeScaleData(monday, monday, 343, project::pjTimescaleDays)), 5);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-F78"});
}

// Clearing before each row makes each row a run of its own: 2 hours write 120 minutes, then 1 hour
// adds 60, together 180.
TEST_F(AnalysisPlanTest, ResourceTotalsOfTwoRunsMakeTheirSum) {
    AddWorkRow("P1", "P1-Web-Work", "E1", "Ann Lee", D(2025, 6, 2), {{"wkfuBaselineWorkHours", 2}});
    AddWorkRow("P2", "P2-App-Work", "E1", "Ann Lee", D(2025, 6, 2), {{"wkfuBaselineWorkHours", 1}});
    project::Plan plan = OpenForSteps();
    for (orlan::data::Recordset& rows = Rows(); !rows.IsEOF(); rows.MoveNext()) {
        Access::ClearResource(*update);
        Access::TotalResource(*update, rows);
        Access::UpdateResource(*update, 1);
    }
    EXPECT_DOUBLE_EQ(PlanNumber(plan.Resources().Item(1).GetField("Baseline Work")), 180);
    // A resource number the plan does not hold is reported.
    Access::UpdateResource(*update, 40);
    // A resource number without a resource has its own error point, apart from the one for a
    // missing task.
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-F77"});
}

TEST_F(AnalysisPlanTest, CustomDetailsCarryTheProjectsDescriptionAndCodeNames) {
    Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P'1"}, {"Project Title", "Web"}, {"AnalysisCode1", "R"},
                       {"AnalysisCode2", "X"}, {"AnalysisCode3", "R"}});
    // The same table, code id and value under another company. If the look-up left out the
    // company, it could return this name and not "Retail".
    Insert("AnalysisCodes", {{"CompanyID", 2}, {"AnalysisTableID", "Project"}, {"AnalysisCodeID", "1"}, {"CodeValue", "R"},
                             {"CodeName", "Other company"}});
    Insert("AnalysisCodes", {{"CompanyID", 1}, {"AnalysisTableID", "Project"}, {"AnalysisCodeID", "1"}, {"CodeValue", "R"},
                             {"CodeName", "Retail"}});
    // Three codes for three outcomes: the first has a name, the second has none in the table, and
    // the third is blank.
    AddWorkRow("P'1", "P'1-Web-Work", "E1", "Ann Lee", D(2025, 6, 2),
               {{"wkfuBudgetHours", 37.5}, {"wkfuIsProjectOngoing", true}, {"wkfuProjectAnalysisCode1", "R"},
                {"wkfuProjectAnalysisCode2", "X"}, {"wkfuProjectAnalysisCode3", "   "}});
    AddWorkRow("P'1", "P'1-Web-Work", "E1", "Ann Lee", D(2025, 6, 3),
               {{"wkfuBudgetHours", orlan::Variant::Null()}, {"wkfuIsProjectOngoing", orlan::Variant::Null()}});
    project::Plan plan = OpenForSteps();
    // The step finds its task by name, so both tasks need theirs before it is called.
    App().SetTaskField("Name", orlan::Variant("P'1-Web-Work"), 1);
    App().SetTaskField("Name", orlan::Variant("Other"), 2);
    // Marks three fields of both tasks, so that a field the step skipped, still "held", can be
    // told from one it emptied.
    for (long field : {188744002L, 188744003L, 188744008L})
        for (long task : {1L, 2L}) plan.Tasks().Item(static_cast<int>(task)).SetField(field, orlan::Variant("held"));
    orlan::data::Recordset& rows = Rows();
    Access::CustomDetails(*update, "P'1-Web-Work", rows);
    rows.MoveNext();
    Access::CustomDetails(*update, "Other", rows);
    const auto text = [&](int task, long field) { return orlan::CStr(plan.Tasks().Item(task).GetField(field)); };
    EXPECT_TRUE(orlan::CBool(plan.Tasks().Item(1).GetField(188743972L)));
    EXPECT_EQ(text(1, 188743997), "Acme");
    EXPECT_EQ(text(1, 188744001), "Active");
    EXPECT_EQ(text(1, 188744002), "37.5");
    // The budget in days of 8 hours: 37.5 / 8 = 4.6875.
    EXPECT_EQ(text(1, 188744003), "4.6875");
    EXPECT_EQ(text(1, 188744004), "Ongoing");
    EXPECT_EQ(text(1, 188744006), "Retail");
    EXPECT_EQ(text(1, 188744007), "");  // a code without a name
    EXPECT_EQ(text(1, 188744008), "held");  // a blank code is left alone
    EXPECT_EQ(text(2, 188744002), "held");  // a Null budget leaves both fields
    EXPECT_EQ(text(2, 188744003), "held");
    // A Null ongoing flag counts as not ongoing, so the text is still written, unlike the two
    // budget fields.
    EXPECT_EQ(text(2, 188744004), "Fixed Duration");
    EXPECT_TRUE(ErrorPoints().empty());
    // A task the plan does not hold is one error.
    Access::CustomDetails(*update, "Missing", rows);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-F20"});
}

// The step fills each project task from the tasks that follow it up to the next project, and takes
// its dates from the stored work rows.
TEST_F(AnalysisPlanTest, ProjectTasksGetTheirDatesAndTheirBlocksBaselines) {
    AddWorkRow("PRJ00001", "PRJ00001-Web-Work", "E1", "Ann Lee", D(2025, 6, 3), {{"wkfuPlanWorkHours", 1}});
    AddWorkRow("PRJ00001", "PRJ00001-Web-Actual Work", "E1", "Ann Lee", D(2025, 6, 27), {{"wkfuActualWorkHours", 1}});
    project::Plan plan = OpenForSteps();
    struct PlanTask {
        const char* name;
        double baselineWork, baseline2Cost;
    };
    long id = 0;
    for (const PlanTask& t : {PlanTask{"PRJ00001-Web", 5, 0}, PlanTask{"PRJ00001-Web-Work", 600, 80},
                              PlanTask{"PRJ00001-Web-Actual Work", 300, 20}, PlanTask{"PRJ00002-App", 0, 0},
                              PlanTask{"PRJ00002-App-Work", 60, 0}}) {
        // Tasks go in flat and in outline order, each project ahead of its own tasks. The step
        // does the indenting.
        App().SetTaskField("Name", orlan::Variant(t.name), ++id);
        plan.Tasks().Item(static_cast<int>(id)).SetField("Baseline Work", orlan::Variant(t.baselineWork));
        plan.Tasks().Item(static_cast<int>(id)).SetField("Baseline2 Cost", orlan::Variant(t.baseline2Cost));
    }
    Access::ProjectTasks(*update, "Daily");

    const project::Task p1 = plan.Tasks().Item(1);
    // 5 + 600 + 300 = 905. The block ends before PRJ00002-App, whose 60 minutes go to the second
    // project.
    EXPECT_DOUBLE_EQ(PlanNumber(p1.GetField("Baseline Work")), 905);  // its own 5 stays
    EXPECT_DOUBLE_EQ(PlanNumber(p1.GetField("Baseline2 Cost")), 100);
    EXPECT_DOUBLE_EQ(PlanNumber(plan.Tasks().Item(2).GetField("Baseline Work")), 600);
    EXPECT_DOUBLE_EQ(PlanNumber(plan.Tasks().Item(4).GetField("Baseline Work")), 60);
    // Once indented, a project task shows its tasks' dates: what was set is in the calls. A
    // project without rows with hours gets no date.
    EXPECT_EQ(CallsOf("Task.SetStart"), std::vector<std::string>{"\"Start\", \"03/06/2025 12:00 AM\""});
    // The start is set at midnight of the first day with work and the finish at 17:00 of the last,
    // here 27 June from the actual work row.
    EXPECT_EQ(CallsOf("Task.SetFinish"), std::vector<std::string>{"\"Finish\", \"27/06/2025 05:00 PM\""});
    EXPECT_EQ(Outline(plan), (std::vector<std::string>{"PRJ00001-Web", "  PRJ00001-Web-Work", "  PRJ00001-Web-Actual Work", "PRJ00002-App",
                                                       "  PRJ00002-App-Work"}));
    // The plan is calculated once for the whole step and not once per project.
    EXPECT_EQ(CallsOf("CalculateProject").size(), 1u);
    EXPECT_TRUE(ErrorPoints().empty());
}

}  // namespace
}  // namespace ProjectScheduler
