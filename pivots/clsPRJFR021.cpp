#include "CrossTabBuilder/clsPRJFR021.h"

#include "CrossTabBuilder/CriteriaConditions.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"

namespace CrossTabBuilder {

clsPRJFR021::clsPRJFR021() : PivotClass(*FindPivot("PRJFR021")) {}

orlan::data::Statement clsPRJFR021::BuildInsert(orlan::data::Recordset& criteria) {
    const std::string& view = Definition().view;
    const orlan::Variant from = DateBound(criteria["FromServiceOrWeekEndDate"].Value(), messages::kNoWeekEndBound);
    const orlan::Variant to = DateBound(criteria["ToServiceOrWeekEndDate"].Value(), messages::kNoWeekEndBound);
    orlan::data::Statement condition = EmployeeCompanyCondition(criteria, CallingObjectID(), "Company");
    // The weeks bound the headers before their lines are summed (WeekEndDay in the view).
    AddCondition(condition, DayTextBound(view + ".WeekEndDay", from.AsDate(), to.AsDate()));
    AddCondition(condition, {view + ".\"Week End Date\" >= ? AND " + view + ".\"Week End Date\" <= ?", {from, to}});
    // And the lines' own weeks, by which the server counts them (LineWeekEndDate in the view).
    AddCondition(condition, {view + ".LineWeekEndDate >= ? AND " + view + ".LineWeekEndDate <= ?", {from, to}});
    orlan::data::Statement joins{" INNER JOIN Company ON " + view + ".EmployeeCompanyID = Company.CompanyID WHERE ", {}};
    AppendStatement(joins, condition);
    // Each row sums lines of the weeks.
    return InsertFromView(joins, {"SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE DAYSHEETDETAIL.\"Week End Date\" >= ? AND "
                                  "DAYSHEETDETAIL.\"Week End Date\" <= ?",
                                  {from, to}});
}

}  // namespace CrossTabBuilder
