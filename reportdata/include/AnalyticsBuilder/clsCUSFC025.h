#pragma once

#include <memory>
#include <string>

#include "AnalyticsBuilder/ForecastActualFrame.h"

namespace AnalyticsBuilder {

// Order billings by financial period or by week end date, forecast against
// actual: actual billings from invoices, forecast billings from the orders'
// billing values and forecast time, over nine columns. One
// wkGenericReportMapping row per quote or order and project of the logon,
// rolled up into one wkForecastBillings row per quote or order. The billing
// values report drives it for its order billings: actual only, nine "Act"
// columns.
class clsCUSFC025 : public ForecastActualFrame {
public:
    clsCUSFC025();
    // Releases the reconciliation object and the component's statement executor.
    ~clsCUSFC025() override;

    void pInitializeCUSFC025(const OrlanShared::CallerContext& context);
    // Required before pGenerateWorkfile: a pass that finds rows fails without one.
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);
    void pFromFinancialYear(const std::string& value);
    void pFromFinancialPeriod(const std::string& value);
    void pToFinancialYear(const std::string& value);
    void pToFinancialPeriod(const std::string& value);
    void pFromWeekendDate(orlan::Date value);
    void pToWeekendDate(orlan::Date value);
    // True: by financial period; False: by week end date.
    void pReportingByFinancialPeriod(bool value);
    void pPricesIncludeTax(bool value);
    // Kept; the rows are always per quote or order and project.
    void pReportAmountByProject(bool value);
    void pIncludeItemTypeServices(bool value);
    void pIncludeItemTypeProducts(bool value);
    void pIncludeItemTypeSoftware(bool value);
    void pIncludeItemTypeMisc(bool value);
    void pIncludeTimeMaterials(bool value);
    void poptForecast(bool value);
    void poptActual(bool value);
    void pIncludeVariance(bool value);
    void pIncludeProvisional(bool value);
    void pIncludeUnallocatedOrder(bool value);
    void pAllQuotesOrders(bool value);
    void pAllProjects(bool value);
    // Stops a running generation after the row in hand; kept until set False.
    void pbooCancelProcessing(bool value);
    // True when every chosen pass and the roll-ups ran; False after a
    // failure (reported) or a cancel.
    bool pGenerateWorkfile();

private:
    bool RunReport();
    bool GenerateActualBillings(bool vbooUnallocated);
    bool GenerateForecastBillings();
    Statement BuildActualBillingsSQL(bool vbooUnallocated);
    Statement BuildForecastBillingsSQLByPeriod();
    Statement BuildForecastBillingsSQLByWeekEndDate();
    // The company, quote and project conditions of a forecast selection part.
    Statement ForecastCriteria();

    bool ReportingByWeek() const override { return !mbooReportingByFinancialPeriod; }
    std::optional<orlan::Currency> ForecastAmount(const std::string& number, const std::string& projectCode,
                                                  const ColumnPeriod& period) override;
    std::optional<orlan::Currency> ActualAmount(const std::string& number, const std::string& projectCode,
                                                const ColumnPeriod& period) override;

    std::string mstrFromFinancialYear, mstrFromFinancialPeriod, mstrToFinancialYear, mstrToFinancialPeriod;
    orlan::Date mdatFromWeekendDate, mdatToWeekendDate;
    bool mbooReportingByFinancialPeriod = false;
    bool mbooReportAmountByProject = false;
    bool mbooIncludeItemTypeServices = false;
    bool mbooIncludeItemTypeProducts = false;
    bool mbooIncludeItemTypeSoftware = false;
    bool mbooIncludeItemTypeMisc = false;
    bool mbooIncludeTimeMaterials = false;
};

}  // namespace AnalyticsBuilder
