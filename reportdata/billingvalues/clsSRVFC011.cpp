/*
 * Answers the billing value of a quote or order for a financial year and period, passing the
 * request to the shared quote and order routine with the thread's component. The five item kind
 * flags travel as an array and are taken out again by position, so both methods must agree on
 * their order.
 */
#include "AnalyticsBuilder/clsSRVFC011.h"

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "OrlanShared/modQuoteOrderProcessing.h"

namespace AnalyticsBuilder {

orlan::Currency clsSRVFC011::pGetQuoteOrderBillingValuesByPeriod(
    const std::string& vstrQuoteOrderNumber, const std::string& vstrFinancialYear,
    const std::string& vstrFinancialPeriod, bool vbooIncludeProducts, bool vbooIncludeSoftware, bool vbooIncludeMisc,
    bool vbooIncludeServices, bool vbooIncludeTMServices, bool vbooAmountIncludesTax,
    std::string& rstrBillingStatusIndicator, bool vbooRestrictByProjectCode, const std::string& vstrProjectCode) {
    // No trap of its own: a failure here reaches the caller.
    const bool kinds[5] = {vbooIncludeProducts, vbooIncludeSoftware, vbooIncludeMisc, vbooIncludeServices,
                           vbooIncludeTMServices};
    // The indicator goes down by reference, without a copy, so anything written to it before a
    // failure stays with the caller.
    return PeriodBillingValues(vstrQuoteOrderNumber, vstrFinancialYear, vstrFinancialPeriod, kinds,
                               vbooAmountIncludesTax, rstrBillingStatusIndicator, vbooRestrictByProjectCode,
                               vstrProjectCode);
}

// Year and period are both plain strings and are not checked here; swapping them would still
// compile.
orlan::Currency clsSRVFC011::PeriodBillingValues(const std::string& quoteNumber, const std::string& year,
                                                 const std::string& period, const bool (&kinds)[5],
                                                 bool amountIncludesTax, std::string& statusIndicator,
                                                 bool restrictByProject, const std::string& projectCode) {
    return OrlanShared::modQuoteOrderProcessing::GetQuoteOrderBillingValuesByPeriod(
        ThisComponent(), quoteNumber, year, period, kinds[0], kinds[1], kinds[2], kinds[3], kinds[4],
        amountIncludesTax, statusIndicator, restrictByProject, true, projectCode);
}

}  // namespace AnalyticsBuilder
