// The analysis plan built from the grouped analysis rows: the walk over the
// rows (project tasks, tasks and assignments found or made, work written,
// totals flushed at each change of task or resource), then the start dates
// and the project tasks, then the save. The walk's state lives in the
// instance; the steps it calls are in the other AnalysisPlan files.
#include "AnalysisPlanSeries.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Format.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;

namespace {

// The resource a row's work goes to: the employee's name, or the unallocated bucket.
std::string AnalysisRowResourceName(orlan::data::Recordset& row) {
    // The chosen name is both the key by which the walk notices a change of resource and the name
    // under which the resource is looked up in the plan.
    if (modStringHandler::NzString(row["wkfuEmployeeNumber"].Value()) == messages::kUnallocatedEmployeeNumber)
        return messages::kUnallocatedEmployeeName;
    return modStringHandler::NzString(row["wkfuEmployeeName"].Value());
}

// The position is the figure number shared with AnalysisBaselineField, TaskSeriesOfFigure and the
// totals: 3 is baseline 3 work, 14 is baseline 3 cost. Moving an entry would send its values into
// another baseline.
const char* const kBaselineFigureColumns[] = {
    "SumOfwkfuBaselineWorkHours",  "SumOfwkfuBaseline1WorkHours", "SumOfwkfuBaseline2WorkHours",
    "SumOfwkfuBaseline3WorkHours", "SumOfwkfuBaseline4WorkHours", "SumOfwkfuBaseline5WorkHours",
    "SumOfwkfuBaseline6WorkHours", "SumOfwkfuBaseline7WorkHours", "SumOfwkfuBaseline8WorkHours",
    "SumOfwkfuBaseline9WorkHours", "SumOfwkfuBaseline10WorkHours", "SumOfwkfuBaselineCost",
    "SumOfwkfuBaseline1Cost",      "SumOfwkfuBaseline2Cost",      "SumOfwkfuBaseline3Cost",
    "SumOfwkfuBaseline4Cost",      "SumOfwkfuBaseline5Cost",      "SumOfwkfuBaseline6Cost",
    "SumOfwkfuBaseline7Cost",      "SumOfwkfuBaseline8Cost",      "SumOfwkfuBaseline9Cost",
    "SumOfwkfuBaseline10Cost"};

}  // namespace

// Returns true when the plan was opened, walked and closed with its save. A single failed row does
// not make it false: it is reported by UpdateProjectAnalysis, whose result is not used here, and
// the walk goes on.
bool clsMSPPlanUpdate::pUPDATE_MPP_ProjectAnalysis_VIA_Workfile(std::int32_t vlngRunNumber,
                                                                const std::string& vstrRunType,
                                                                orlan::data::Recordset& vrstProjectAnalysisWorkfile,
                                                                const std::string& vstrAnalysisProjectCode,
                                                                const std::string& vstrAnalysisProjectTitle,
                                                                const std::string& vstrAnalysisUpdateTimescale) {
    bool done = false;
    try {
        GetMSProjectApplication();
        // A plan that did not open gets no row, so that no other plan is written.
        if (OpenExistingPlan(vstrAnalysisProjectCode, vstrAnalysisProjectTitle, false, project::pjDoNotOpenPool)) {
            try {
                // The instance can hold state from an earlier call. An empty name means that
                // nothing waits to be flushed, so without these resets the first row could write
                // old totals into this plan.
                mstrCurrentProjectCode.clear();
                ClearTotalTask();
                mstrCurrentTaskName.clear();
                ClearResourceBaselineWork();
                mstrCurrentResourceName.clear();
                std::int32_t analysisID = 0;
                orlan::data::Recordset& rows = vrstProjectAnalysisWorkfile;
                // Rows of one project, task and resource are expected next to each other, since a
                // change is noticed by comparing a row with the one before it.
                for (; !rows.IsEOF(); rows.MoveNext()) {
                    UpdateProjectAnalysis(vlngRunNumber, vstrRunType, vstrAnalysisProjectCode, rows,
                                          vstrAnalysisUpdateTimescale);
                    // The ID of the last row is the one used for the start dates below; with no
                    // rows it stays 0.
                    analysisID = static_cast<std::int32_t>(orlan::CLng(rows["wkfuForecastHeaderID"].Value()));
                }
                // Totals are otherwise written when the next task or resource appears. The last
                // ones have no successor, so they are flushed here, before the plan is saved.
                if (!mstrCurrentTaskName.empty()) UpdateTask(mlngCurrentTaskID);
                if (!mstrCurrentResourceName.empty()) UpdateResource(mlngCurrentResourceID);
                UpdateAssignmentStartDate(analysisID, vstrAnalysisUpdateTimescale);
                UpdateTaskProjectStartDate(analysisID, vstrAnalysisUpdateTimescale);
                done = ClosePlan(true, false);
                // A plan that could not be saved is not left open either.
                if (!done && !mstrOwnPlan.empty()) CloseOwnPlanUnsaved();
            } catch (...) {
                ReportFailure("-F01", messages::kAnalysisPlanError);
                // Never left open half written: closed without saving.
                CloseOwnPlanUnsaved();
            }
        }
    } catch (...) {
        ReportFailure("-F01", messages::kAnalysisPlanError);
    }
    // Reached after success and after failure alike, so the instance lets go of its application
    // object in both cases.
    mobjMSProject.reset();
    return done;
}

// Flushes finished totals, finds or makes the project task, task and assignment, then writes the
// row's work and adds it to the running totals. A row whose assignment cannot be made returns
// false before any of its work is written or totalled.
bool clsMSPPlanUpdate::UpdateProjectAnalysis(std::int32_t runNumber, const std::string& runType,
                                             const std::string& analysisProjectCode, orlan::data::Recordset& row,
                                             const std::string& timescale) {
    try {
        const std::string resourceName = AnalysisRowResourceName(row);
        const std::string projectCode = modStringHandler::NzString(row["wkfuProjectCode"].Value());
        const std::string projectTaskName = projectCode + "-" + modStringHandler::NzString(row["wkfuProjectTitle"].Value());
        const std::string taskName = modStringHandler::NzString(row["wkfuProjectTaskName"].Value());

        // A new task closes both totals, since the resource's are also kept per task. For rows
        // A/X, A/Y, B/Y the second flushes X by the check below, and the third flushes task A and
        // Y here although the resource is the same.
        if (!mstrCurrentTaskName.empty() && mstrCurrentTaskName != taskName) {
            UpdateTask(mlngCurrentTaskID);
            ClearTotalTask();
            UpdateResource(mlngCurrentResourceID);
            ClearResourceBaselineWork();
            // Without this the next check would see the old name and flush the resource a second
            // time for the same row.
            mstrCurrentResourceName = resourceName;
        }
        if (!mstrCurrentResourceName.empty() && mstrCurrentResourceName != resourceName) {
            UpdateResource(mlngCurrentResourceID);
            ClearResourceBaselineWork();
        }
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.ApplyView(messages::kAnalysisView, true); });

        // Compared with the preceding project code alone, so a code that came back after another
        // one would get a second project task.
        if (projectCode != mstrCurrentProjectCode) {
            const std::int32_t projectTaskID = GetNextTaskID() + 1;
            CreateTask(projectTaskID, projectTaskName, row, timescale);
            SetTaskCustomDetails(projectTaskName, row);
            // Read back from the plan, because the time-phased writes address the project task by
            // its unique ID, which is known only once the task exists.
            Retrying([&] {
                const project::Task task = app.ActivePlan().Tasks().Item(projectTaskID);
                mlngProjectTaskID = static_cast<std::int32_t>(task.ID());
                mlngProjectTaskUID = static_cast<std::int32_t>(task.UniqueID());
            });
            mstrCurrentProjectCode = projectCode;
        }

        std::int32_t taskID = 0, taskUID = 0, nextTaskID = 0, resourceID = 0, assignmentUID = 0;
        orlan::Date start;
        const std::string employeeNumber = modStringHandler::NzString(row["wkfuEmployeeNumber"].Value());
        // When the task is missing, nextTaskID says where to create it. When it is found, its
        // assignment is looked for first and made only if absent, so that further rows of the same
        // resource share one assignment.
        if (CheckTaskExists(taskName, taskID, taskUID, nextTaskID, start)) {
            if (!CheckAssignmentExists(taskID, resourceName, resourceID, assignmentUID) &&
                !CreateAssignment(runNumber, runType, taskID, taskUID, analysisProjectCode, employeeNumber, resourceName,
                                  resourceID, assignmentUID))
                return false;
        } else {
            CreateTask(nextTaskID, taskName, row, timescale);
            SetTaskCustomDetails(taskName, row);
            Retrying([&] {
                const project::Task task = app.ActivePlan().Tasks().Item(nextTaskID);
                taskID = static_cast<std::int32_t>(task.ID());
                taskUID = static_cast<std::int32_t>(task.UniqueID());
            });
            // No search is needed beforehand: a task just created has no assignment yet.
            if (!CreateAssignment(runNumber, runType, taskID, taskUID, analysisProjectCode, employeeNumber, resourceName,
                                  resourceID, assignmentUID))
                return false;
        }

        UpdateAssignmentWork(taskID, assignmentUID, row);
        UpdateAssignmentTimephasedWork(runNumber, runType, taskUID, assignmentUID, row, timescale);
        UpdateResourceTimephasedWork(resourceID, row, timescale);
        UpdateTaskTimephasedWork(taskUID, row, timescale);
        // The same row goes into the project task as well, which thereby gathers the figures of
        // all its tasks period by period.
        UpdateTaskTimephasedWork(mlngProjectTaskUID, row, timescale);

        // From here on the row becomes the current one. Doing this last keeps rows that returned
        // early out of the totals, and leaves the earlier names in place for the next comparison.
        UpdateTotalTask(row);
        mstrCurrentTaskName = taskName;
        mlngCurrentTaskID = taskID;
        mlngCurrentTaskUID = taskUID;
        TotalResourceBaselineWork(row);
        mstrCurrentResourceName = resourceName;
        mlngCurrentResourceID = resourceID;
        mlngCurrentAssignmentUID = assignmentUID;
        return true;
    } catch (...) {
        ReportFailure("-F02", messages::kAnalysisRowError);
        return false;
    }
}

double clsMSPPlanUpdate::RowBaselineFigure(orlan::data::Recordset& row, int figure) {
    const orlan::Variant value = row[kBaselineFigureColumns[figure]].Value();
    if (value.IsNull()) orlan::Raise(94, std::string("Invalid use of Null: ") + kBaselineFigureColumns[figure]);
    const double number = orlan::CDbl(value);
    return figure < kBaselineFigureCount / 2 ? number * 60 : number;
}

// Gives all figures or raises, so a caller holding the result knows that none of the columns was
// Null.
clsMSPPlanUpdate::BaselineFigures clsMSPPlanUpdate::RowBaselineFigures(orlan::data::Recordset& row) {
    BaselineFigures figures{};
    for (int figure = 0; figure < kBaselineFigureCount; ++figure) figures[figure] = RowBaselineFigure(row, figure);
    return figures;
}

// The time of day is appended without a separator, so the text passed must bring its own leading
// space.
std::string clsMSPPlanUpdate::PlanDateText(orlan::Date day, const char* timeOfDay) {
    return orlan::Format(orlan::Variant(day), "Short Date") + timeOfDay;
}

// Checks that this instance's own plan is the active one before closing, because ClosePlan names
// no plan. If the check or the close raises, mstrOwnPlan keeps its name, as it is cleared last.
void clsMSPPlanUpdate::CloseOwnPlanUnsaved() {
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        Retrying([&] { ApplicationOf(mobjMSProject).ClosePlan(0); });
        mstrOwnPlan.clear();
    } catch (...) {
        ReportFailure("-P35", messages::kClosePlanError);
    }
}

// An empty or Null period reads as 0, so callers can add to the result directly. The value is set
// to 0 again inside the callable, so a repeated run starts afresh. Items are counted from 1.
double clsMSPPlanUpdate::ReadFirstPeriod(const SeriesOf& series) {
    double current = 0;
    Retrying([&] {
        current = 0;
        const orlan::Variant value = series().Item(1).Value();
        if (!modStringHandler::IsNullOrEmpty(value)) current = orlan::CDbl(value);
    });
    return current;
}

// Replaces the period's value; a caller that wants to add must first read it with ReadFirstPeriod.
// The flag chooses between adding the value at position 1 of the collection and setting it on the
// existing first item.
void clsMSPPlanUpdate::WriteFirstPeriod(const SeriesOf& series, double value, bool throughCollection) {
    Retrying([&] {
        if (throughCollection)
            series().Add(orlan::Variant(value), 1);
        else
            series().Item(1).SetValue(orlan::Variant(value));
    });
}

// Reads each field, adds the matching total and writes the sum back. The unnumbered work and cost
// come first, and the numbered baselines follow only when the caller allows them.
void clsMSPPlanUpdate::AddToBaselineFields(const FieldAccess& access, const BaselineFigures& totals,
                                           bool numberedBaselines) {
    const auto add = [&](int figure) {
        const std::string field = AnalysisBaselineField(figure);
        double held = 0;
        Retrying([&] { held = orlan::CDbl(access(field, nullptr)); });
        // Worked out between the two Retrying calls, so a repeated write stores the same sum again
        // instead of adding the total twice: 600 held plus 300 is 900 however often it is written.
        const orlan::Variant sum(held + totals[figure]);
        Retrying([&] { access(field, &sum); });
    };
    add(0);
    add(kBaselineFigureCount / 2);
    if (!numberedBaselines) return;
    for (int baseline = 1; baseline <= 10; ++baseline) add(baseline);
    // The offset of 11 leads to the cost of the same baseline: baseline 3 has its work at figure 3
    // and its cost at 14.
    for (int baseline = 1; baseline <= 10; ++baseline) add(kBaselineFigureCount / 2 + baseline);
}

}  // namespace ProjectScheduler
