// The time usage build: the planned hours per project, employee, plan task
// and day of a date range, as the logon's "USAGE" analysis rows.
#include <algorithm>
#include <iterator>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "PlanDayWindow.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanTime.h"
#include "ProjectScheduler/messages.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using orlan::Variant;

namespace {

// Gathers planned hours per project, employee, task and day of a date range and writes them as
// analysis rows. Two reads share the same conditions: the first loads the descriptive facts of
// each assignment and employee into a map, the second fetches the narrow time-phased values. The
// walk in mode 2 looks up the facts for each value it stores and adds the hours to a pending row.
// Pending rows point into the facts map instead of copying it, so the map must stay unchanged
// until the rows are written. Main-menu criteria narrow both reads when the caller asks for them.
constexpr const char* kUsagePlanAssignmentView = "vwORLAN_PRP_RES_ProjectAnalysis_PlanAssignment";
// The number a build's rows are counted on from.
constexpr std::int32_t kUsageRowNumberBase = 9000000;
// The main-menu markers for "every profit centre", "every employee" and "every supplier".
constexpr const char* kAllProfitCentres = "!!";
constexpr const char* kAllEmployeesOrSuppliers = "!!!!!!!!";

// The columns a usage row is created with, in the order of the values gathered;
// the hours follow them.
constexpr const char* kUsageRowColumns[] = {
    "wkfuForecastHeaderID", "wkfuMode", "wkfuSystemUserID", "wkfuSystemPID", "wkfuProjectCode",
    "wkfuProjectTaskName", "wkfuEmployeeNumber", "wkfuDate", "wkfuTask_UID", "wkfuWeekEndDate", "wkfuEmployeeName",
    "wkfuProjectTitle", "wkfuCustomerCode", "wkfuCustomerName", "wkfuProjectCategoryCode", "wkfuProjectProfitCentre",
    "wkfuProjectStatus", "wkfuLineOfBusinessCode", "wkfuIsProjectOpen", "wkfuProjectAnalysisCode1",
    "wkfuProjectAnalysisCode2", "wkfuProjectAnalysisCode3", "wkfuProjectAnalysisCode4", "wkfuProjectAnalysisCode5",
    "wkfuProjectAnalysisCode6", "wkfuProjectAnalysisCode7", "wkfuProjectAnalysisCode8", "wkfuProjectAnalysisCode9",
    "wkfuTaskName"};

// The facts of an assignment and employee a usage row takes, in the order
// of the row's columns from the employee's name on; the project code and
// the task's unique ID go to their own places.
constexpr const char* kUsageAssignmentFactColumns[] = {
    "ProjectCode", "TASK_UID", "\"Employee Name\"", "\"Project Title\"", "\"Customer Code\"", "\"Customer Name\"",
    "Category", "\"Profit Centre\"", "Status", "LineOfBusinessCode", "IsStatusOpen", "ProjectAnalysisCode1",
    "ProjectAnalysisCode2", "ProjectAnalysisCode3", "ProjectAnalysisCode4", "ProjectAnalysisCode5",
    "ProjectAnalysisCode6", "ProjectAnalysisCode7", "ProjectAnalysisCode8", "ProjectAnalysisCode9", "TASK_NAME"};
// These positions index UsageAssignmentFacts::values and must follow the order of
// kUsageAssignmentFactColumns; moving a column there means changing them here.
constexpr std::size_t kUsageFactProjectCode = 0;
constexpr std::size_t kUsageFactTaskUID = 1;
// From this position on, the facts are inserted in one run. Of the 21 facts, 19 remain, which with
// the 10 values a row gathers itself fill the 29 entries of kUsageRowColumns.
constexpr std::size_t kUsageFactEmployeeName = 2;

// The separator keeps neighbouring parts apart: plan 1 with assignment 23 and plan 12 with
// assignment 3 would otherwise both begin with "123". Both reads build their keys here, so a
// change to the format reaches the storing and the finding together.
std::string UsageAssignmentKey(const Variant& planID, const Variant& assignmentUID, const Variant& employeeNumber) {
    return orlan::CStr(planID) + '\x1f' + orlan::CStr(assignmentUID) + '\x1f' + orlan::CStr(employeeNumber);
}

// The hours column is added last, matching the value WriteProjectAnalysisRows appends last. The
// head stops before VALUES, which WritePendingRows supplies.
std::string UsageRowInsertHead() {
    std::string columns;
    for (const char* column : kUsageRowColumns) columns += std::string(column) + ", ";
    return "INSERT INTO wkProjectPlanAnalysisDetail (" + columns + "wkfuPlanWorkHours)";
}

// Names with spaces must arrive already quoted. The time usage selection combines these columns
// with the FROM text of PlannedWorkFrom, which names kPlanAssignmentView, so both constants have
// to name the same view.
std::string UsageViewColumn(const std::string& column) {
    return std::string(kUsagePlanAssignmentView) + "." + column;
}

// Whether a criteria field holds a value other than its "all" marker.
bool UsageCriterionSet(const Variant& value, const char* allMarker) {
    // A null field counts as "all", just like the marker, and so adds no condition.
    return !value.IsNull() && orlan::CStr(value) != allMarker;
}

// Null is tested first and reads as false, so it does not reach the conversion.
bool UsageFlagSet(const Variant& flag) { return !flag.IsNull() && orlan::CBool(flag); }

// An analysis-code range: its conditions, none when no code is given. A
// range that could not be read stops the selection rather than widen it.
std::string UsageAnalysisRange(const Variant& range) {
    // An Empty variant is different from an empty text: the first stops the build, the second is
    // passed on and left out when the conditions are joined.
    if (range.IsEmpty()) orlan::Raise(5, "The analysis range of the selection could not be read.");
    return orlan::CStr(range);
}

}  // namespace

// False covers both a reported failure and a range without planned work; in either case the second
// progress step is left out.
bool clsMSPPlanTime::pBuildTimeUsagePlanAnalysisWorkfile(orlan::Date vdteDateFrom, orlan::Date vdteDateTo,
                                                         bool vbolUseMainMenuCriteria) {
    try {
        InitialiseProgress(2);
        IncrementProgress();
        if (!SelectTimeUsagePlanData(vdteDateFrom, vdteDateTo, vbolUseMainMenuCriteria)) return false;
        IncrementProgress();
        return true;
    } catch (...) {
        ReportPlanTimeFailure("-U01", messages::kTimeUsageBuildError, false);
        return false;
    }
}

// The steps depend on their order: clear the old rows, read the facts, walk the values, write the
// rows, then drop the facts. True needs a walk and a write that both succeeded.
bool clsMSPPlanTime::SelectTimeUsagePlanData(orlan::Date vdteDateFrom, orlan::Date vdteDateTo,
                                             bool vbolUseMainMenuCriteria) {
    Component& component = ThisComponent();
    support::ScopedRecordset selection(component);
    try {
        pClearPlanAnalysisDetailWorkfile();
        // The conditions are built once and given to both reads. If the reads chose different
        // assignments, UsageFactsOf would meet a value without facts and raise.
        const orlan::data::Statement mainMenuConditions =
            vbolUseMainMenuCriteria ? TimeUsageMainMenuConditions() : orlan::data::Statement{};
        ReadTimeUsageAssignmentFacts(vdteDateFrom, vdteDateTo, mainMenuConditions);
        // Each row pairs one time-phased value with one assignment and
        // employee, so no two rows are alike; the rest of a usage row's facts
        // are the assignment's, read once above.
        mstatement.sql = "SELECT " + UsageViewColumn("PROJ_ID") + ", " + UsageViewColumn("ASSN_UID") + ", " +
                         UsageViewColumn("\"Employee Number\"") +
                         ", MSP_TIMEPHASED_DATA_Lite.TD_DATE, MSP_TIMEPHASED_DATA_Lite.TD_FIELD_ID, "
                         "MSP_TIMEPHASED_DATA_Lite.TD_VALUE" +
                         PlannedWorkFrom(false);
        // Only the sql member was assigned above, so the parameters of the facts statement are
        // still there. Left in place, they would be bound ahead of this statement's own.
        mstatement.parameters.clear();
        mwhere = mainMenuConditions;
        // The " AND " depends on whether criteria exist, as an empty mwhere would otherwise begin
        // with it. Criteria come before the window, and their parameters are appended in the same
        // order as their placeholders.
        mwhere += (mwhere.sql.empty() ? "" : " AND ") + PlannedWorkWindow(vdteDateFrom, vdteDateTo);
        mstrOrderBy = UsageViewColumn("ProjectCode");
        // PlannedWorkFrom has already opened the WHERE, so the conditions are added with AND.
        mstatement += " AND " + mwhere + " ORDER BY " + mstrOrderBy;
        selection.OpenReadOnly(mstatement);
        // No planned work in the range ends the build here with false and without a report; the
        // old rows are already deleted.
        if (!selection.Ptr() || selection.Empty()) {
            ForgetUsageAssignmentFacts();
            return false;
        }
        // The number is raised before it is used, so the first row of a build gets 9000001 and the
        // second 9000002.
        mlngAnalysisRowID = kUsageRowNumberBase;
        mWeekEndDateOfDay.clear();
        // A negative record count is taken as zero, since casting it to an unsigned size would ask
        // for an enormous reserve. The count is an upper limit, because one selected value creates
        // at most one pending row.
        mPendingRows.reserve(static_cast<std::size_t>(std::max(0L, selection->RecordCount())));
        const bool walked = ProcessTimephasedData(2, *selection, vdteDateFrom, vdteDateTo);
        // The rows take their assignments' facts as they are written.
        const bool written = WriteProjectAnalysisRows();
        // The facts may go only now: until the insert has read them, the pending rows hold
        // pointers into this map.
        ForgetUsageAssignmentFacts();
        return written && walked;
    } catch (...) {
        // Both stores are emptied together, so no pending row is left pointing at facts that are
        // gone.
        ForgetPendingRows();
        ForgetUsageAssignmentFacts();
        ReportPlanTimeFailure("-US4", messages::kTimeUsageBuildError, true);
        return false;
    }
}

// Loads one entry per plan, assignment and employee, so the long descriptive columns are not
// repeated on each time-phased value. The window test is on the assignment's span alone; an
// assignment may therefore have facts here and no value in the later selection.
void clsMSPPlanTime::ReadTimeUsageAssignmentFacts(orlan::Date vdteDateFrom, orlan::Date vdteDateTo,
                                                  const orlan::data::Statement& mainMenuConditions) {
    Component& component = ThisComponent();
    support::ScopedRecordset facts(component);
    ForgetUsageAssignmentFacts();
    std::string columns;
    for (const char* column : kUsageAssignmentFactColumns) columns += ", " + UsageViewColumn(column);
    mstatement = "SELECT " + UsageViewColumn("PROJ_ID") + ", " + UsageViewColumn("ASSN_UID") + ", " +
                 UsageViewColumn("\"Employee Number\"") + columns + " FROM " + kUsagePlanAssignmentView + " WHERE " +
                 (mainMenuConditions.sql.empty() ? orlan::data::Statement{} : mainMenuConditions + " AND ") +
                 plandays::SpanMeetsWindow(UsageViewColumn("ASSN_START_DATE"), UsageViewColumn("ASSN_FINISH_DATE"),
                                           vdteDateFrom, vdteDateTo);
    facts.OpenReadOnly(mstatement);
    // Without a recordset the map stays empty, and the first value that needs facts makes
    // UsageFactsOf raise.
    if (!facts.Ptr()) return;
    orlan::data::Recordset& rows = *facts;
    const long factCount = static_cast<long>(std::size(kUsageAssignmentFactColumns));
    for (; !rows.IsEOF(); rows.MoveNext()) {
        // Inside the loop this name hides the recordset called facts; the records are reached
        // through rows.
        UsageAssignmentFacts facts;
        facts.values.reserve(static_cast<std::size_t>(factCount));
        // The offset of 3 skips PROJ_ID, ASSN_UID and the employee number, which lead the select
        // list as key columns.
        for (long column = 0; column < factCount; ++column) facts.values.push_back(rows.Fields(column + 3).Value());
        // The prefix holds project, employee and task but not the assignment. Two assignments of
        // one employee to the same task therefore share it, and their hours for a day meet in one
        // usage row once the day is appended.
        facts.rowKeyPrefix = orlan::CStr(facts.values[kUsageFactProjectCode]) + '\x1f' +
                             orlan::CStr(rows.Fields(2L).Value()) + '\x1f' +
                             orlan::CStr(facts.values[kUsageFactTaskUID]) + '\x1f';
        mUsageAssignmentFacts.insert_or_assign(
            UsageAssignmentKey(rows.Fields(0L).Value(), rows.Fields(1L).Value(), rows.Fields(2L).Value()),
            std::move(facts));
    }
}

// Keeps the last assignment found, so a run of its values costs three comparisons instead of
// building a key and searching the map. StoreProjectAnalysisWorkfile relies on a side effect:
// after this call mLastUsageEmployee is the employee of the current row.
const clsMSPPlanTime::UsageAssignmentFacts& clsMSPPlanTime::UsageFactsOf(orlan::data::Recordset& rstSelection) {
    const Variant& planID = SelectionValue(rstSelection, "PROJ_ID");
    const Variant& assignmentUID = SelectionValue(rstSelection, "ASSN_UID");
    const Variant& employeeNumber = SelectionValue(rstSelection, "Employee Number");
    // The values of one assignment come one after another.
    if (mLastUsageFacts && orlan::CLng(planID) == orlan::CLng(mLastUsagePlanID) &&
        orlan::CLng(assignmentUID) == orlan::CLng(mLastUsageAssignmentUID) &&
        orlan::CStr(employeeNumber) == orlan::CStr(mLastUsageEmployee))
        return *mLastUsageFacts;
    const auto found = mUsageAssignmentFacts.find(UsageAssignmentKey(planID, assignmentUID, employeeNumber));
    // The two reads disagree only when the plan was saved in between: the build is not trusted then.
    if (found == mUsageAssignmentFacts.end())
        orlan::Raise(5, "A plan assignment changed while the time usage was read; build it again.");
    // The pointer stays good because nothing is added to the map during the walk;
    // ForgetUsageAssignmentFacts resets it when the map is cleared.
    mLastUsageFacts = &found->second;
    mLastUsagePlanID = planID;
    mLastUsageAssignmentUID = assignmentUID;
    mLastUsageEmployee = employeeNumber;
    return found->second;
}

// The pointer must be reset along with the map, or the next lookup could return an entry that no
// longer exists. The remembered IDs may stay, since UsageFactsOf tests the pointer before it
// compares them.
void clsMSPPlanTime::ForgetUsageAssignmentFacts() {
    mUsageAssignmentFacts.clear();
    mLastUsageFacts = nullptr;
}

// Turns the caller's main-menu choices into conditions on the assignment view. The answer is an
// empty statement when nothing is restricted, and both users of it test for that. Errors are
// passed on to SelectTimeUsagePlanData, which reports them.
orlan::data::Statement clsMSPPlanTime::TimeUsageMainMenuConditions() {
    Component& component = ThisComponent();
    orlan::data::RecordsetPtr mainMenu = modMainMenu::GetMainMenu(component, mstrCallingObjectID);
    try {
        // Missing criteria raise an error, because going on would build the usage of everybody as
        // if no restriction had been chosen.
        if (!mainMenu) orlan::Raise(91, "The main-menu criteria of the selection could not be read.");
        orlan::data::Recordset& criteria = *mainMenu;
        // The analysis ranges are conditions the shared routines answer as text.
        std::vector<orlan::data::Statement> conditions;
        const Variant profitCentre = criteria["FromProfitCentre"].Value();
        if (UsageCriterionSet(profitCentre, kAllProfitCentres))
            conditions.push_back({UsageViewColumn("ProfitCentre") + " = ?", {orlan::CStr(profitCentre)}});
        // The flag chooses between two sources: when it is set, the analysis range applies and
        // FromEmployeeCode is not read; otherwise the single code applies unless it is null or the
        // marker.
        if (UsageFlagSet(criteria["EmployeeAnalysis"].Value())) {
            conditions.push_back(
                {UsageAnalysisRange(modReport::GetEmployeeAnalysisRange(
                     component, mstrCallingObjectID, Variant(std::string()), kUsagePlanAssignmentView, "Employee")),
                 {}});
        } else {
            const Variant employee = criteria["FromEmployeeCode"].Value();
            if (UsageCriterionSet(employee, kAllEmployeesOrSuppliers))
                conditions.push_back({UsageViewColumn("\"Employee Number\"") + " = ?", {orlan::CStr(employee)}});
        }
        // The same choice for suppliers, made independently, so an employee range can be combined
        // with a single supplier code.
        if (UsageFlagSet(criteria["SupplierAnalysis"].Value())) {
            conditions.push_back({UsageAnalysisRange(modReport::GetSupplierAnalysisRange(
                                      component, mstrCallingObjectID, Variant(std::string()), kUsagePlanAssignmentView,
                                      "EmployeeSupplier")),
                                  {}});
        } else {
            const Variant supplier = criteria["SupplierCode"].Value();
            if (UsageCriterionSet(supplier, kAllEmployeesOrSuppliers))
                conditions.push_back({UsageViewColumn("EmployeeSupplierCode") + " = ?", {orlan::CStr(supplier)}});
        }
        orlan::data::Statement joined;
        // Empty conditions are passed over, as an analysis range without codes gives one. With a
        // profit centre and a supplier set and an empty employee range between them, the result is
        // two conditions, one AND and two parameters.
        for (const orlan::data::Statement& condition : conditions)
            if (!condition.sql.empty()) joined += (joined.sql.empty() ? "" : " AND ") + condition;
        modDataAccessHandler::CloseRecordset(component, mainMenu);
        return joined;
    } catch (...) {
        // The criteria recordset is closed on this path as well before the error travels on.
        modDataAccessHandler::CloseRecordset(component, mainMenu);
        throw;
    }
}

// Adds one value's hours to the pending row of its project, employee, task and day, creating the
// row at the first value. Nothing reaches the database here; WriteProjectAnalysisRows inserts the
// rows after the walk.
bool clsMSPPlanTime::StoreProjectAnalysisWorkfile(orlan::data::Recordset& rstSelection, orlan::Date vdteDay,
                                                  double vdblHours) {
    Component& component = ThisComponent();
    try {
        // This has to come before the row is built, because it also sets mLastUsageEmployee, which
        // the new row takes as its employee number.
        const UsageAssignmentFacts& assignment = UsageFactsOf(rstSelection);
        const std::vector<Variant>& facts = assignment.values;
        const Variant& projectCode = facts[kUsageFactProjectCode];
        const Variant& taskUID = facts[kUsageFactTaskUID];
        const std::string key = assignment.rowKeyPrefix + std::to_string(static_cast<long>(vdteDay.Serial()));
        // The index offered is the position the new row will get when it is pushed. If the key is
        // already known, nothing is inserted and entry leads to the existing row.
        auto [entry, created] = mPendingRowIndex.try_emplace(key, mPendingRows.size());
        if (created) {
            // Week-end dates are remembered per day, so the calendar is asked once for a day
            // however many assignments have work on it.
            auto weekEnd = mWeekEndDateOfDay.find(vdteDay.Serial());
            if (weekEnd == mWeekEndDateOfDay.end()) {
                orlan::Date weekEndDate;  // the zero date when the calendar does not know the day
                modCalendarHandling::GetWeekEndDateFromDate(component, vdteDay, weekEndDate);
                weekEnd = mWeekEndDateOfDay.emplace(vdteDay.Serial(), weekEndDate).first;
            }
            PendingPlanRow row;
            // These ten values must keep the order of the first ten entries of kUsageRowColumns,
            // from wkfuForecastHeaderID to wkfuWeekEndDate.
            row.values = {Variant(++mlngAnalysisRowID), Variant(messages::kUsageMode),
                          Variant(component.vstrSystemUserID), Variant(static_cast<std::int32_t>(component.vlngPID)),
                          projectCode, Variant(" "), mLastUsageEmployee, Variant(vdteDay), taskUID,
                          Variant(weekEnd->second)};
            // The rest in the order of the facts, as the row's columns take them.
            row.sharedValues = &facts;
            row.sharedFrom = kUsageFactEmployeeName;
            mPendingRows.push_back(std::move(row));
        }
        // Values of the same key are summed: 240 minutes and 60 minutes on one day arrive as 4 and
        // 1 hours and give one row of 5.
        mPendingRows[entry->second].hours += vdblHours;
        return true;
    } catch (...) {
        ReportPlanTimeFailure("-US5", messages::kStoreAnalysisWorkfileError, false);
        return false;
    }
}

bool clsMSPPlanTime::WriteProjectAnalysisRows() {
    // Each row gives 30 values: 10 of its own, 19 shared facts and the hours. That total must
    // equal the count passed here, which sets the number of placeholders per row.
    return WritePendingRows(UsageRowInsertHead(), std::size(kUsageRowColumns) + 1,
                            [](PendingPlanRow& row, std::vector<Variant>& values) {
                                std::move(row.values.begin(), row.values.end(), std::back_inserter(values));
                                // Shared facts are copied, not moved, because several rows, such
                                // as those of different days, can point to the same ones.
                                if (row.sharedValues)
                                    values.insert(values.end(), row.sharedValues->begin() +
                                                                    static_cast<std::ptrdiff_t>(row.sharedFrom),
                                                  row.sharedValues->end());
                                values.emplace_back(row.hours);
                            },
                            "-US5");
}

// The mode is part of the match, so the logon's rows of other modes in the same table are kept.
void clsMSPPlanTime::pClearPlanAnalysisDetailWorkfile() {
    Component& component = ThisComponent();
    mstatement = {
        "DELETE FROM wkProjectPlanAnalysisDetail WHERE wkfuSystemUserID = ? AND wkfuSystemPID = ? "
        "AND wkfuMode = ?",
        {component.vstrSystemUserID, component.vlngPID, messages::kUsageMode}};
    modDataAccessHandler::ExecuteSQLViaSP(component, mstatement.sql, mstatement.parameters);
}

}  // namespace ProjectScheduler
