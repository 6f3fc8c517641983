#include "CrossTabBuilder/PeriodPivot.h"

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/RuntimeError.h"

namespace CrossTabBuilder {

namespace {
constexpr long kInvalidUseOfNull = 94;
}  // namespace

std::string PeriodBound(const orlan::Variant& year, const orlan::Variant& period) {
    if (year.IsNull() && period.IsNull()) orlan::Raise(kInvalidUseOfNull, messages::kNoPeriodBound);
    std::string periodText = OrlanShared::modStringHandler::NzString(period);
    if (periodText.size() == 1) periodText = "0" + periodText;
    return OrlanShared::modStringHandler::NzString(year) + periodText;
}

orlan::data::Statement PeriodPivot::BuildInsert(orlan::data::Recordset& criteria) {
    OrlanShared::Component& component = ThisComponent();
    const std::string from = PeriodBound(criteria["FromFinancialYear"].Value(), criteria["FromPeriod"].Value());
    const std::string to = PeriodBound(criteria["ToFinancialYear"].Value(), criteria["ToPeriod"].Value());
    const std::string& view = Definition().view;
    return InsertFromView({" WHERE (" + view + ".CompanyID = ?) AND " + view + ".YearPeriod >= ? AND " + view +
                               ".YearPeriod <= ?",
                           {orlan::Variant(component.vlngCompanyID), orlan::Variant(from), orlan::Variant(to)}});
}

}  // namespace CrossTabBuilder
