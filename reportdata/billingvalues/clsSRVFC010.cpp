/*
 * Answers the billing value of a quote or order for one week end date by way of the shared quote
 * and order routine. The public method packs its five item kind flags into an array and guards the
 * call; the inner method unpacks the flags by position, so both must keep the same order. Failures
 * are reported here and do not reach the caller.
 */
#include "AnalyticsBuilder/clsSRVFC010.h"

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modQuoteOrderProcessing.h"

namespace AnalyticsBuilder {

orlan::Currency clsSRVFC010::pGetQuoteOrderBillingValuesByWeekEndDate(
    const std::string& vstrQuoteOrderNumber, orlan::Date vdatWeekEndDate, bool vbooIncludeProducts,
    bool vbooIncludeSoftware, bool vbooIncludeMisc, bool vbooIncludeServices, bool vbooIncludeTMServices,
    bool vbooAmountIncludesTax, std::string& rstrBillingStatusIndicator, bool vbooRestrictByProjectCode,
    const std::string& vstrProjectCode) {
    try {
        const bool kinds[5] = {vbooIncludeProducts, vbooIncludeSoftware, vbooIncludeMisc, vbooIncludeServices,
                               vbooIncludeTMServices};
        // Works on a copy: the caller's indicator changes only after the value has been obtained,
        // and on a failure it keeps what it held before.
        std::string indicator = rstrBillingStatusIndicator;
        const orlan::Currency value = WeekBillingValues(vstrQuoteOrderNumber, vdatWeekEndDate, kinds,
                                                        vbooAmountIncludesTax, indicator, vbooRestrictByProjectCode,
                                                        vstrProjectCode);
        rstrBillingStatusIndicator = indicator;
        return value;
    } catch (...) {
        // Reported under the class code with -W01 added. The caller then gets a default Currency
        // in place of the exception.
        OrlanShared::modErrorHandler::ReportCurrentError(
            ThisComponent(), OrlanShared::support::Point(messages::kSRVFC010Code, "-W01"),
            messages::kSRVFC010BillingValuesError, std::string());
        return orlan::Currency();
    }
}

// The array reference fixes the length at five, so an array of another length does not compile.
orlan::Currency clsSRVFC010::WeekBillingValues(const std::string& quoteNumber, orlan::Date weekEndDate,
                                               const bool (&kinds)[5], bool amountIncludesTax,
                                               std::string& statusIndicator, bool restrictByProject,
                                               const std::string& projectCode) {
    return OrlanShared::modQuoteOrderProcessing::GetQuoteOrderBillingValuesByWeekEndDate(
        ThisComponent(), quoteNumber, weekEndDate, kinds[0], kinds[1], kinds[2], kinds[3], kinds[4],
        amountIncludesTax, statusIndicator, restrictByProject, true, projectCode);
}

}  // namespace AnalyticsBuilder
