// The sample firm's order billings, forecast against actual, over the three
// periods from today's: what `orlan report order-billings` prints.
#include <fmt/core.h>

#include <iostream>

#include "../report/OrderForecastReports.h"
#include "DemoSteps.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {

void ShowOrderBillings(DemoContext& demo) {
    fmt::print("Order billings, forecast against actual\n");
    data::Recordset calendar;
    calendar.Open("SELECT FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod, FinancialCalendar.EndDate "
                  "FROM FinancialCalendar INNER JOIN FinancialCalendarTypes "
                  "ON FinancialCalendar.CalendarType = FinancialCalendarTypes.CalendarType "
                  "WHERE FinancialCalendarTypes.DefaultTypeFlag <> 0 "
                  "ORDER BY FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod",
                  demo.connection);
    std::vector<ReportPeriod> periods;
    for (; !calendar.IsEOF(); calendar.MoveNext())
        if (CDate(calendar["EndDate"].Value()) >= Today())
            periods.push_back({CStr(calendar["FinancialYear"].Value()), CStr(calendar["FinancialPeriod"].Value())});
    calendar.Close();
    if (periods.empty()) {
        fmt::print("  the calendar holds no period from today\n");
        return;
    }
    ReportOptions options;
    options.database = demo.connectionText;
    options.user = "DEMO";
    options.companyID = sample::kSampleCompanyID;
    OrderForecastRange range;
    range.from = periods.front();
    range.to = periods[std::min<std::size_t>(2, periods.size() - 1)];
    fmt::print("  amounts in {}, the company's currency\n", sample::kSampleCurrencyCode);
    std::cout.flush();
    RunOrderForecastReport(OrderForecastKind::Billings, options, range, 3, std::cout, std::cout);
}

}  // namespace orlan::host::demo
