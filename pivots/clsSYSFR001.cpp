#include "CrossTabBuilder/BudgetUtilisationPivots.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"

namespace CrossTabBuilder {

namespace {

// "First Surname" of an employee row's two name columns, Null as empty.
std::string EmployeeFullName(orlan::data::Recordset& row, const char* first, const char* surname) {
    using OrlanShared::modStringHandler::NzString;
    return NzString(row[first].Value()) + " " + NzString(row[surname].Value());
}

}  // namespace

clsSYSFR001::clsSYSFR001()
    : BudgetUtilisationPivot(*FindPivot("SYSFR001"), "Employee", messages::kEmployeeUtilisationText) {}

std::string clsSYSFR001::BuildHolderListSQL() const {
    return "SELECT EMPLOYEE.\"Employee Number\", EMPLOYEE.\"First Name\", EMPLOYEE.Surname, EMPLOYEE.ProfitCentre, "
           "\"PROFIT CENTRE\".\"Profit Centre Description\", EmploymentBasis.EmploymentBasisDescription, "
           "EMPLOYEE_1.\"Employee Number\" AS SupervisorNumber, EMPLOYEE_1.\"First Name\" AS SupervisorFirstName, "
           "EMPLOYEE_1.Surname AS SupervisorSurname, EMPLOYEE.LineOfBusinessCode, "
           "LineOfBusiness.LineOfBusinessDescription "
           "FROM (((EMPLOYEE INNER JOIN \"PROFIT CENTRE\" ON EMPLOYEE.ProfitCentre = \"PROFIT CENTRE\".\"Profit Centre\") "
           "INNER JOIN EmploymentBasis ON EMPLOYEE.EmploymentBasisCode = EmploymentBasis.EmploymentBasisCode) "
           "INNER JOIN LineOfBusiness ON EMPLOYEE.LineOfBusinessCode = LineOfBusiness.LineOfBusinessCode) "
           "LEFT JOIN EMPLOYEE AS EMPLOYEE_1 ON EMPLOYEE.Supervisor = EMPLOYEE_1.\"Employee Number\" "
           "WHERE EMPLOYEE.Active = 1 ORDER BY EMPLOYEE.\"Employee Number\"";
}

std::string clsSYSFR001::HolderKey(orlan::data::Recordset& holder) const {
    return OrlanShared::modStringHandler::NzString(holder["Employee Number"].Value());
}

std::vector<std::string> clsSYSFR001::HolderTexts(orlan::data::Recordset& holder) const {
    using OrlanShared::modStringHandler::NzString;
    // No supervisor row: an empty name, not a lone blank.
    const bool supervised = !holder["SupervisorNumber"].Value().IsNull();
    return {HolderKey(holder),
            EmployeeFullName(holder, "First Name", "Surname"),
            NzString(holder["Profit Centre Description"].Value()),
            NzString(holder["EmploymentBasisDescription"].Value()),
            supervised ? EmployeeFullName(holder, "SupervisorFirstName", "SupervisorSurname") : std::string(),
            NzString(holder["LineOfBusinessDescription"].Value())};
}

}  // namespace CrossTabBuilder
