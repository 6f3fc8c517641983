/*
 * Passes the calls made through the OrderBillingsSource interface on to a clsCUSFC025 object, so
 * that the report can work with the interface and need not know the class. The settings go through
 * unchanged, and the answer of pGenerateWorkfile comes back as it is. Nothing is kept here besides
 * the object itself, which holds whatever state the settings leave behind.
 */
#include "AnalyticsBuilder/OrderBillingsSource.h"
#include "AnalyticsBuilder/clsCUSFC025.h"

namespace AnalyticsBuilder {
namespace {

// Hands the billing values report's calls on to the order billings class.
class OrderBillingsClassSource final : public OrderBillingsSource {
public:
    void pInitializeCUSFC025(const OrlanShared::CallerContext& context) override {
        orders_.pInitializeCUSFC025(context);
    }
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> objProgressBar) override {
        // The pointer arrives by value and is moved on, so this class keeps no share in the
        // progress bar.
        orders_.pSetProgressBar(std::move(objProgressBar));
    }
    void pFromFinancialYear(const std::string& value) override { orders_.pFromFinancialYear(value); }
    void pFromFinancialPeriod(const std::string& value) override { orders_.pFromFinancialPeriod(value); }
    void pToFinancialYear(const std::string& value) override { orders_.pToFinancialYear(value); }
    void pToFinancialPeriod(const std::string& value) override { orders_.pToFinancialPeriod(value); }
    void pFromWeekendDate(orlan::Date value) override { orders_.pFromWeekendDate(value); }
    void pToWeekendDate(orlan::Date value) override { orders_.pToWeekendDate(value); }
    void pReportingByFinancialPeriod(bool value) override { orders_.pReportingByFinancialPeriod(value); }
    void pAllProjects(bool value) override { orders_.pAllProjects(value); }
    void pAllQuotesOrders(bool value) override { orders_.pAllQuotesOrders(value); }
    void poptActual(bool value) override { orders_.poptActual(value); }
    void poptForecast(bool value) override { orders_.poptForecast(value); }
    void pIncludeVariance(bool value) override { orders_.pIncludeVariance(value); }
    void pIncludeUnallocatedOrder(bool value) override { orders_.pIncludeUnallocatedOrder(value); }
    void pPricesIncludeTax(bool value) override { orders_.pPricesIncludeTax(value); }
    void pIncludeItemTypeMisc(bool value) override { orders_.pIncludeItemTypeMisc(value); }
    void pIncludeItemTypeProducts(bool value) override { orders_.pIncludeItemTypeProducts(value); }
    void pIncludeItemTypeServices(bool value) override { orders_.pIncludeItemTypeServices(value); }
    void pIncludeItemTypeSoftware(bool value) override { orders_.pIncludeItemTypeSoftware(value); }
    void pIncludeTimeMaterials(bool value) override { orders_.pIncludeTimeMaterials(value); }
    void pbooCancelProcessing(bool value) override { orders_.pbooCancelProcessing(value); }
    bool pGenerateWorkfile() override { return orders_.pGenerateWorkfile(); }

private:
    // Held by value: it is created and destroyed together with the source that wraps it.
    clsCUSFC025 orders_;
};

}  // namespace

// Returns a function and not a source, so nothing is built until the function is called. Each call
// makes a new source, owned by the caller, and settings given to one do not reach another.
OrderBillingsFactory OrderBillingsClass() {
    return [] { return std::make_unique<OrderBillingsClassSource>(); };
}

}  // namespace AnalyticsBuilder
