// The sample firm's outstanding orders over the six periods up to today's:
// what `orlan report outstanding-orders --by-project` prints.
#include <fmt/core.h>

#include <iostream>

#include "../report/OrderReports.h"
#include "DemoSteps.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {

void ShowOutstandingOrders(DemoContext& demo) {
    fmt::print("Outstanding orders\n");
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
        if (CDate(calendar["StartDate"].Value()) <= Today()) todays = static_cast<int>(periods.size());
        periods.push_back({CStr(calendar["FinancialYear"].Value()), CStr(calendar["FinancialPeriod"].Value())});
    }
    calendar.Close();
    if (todays < 0) {
        fmt::print("  the calendar holds no period up to today\n");
        return;
    }
    ReportOptions options;
    options.database = demo.connectionText;
    options.user = "DEMO";
    options.companyID = sample::kSampleCompanyID;
    std::cout.flush();
    RunOrderReport(OrderReportKind::OutstandingOrders, options, periods[static_cast<std::size_t>(std::max(0, todays - 5))],
                   periods[static_cast<std::size_t>(todays)], true, false, std::cout, std::cerr);
}

}  // namespace orlan::host::demo
