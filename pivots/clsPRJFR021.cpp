#include "CrossTabBuilder/clsPRJFR021.h"

#include "CrossTabBuilder/CriteriaConditions.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"

namespace CrossTabBuilder {

clsPRJFR021::clsPRJFR021() : PivotClass(*FindPivot("PRJFR021")) {}

std::string clsPRJFR021::BuildInsert(orlan::data::Recordset& criteria) {
    const std::string& view = Definition().view;
    const std::string from = DateBoundLiteral(criteria["FromServiceOrWeekEndDate"].Value(), messages::kNoWeekEndBound);
    const std::string to = DateBoundLiteral(criteria["ToServiceOrWeekEndDate"].Value(), messages::kNoWeekEndBound);
    const std::string companies = EmployeeCompanyCondition(criteria, CallingObjectID(), "Company");
    std::string condition = companies.empty() ? "" : companies + " AND ";
    condition += view + ".\"Week End Date\" >= " + from + " AND " + view + ".\"Week End Date\" <= " + to;
    return InsertHead() + " INNER JOIN Company ON " + view + ".EmployeeCompanyID = Company.CompanyID WHERE " +
           condition + ";";
}

}  // namespace CrossTabBuilder
