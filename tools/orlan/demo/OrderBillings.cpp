// The sample firm's order billings, forecast against actual, over the three
// periods from today's: what `orlan report order-billings` prints.
#include <fmt/core.h>

#include <iostream>

#include "../report/OrderForecastReports.h"
#include "../report/ReportCommands.h"
#include "DemoSteps.h"
#include "RevaluedOrders.h"
#include "StoryMoney.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// An order in another currency, invoiced, bills its invoice's amounts each
// converted whole at the invoice's rate; its items, revalued at that rate,
// are priced again from their unit prices converted to the cent. So its
// billings and its value (in the order reports) can be cents apart.
void TellRevaluedOrders(DemoContext& demo) {
    for (const RevaluedOrder& order : RevaluedOrders(demo)) {
        // The same condition goes into both queries below. It holds one placeholder, which is why
        // the single-value ofOrder serves for each of them.
        const std::string billed = "InvoiceHeader.Reference = ? AND InvoiceHeader.Status NOT IN ('10', '15', '90')";
        const std::vector<Variant> ofOrder{Variant(order.number)};
        // An order's billing is added up from two tables: discounted item amounts without the 'SE'
        // lines here, and the israAmount of the service allocations in the next query.
        const double items = SumOf(demo,
                                   "SELECT SUM(InvoiceItem.ItemDiscountedAmount) FROM InvoiceHeader INNER JOIN InvoiceItem "
                                   "ON InvoiceItem.InvoiceNumber = InvoiceHeader.InvoiceNumber WHERE " + billed +
                                       " AND InvoiceItem.ItemType <> 'SE'",
                                   ofOrder);
        const double services = SumOf(demo,
                                      "SELECT SUM(InvoiceProjectServiceRevAlloc.israAmount) FROM InvoiceHeader INNER JOIN "
                                      "InvoiceProjectServiceRevAlloc ON InvoiceProjectServiceRevAlloc.israInvoiceNumber = "
                                      "InvoiceHeader.InvoiceNumber WHERE " + billed,
                                      ofOrder);
        // The comparison is made on the Money results in the sample currency, the same form that
        // is printed below, so an order is told only when the two printed amounts differ.
        if (Money(items + services, sample::kSampleCurrencyCode) == Money(order.value, sample::kSampleCurrencyCode))
            continue;
        fmt::print("  {} ({}): billed {}, its value in the order reports {}: its invoice's {} amounts are converted "
                   "whole at the invoice's rate (1 {} = {:g} {}), its items revalued at that rate from unit prices "
                   "converted to the cent\n",
                   order.number, order.currency, Money(items + services, sample::kSampleCurrencyCode),
                   Money(order.value, sample::kSampleCurrencyCode), order.currency, order.currency, order.rate,
                   sample::kSampleCurrencyCode);
    }
}

}  // namespace

// Finds the periods that have not ended, runs the billings report over the first three of them,
// then explains the orders whose billed amount and value differ. Without such a period it says so
// and runs no report.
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
    // The test is on the end date, so the period today falls in is kept. On 15 March a period
    // ending 31 March stays and one ending 28 February is dropped. The query's order by year and
    // period makes the first one kept the start of the range.
    for (; !calendar.IsEOF(); calendar.MoveNext())
        if (CDate(calendar["EndDate"].Value()) >= Today())
            periods.push_back({CStr(calendar["FinancialYear"].Value()), CStr(calendar["FinancialPeriod"].Value())});
    calendar.Close();
    // This return must come before the range is built: front() needs an element, and size() - 1
    // would wrap round on an empty vector.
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
    // Index 2 is the third period, cut back to the last one when the calendar runs short: with
    // five periods min(2, 4) gives 2, with two periods min(2, 1) gives 1.
    range.to = periods[std::min<std::size_t>(2, periods.size() - 1)];
    fmt::print("  amounts in {}, the company's currency\n", sample::kSampleCurrencyCode);
    std::cout.flush();
    // Both stream arguments are std::cout, so whatever the report writes to either one appears in
    // the demo's own output.
    RunOrderForecastReport(OrderForecastKind::Billings, options, range, 3, std::cout, std::cout);
    // The lines that follow are written by fmt::print to the C stdout, so what std::cout still
    // holds is pushed out first to keep the report ahead of them.
    std::cout.flush();
    TellRevaluedOrders(demo);
}

}  // namespace orlan::host::demo
