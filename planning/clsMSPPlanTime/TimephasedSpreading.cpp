// The spreading of mirrored time-phased assignment work over days, and the
// timesheet store that gathers each employee task's hours of the week.
#include <algorithm>
#include <iterator>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanTime.h"
#include "ProjectScheduler/messages.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzDouble;
using orlan::Variant;

namespace {

// Turns a selection of time-phased values into hours per day and writes the gathered rows for both
// builds. The walk scales a value to minutes, places it on its calendar day and hands the hours to
// the timesheet store in mode 1 or to the usage store otherwise. Both stores collect into the same
// pending rows and key index, so one build must be written or forgotten before another starts. The
// final insert runs in batches inside one transaction and empties that shared state whether it
// succeeds or fails.
constexpr double kTimephasedPeriodMinutes = 24.0 * 60.0;

// Plan work (thousandths of a minute) in hours.
Variant PlanHoursOf(const Variant& work) { return Variant(NzDouble(work) / 60.0 / 1000.0); }
// A date column written as the zero date when the plan leaves it empty.
Variant PlanDateOrZero(const Variant& date) { return date.IsNull() ? Variant(orlan::Date()) : date; }

// The columns a timesheet plan row is created with, in the order of the
// values gathered; the day columns and the total follow them.
constexpr const char* kTimesheetPlanColumns[] = {
    "wkptSystemUserID", "wkptSystemPID", "wkptEmployeeNumber", "wkptProjectCode", "wkptTaskUniqueID",
    "wkptTaskName", "wkptAssignmentStartDate", "wkptAssignmentFinishDate", "wkptAssignmentPlanWorkHours",
    "wkptAssignmentBaselineWorkHours", "wkptAssignmentActualWorkHours", "wkptAssignmentRemainingWorkHours",
    "wkptAssignmentUnits", "wpktAssignmentPercentWorkComplete", "wkptAssignmentNotes",
    "wkptAssignmentActualStartDate", "wkptAssignmentActualFinishDate", "wkptTaskStart", "wkptTaskFinish",
    "wkptTaskNotes", "wkptTaskEstimated", "wkptTaskDuration", "wkptTaskPlanWorkHours", "wkptTaskActualWorkHours",
    "wkptTaskRemainingWorkHours", "wkptTaskDeadlineDate", "wkptTaskConstraintType", "wkptTaskConstraintDate",
    "wkptTaskType", "wkptTaskEffortDriven", "wkptTaskPriority", "wkptTaskPercentComplete", "wkptPROJ_ID",
    "wkptRES_UID", "wkptASSN_UID"};

// The seven day columns, wkptDate1Hours to wkptDate7Hours, and the total follow the fixed ones.
// WriteTimesheetPlanRows appends its values in this same order.
std::string TimesheetPlanInsertHead() {
    std::string columns;
    for (const char* column : kTimesheetPlanColumns) columns += std::string(column) + ", ";
    for (int day = 1; day <= 7; ++day) columns += "wkptDate" + std::to_string(day) + "Hours, ";
    return "INSERT INTO wkTimesheetPlanTasks (" + columns + "wkptTotalHours)";
}

// Rows written by one statement: few enough for every back end's limit on parameters.
constexpr std::size_t kPendingRowsPerInsert = 100;

}  // namespace

// Gathers the 35 fixed values of a row in the order of kTimesheetPlanColumns; a column added to
// one must be added at the same place in the other. It is called for the first value of an
// employee's task, so the assignment details are those of that record. The selection must carry
// the task and assignment columns, as the timesheet selection does.
std::vector<Variant> clsMSPPlanTime::TimesheetPlanValues(orlan::data::Recordset& row) {
    const Component& component = ThisComponent();
    auto field = [&](std::string_view name) -> Variant { return SelectionValue(row, name); };
    // Work of 2,400,000 becomes 40 hours: divided by 60 and then by 1000.
    const Variant planHours = PlanHoursOf(field("ASSN_WORK"));
    const Variant actualHours = PlanHoursOf(field("ASSN_ACT_WORK"));
    const double plan = orlan::CDbl(planHours);
    // An assignment without planned work gets 0 percent, which avoids dividing by zero. Otherwise
    // 10 actual hours of 40 planned give 25; the result is not capped at 100.
    const double percentComplete = plan > 0 ? orlan::CDbl(actualHours) / plan * 100.0 : 0.0;
    // Two values are rescaled on the way: units of 0.5 are stored as 50, and a duration of 4800
    // becomes 1 day (4800 / 60 / 8 / 10). The two notes columns are filled with empty text.
    return {Variant(component.vstrSystemUserID),
            Variant(static_cast<std::int32_t>(component.vlngPID)),
            field("Employee Number"),
            field("ProjectCode"),
            field("TASK_UID"),
            field("TASK_NAME"),
            field("ASSN_START_DATE"),
            field("ASSN_FINISH_DATE"),
            planHours,
            PlanHoursOf(field("ASSN_BASE_WORK")),
            actualHours,
            PlanHoursOf(field("ASSN_REM_WORK")),
            Variant(NzDouble(field("ASSN_UNITS")) * 100.0),
            Variant(percentComplete),
            Variant(std::string()),
            PlanDateOrZero(field("ASSN_ACT_START")),
            PlanDateOrZero(field("ASSN_ACT_FINISH")),
            field("TASK_START_DATE"),
            field("TASK_FINISH_DATE"),
            Variant(std::string()),
            field("TASK_DUR_IS_EST"),
            // Tenths of a minute in days of eight hours.
            Variant(NzDouble(field("TASK_DUR")) / 60.0 / 8.0 / 10.0),
            PlanHoursOf(field("TASK_WORK")),
            PlanHoursOf(field("TASK_ACT_WORK")),
            PlanHoursOf(field("TASK_REM_WORK")),
            PlanDateOrZero(field("TASK_DEADLINE")),
            field("TASK_CONSTRAINT_TYPE"),
            PlanDateOrZero(field("TASK_CONSTRAINT_DATE")),
            field("TASK_TYPE"),
            field("TASK_IS_EFFORT_DRIVEN"),
            field("TASK_PRIORITY"),
            field("TASK_PCT_COMP"),
            field("PROJ_ID"),
            field("RES_UID"),
            field("ASSN_UID")};
}

// Walks the selection from its current record to the end, so the recordset must be freshly opened.
// Rows are only gathered here; the caller writes them afterwards.
bool clsMSPPlanTime::ProcessTimephasedData(std::int32_t vlngMode, orlan::data::Recordset& rstSelection,
                                           orlan::Date vdteFirst, orlan::Date vdteLast) {
    try {
        // The cached field pointers belong to the recordset of an earlier walk and must be dropped
        // before the first value is read from this one.
        mSelectionFields.clear();
        for (; !rstSelection.IsEOF(); rstSelection.MoveNext()) {
            const orlan::Date rowDate = orlan::CDate(SelectionValue(rstSelection, "TD_DATE"));
            ProcessTimephasedDataDays(vlngMode, rstSelection, vdteFirst, vdteLast, rowDate);
        }
        return true;
    } catch (...) {
        ReportPlanTimeFailure("-TS5", messages::kProcessTimephasedError, false);
        return false;
    }
}

void clsMSPPlanTime::ProcessTimephasedDataDays(std::int32_t vlngMode, orlan::data::Recordset& rstSelection,
                                               orlan::Date vdteFirst, orlan::Date vdteLast,
                                               orlan::Date vdteRowDate) {
    try {
        // A time-phased row covers the one day that begins at its date.
        const orlan::Date periodStart = vdteRowDate;
        // A serial counts days, so adding 1 gives the same time on the following day.
        const orlan::Date periodFinish(periodStart.Serial() + 1);
        const double value = SetupAndReturnTimephaseValue(rstSelection);
        // Zero and negative values stop here, before a store is called, so they do not create a
        // row without hours.
        if (value <= 0) return;
        // AllocateTimephasedData divides by this member, so it has to be set before the call.
        mdblPeriodMinutes = kTimephasedPeriodMinutes;
        AllocateTimephasedData(vlngMode, rstSelection, periodStart, periodFinish, vdteFirst, vdteLast, value);
    } catch (...) {
        ReportPlanTimeFailure("-TS52", messages::kProcessTimephasedDaysError, false);
    }
}

// Scales the stored value by its field ID. Both selections ask for fields 1 and 2, which are
// divided by 1000: a stored 480000 becomes 480 minutes, later 8 hours. After a failure the answer
// is 0, which the caller skips like any value without work.
double clsMSPPlanTime::SetupAndReturnTimephaseValue(orlan::data::Recordset& rstSelection) {
    try {
        const double stored = NzDouble(SelectionValue(rstSelection, "TD_VALUE"));
        switch (modStringHandler::NzLong(SelectionValue(rstSelection, "TD_FIELD_ID"))) {
            case 1: case 2: case 3: case 4: case 7: case 9: return stored / 1000.0;  // work, in minutes
            case 5: case 6: case 8: case 10: return stored / 100.0;                  // cost
            default: return stored;
        }
    } catch (...) {
        ReportPlanTimeFailure("-TS90", messages::kTimephaseValueError, false);
        return 0;
    }
}

// Places one period's value on its day and passes it on in hours. vdblValue is in minutes, and
// both ends of the range belong to it.
void clsMSPPlanTime::AllocateTimephasedData(std::int32_t vlngMode, orlan::data::Recordset& rstSelection,
                                            orlan::Date vdtePeriodStart, orlan::Date vdtePeriodFinish,
                                            orlan::Date vdteFirst, orlan::Date vdteLast, double vdblValue) {
    try {
        // This first test is wider than the range by a day. For a range from the 8th to the 14th,
        // a value of the 7th finishes on the 8th and passes; the day test further down then drops
        // it.
        const bool meetsRange = (vdtePeriodStart >= vdteFirst && vdtePeriodStart <= vdteLast) ||
                                (vdtePeriodFinish >= vdteFirst && vdtePeriodFinish <= vdteLast) ||
                                (vdtePeriodStart >= vdteFirst && vdtePeriodFinish <= vdteLast) ||
                                (vdtePeriodStart <= vdteFirst && vdtePeriodFinish >= vdteLast);
        if (!meetsRange) return;
        // The period is one day, so its whole value lands on the calendar day
        // it starts on (taken from the date itself, not through a date text).
        const orlan::Date day = vdtePeriodStart.DatePart();
        // With a period of 1440 minutes the factor is 1, so 480 minutes stay 480 and become 8
        // hours.
        const double share = vdblValue * kTimephasedPeriodMinutes / mdblPeriodMinutes;
        if (day < vdteFirst || day > vdteLast || share <= 0) return;
        const double hours = share / 60.0;
        // Mode 1 is the timesheet build; any other number goes to the usage rows, for which
        // SelectTimeUsagePlanData passes 2.
        if (vlngMode == 1) StoreTimesheetPlanHours(rstSelection, day, hours);
        else StoreProjectAnalysisWorkfile(rstSelection, day, hours);
    } catch (...) {
        ReportPlanTimeFailure("-TP9", messages::kAllocateTimephasedError, false);
    }
}

// Answers the position from 0 to 6 of the day in the week, or -1 if it is not there. Dates are
// compared for equality, so the day has to come without a time of day, as AllocateTimephasedData
// provides it.
int clsMSPPlanTime::DetermineCounterFromDateArray(orlan::Date vdteDay) const {
    for (int position = 0; position < 7; ++position)
        if (mdteWeekDates[static_cast<std::size_t>(position)] == vdteDay) return position;
    return -1;
}

// One pending row stands for an employee, project and task, with its hours spread over seven day
// slots. A second assignment to the same task adds its hours to the row and leaves the details as
// they are.
bool clsMSPPlanTime::StoreTimesheetPlanHours(orlan::data::Recordset& rstSelection, orlan::Date vdteDay,
                                             double vdblHours) {
    try {
        const std::string key = orlan::CStr(SelectionValue(rstSelection, "Employee Number")) + '\x1f' +
                                orlan::CStr(SelectionValue(rstSelection, "ProjectCode")) + '\x1f' +
                                orlan::CStr(SelectionValue(rstSelection, "TASK_UID"));
        auto [entry, created] = mPendingRowIndex.try_emplace(key, mPendingRows.size());
        // The fixed values are built only for a new key, so later values of the same task cost a
        // lookup and an addition. The day slots start at zero.
        if (created) mPendingRows.push_back({TimesheetPlanValues(rstSelection), {}, 0});
        PendingPlanRow& row = mPendingRows[entry->second];
        const int position = DetermineCounterFromDateArray(vdteDay);
        // The test keeps -1 away from the cast, which would turn it into a huge index.
        if (position >= 0) row.dayHours[static_cast<std::size_t>(position)] += vdblHours;
        return true;
    } catch (...) {
        ReportPlanTimeFailure("-T100", messages::kStoreAnalysisWorkfileError, false);
        return false;
    }
}

bool clsMSPPlanTime::WriteTimesheetPlanRows() {
    // The 8 extra columns are the seven days and the total, which makes 43 values per row.
    return WritePendingRows(TimesheetPlanInsertHead(), std::size(kTimesheetPlanColumns) + 8,
                            [](PendingPlanRow& row, std::vector<Variant>& values) {
                                std::move(row.values.begin(), row.values.end(), std::back_inserter(values));
                                double total = 0;
                                // The total is summed here from the day slots, so it agrees with
                                // the columns beside it: 8, 8, 8, 8, 4, 0 and 0 give 36.
                                for (double hours : row.dayHours) {
                                    values.emplace_back(hours);
                                    total += hours;
                                }
                                values.emplace_back(total);
                            },
                            "-T100");
}

// Writes the pending rows all together or not at all, and leaves none pending either way.
// rowValues must append exactly vlngColumns values per row, because the placeholders are counted
// from that number. With no pending rows the transaction is committed empty and the answer is
// true.
bool clsMSPPlanTime::WritePendingRows(const std::string& vstrInsertHead, std::size_t vlngColumns,
                                      const std::function<void(PendingPlanRow&, std::vector<Variant>&)>& rowValues,
                                      const char* vstrStep) {
    Component& component = ThisComponent();
    // Tells the handler whether this call opened a transaction, so a failure before or in
    // BeginTrans does not roll back one that belongs to someone else.
    bool began = false;
    try {
        std::string rowMarks = "(?";
        for (std::size_t column = 1; column < vlngColumns; ++column) rowMarks += ", ?";
        rowMarks += ")";
        component.connection->BeginTrans();
        began = true;
        // Each pass takes up to kPendingRowsPerInsert rows: 250 rows go out as 100, 100 and 50.
        for (std::size_t first = 0; first < mPendingRows.size(); first += kPendingRowsPerInsert) {
            const std::size_t last = std::min(mPendingRows.size(), first + kPendingRowsPerInsert);
            std::vector<Variant> values;
            values.reserve((last - first) * vlngColumns);
            mstatement = {vstrInsertHead + " VALUES ", {}};
            for (std::size_t row = first; row < last; ++row) {
                mstatement.sql += (row == first ? "" : ", ") + rowMarks;
                // The callbacks move the fixed values out of the row, so a pending row can be
                // written once and has to be gathered anew after a failure.
                rowValues(mPendingRows[row], values);
            }
            // The values are passed separately and not stored in mstatement, so the failure report
            // below receives the text with its placeholders.
            component.connection->Execute(mstatement.sql, values);
        }
        component.connection->CommitTrans();
        ForgetPendingRows();
        return true;
    } catch (...) {
        if (began && component.connection->TransactionLevel() > 0) component.connection->RollbackTrans();
        // Rows are dropped after a failure too, since some may already have given up their values
        // and the next build starts from an empty list.
        ForgetPendingRows();
        // A duplicate row here means the logon's earlier rows were not
        // cleared: logged like any other failure, never passed over.
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kPlanTimeCode, vstrStep),
                                            messages::kStoreAnalysisWorkfileError, mstatement.sql,

                                            modErrorHandler::ReportOptions{std::nullopt, true});
        return false;
    }
}

// Looks a field up by name once per walk and afterwards reads the current record through the
// remembered pointer. It must be given the same recordset for the whole walk, because the cache is
// keyed by name alone; ProcessTimephasedData empties it at the start of the next one.
const Variant& clsMSPPlanTime::SelectionValue(orlan::data::Recordset& rstSelection, std::string_view vstrName) {
    auto found = mSelectionFields.find(vstrName);
    if (found == mSelectionFields.end()) found = mSelectionFields.emplace(vstrName, &rstSelection[vstrName]).first;
    return found->second->Value();
}

// The index holds positions in the row list, so the two must be cleared together. A key left
// behind would send its hours to another row or past the end.
void clsMSPPlanTime::ForgetPendingRows() {
    mPendingRows.clear();
    mPendingRowIndex.clear();
}

}  // namespace ProjectScheduler
