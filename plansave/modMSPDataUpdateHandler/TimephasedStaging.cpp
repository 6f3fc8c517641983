// Day-by-day work, baseline work and baseline cost of the plan's assignments
// and of its tasks without assignment. Only values above 0 are staged.
#include <map>
#include <vector>

#include "HandlerState.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/project/Assignment.h"
#include "orlan/project/Plan.h"
#include "orlan/project/Resource.h"
#include "orlan/project/Task.h"
#include "orlan/project/TimeScaled.h"

namespace ScheduleSync::modMSPDataUpdateHandler {

using orlan::Variant;
namespace project = orlan::project;

namespace {

// One series: its time-scaled codes on an assignment and on a task, its field id, its scale and error step.
struct Series {
    int assignmentSeries;
    int taskSeries;
    std::int16_t fieldId;
    double scale;
    const char* assignedStep;
    const char* assignedText;
    const char* unassignedStep;
    const char* unassignedText;
};
constexpr Series kSeries[] = {
    {8, 0, 1, 1000, "-022", "AddTIMEPHASED_DATA_Work.", "-T22", "AddTIMEPHASED_DATA_Work_UnAssigned."},
    {16, 1, 4, 1000, "-023", "AddTIMEPHASED_DATA_BaselineWork.", "-T23", "AddTIMEPHASED_DATA_BaselineWork_UnAssigned."},
    {32, 6, 5, 100, "-024", "AddTIMEPHASED_DATA_BaselineCost.", "-T24", "AddTIMEPHASED_DATA_BaselineCost_UnAssigned."},
};
constexpr std::int16_t kCategory = 3;

// A series' rows, written many to a statement once the series is read: a
// save of a large plan stages tens of thousands. A failing statement ends the
// series as a rejected row would; the details of a save that failed in part
// are rolled back whole.
OrlanShared::support::RowInserts SeriesRows() {
    return StagingRows("wkMSP_TIMEPHASED_DATA_Lite",
            {"wktd_ProjectUniqueID", "PROJ_ID", "TD_UID", "TD_FIELD_ID", "TD_CATEGORY", "TD_REF_UID", "TD_DATE",
             "TD_VALUE"});
}

std::int32_t NextRowUID() {
    std::int32_t& rows = State().timephasedRows;
    if (rows == INT32_MAX) throw orlan::RuntimeError(6, "ScheduleSync", "Overflow");
    return ++rows;
}

void StagePeriods(const project::TimeScaledValues& periods, const Series& series, std::int32_t projId,
                  std::int32_t stagingKey, std::int32_t refUid, OrlanShared::support::RowInserts& rows) {
    for (int position = 1; position <= periods.Count(); ++position) {
        const project::TimeScaledValue period = periods.Item(position);
        const Variant value = period.Value();
        if (OrlanShared::modStringHandler::IsNullOrEmpty(value)) continue;
        const double number = OrlanShared::modStringHandler::NzDouble(value);
        if (!(number > 0)) continue;
        rows.Add({stagingKey, projId, NextRowUID(), series.fieldId, kCategory, refUid, Variant(period.StartDate()),
                  number * series.scale});
    }
}

// The plan's assignments, resource by resource in the resource sheet's order.
std::vector<project::Assignment> AssignmentsByResource(const project::Plan& pj) {
    std::map<long, std::vector<project::Assignment>> byResource;
    const project::TaskList tasks = pj.Tasks();
    for (int position = 1; position <= tasks.Count(); ++position) {
        const project::Task task = tasks.Item(position);
        if (task.IsNothing()) continue;
        const project::AssignmentList assignments = task.Assignments();
        for (int a = 1; a <= assignments.Count(); ++a) {
            project::Assignment assignment = assignments.Item(a);
            byResource[assignment.ResourceUniqueID()].push_back(assignment);
        }
    }
    std::vector<project::Assignment> ordered;
    const project::ResourceList resources = pj.Resources();
    for (int position = 1; position <= resources.Count(); ++position) {
        const project::Resource resource = resources.Item(position);
        if (resource.IsNothing()) continue;
        const auto found = byResource.find(resource.UniqueID());
        if (found != byResource.end()) ordered.insert(ordered.end(), found->second.begin(), found->second.end());
    }
    return ordered;
}

}  // namespace

void StageUnassignedTimephasedData(const project::Task& task, std::int32_t projId, std::int32_t stagingKey,
                                   std::int32_t assnUid) {
    for (const Series& series : kSeries) {
        try {
            OrlanShared::support::RowInserts rows = SeriesRows();
            StagePeriods(task.TimeScaleData(task.Start(), task.Finish(), series.taskSeries, project::pjTimescaleDays),
                         series, projId, stagingKey, assnUid, rows);
            rows.Write();
        } catch (...) {
            ReportFailure(series.unassignedStep, series.unassignedText);
        }
    }
}

void pProcessTIMEPHASED_DATA(const project::Plan& pj, std::int32_t projId, bool isResourcePool,
                             std::int32_t stagingKey) {
    std::vector<project::Assignment> assignments;
    try {
        assignments = AssignmentsByResource(pj);
    } catch (...) {
        ReportFailure("-020", "pProcessTIMEPHASED_DATA.");
        return;
    }
    for (const Series& series : kSeries) {
        try {
            OrlanShared::support::RowInserts rows = SeriesRows();
            for (const project::Assignment& assignment : assignments)
                StagePeriods(assignment.TimeScaleData(assignment.Start(), assignment.Finish(),
                                                      series.assignmentSeries, project::pjTimescaleDays),
                             series, projId, stagingKey, static_cast<std::int32_t>(assignment.UniqueID()), rows);
            rows.Write();
        } catch (...) {
            ReportFailure(series.assignedStep, series.assignedText);
        }
    }
}

}  // namespace ScheduleSync::modMSPDataUpdateHandler
