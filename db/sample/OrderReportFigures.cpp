// What the order value reports show of the sample firm: every quote's value
// by project over four periods from the third before the history (which a
// quote's reconciliation replaces by its own), software revenue of the
// orders' projects in the three periods before the history, before any order
// of the sample was made and so of no order, and more revenue of no order.
// Later posting and rollback never touch periods before the history.
#include <fmt/core.h>

#include <algorithm>
#include <vector>

#include "OrderSalesBook.h"
#include "SalesSections.h"
#include "SampleBuilder.h"
#include "SampleCompany.h"
#include "SampleRows.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace orlan::sample {
namespace {

constexpr int kOrderFigurePeriods = 4;
constexpr int kOrderSalesPeriods = 3;  // all before the history
constexpr double kOrderFigureDaysPerWeek = 7;

struct OrderFigurePeriod {
    std::string year, period;
    Date end;
};

// The periods from the third before the history, in calendar order.
std::vector<OrderFigurePeriod> OrderFigurePeriods(data::Connection& connection, Date historyStart) {
    data::Recordset calendar;
    calendar.Open("SELECT FinancialYear, FinancialPeriod, EndDate FROM FinancialCalendar WHERE CalendarType = ? "
                  "ORDER BY FinancialYear, FinancialPeriod",
                  {Variant(kSampleCalendarType)}, connection.shared_from_this());
    std::vector<OrderFigurePeriod> periods;
    int firstInHistory = -1;
    for (; !calendar.IsEOF(); calendar.MoveNext()) {
        if (firstInHistory < 0 && CDate(calendar["EndDate"].Value()) >= historyStart)
            firstInHistory = static_cast<int>(periods.size());
        periods.push_back({CStr(calendar["FinancialYear"].Value()), CStr(calendar["FinancialPeriod"].Value()),
                           CDate(calendar["EndDate"].Value())});
    }
    if (firstInHistory < kOrderSalesPeriods) return {};
    const auto first = periods.begin() + (firstInHistory - kOrderSalesPeriods);
    if (periods.end() - first < kOrderFigurePeriods) return {};
    return {first, first + kOrderFigurePeriods};
}

}  // namespace

void AddOrderReportFigures(const SampleBuilder& builder) {
    data::Connection& connection = builder.connection;
    const Date historyStart(Today().Serial() - kOrderFigureDaysPerWeek * builder.size.weeksOfHistory);
    const std::vector<OrderFigurePeriod> periods = OrderFigurePeriods(connection, historyStart);
    if (periods.empty()) return;
    data::Recordset quotes;
    quotes.Open("SELECT QuoteNumber, QuoteOrderTypeID FROM QuoteHeader WHERE CompanyID = " + std::to_string(kCompany) +
                    " ORDER BY QuoteNumber",
                connection.shared_from_this());
    int index = 0;
    OrderSalesBook book(connection);
    for (; !quotes.IsEOF(); quotes.MoveNext(), ++index) {
        const std::string quote = CStr(quotes["QuoteNumber"].Value());
        const bool order = CLng(quotes["QuoteOrderTypeID"].Value()) == 2;
        const std::string project = SampleProjectCode(index % std::max(builder.size.projects, 1));
        const double scale = 1 + index % 5;
        for (int n = 0; n < kOrderFigurePeriods; ++n) {
            const double product = 600 * scale, service = 1800 * scale;
            InsertRow(connection, "QuoteProjectPeriodValues",
                      {{"qppvQuoteNumber", quote}, {"qppvProjectCode", project},
                       {"qppvFinancialYear", periods[n].year}, {"qppvFinancialPeriod", periods[n].period},
                       {"CompanyID", kCompany}, {"qppvProductAmountExTax", product},
                       {"qppvProductAmountIncTax", product * 1.1}, {"qppvServiceAmountExTax", service},
                       {"qppvServiceAmountIncTax", service * 1.1}});
        }
        InsertRow(connection, "QuoteProjectPeriodValues",
                  {{"qppvQuoteNumber", quote}, {"qppvProjectCode", "~~~~~~~~"},
                   {"qppvFinancialYear", periods[0].year}, {"qppvFinancialPeriod", periods[0].period},
                   {"CompanyID", kCompany}, {"qppvMiscAmountExTax", 90 * scale},
                   {"qppvMiscAmountIncTax", 99 * scale}});
        if (!order) continue;
        // Software revenue (the history posts products and services).
        for (int n = 0; n < kOrderSalesPeriods; ++n)
            book.Add(project, quote, "SW", periods[n].year, periods[n].period, periods[n].end, 1200 * scale);
    }
    // Revenue of no order: on a project, and of no project.
    for (const auto& [project, period] : {std::pair{SampleProjectCode(0), periods[1]}, std::pair{std::string("~~~~~~~~"), periods[2]}})
        book.Add(project, "~~~~~~~~", "PP", period.year, period.period, period.end, 350.0);
    book.Write();
    builder.Report("order report figures", index, index);
}

}  // namespace orlan::sample
