// The time usage build: the planned hours per project, employee, plan task
// and day of a date range, as the logon's "USAGE" analysis rows.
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

constexpr const char* kUsageView = "vwORLAN_PRP_RES_ProjectAnalysis_PlanAssignment";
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

std::string UsageRowInsert() {
    std::string columns, marks;
    for (const char* column : kUsageRowColumns) {
        columns += std::string(columns.empty() ? "" : ", ") + column;
        marks += marks.empty() ? "?" : ", ?";
    }
    return "INSERT INTO wkProjectPlanAnalysisDetail (" + columns + ", wkfuPlanWorkHours) VALUES (" + marks + ", ?)";
}

std::string UsageViewColumn(const std::string& column) { return std::string(kUsageView) + "." + column; }

// Whether a criteria field holds a value other than its "all" marker.
bool UsageCriterionSet(const Variant& value, const char* allMarker) {
    return !value.IsNull() && orlan::CStr(value) != allMarker;
}

bool UsageFlagSet(const Variant& flag) { return !flag.IsNull() && orlan::CBool(flag); }

// An analysis-code range: its conditions, none when no code is given. A
// range that could not be read stops the selection rather than widen it.
std::string UsageAnalysisRange(const Variant& range) {
    if (range.IsEmpty()) orlan::Raise(5, "The analysis range of the selection could not be read.");
    return orlan::CStr(range);
}

}  // namespace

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

bool clsMSPPlanTime::SelectTimeUsagePlanData(orlan::Date vdteDateFrom, orlan::Date vdteDateTo,
                                             bool vbolUseMainMenuCriteria) {
    Component& component = ThisComponent();
    support::ScopedRecordset selection(component);
    try {
        pClearPlanAnalysisDetailWorkfile();
        std::string columns;
        for (const char* column :
             {"ProjectCode", "\"Project Title\"", "\"Customer Code\"", "\"Customer Name\"", "\"Profit Centre\"",
              "Category", "Status", "IsStatusOpen", "LineOfBusinessCode"})
            columns += UsageViewColumn(column) + ", ";
        for (const char* family : {"ProjectAnalysisCode", "CustomerAnalysisCode"})
            for (int code = 1; code <= 9; ++code) columns += UsageViewColumn(family + std::to_string(code)) + ", ";
        for (const char* column : {"\"Employee Number\"", "\"Employee Name\"", "Supervisor", "Email", "ProfitCentre",
                                   "EmployeePositionCode", "EmploymentBasisCode"})
            columns += UsageViewColumn(column) + ", ";
        for (int code = 1; code <= 9; ++code)
            columns += UsageViewColumn("EmployeeConsolidatedAnalysisCode" + std::to_string(code)) + ", ";
        columns += UsageViewColumn("Active") + ", " + UsageViewColumn("EmployeeSupplierCode") + ", ";
        for (int code = 1; code <= 9; ++code)
            columns += UsageViewColumn("EmployeeSupplierAnalysisCode" + std::to_string(code)) + ", ";
        columns += UsageViewColumn("TASK_UID") + ", " + UsageViewColumn("TASK_NAME") +
                   ", MSP_TASKS_Lite.TASK_START_DATE, MSP_TASKS_Lite.TASK_FINISH_DATE, MSP_TASKS_Lite.TASK_DUR_IS_EST, "
                   "MSP_TASKS_Lite.TASK_DUR, MSP_TASKS_Lite.TASK_WORK, MSP_TASKS_Lite.TASK_ACT_WORK, "
                   "MSP_TASKS_Lite.TASK_REM_WORK, MSP_TASKS_Lite.TASK_DEADLINE, MSP_TASKS_Lite.TASK_CONSTRAINT_TYPE, "
                   "MSP_TASKS_Lite.TASK_CONSTRAINT_DATE, MSP_TASKS_Lite.TASK_TYPE, "
                   "MSP_TASKS_Lite.TASK_IS_EFFORT_DRIVEN, MSP_TASKS_Lite.TASK_PRIORITY, MSP_TASKS_Lite.TASK_PCT_COMP, "
                   "MSP_TASKS_Lite.TASK_IGNORES_RES_CAL, MSP_TASKS_Lite.TASK_CAL_UID, "
                   "MSP_ASSIGNMENTS_Lite.RES_UID, MSP_ASSIGNMENTS_Lite.ASSN_START_DATE, "
                   "MSP_ASSIGNMENTS_Lite.ASSN_FINISH_DATE, MSP_ASSIGNMENTS_Lite.ASSN_WORK, "
                   "MSP_ASSIGNMENTS_Lite.ASSN_BASE_WORK, MSP_ASSIGNMENTS_Lite.ASSN_ACT_WORK, "
                   "MSP_ASSIGNMENTS_Lite.ASSN_REM_WORK, MSP_ASSIGNMENTS_Lite.ASSN_UNITS, "
                   "MSP_ASSIGNMENTS_Lite.ASSN_ACT_START, MSP_ASSIGNMENTS_Lite.ASSN_ACT_FINISH, "
                   "MSP_TIMEPHASED_DATA_Lite.*";
        mstrSQL = "SELECT DISTINCT " + columns + " FROM " + kUsageView +
                  " INNER JOIN MSP_TIMEPHASED_DATA_Lite ON " + UsageViewColumn("PROJ_ID") +
                  " = MSP_TIMEPHASED_DATA_Lite.PROJ_ID AND " + UsageViewColumn("ASSN_UID") +
                  " = MSP_TIMEPHASED_DATA_Lite.TD_REF_UID INNER JOIN MSP_ASSIGNMENTS_Lite ON " +
                  UsageViewColumn("ASSN_UID") + " = MSP_ASSIGNMENTS_Lite.ASSN_UID AND " + UsageViewColumn("PROJ_ID") +
                  " = MSP_ASSIGNMENTS_Lite.PROJ_ID INNER JOIN MSP_TASKS_Lite ON " + UsageViewColumn("TASK_UID") +
                  " = MSP_TASKS_Lite.TASK_UID AND " + UsageViewColumn("PROJ_ID") + " = MSP_TASKS_Lite.PROJ_ID";
        mstrWhere = "MSP_TIMEPHASED_DATA_Lite.TD_CATEGORY = 3 AND (MSP_TIMEPHASED_DATA_Lite.TD_FIELD_ID = 1 OR "
                    "MSP_TIMEPHASED_DATA_Lite.TD_FIELD_ID = 2)";
        if (vbolUseMainMenuCriteria) {
            const std::string criteria = TimeUsageMainMenuConditions();
            if (!criteria.empty()) mstrWhere += " AND " + criteria;
        }
        mstrWhere += " AND " + plandays::SpanMeetsWindow(component, UsageViewColumn("ASSN_START_DATE"),
                                                          UsageViewColumn("ASSN_FINISH_DATE"), vdteDateFrom,
                                                          vdteDateTo);
        mstrOrderBy = UsageViewColumn("ProjectCode");
        mstrSQL += " WHERE " + mstrWhere + " ORDER BY " + mstrOrderBy;
        selection.OpenReadOnly(mstrSQL);
        if (!selection.Ptr() || selection.Empty()) return false;
        mlngAnalysisRowID = kUsageRowNumberBase;
        mWeekEndDateOfDay.clear();
        const bool walked = ProcessTimephasedData(2, *selection, vdteDateFrom, vdteDateTo);
        return WriteProjectAnalysisRows() && walked;
    } catch (...) {
        ForgetPendingRows();
        ReportPlanTimeFailure("-US4", messages::kTimeUsageBuildError, true);
        return false;
    }
}

std::string clsMSPPlanTime::TimeUsageMainMenuConditions() {
    Component& component = ThisComponent();
    orlan::data::RecordsetPtr mainMenu = modMainMenu::GetMainMenu(component, mstrCallingObjectID);
    try {
        if (!mainMenu) orlan::Raise(91, "The main-menu criteria of the selection could not be read.");
        orlan::data::Recordset& criteria = *mainMenu;
        std::vector<std::string> conditions;
        const Variant profitCentre = criteria["FromProfitCentre"].Value();
        if (UsageCriterionSet(profitCentre, kAllProfitCentres))
            conditions.push_back(UsageViewColumn("ProfitCentre") + " = " +
                                 support::TextLiteral(component, orlan::CStr(profitCentre)));
        if (UsageFlagSet(criteria["EmployeeAnalysis"].Value())) {
            conditions.push_back(UsageAnalysisRange(modReport::GetEmployeeAnalysisRange(
                component, mstrCallingObjectID, Variant(std::string()), kUsageView, "Employee")));
        } else {
            const Variant employee = criteria["FromEmployeeCode"].Value();
            if (UsageCriterionSet(employee, kAllEmployeesOrSuppliers))
                conditions.push_back(UsageViewColumn("\"Employee Number\"") + " = " +
                                     support::TextLiteral(component, orlan::CStr(employee)));
        }
        if (UsageFlagSet(criteria["SupplierAnalysis"].Value())) {
            conditions.push_back(UsageAnalysisRange(modReport::GetSupplierAnalysisRange(
                component, mstrCallingObjectID, Variant(std::string()), kUsageView, "EmployeeSupplier")));
        } else {
            const Variant supplier = criteria["SupplierCode"].Value();
            if (UsageCriterionSet(supplier, kAllEmployeesOrSuppliers))
                conditions.push_back(UsageViewColumn("EmployeeSupplierCode") + " = " +
                                     support::TextLiteral(component, orlan::CStr(supplier)));
        }
        std::string text;
        for (const std::string& condition : conditions)
            if (!condition.empty()) text += (text.empty() ? "" : " AND ") + condition;
        modDataAccessHandler::CloseRecordset(component, mainMenu);
        return text;
    } catch (...) {
        modDataAccessHandler::CloseRecordset(component, mainMenu);
        throw;
    }
}

bool clsMSPPlanTime::StoreProjectAnalysisWorkfile(orlan::data::Recordset& rstSelection, orlan::Date vdteDay,
                                                  double vdblHours) {
    Component& component = ThisComponent();
    try {
        auto field = [&](const char* name) -> Variant { return rstSelection[name].Value(); };
        const Variant projectCode = field("ProjectCode");
        const Variant employeeNumber = field("Employee Number");
        const Variant taskUID = field("TASK_UID");
        const std::string key = orlan::CStr(projectCode) + '\x1f' + orlan::CStr(employeeNumber) + '\x1f' +
                                orlan::CStr(taskUID) + '\x1f' + std::to_string(vdteDay.Serial());
        auto [entry, created] = mPendingRowIndex.try_emplace(key, mPendingRows.size());
        if (created) {
            auto weekEnd = mWeekEndDateOfDay.find(vdteDay.Serial());
            if (weekEnd == mWeekEndDateOfDay.end()) {
                orlan::Date weekEndDate;  // the zero date when the calendar does not know the day
                modCalendarHandling::GetWeekEndDateFromDate(component, vdteDay, weekEndDate);
                weekEnd = mWeekEndDateOfDay.emplace(vdteDay.Serial(), weekEndDate).first;
            }
            PendingPlanRow row;
            row.values = {Variant(++mlngAnalysisRowID), Variant(messages::kUsageMode),
                          Variant(component.vstrSystemUserID), Variant(static_cast<std::int32_t>(component.vlngPID)),
                          projectCode, Variant(" "), employeeNumber, Variant(vdteDay), taskUID,
                          Variant(weekEnd->second), field("Employee Name"), field("Project Title"),
                          field("Customer Code"), field("Customer Name"), field("Category"), field("Profit Centre"),
                          field("Status"), field("LineOfBusinessCode"), field("IsStatusOpen")};
            for (int code = 1; code <= 9; ++code)
                row.values.push_back(rstSelection["ProjectAnalysisCode" + std::to_string(code)].Value());
            row.values.push_back(field("TASK_NAME"));
            mPendingRows.push_back(std::move(row));
        }
        mPendingRows[entry->second].hours += vdblHours;
        return true;
    } catch (...) {
        ReportPlanTimeFailure("-US5", messages::kStoreAnalysisWorkfileError, false);
        return false;
    }
}

bool clsMSPPlanTime::WriteProjectAnalysisRows() {
    Component& component = ThisComponent();
    bool began = false;
    try {
        mstrSQL = UsageRowInsert();
        component.connection->BeginTrans();
        began = true;
        for (const PendingPlanRow& row : mPendingRows) {
            std::vector<Variant> values = row.values;
            values.emplace_back(row.hours);
            component.connection->Execute(mstrSQL, values);
        }
        component.connection->CommitTrans();
        ForgetPendingRows();
        return true;
    } catch (...) {
        if (began && component.connection->TransactionLevel() > 0) component.connection->RollbackTrans();
        ForgetPendingRows();
        ReportPlanTimeFailure("-US5", messages::kStoreAnalysisWorkfileError, true);
        return false;
    }
}

void clsMSPPlanTime::pClearPlanAnalysisDetailWorkfile() {
    Component& component = ThisComponent();
    mstrSQL = "DELETE FROM wkProjectPlanAnalysisDetail WHERE wkfuSystemUserID = " +
              support::TextLiteral(component, component.vstrSystemUserID) +
              " AND wkfuSystemPID = " + support::NumberLiteral(component, component.vlngPID) +
              " AND wkfuMode = " + support::TextLiteral(component, messages::kUsageMode);
    modDataAccessHandler::ExecuteSQLViaSP(component, mstrSQL);
}

}  // namespace ProjectScheduler
