#pragma once

#include "AnalyticsBuilder/BillingValueService.h"

namespace AnalyticsBuilder {

// The billing value and billing status of one quote or order for one
// financial period, provisional amounts always included. A failure inside
// the call reaches the caller.
class clsSRVFC011 : public BillingValueService {
public:
    void pInitializeSRVFC011(const OrlanShared::CallerContext& context) { Initialize(context); }

    orlan::Currency pGetQuoteOrderBillingValuesByPeriod(
        const std::string& vstrQuoteOrderNumber, const std::string& vstrFinancialYear,
        const std::string& vstrFinancialPeriod, bool vbooIncludeProducts, bool vbooIncludeSoftware,
        bool vbooIncludeMisc, bool vbooIncludeServices, bool vbooIncludeTMServices, bool vbooAmountIncludesTax,
        std::string& rstrBillingStatusIndicator, bool vbooRestrictByProjectCode, const std::string& vstrProjectCode = "");

protected:
    // The period's figures; the shared billing value function.
    virtual orlan::Currency PeriodBillingValues(const std::string& quoteNumber, const std::string& year,
                                                const std::string& period, const bool (&kinds)[5],
                                                bool amountIncludesTax, std::string& statusIndicator,
                                                bool restrictByProject, const std::string& projectCode);
};

}  // namespace AnalyticsBuilder
