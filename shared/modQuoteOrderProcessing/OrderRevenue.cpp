// The revenue the period end posted for a quote or order: in one financial
// period and in all periods before one.
#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "modQuoteOrderProcessing/ErrorPoint.h"
#include "modQuoteOrderProcessing/OrderFigures.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modQuoteOrderProcessing {
namespace {

using orlan::data::ShownStatement;
using orlan::data::Statement;
using support::ScopedRecordset;

orlan::Currency SumPostedRevenue(Component& component, const Statement& sql) {
    orlan::Currency total;
    ScopedRecordset sums(component);
    sums.OpenReadOnly(sql);
    for (; !sums->IsEOF(); sums->MoveNext()) total += figures::AmountOf((*sums)["SumOfAdjustedSalesAmount"].Value());
    return total;
}

}  // namespace

orlan::Currency GetQuoteOrderActualRevenueByPeriod(Component& component, const std::string& vstrQuoteOrderNumber,
                                                   const std::string& vstrFinancialYear,
                                                   const std::string& vstrFinancialPeriod, bool vbooIncludeProducts,
                                                   bool vbooIncludeSoftware, bool vbooIncludeMisc,
                                                   bool vbooIncludeServices, bool vbooRestrictByProjectCode,
                                                   const std::string& vstrProjectCode) {
    Statement sql;
    try {
        sql = {"SELECT SUM(AdjustedSalesAmount) AS SumOfAdjustedSalesAmount FROM ProjectPeriodOrderSales "
               "WHERE QuoteNumber = ? AND FinancialYear = ? AND FinancialPeriod = ?",
               {vstrQuoteOrderNumber, vstrFinancialYear, vstrFinancialPeriod}};
        // The project code is compared as given: an empty one is not the no-project code here.
        if (vbooRestrictByProjectCode) support::AppendBound(sql, " AND ProjectCode = ", vstrProjectCode);
        sql.sql += " AND ItemType IN " + figures::AgreedChargeKindList(vbooIncludeProducts, vbooIncludeSoftware,
                                                                       vbooIncludeMisc, vbooIncludeServices);
        sql.sql += " GROUP BY QuoteNumber";
        if (vbooRestrictByProjectCode) sql.sql += ", ProjectCode";
        if (!(vbooIncludeProducts && vbooIncludeSoftware && vbooIncludeMisc && vbooIncludeServices))
            sql.sql += ", ItemType";
        return SumPostedRevenue(component, sql);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, QuoteOrderPoint("-122"), messages::kActualRevenueError, ShownStatement(sql));
        return orlan::Currency();
    }
}

orlan::Currency GetPriorQuoteOrderRevenueValues(Component& component, const std::string& vstrQuoteOrderNumber,
                                                const std::string& vstrFinancialYear,
                                                const std::string& vstrFinancialPeriod, bool vbooIncludeProducts,
                                                bool vbooIncludeSoftware, bool vbooIncludeMisc,
                                                bool vbooIncludeServices, bool vbooRestrictByProjectCode,
                                                const std::string& vstrProjectCode) {
    Statement sql;
    try {
        const std::int64_t key = figures::PeriodKey(vstrFinancialYear, vstrFinancialPeriod);
        sql = {"SELECT SUM(AdjustedSalesAmount) AS SumOfAdjustedSalesAmount FROM ProjectPeriodOrderSales "
               "WHERE QuoteNumber = ? AND " + figures::PeriodKeyExpression("FinancialYear", "FinancialPeriod") +
                   " < ? AND ItemType IN " +
                   figures::AgreedChargeKindList(vbooIncludeProducts, vbooIncludeSoftware, vbooIncludeMisc,
                                                 vbooIncludeServices),
               {vstrQuoteOrderNumber, key}};
        if (vbooRestrictByProjectCode) figures::AppendProjectCodeCondition(sql, "ProjectCode", vstrProjectCode);
        // One row: the sum is the total.
        return SumPostedRevenue(component, sql);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, QuoteOrderPoint("-120"), messages::kPriorRevenueError, ShownStatement(sql));
        return orlan::Currency();
    }
}

}  // namespace OrlanShared::modQuoteOrderProcessing
