// The columns of the employee hours pivots, in the order their statements
// and row writers name them.
#include <algorithm>

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/EmployeeHoursPivots.h"
#include "CrossTabBuilder/CriteriaConditions.h"
#include "OrlanShared/ModuleSupport.h"
#include "PivotColumns.h"
#include "PivotRowOrder.h"

namespace CrossTabBuilder {

namespace {

using EmployeeHoursKind = PivotColumnKind;

PivotColumn EmployeeHoursText(int field, const char* source) {
    return {"wkgpTextField" + std::to_string(field), source, TextColumnKind(source)};
}

// The columns of the task and actual pivots, the hours column(s) between
// the task's name and the billable flag.
std::vector<PivotColumn> EmployeeTaskColumns(const std::vector<PivotColumn>& hours) {
    std::vector<PivotColumn> columns = {
        EmployeeHoursText(1, "Management Year"), EmployeeHoursText(2, "Management Period"),
        {"wkgpDateField1", "Week End Date", EmployeeHoursKind::Date}, {"wkgpDateField2", "Service Date", EmployeeHoursKind::Date},
        EmployeeHoursText(3, "Customer Code"), EmployeeHoursText(4, "Customer Name"),
        EmployeeHoursText(5, "Project Category"), EmployeeHoursText(6, "Project Line Of Business"),
        EmployeeHoursText(7, "Project Profit Centre"), EmployeeHoursText(8, "Project Code"),
        EmployeeHoursText(9, "Project Title"), EmployeeHoursText(10, "Employee"), EmployeeHoursText(11, "Service"),
        EmployeeHoursText(12, "Work Type"), EmployeeHoursText(13, "Work Id"),
        {"wkgpNumericField1", "Task ID", EmployeeHoursKind::Number}, EmployeeHoursText(14, "TASK_NAME")};
    columns.insert(columns.end(), hours.begin(), hours.end());
    const std::vector<PivotColumn> rest = {
        {"wkgpCheckBoxField1", "Billable", EmployeeHoursKind::Text}, EmployeeHoursText(15, "Service Charge Basis"),
        {"wkgpCheckBoxField2", "Costed", EmployeeHoursKind::Text}, EmployeeHoursText(16, "Service Cost Basis"),
        EmployeeHoursText(17, "Request Number"), EmployeeHoursText(18, "Request Title"),
        EmployeeHoursText(19, "Supervisor"), EmployeeHoursText(20, "Employee Profit Centre"),
        EmployeeHoursText(21, "Employment Basis"), EmployeeHoursText(22, "Employee Line Of Business"),
        EmployeeHoursText(23, "Employee Company"), EmployeeHoursText(24, "Project Company")};
    columns.insert(columns.end(), rest.begin(), rest.end());
    return columns;
}

PivotColumn AvailableColumn(const char* work, const char* source, EmployeeHoursKind kind = EmployeeHoursKind::Text) {
    return {work, source, kind == EmployeeHoursKind::Text ? TextColumnKind(source) : kind};
}

// Each week's hours across, the tasks' projects of each employee down.
orlan::excel::PivotFieldLayout ByWeek(const char* employee, std::vector<std::string> hours) {
    return {{employee, "Project Code"}, {"Week End Date"}, std::move(hours)};
}

// The table the available and forecast hours pivots share, split by project code.
PivotWorkTable AvailablePivotTable() {
    return {"wkEmployeeAvailablePivot", "wkeaUniqueID", "wkeaSystemUserID", "wkeaSystemPID", ""};
}

}  // namespace

PivotDefinition EmployeeTaskForecastPivot() {
    return {"HRMFR005", "COMCL043", "vwORLANHRMFR005",
            EmployeeTaskColumns({{"wkgpDoubleField1", "ForecastWork", EmployeeHoursKind::Double}}), {},
            ByWeek("Employee", {"Forecast Work"})};
}

PivotDefinition EmployeeActualForecastPivot() {
    return {"HRMFR006", "COMCL044", "vwORLANHRMFR006_Actual",
            EmployeeTaskColumns({{"wkgpDoubleField1", "ActualWork", EmployeeHoursKind::Double},
                                 {"wkgpDoubleField2", "ForecastWork", EmployeeHoursKind::Double}}),
            {},
            ByWeek("Employee", {"Actual Work", "Forecast Work"})};
}

PivotDefinition EmployeeAvailableHoursPivot() {
    return {"HRMFR007",
            "COMCL046",
            "vwORLANHRMFR007",
            {AvailableColumn("wkeaManagementYear", "Management Year"),
             AvailableColumn("wkeaManagementPeriod", "Management Period"),
             AvailableColumn("wkeaWeekEndDate", "Week End Date", EmployeeHoursKind::Date),
             AvailableColumn("wkeaDay", "Days", EmployeeHoursKind::Date),
             AvailableColumn("wkeaEmployeeNumber", "Employee Number"),
             AvailableColumn("wkeaEmployeeName", "Employee Name"),
             AvailableColumn("wkeaSupervisorName", "Supervisor"),
             AvailableColumn("wkeaEmploymentBasisDescription", "Employment Basis"),
             AvailableColumn("wkeaEmployeeProfitCentreDescription", "Employee Profit Centre"),
             AvailableColumn("wkeaEmployeeLineOfBusinessDescription", "Employee Line Of Business"),
             AvailableColumn("wkeaEmployeeCompanyID", "CompanyID", EmployeeHoursKind::Number),
             AvailableColumn("wkeaEmployeeCompanyName", "CompanyName"),
             AvailableColumn("wkeaCalendarID", "CalendarID", EmployeeHoursKind::Number),
             AvailableColumn("wkeaHoursAvailable", "Hours Available", EmployeeHoursKind::Double)},
            AvailablePivotTable(),
            {{"Employee Name"}, {"Week End Date"}, {"Hours Available"}}};
}

PivotDefinition EmployeeForecastHoursPivot() {
    return {"HRMFR008",
            "COMCL047",
            "vwORLANHRMFR008",
            {AvailableColumn("wkeaManagementYear", "Management Year"),
             AvailableColumn("wkeaManagementPeriod", "Management Period"),
             AvailableColumn("wkeaWeekEndDate", "Week End Date", EmployeeHoursKind::Date),
             AvailableColumn("wkeaDay", "Service Date", EmployeeHoursKind::Date),
             AvailableColumn("wkeaProjectCode", "Project Code"),
             AvailableColumn("wkeaProjectTitle", "Project Title"),
             AvailableColumn("wkeaCustomerCode", "Customer Code"),
             AvailableColumn("wkeaCustomerName", "Customer Name"),
             AvailableColumn("wkeaLineOfBusinessDescription", "Project Line Of Business"),
             AvailableColumn("wkeaProjectCategoryName", "Project Category"),
             AvailableColumn("wkeaProjectProfitCentreDescription", "Project Profit Centre"),
             AvailableColumn("wkeaProjectCompanyID", "ProjectCompanyID", EmployeeHoursKind::Number),
             AvailableColumn("wkeaProjectCompanyName", "Project Company"),
             AvailableColumn("wkeaEmployeeNumber", "Employee Number"),
             AvailableColumn("wkeaEmployeeName", "Employee Name"),
             AvailableColumn("wkeaSupervisorName", "Supervisor"),
             AvailableColumn("wkeaEmploymentBasisDescription", "Employment Basis"),
             AvailableColumn("wkeaEmployeeProfitCentreDescription", "Employee Profit Centre"),
             AvailableColumn("wkeaEmployeeLineOfBusinessDescription", "Employee Line Of Business"),
             AvailableColumn("wkeaEmployeeCompanyID", "EmployeeCompanyID", EmployeeHoursKind::Number),
             AvailableColumn("wkeaEmployeeCompanyName", "Employee Company"),
             AvailableColumn("wkeaCalendarID", "CalendarID", EmployeeHoursKind::Number),
             AvailableColumn("wkeaCalendarName", "CalendarName"),
             AvailableColumn("wkeaServiceId", "Service"),
             AvailableColumn("wkeaWorkType", "Work Type"),
             AvailableColumn("wkeaWorkId", "Work Id"),
             AvailableColumn("wkeaRequestNumber", "Request Number"),
             AvailableColumn("wkeaRequestTitle", "Request Title"),
             AvailableColumn("wkeaMSP_PROJ_ID", "MSP_PROJ_ID", EmployeeHoursKind::Number),
             AvailableColumn("wkeaMSP_TASK_UID", "Task ID", EmployeeHoursKind::Number),
             AvailableColumn("wkeaHoursAvailable", "HoursAvailable", EmployeeHoursKind::Double),
             AvailableColumn("wkeaHoursForecast", "Hours", EmployeeHoursKind::Double),
             AvailableColumn("wkeaBillable", "Billable"),
             AvailableColumn("wkeaServiceChargeBasis", "Service Charge Basis"),
             AvailableColumn("wkeaCustomerQuoteNumber", "CustomerQuoteNumber"),
             AvailableColumn("wkeaCosted", "Costed"),
             AvailableColumn("wkeaServiceCostBasis", "Service Cost Basis"),
             AvailableColumn("wkeaSupplierPurchaseOrderNumber", "SupplierPurchaseOrderNumber")},
            AvailablePivotTable(),
            ByWeek("Employee Name", {"Hours"})};
}

EmployeeHoursStatements EmployeeHoursInsert(const PivotDefinition& pivot, const std::string& hoursColumn,
                                            const std::string& hoursExpression, const std::string& otherHoursColumn,
                                            const orlan::data::Statement& joinsAndConditions) {
    OrlanShared::Component& component = ThisComponent();
    // The distinct rows are found by sorting or hashing every column. The
    // day, the employee, the task and the hours come first, in that order,
    // so that the sort's comparisons mostly end within them rather than
    // going through the names, which compare case-blind (through lower case
    // on PostgreSQL, the slowest). The project comes last: PostgreSQL tells
    // neighbouring sorted rows apart by comparing from the last column back,
    // and the project is the column that most often differs there. The
    // constants follow it, the logon's typed as the columns they fill. The work columns are listed in the same order, so
    // that the rows go straight from the selection into the table: a
    // subquery that put them back in the table's order cost SQLite a copy of
    // every value.
    const std::vector<std::string> leadingSources = {"Service Date", "Employee", "Task ID", hoursColumn};
    const std::string trailingSource = "Project Code";
    using Pair = std::pair<std::string, std::string>;  // work column, value
    std::vector<Pair> leading(leadingSources.size());
    std::vector<Pair> rest;
    std::vector<Pair> trailing;
    std::vector<Pair> constants = {
        {"wkgpSystemUserID", OrlanShared::support::kTextValue},
        {"wkgpSystemPID", OrlanShared::support::kWholeNumberValue},
        {"wkgpObjectID", OrlanShared::support::kTextValue}};
    std::string hoursWorkColumn;
    for (const PivotColumn& column : pivot.columns) {
        if (column.sourceColumn == otherHoursColumn) {
            constants.emplace_back(column.workColumn, "0");
            continue;
        }
        std::string source;
        if (column.sourceColumn == "TASK_NAME")
            source = "MSP_TASKS_Lite.TASK_NAME";
        else if (column.sourceColumn == hoursColumn) {
            source = hoursExpression;
            hoursWorkColumn = column.workColumn;
        }
        else
            source = SourceColumnSql(pivot, column);
        Pair value{column.workColumn, source};
        const auto lead = std::find(leadingSources.begin(), leadingSources.end(), column.sourceColumn);
        if (lead != leadingSources.end())
            leading[lead - leadingSources.begin()] = std::move(value);
        else if (column.sourceColumn == trailingSource)
            trailing.push_back(std::move(value));
        else
            rest.push_back(std::move(value));
    }
    std::string targets;
    std::string values;
    // The distinct rows counted: the values apart from the constants, each
    // named, as a derived table's columns must be.
    std::string counted;
    std::size_t sourced = 0;  // the values before the constants
    for (const std::vector<Pair>* part : {&leading, &rest, &trailing, &constants})
        for (const auto& [workColumn, value] : *part) {
            if (value.empty()) continue;
            targets += (targets.empty() ? "" : ", ") + workColumn;
            values += (values.empty() ? "" : ", ") + value;
            if (part == &constants) continue;
            if (workColumn == hoursWorkColumn) values += " AS " + hoursColumn;
            counted += (counted.empty() ? "" : ", ") + value + " AS c" + std::to_string(++sourced);
        }
    const orlan::data::Statement rows = " FROM " + pivot.view + joinsAndConditions;
    EmployeeHoursStatements statements{
        {"INSERT INTO wkGenericPivotMapping (" + targets + ") SELECT DISTINCT " + values,
         {orlan::Variant(component.vstrSystemUserID), orlan::Variant(component.vlngPID), orlan::Variant(pivot.pivotId)}},
        "SELECT COUNT(*) FROM (SELECT DISTINCT " + counted + rows + ") DistinctRows"};
    AppendStatement(statements.insert, rows);
    // The rows as the distinct ones are found: day, employee, task and hours first.
    statements.insert.sql += OrderBySelectPlaces(1, sourced) + ";";
    return statements;
}

}  // namespace CrossTabBuilder
