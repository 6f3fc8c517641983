#include "CrossTabBuilder/clsPRJFR021.h"

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/RuntimeError.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {

constexpr long kActualHoursNullBound = 94;

std::string WeekEndLiteral(const orlan::Variant& bound) {
    if (bound.IsNull() || bound.IsEmpty()) orlan::Raise(kActualHoursNullBound, messages::kNoWeekEndBound);
    return support::DateLiteral(ThisComponent(), bound.AsDate());
}

// The employee company condition; empty for none. Raises when the range
// cannot be read: the pivot never runs without the filter it was asked for.
std::string EmployeeCompanyFilter(orlan::data::Recordset& criteria, const std::string& callingObjectID) {
    Component& component = ThisComponent();
    if (modStringHandler::VariantToBoolean(criteria["EmployeeCompanyAnalysis"].Value())) {
        const orlan::Variant range =
            modReport::GetEmployeeCompanyAnalysisRange(component, callingObjectID, orlan::Variant(""), "Company", "");
        if (range.IsEmpty() || range.IsNull()) orlan::Raise(kActualHoursNullBound, messages::kNoCompanyRange);
        return range.AsString();
    }
    const orlan::Variant company = criteria["FromSCOId"].Value();
    if (company.IsNull() || modStringHandler::NzLong(company) == 0) return "";
    return "(Company.CompanyID = " + std::to_string(modStringHandler::NzLong(company)) + ")";
}

}  // namespace

clsPRJFR021::clsPRJFR021() : PivotClass(*FindPivot("PRJFR021")) {}

std::string clsPRJFR021::BuildInsert(orlan::data::Recordset& criteria) {
    const std::string& view = Definition().view;
    const std::string from = WeekEndLiteral(criteria["FromServiceOrWeekEndDate"].Value());
    const std::string to = WeekEndLiteral(criteria["ToServiceOrWeekEndDate"].Value());
    const std::string companies = EmployeeCompanyFilter(criteria, CallingObjectID());
    std::string condition = companies.empty() ? "" : companies + " AND ";
    condition += view + ".\"Week End Date\" >= " + from + " AND " + view + ".\"Week End Date\" <= " + to;
    return InsertHead() + " INNER JOIN Company ON " + view + ".EmployeeCompanyID = Company.CompanyID WHERE " +
           condition + ";";
}

}  // namespace CrossTabBuilder
