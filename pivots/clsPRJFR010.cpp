#include "CrossTabBuilder/clsPRJFR010.h"

namespace CrossTabBuilder {

clsPRJFR010::clsPRJFR010() : MgtPeriodPivot(*FindPivot("PRJFR010")) {}

std::string clsPRJFR010::Joins() const {
    const std::string& view = Definition().view;
    return " INNER JOIN Company ON " + view + ".EmployeeCompanyID = Company.CompanyID LEFT JOIN EMPLOYEE ON " + view +
           ".Supervisor = EMPLOYEE.\"Employee Number\" LEFT JOIN SERVICES ON " + view + ".Service = SERVICES.ServiceID";
}

}  // namespace CrossTabBuilder
