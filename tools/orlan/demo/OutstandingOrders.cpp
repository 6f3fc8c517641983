// The sample firm's outstanding orders over the six periods up to today's:
// what `orlan report outstanding-orders --by-project` prints.
#include <fmt/core.h>

#include <iostream>

#include "../report/OrderReports.h"
#include "DemoPeriods.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {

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
}

}  // namespace orlan::host::demo
