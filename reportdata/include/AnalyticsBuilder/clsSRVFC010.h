#pragma once

#include "AnalyticsBuilder/BillingValueService.h"

namespace AnalyticsBuilder {

// The billing value and billing status of one quote or order for one week,
// provisional amounts always included. A failure inside the call is
// reported and answers 0 with the indicator left as it stood.
class clsSRVFC010 : public BillingValueService {
public:
    void pInitializeSRVFC010(const OrlanShared::CallerContext& context) { Initialize(context); }

    orlan::Currency pGetQuoteOrderBillingValuesByWeekEndDate(
        const std::string& vstrQuoteOrderNumber, orlan::Date vdatWeekEndDate, bool vbooIncludeProducts,
        bool vbooIncludeSoftware, bool vbooIncludeMisc, bool vbooIncludeServices, bool vbooIncludeTMServices,
        bool vbooAmountIncludesTax, std::string& rstrBillingStatusIndicator, bool vbooRestrictByProjectCode,
        const std::string& vstrProjectCode = "");

protected:
    // The week's figures; the shared billing value function.
    virtual orlan::Currency WeekBillingValues(const std::string& quoteNumber, orlan::Date weekEndDate,
                                              const bool (&kinds)[5], bool amountIncludesTax,
                                              std::string& statusIndicator, bool restrictByProject,
                                              const std::string& projectCode);
};

}  // namespace AnalyticsBuilder
