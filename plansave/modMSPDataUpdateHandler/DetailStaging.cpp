// The plan's calendars, resources, tasks and assignments in the staging
// tables under the save's staging key.
#include <map>
#include <string>
#include <vector>

#include "HandlerState.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/project/Assignment.h"
#include "orlan/project/Calendar.h"
#include "orlan/project/Plan.h"
#include "orlan/project/Resource.h"
#include "orlan/project/Task.h"

namespace ScheduleSync::modMSPDataUpdateHandler {

using orlan::Variant;
namespace project = orlan::project;

namespace {

// The resource that stands for "no resource" on a task without assignment.
constexpr std::int32_t kUnassignedResource = -65535;

// Turns "NA" and an empty variant into a database Null and passes other values on unchanged, so a
// task that has not started gets a Null TASK_ACT_START and not the text "NA".
Variant DateOrNull(const Variant& value) { return IsNA(value) || value.IsEmpty() ? Variant::Null() : value; }
std::int32_t Id(long value) { return static_cast<std::int32_t>(value); }

// Finds a calendar by name among those staged under this key. Resource calendars are written with
// a Null name, which "=" never matches, so only base calendars can be found. Answers -1 when the
// name is not there.
std::int32_t CalendarUID(const std::string& name, std::int32_t stagingKey) {
    const Variant uid =
        FirstValue("SELECT CAL_UID FROM wkMSP_CALENDARS_Lite WHERE CAL_NAME = ? AND wkcal_ProjectUniqueID = ?",
                   {name, stagingKey});
    return uid.IsNull() ? -1 : orlan::CLng(uid);
}

// Reads back the row pProcessCALENDARS wrote for this resource, so that routine must have run
// first under the same staging key. Without such a row the answer is -1.
std::int32_t ResourceCalendarUID(std::int32_t projId, std::int32_t resUid, std::int32_t stagingKey) {
    const Variant uid = FirstValue(
        "SELECT CAL_UID FROM wkMSP_CALENDARS_Lite WHERE PROJ_ID = ? AND RES_UID = ? AND wkcal_ProjectUniqueID = ?",
        {projId, resUid, stagingKey});
    return uid.IsNull() ? -1 : orlan::CLng(uid);
}

// The placeholders are bound by position: both calls in pProcessCALENDARS must pass their seven
// values in this column order.
constexpr const char* kInsertCalendar =
    "INSERT INTO wkMSP_CALENDARS_Lite (wkcal_ProjectUniqueID, PROJ_ID, CAL_UID, CAL_BASE_UID, RES_UID, "
    "CAL_IS_BASE_CAL, CAL_NAME) VALUES (?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kInsertResource =
    "INSERT INTO wkMSP_RESOURCES_Lite (wkres_ProjectUniqueID, PROJ_ID, RES_UID, RES_ID, RES_CAL_UID, RES_NAME) "
    "VALUES (?, ?, ?, ?, ?, ?)";
// The tasks and assignments of a large plan are written many to a statement,
// once the walk is done: a walk that fails ends as a rejected row would end
// it, and the details of a save that failed in part are rolled back whole.
OrlanShared::support::RowInserts TaskRows() {
    // The 28 columns are matched by position with the values pProcessTASKS adds. A column inserted
    // or moved here needs the same change there, or values land under the wrong names.
    return StagingRows("wkMSP_TASKS_Lite",
            {"wktask_ProjectUniqueID", "PROJ_ID",          "TASK_UID",          "TASK_ID",
             "TASK_IS_SUMMARY",        "TASK_IGNORES_RES_CAL", "TASK_IS_EFFORT_DRIVEN", "TASK_HAS_NOTES",
             "TASK_DUR_IS_EST",        "TASK_DUR",         "TASK_CONSTRAINT_TYPE", "TASK_START_DATE",
             "TASK_FINISH_DATE",       "TASK_ACT_START",   "TASK_ACT_FINISH",   "TASK_CONSTRAINT_DATE",
             "TASK_PRIORITY",          "TASK_PCT_COMP",    "TASK_PCT_WORK_COMP", "TASK_TYPE",
             "TASK_CAL_UID",           "TASK_DEADLINE",    "TASK_WORK",         "TASK_BASE_WORK",
             "TASK_ACT_WORK",          "TASK_REM_WORK",    "TASK_NAME",         "TASK_RTF_NOTES"});
}

// Two writers share this list of 16 columns: the real assignments and the synthetic row of a task
// without any. Note that the actual finish stands before the actual start; both writers must keep
// that order.
OrlanShared::support::RowInserts AssignmentRows() {
    return StagingRows("wkMSP_ASSIGNMENTS_Lite",
            {"wkassn_ProjectUniqueID", "PROJ_ID", "ASSN_ACT_FINISH", "ASSN_ACT_START", "ASSN_RES_TYPE", "ASSN_UID",
             "TASK_UID", "RES_UID", "ASSN_START_DATE", "ASSN_FINISH_DATE", "ASSN_UNITS", "ASSN_WORK",
             "ASSN_ACT_WORK", "ASSN_REM_WORK", "ASSN_BASE_WORK", "ASSN_RTF_NOTES"});
}

}  // namespace

// Numbers the calendars itself, in one run over both loops: with three base calendars and two
// resources, the base ones get 1 to 3 and the resource ones 4 and 5. The base loop must finish
// first, because CalendarUID reads its rows back for the second. A base calendar has -1 for both
// its base and its resource.
void pProcessCALENDARS(const project::Plan& pj, std::int32_t projId, std::int32_t stagingKey) {
    try {
        std::int32_t calUid = 0;
        const project::CalendarList calendars = pj.BaseCalendars();
        for (int position = 1; position <= calendars.Count(); ++position)
            Run(kInsertCalendar,
                {stagingKey, projId, ++calUid, -1, -1, true, calendars.Item(position).Name()});
        const project::ResourceList resources = pj.Resources();
        for (int position = 1; position <= resources.Count(); ++position) {
            const project::Resource resource = resources.Item(position);
            if (resource.IsNothing()) continue;
            // Counted up only after the blank-line check, so blank lines leave no gap in the
            // numbers.
            ++calUid;
            Run(kInsertCalendar, {stagingKey, projId, calUid, CalendarUID(resource.BaseCalendar(), stagingKey),
                                  Id(resource.UniqueID()), false, Variant::Null()});
        }
    } catch (...) {
        // The failure is counted and not passed on, so the later detail steps still run; the save
        // sees the trouble in State().failures.
        ReportFailure("-008", "AddCALENDARS.");
    }
}

// Writes one row for each resource that is not blank, with the UID of the calendar staged for it
// just before. If that calendar row is missing, RES_CAL_UID becomes -1 and the resource is still
// staged.
void pProcessRESOURCES(const project::Plan& pj, std::int32_t projId, std::int32_t stagingKey) {
    try {
        const project::ResourceList resources = pj.Resources();
        for (int position = 1; position <= resources.Count(); ++position) {
            const project::Resource resource = resources.Item(position);
            // A blank line of the resource sheet holds no resource.
            if (resource.IsNothing()) continue;
            const std::int32_t uid = Id(resource.UniqueID());
            Run(kInsertResource, {stagingKey, projId, uid, Id(resource.ID()),
                                  ResourceCalendarUID(projId, uid, stagingKey), resource.Name()});
        }
    } catch (...) {
        ReportFailure("-013", "AddRESOURCES.");
    }
}

void pProcessTASKS(const project::Plan& pj, std::int32_t projId, std::int32_t stagingKey) {
    try {
        OrlanShared::support::RowInserts rows = TaskRows();
        // The save's calendars are staged before its tasks and stay as they are meanwhile.
        std::map<std::string, std::int32_t> calendarUIDs;
        // Looks each calendar name up in the database once and remembers the answer, including -1
        // for a name not found. With 500 tasks on two calendars this makes two queries, not 500.
        // The remembered values hold for one call only, since the UIDs belong to one staging key.
        const auto calendarUID = [&](const std::string& name) {
            const auto known = calendarUIDs.find(name);
            if (known != calendarUIDs.end()) return known->second;
            return calendarUIDs.emplace(name, CalendarUID(name, stagingKey)).first->second;
        };
        const project::TaskList tasks = pj.Tasks();
        for (int position = 1; position <= tasks.Count(); ++position) {
            const project::Task task = tasks.Item(position);
            // A blank line of the task sheet holds no task, and its members must not be read.
            if (task.IsNothing()) continue;
            const std::string notes = task.Notes();
            // Durations are stored times 10 and work times 1000: a Duration of 480 becomes 4800
            // and a Work of 480 becomes 480000. Readers of the table must divide by the same
            // factors.
            rows.Add(
                {stagingKey, projId, Id(task.UniqueID()), Id(task.ID()), task.Summary(), task.IgnoreResourceCalendar(),
                 task.EffortDriven(), !OrlanShared::modStringHandler::IsNullOrEmpty(notes), task.Estimated(),
                 task.Duration() * 10, static_cast<std::int16_t>(task.ConstraintType()), DateOrNull(task.Start()),
                 DateOrNull(task.Finish()), DateOrNull(task.ActualStart()), DateOrNull(task.ActualFinish()),
                 DateOrNull(task.ConstraintDate()), Id(task.Priority()),
                 static_cast<std::int16_t>(task.PercentComplete()),
                 static_cast<std::int16_t>(task.PercentWorkComplete()), Id(task.Type()),
                 calendarUID(task.CalendarName()), DateOrNull(task.Deadline()), task.Work() * 1000,
                 task.BaselineWork() * 1000, task.ActualWork() * 1000, task.RemainingWork() * 1000, task.Name(),
                 notes});
        }
        // Sends the collected rows. If reading any task throws, control goes to the catch and this
        // line is not reached.
        rows.Write();
    } catch (...) {
        ReportFailure("-016", "AddTASKS.");
    }
}

namespace {

// Above every assignment UID of the plan, so a synthetic one never meets a real one.
std::int32_t FirstSyntheticAssignmentUID(const project::TaskList& tasks) {
    // Starting from 0 makes a plan without assignments answer 1; a plan whose highest UID is 57
    // answers 58.
    long highest = 0;
    for (int position = 1; position <= tasks.Count(); ++position) {
        const project::Task task = tasks.Item(position);
        if (task.IsNothing()) continue;
        const project::AssignmentList assignments = task.Assignments();
        for (int a = 1; a <= assignments.Count(); ++a) highest = std::max(highest, assignments.Item(a).UniqueID());
    }
    // Tested before 1 is added, so the result still fits in 32 bits: a highest UID of 2147483646
    // passes and gives 2147483647, while 2147483647 itself throws.
    if (highest >= INT32_MAX) throw orlan::RuntimeError(6, "ScheduleSync", "Overflow");
    return static_cast<std::int32_t>(highest + 1);
}

// The unassigned resource's row (once a save) and the task's synthetic row,
// each reported under its own point; the walk goes on past them.
void AddUnassignedAssignment(const project::Task& task, std::int32_t projId, std::int32_t stagingKey,
                             std::int32_t assnUid, bool& unassignedResourceWritten) {
    // The flag is set only after the insert has succeeded. If it fails, the next task without
    // assignment tries again; once it has worked, later tasks skip it and the resource is not
    // written twice.
    if (!unassignedResourceWritten) {
        try {
            Run(kInsertResource,
                {stagingKey, projId, kUnassignedResource, Variant::Null(), Variant::Null(), Variant::Null()});
            unassignedResourceWritten = true;
        } catch (...) {
            ReportFailure("-R14", "AddRESOURCESUnassigned.");
        }
    }
    // Has its own try, so this row is attempted even when the resource row above failed. It is
    // written at once and does not join the rows the caller is still collecting.
    try {
        OrlanShared::support::RowInserts row = AssignmentRows();
        // The work values carry the same factor of 1000 as real assignments, so that sums over the
        // table mix both kinds correctly. The units are fixed at 1, and the actual dates are Null.
        row.Add({stagingKey, projId, Variant::Null(), Variant::Null(), std::int16_t{0}, assnUid, Id(task.UniqueID()),
                 kUnassignedResource, task.Start(), task.Finish(), std::int16_t{1}, task.Work() * 1000,
                 task.ActualWork() * 1000, task.RemainingWork() * 1000, task.BaselineWork() * 1000, Variant::Null()});
        row.Write();
    } catch (...) {
        ReportFailure("-A19", "AddASSIGNMENTS_UnAssigned.");
    }
}

}  // namespace

// Walks the tasks twice: first to find the highest assignment UID in the whole plan, then to write
// the rows. One pass would not do, because a synthetic UID given to an early task could turn up as
// a real one on a later task.
void pProcessASSIGNMENTS(const project::Plan& pj, std::int32_t projId, std::int32_t stagingKey) {
    std::int32_t nextSynthetic = 0;
    try {
        nextSynthetic = FirstSyntheticAssignmentUID(pj.Tasks());
    } catch (...) {
        // Without the first synthetic id no task without assignment can be staged apart from the others.
        ReportFailure("-A03", "Get_Next_ASSN_UID.");
        return;
    }
    try {
        OrlanShared::support::RowInserts rows = AssignmentRows();
        const project::TaskList tasks = pj.Tasks();
        bool unassignedResourceWritten = false;
        for (int position = 1; position <= tasks.Count(); ++position) {
            const project::Task task = tasks.Item(position);
            if (task.IsNothing()) continue;
            const project::AssignmentList assignments = task.Assignments();
            // Three cases: a task with two assignments gives two rows, summary or not; an ordinary
            // task with none gives one synthetic row; a summary task with none falls through to
            // the loop below and gives no row.
            if (assignments.Count() == 0 && !task.Summary()) {
                // The number is used up even if the insert then fails, so no two tasks share one.
                // After a highest real UID of 57, the first such task gets 58 and the next 59.
                const std::int32_t assnUid = nextSynthetic++;
                AddUnassignedAssignment(task, projId, stagingKey, assnUid, unassignedResourceWritten);
                // Called here because the synthetic UID is known only in this loop; the
                // time-phased rows must carry the same number as the assignment row.
                StageUnassignedTimephasedData(task, projId, stagingKey, assnUid);
                continue;
            }
            for (int a = 1; a <= assignments.Count(); ++a) {
                const project::Assignment assignment = assignments.Item(a);
                rows.Add({stagingKey, projId, DateOrNull(assignment.ActualFinish()), DateOrNull(assignment.ActualStart()),
                     Id(assignment.ResourceType()), Id(assignment.UniqueID()), Id(task.UniqueID()),
                     Id(assignment.ResourceUniqueID()), assignment.Start(), assignment.Finish(), assignment.Units(),
                     assignment.Work() * 1000, assignment.ActualWork() * 1000, assignment.RemainingWork() * 1000,
                          assignment.BaselineWork() * 1000, assignment.Notes()});
            }
        }
        // The real assignments go out after the walk, while synthetic rows were written during it.
        // A failure late in the walk can therefore leave synthetic rows behind until the
        // transaction is rolled back.
        rows.Write();
    } catch (...) {
        ReportFailure("-019", "AddASSIGNMENTS.");
    }
}

void StageDetails(const project::Plan& pj, std::int32_t projId, bool isResourcePool, std::int32_t stagingKey) {
    pProcessCALENDARS(pj, projId, stagingKey);
    pProcessRESOURCES(pj, projId, stagingKey);
    pProcessTASKS(pj, projId, stagingKey);
    pProcessASSIGNMENTS(pj, projId, stagingKey);
    pProcessTIMEPHASED_DATA(pj, projId, isResourcePool, stagingKey);
}

}  // namespace ScheduleSync::modMSPDataUpdateHandler
