// An employee's loaded hourly cost rate at a date, in the currency asked for.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modPrice.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modPrice {

void GetEmployeeLoadedCostRate(Component& component, const std::string& vstrCurrencyCode,
                               const std::string& vstrEmployeeNumber, orlan::Date vdteDate,
                               double& rdblLoadedCostRate) {
    rdblLoadedCostRate = 0;
    if (vstrEmployeeNumber == messages::kNoEmployee) return;
    const std::string sql =
        "SELECT EmployeeCosting.empcLoadedHourlyCostRate, EmployeeCosting.empcCurrencyCode FROM EmployeeCosting "
        "WHERE EmployeeCosting.empcEmployeeNumber = " + support::TextLiteral(component, vstrEmployeeNumber) +
        " AND EmployeeCosting.empcEffectiveDate <= " + support::DateLiteral(component, vdteDate) +
        " ORDER BY EmployeeCosting.empcEffectiveDate DESC";
    support::ScopedRecordset rs(component);
    rs.OpenLookUp(sql);
    if (rs.Empty()) return;
    const double stored = modStringHandler::NzDouble((*rs)["empcLoadedHourlyCostRate"].Value());
    const std::string currency = modStringHandler::NzString((*rs)["empcCurrencyCode"].Value());
    if (currency == vstrCurrencyCode) {
        rdblLoadedCostRate = stored;
        return;
    }
    // Without a rate at the date the exchange rate is 0, and so is the cost.
    double exchangeRate = 0;
    orlan::Date effective;
    GetCurrencyRate(component, currency, vstrCurrencyCode, vdteDate, exchangeRate, effective);
    rdblLoadedCostRate = orlan::Round(stored * exchangeRate, component.companySettings.currencyDecimals);
}

}  // namespace OrlanShared::modPrice
