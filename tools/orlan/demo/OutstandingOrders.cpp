// The sample firm's outstanding orders over the six periods up to today's:
// what `orlan report outstanding-orders --by-project` prints, and why an
// order in another currency stays outstanding by more than what is still
// to deliver.
#include <fmt/core.h>

#include <iostream>

#include "../report/OrderReports.h"
#include "../report/ReportCommands.h"
#include "DemoPeriods.h"
#include "RevaluedOrders.h"
#include "StoryMoney.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// Revenue booked before the invoice is in the company's currency at the rate
// the order was priced at; the invoice revalues the order's items at its own
// rate, and the order's value with them, so the revenue already booked no
// longer takes the order's value to nothing.
void TellRevenueBookedBeforeRevaluation(DemoContext& demo) {
    for (const RevaluedOrder& order : RevaluedOrders(demo)) {
        const double revenue = SumOf(demo, "SELECT SUM(AdjustedSalesAmount) FROM ProjectPeriodOrderSales WHERE "
                                           "QuoteNumber = ?",
                                    {Variant(order.number)});
        if (Money(revenue, sample::kSampleCurrencyCode) == Money(0, sample::kSampleCurrencyCode)) continue;
        fmt::print("  {} ({}): its revenue of {} was booked before its invoice, at the rate the order was priced at; "
                   "the invoice revalued its items at its own rate (1 {} = {:g} {}), so until the invoice is posted "
                   "the order stays outstanding by that difference too\n",
                   order.number, order.currency, Money(revenue, sample::kSampleCurrencyCode), order.currency,
                   order.rate, sample::kSampleCurrencyCode);
    }
}

}  // namespace

void ShowOutstandingOrders(DemoContext& demo) {
    fmt::print("Outstanding orders\n");
    const auto range = SixPeriodsToToday(demo);
    if (!range) {
        fmt::print("  the calendar holds no period up to today\n");
        return;
    }
    ReportOptions options;
    options.database = demo.connectionText;
    options.user = "DEMO";
    options.companyID = sample::kSampleCompanyID;
    fmt::print("  amounts in {}, the company's currency\n", sample::kSampleCurrencyCode);
    std::cout.flush();
    RunOrderReport(OrderReportKind::OutstandingOrders, options, range->first, range->second, true, false, std::cout,
                   std::cout);
    std::cout.flush();
    TellRevenueBookedBeforeRevaluation(demo);
}

}  // namespace orlan::host::demo
