// The employee facts a plan resource is kept in step with: the stamp of the
// employee's last change that matters to the plans, and the base calendar of
// the employee's latest availability period.
#include <array>
#include <vector>

#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "PlanningSupport.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modProjectResourcePlanning {
namespace {

using detail::ShownStatement;
using detail::Statement;

// The termination date that tells that the employee has not left: the last day the plans handle.
const orlan::Date kEmployeeHasNotLeft = orlan::DateSerial(2049, 12, 31);

struct PlanningFields {
    const char* objectID;
    std::vector<const char*> fieldNames;  // empty: any field counts
};

// The maintenance-log rows whose change the plans must hear of.
const std::array<PlanningFields, 7> kPlanningFields = {{
    {"HRMFM001",
     {"All Fields", "Profit Centre", "Email Address", "Active Flag?", "Country Code", "Supervisor Employee Code",
      "Employment Basis Code", "Supplier Code", "Analysis Code 1", "Analysis Code 2", "Analysis Code 3",
      "Analysis Code 4", "Analysis Code 5", "Analysis Code 6", "Analysis Code 7", "Analysis Code 8",
      "Analysis Code 9", "Employee Position Code"}},
    {"HRMFM006", {"All Fields", "Skill Code"}},
    {"HRMFM058", {"All Fields", "Calendar ID", "Hire Date", "Termination Date"}},
    {"HRMFM037", {"All Fields", "Hourly Cost", "Gross Hourly Cost", "Total Including GST Cost Rate"}},
    {"HRMFM023", {"All Fields", "On Cost", "Rate"}},
    {"SYSFM006", {}},
    {"SYSFM005", {}},
}};

// Appended to the statement, its objects and fields bound.
void AppendPlanningChangeCondition(Statement& sql) {
    std::string condition;
    for (const PlanningFields& fields : kPlanningFields) {
        std::string alternative = "EmployeeMaintenanceLog.ObjectID = ?";
        sql.parameters.push_back(fields.objectID);
        if (!fields.fieldNames.empty()) {
            std::string names;
            for (const char* name : fields.fieldNames) {
                names += names.empty() ? "?" : ", ?";
                sql.parameters.push_back(name);
            }
            alternative += " AND EmployeeMaintenanceLog.FieldName IN (" + names + ")";
        }
        condition += (condition.empty() ? "(" : " OR (") + alternative + ")";
    }
    sql.sql += "(" + condition + ")";
}

using detail::Point;

}  // namespace

bool UpdateEmployeeLastUsed(Component& component, const std::string& vstrEmployeeNumber) {
    Statement sql;
    support::ScopedRecordset latest(component);
    support::ScopedRecordset employee(component);
    try {
        sql = {"SELECT EmployeeMaintenanceLog.SystemUserID, EmployeeMaintenanceLog.MaintenanceDateTime, "
               "EmployeeMaintenanceLog.EmployeeNumber FROM EmployeeMaintenanceLog "
               "WHERE EmployeeMaintenanceLog.EmployeeNumber = ? AND ",
               {vstrEmployeeNumber}};
        AppendPlanningChangeCondition(sql);
        sql.sql += " ORDER BY EmployeeMaintenanceLog.MaintenanceDateTime DESC";
        latest.OpenReadOnly(sql);
        if (latest.Empty()) return true;

        sql = {"SELECT EMPLOYEE.\"Employee Number\", EMPLOYEE.empmLastPlanningUpdatedDateTime, "
               "EMPLOYEE.empmLastPlanningUpdatedBySystemUserID FROM EMPLOYEE WHERE EMPLOYEE.\"Employee Number\" = ?",
               {vstrEmployeeNumber}};
        employee.OpenDynamic(sql);
        if (employee.Empty()) return true;
        (*employee)["empmLastPlanningUpdatedDateTime"] = (*latest)["MaintenanceDateTime"].Value();
        (*employee)["empmLastPlanningUpdatedBySystemUserID"] = (*latest)["SystemUserID"].Value();
        employee->Update();
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-RX6"), messages::kUpdateEmployeeLastUsedError, ShownStatement(sql));
        return false;
    }
}

bool FindResourceBaseCalendar(Component& component, const std::string& vstrEmployeeNumber,
                              std::string& rstrCalendarName, std::int32_t& rintCalendarID, orlan::Date& rdteHireDate,
                              orlan::Date& rdteTerminationDate, std::int32_t& rintPeriodCount) {
    Statement sql;
    support::ScopedRecordset periods(component);
    try {
        rstrCalendarName.clear();
        rintCalendarID = 0;
        rdteHireDate = orlan::Date();
        rdteTerminationDate = orlan::Date();
        rintPeriodCount = 0;
        sql = {"SELECT EmployeeAvailability.HireDate, EmployeeAvailability.TerminationDate, "
               "EmployeeAvailability.CalendarID, WorkCalendarNames.wcnmCalendarName FROM EmployeeAvailability "
               "INNER JOIN WorkCalendarNames ON EmployeeAvailability.CalendarID = WorkCalendarNames.wcnmCalendarID "
               "WHERE EmployeeAvailability.EmployeeNumber = ? ORDER BY EmployeeAvailability.HireDate DESC",
               {vstrEmployeeNumber}};
        periods.OpenReadOnly(sql);
        if (periods.Empty()) return true;
        rstrCalendarName = modStringHandler::NzString((*periods)["wcnmCalendarName"].Value());
        rintCalendarID = orlan::CLng((*periods)["CalendarID"].Value());
        rdteHireDate = orlan::CDate((*periods)["HireDate"].Value());
        // A period without an end is one the employee has not left, which the plans write as their last day.
        const orlan::Variant termination = (*periods)["TerminationDate"].Value();
        rdteTerminationDate = termination.IsNull() ? kEmployeeHasNotLeft : orlan::CDate(termination);
        rintPeriodCount = periods->RecordCount();
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-RX7"), messages::kFindResourceBaseCalendarError, ShownStatement(sql));
        return false;
    }
}

}  // namespace OrlanShared::modProjectResourcePlanning
