// The sample firm's order billings, forecast against actual, over the three
// periods from today's: what `orlan report order-billings` prints.
#include <fmt/core.h>

#include <iostream>

#include "../report/OrderForecastReports.h"
#include "../report/ReportCommands.h"
#include "StoryMoney.h"
#include "DemoSteps.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

double SumOf(DemoContext& demo, const std::string& sql, const std::vector<Variant>& values) {
    data::Recordset sum;
    sum.Open(sql, values, demo.connection);
    return sum.IsEOF() || sum.Fields(0L).Value().IsNull() ? 0.0 : CDbl(sum.Fields(0L).Value());
}

// An order in another currency, invoiced, bills its invoice's amounts each
// converted whole at the invoice's rate; its items, revalued at that rate,
// are priced again from their unit prices converted to the cent. So its
// billings and its value (in the order reports) can be cents apart.
void TellRevaluedOrders(DemoContext& demo) {
    data::Recordset orders;
    orders.Open("SELECT QuoteHeader.QuoteNumber, QuoteHeader.CurrencyCode, MAX(QuoteItemAC.CurrencyRate) AS Rate, "
                "SUM(COALESCE(QuoteItemAC.ItemNettAmount, 0) - COALESCE(QuoteItemAC.ItemTaxAmount, 0)) AS OrderValue "
                "FROM QuoteHeader INNER JOIN QuoteItemAC ON QuoteItemAC.QuoteNumber = QuoteHeader.QuoteNumber "
                "WHERE QuoteHeader.CompanyID = " + std::to_string(sample::kSampleCompanyID) +
                    " AND QuoteHeader.QuoteOrderTypeID = 2 AND QuoteHeader.CurrencyCode <> ? "
                "AND QuoteItemAC.CurrencyRateLockedFlag <> 0 GROUP BY QuoteHeader.QuoteNumber, QuoteHeader.CurrencyCode "
                "ORDER BY QuoteHeader.QuoteNumber",
                {Variant(sample::kSampleCurrencyCode)}, demo.connection);
    for (; !orders.IsEOF(); orders.MoveNext()) {
        const std::string order = CStr(orders["QuoteNumber"].Value());
        const std::string billed = "InvoiceHeader.Reference = ? AND InvoiceHeader.Status NOT IN ('10', '15', '90')";
        const std::vector<Variant> ofOrder{Variant(order)};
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
        const double value = CDbl(orders["OrderValue"].Value());
        const std::string currency = CStr(orders["CurrencyCode"].Value());
        if (Money(items + services, sample::kSampleCurrencyCode) == Money(value, sample::kSampleCurrencyCode)) continue;
        fmt::print("  {} ({}): billed {}, its value in the order reports {}: its invoice's {} amounts are converted "
                   "whole at the invoice's rate (1 {} = {:g} {}), its items revalued at that rate from unit prices "
                   "converted to the cent\n",
                   order, currency, Money(items + services, sample::kSampleCurrencyCode),
                   Money(value, sample::kSampleCurrencyCode), currency, currency, CDbl(orders["Rate"].Value()),
                   sample::kSampleCurrencyCode);
    }
}

}  // namespace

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
    std::cout.flush();
    TellRevaluedOrders(demo);
}

}  // namespace orlan::host::demo
