#pragma once

#include <map>
#include <memory>
#include <string>

#include "AnalyticsBuilder/ForecastActualFrame.h"

namespace AnalyticsBuilder {

// Order revenue by financial period, forecast against actual: actual
// revenue from the project period order sales, forecast revenue from
// forecast timesheets (time and materials) and agreed-charge items, over
// nine columns. One wkGenericReportMapping row per quote or order and
// project of the logon, rolled up into one wkForecastBillings row per quote
// or order.
class clsCUSFC024 : public ForecastActualFrame {
public:
    clsCUSFC024();
    // Releases the reconciliation object and the component's statement executor.
    ~clsCUSFC024() override;

    void pInitializeCUSFC024(const OrlanShared::CallerContext& context);
    // Required before pGenerateWorkfile: a pass that finds rows fails without one.
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);
    void pAllQuotesOrders(bool value);
    void pAllProjects(bool value);
    void poptForecast(bool value);
    void poptActual(bool value);
    void pIncludeVariance(bool value);
    // Written into the criteria text only.
    void pIncludeProvisional(bool value);
    void pIncludeUnallocatedOrder(bool value);
    void pPricesIncludeTax(bool value);
    // Stops a running generation after the row in hand; kept until set False.
    void pbooCancelProcessing(bool value);
    // Both years, then both periods. True when every chosen pass and the
    // roll-ups ran; False after a failure (reported) or a cancel.
    bool pGenerateWorkfile(const std::string& strFromFinancialYear, const std::string& strToFinancialYear,
                           const std::string& strFromFinancialPeriod, const std::string& strToFinancialPeriod);

private:
    bool RunReport(const std::string& fromYear, const std::string& toYear, const std::string& fromPeriod,
                   const std::string& toPeriod);
    void SetItemTypeCriteria();
    // The pairs the forecast selections return, before any pass.
    void CollectForecastPairs();
    // Each quote or order and project's sales of the chosen kinds in each
    // period of the range, read in one statement; the others' actual revenue is 0.
    void CollectSalesPeriods();
    bool GenerateActualRevenue(bool booUnallocated);
    bool GenerateForecastRevenue();
    bool GenerateForecastTMRevenue();
    bool GenerateForecastACRevenue();
    Statement SelectActualOrderRevenue();
    Statement SelectUnallocatedActualRevenue();
    Statement SelectForecastTMRevenue();
    Statement SelectForecastACRevenue();
    Statement ItemTypeCondition(const std::string& column);

    std::optional<orlan::Currency> ForecastAmount(const std::string& number, const std::string& projectCode,
                                                  const ColumnPeriod& period) override;
    std::optional<orlan::Currency> ActualAmount(const std::string& number, const std::string& projectCode,
                                                const ColumnPeriod& period) override;

    bool mbooItemTypeServices = false;
    bool mbooItemTypeProducts = false;
    bool mbooItemTypeSoftware = false;
    bool mbooItemTypeMisc = false;
    // The criteria's IncludeProvisionalOrderItems, Null (or no row) as True.
    bool mbooIncludeProvisionalItems = true;
    // By pair and period, summed as GetQuoteOrderActualRevenueByPeriod sums them.
    std::map<std::string, orlan::Currency> mSalesByPeriod;
    // The pairs of each forecast selection, known with the forecast's pairs.
    std::set<std::string> mTimeAndMaterialsPairs, mAgreedChargePairs;
    bool mbooSalesPeriodsKnown = false;
};

}  // namespace AnalyticsBuilder
