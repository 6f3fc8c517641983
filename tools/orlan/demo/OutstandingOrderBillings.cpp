// The sample firm's outstanding order billings over the six periods up to
// today's: what `orlan report billing-values --run outstanding --status`
// prints.
#include <fmt/core.h>

#include <iostream>

#include "../report/BillingValuesReport.h"
#include "DemoPeriods.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {

// Walks the default calendar in order and returns the first and last period of the window, both
// included. The result is empty when no period has started yet, so callers must test it before
// use; the outstanding orders step takes its range from here too.
std::optional<std::pair<ReportPeriod, ReportPeriod>> SixPeriodsToToday(DemoContext& demo) {
    data::Recordset calendar;
    calendar.Open("SELECT FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod, FinancialCalendar.StartDate "
                  "FROM FinancialCalendar INNER JOIN FinancialCalendarTypes "
                  "ON FinancialCalendar.CalendarType = FinancialCalendarTypes.CalendarType "
                  "WHERE FinancialCalendarTypes.DefaultTypeFlag <> 0 "
                  "ORDER BY FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod",
                  demo.connection);
    std::vector<ReportPeriod> periods;
    int todays = -1;
    for (; !calendar.IsEOF(); calendar.MoveNext()) {
        // Uses the size before the push as this period's index. The last period whose start date
        // is not after today wins, and later periods are still added without moving it.
        if (CDate(calendar["StartDate"].Value()) <= Today()) todays = static_cast<int>(periods.size());
        periods.push_back({CStr(calendar["FinancialYear"].Value()), CStr(calendar["FinancialPeriod"].Value())});
    }
    if (todays < 0) return std::nullopt;
    // Five back plus the current one makes six: todays at 7 gives indexes 2 to 7. Near the start
    // of the calendar the window is shorter: todays at 3 gives 0 to 3, four periods.
    return std::make_pair(periods[static_cast<std::size_t>(std::max(0, todays - 5))],
                          periods[static_cast<std::size_t>(todays)]);
}

void ShowOutstandingOrderBillings(DemoContext& demo) {
    fmt::print("Outstanding order billings\n");
    const auto range = SixPeriodsToToday(demo);
    if (!range) {
        fmt::print("  the calendar holds no period up to today\n");
        return;
    }
    ReportOptions options;
    options.database = demo.connectionText;
    options.user = "DEMO";
    options.companyID = sample::kSampleCompanyID;
    // Sets up the same run as the command line named at the top: the outstanding run over the
    // range, with the status letters on. The legend printed after the report explains those
    // letters.
    BillingValuesChoice choice;
    choice.run = BillingValuesRun::Outstanding;
    choice.from = range->first;
    choice.to = range->second;
    choice.status = true;
    choice.totalPrior = true;
    fmt::print("  amounts in {}, the company's currency: each period's billing value, its provisional amounts left "
               "out, less what it billed\n",
               sample::kSampleCurrencyCode);
    // Empties std::cout before the report starts writing to it.
    std::cout.flush();
    RunBillingValuesReport(choice, options, std::cout, std::cout);
    fmt::print("  the letter of a period: of its items, F all billed and posted, P some, N none, V none with "
               "provisional amounts among them\n");
}

}  // namespace orlan::host::demo
