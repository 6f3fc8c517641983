#include "CrossTabBuilder/clsPRJFR021.h"

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/EmployeeHoursCriteria.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "orlan/value/RuntimeError.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {

constexpr long kActualHoursNullBound = 94;

std::string WeekEndLiteral(const orlan::Variant& bound) {
    if (bound.IsNull() || bound.IsEmpty()) orlan::Raise(kActualHoursNullBound, messages::kNoWeekEndBound);
    return support::DateLiteral(ThisComponent(), bound.AsDate());
}

}  // namespace

clsPRJFR021::clsPRJFR021() : PivotClass(*FindPivot("PRJFR021")) {}

std::string clsPRJFR021::BuildInsert(orlan::data::Recordset& criteria) {
    const std::string& view = Definition().view;
    const std::string from = WeekEndLiteral(criteria["FromServiceOrWeekEndDate"].Value());
    const std::string to = WeekEndLiteral(criteria["ToServiceOrWeekEndDate"].Value());
    const std::string companies = EmployeeCompanyCondition(criteria, CallingObjectID());
    std::string condition = companies.empty() ? "" : companies + " AND ";
    condition += view + ".\"Week End Date\" >= " + from + " AND " + view + ".\"Week End Date\" <= " + to;
    return InsertHead() + " INNER JOIN Company ON " + view + ".EmployeeCompanyID = Company.CompanyID WHERE " +
           condition + ";";
}

}  // namespace CrossTabBuilder
