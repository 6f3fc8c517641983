#pragma once

#include <functional>
#include <memory>
#include <string>

#include "OrlanShared/CallerContext.h"
#include "orlan/value/Date.h"

namespace CommonKit {
class clsProgressBar;
}

namespace AnalyticsBuilder {

// What the billing values report asks of the order billings class when it
// has it fill the "Order Billings" work tables: its initialise step, the
// options the report hands on, its cancel flag and the generation, True
// when its rows are in place.
class OrderBillingsSource {
public:
    virtual ~OrderBillingsSource() = default;

    virtual void pInitializeCUSFC025(const OrlanShared::CallerContext& context) = 0;
    virtual void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> objProgressBar) = 0;
    virtual void pFromFinancialYear(const std::string& value) = 0;
    virtual void pFromFinancialPeriod(const std::string& value) = 0;
    virtual void pToFinancialYear(const std::string& value) = 0;
    virtual void pToFinancialPeriod(const std::string& value) = 0;
    virtual void pFromWeekendDate(orlan::Date value) = 0;
    virtual void pToWeekendDate(orlan::Date value) = 0;
    virtual void pReportingByFinancialPeriod(bool value) = 0;
    virtual void pAllProjects(bool value) = 0;
    virtual void pAllQuotesOrders(bool value) = 0;
    virtual void poptActual(bool value) = 0;
    virtual void poptForecast(bool value) = 0;
    virtual void pIncludeVariance(bool value) = 0;
    virtual void pIncludeUnallocatedOrder(bool value) = 0;
    virtual void pPricesIncludeTax(bool value) = 0;
    virtual void pIncludeItemTypeMisc(bool value) = 0;
    virtual void pIncludeItemTypeProducts(bool value) = 0;
    virtual void pIncludeItemTypeServices(bool value) = 0;
    virtual void pIncludeItemTypeSoftware(bool value) = 0;
    virtual void pIncludeTimeMaterials(bool value) = 0;
    virtual void pbooCancelProcessing(bool value) = 0;
    virtual bool pGenerateWorkfile() = 0;
};

// Makes the order billings class the report drives. A report given none
// reports its "Order Billings" run as failed.
using OrderBillingsFactory = std::function<std::unique_ptr<OrderBillingsSource>()>;

// The order billings class itself (clsCUSFC025).
OrderBillingsFactory OrderBillingsClass();

}  // namespace AnalyticsBuilder
