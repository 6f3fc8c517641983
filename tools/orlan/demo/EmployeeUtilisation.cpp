#include <fmt/core.h>

#include <iostream>

#include "../report/EmployeeUtilisationReport.h"
#include "DemoSteps.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {

namespace {

// The periods of the default calendar from the one holding today on, in order.
std::vector<ReportPeriod> PeriodsFromToday(const DemoContext& demo) {
    data::Recordset periods;
    periods.Open("SELECT FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod FROM FinancialCalendar "
                 "INNER JOIN FinancialCalendarTypes ON FinancialCalendarTypes.CalendarType = FinancialCalendar.CalendarType "
                 "WHERE FinancialCalendarTypes.DefaultTypeFlag = 1 AND FinancialCalendar.EndDate >= ? "
                 "ORDER BY FinancialCalendar.StartDate",
                 {Variant(Today().DatePart())}, demo.connection);
    std::vector<ReportPeriod> result;
    for (; !periods.IsEOF(); periods.MoveNext())
        result.push_back({CStr(periods["FinancialYear"]), CStr(periods["FinancialPeriod"])});
    periods.Close();
    return result;
}

// The last period of the year.
std::string LastPeriodOf(const DemoContext& demo, const std::string& year) {
    data::Recordset last;
    last.Open("SELECT MAX(FinancialCalendar.FinancialPeriod) FROM FinancialCalendar INNER JOIN FinancialCalendarTypes "
              "ON FinancialCalendarTypes.CalendarType = FinancialCalendar.CalendarType WHERE "
              "FinancialCalendarTypes.DefaultTypeFlag = 1 AND FinancialCalendar.FinancialYear = ?",
              {Variant(year)}, demo.connection);
    const std::string period = last.IsEOF() || last.Fields(0L).Value().IsNull() ? "" : CStr(last.Fields(0L).Value());
    last.Close();
    return period;
}

}  // namespace

void ShowEmployeeUtilisation(DemoContext& demo) {
    fmt::print("Employee utilisation\n");
    const std::vector<ReportPeriod> coming = PeriodsFromToday(demo);
    if (coming.empty()) {
        fmt::print("  the calendar holds no period from today on\n");
        return;
    }
    const std::string year = coming.front().year;
    ReportOptions options;
    options.database = demo.connectionText;
    options.user = "DEMO";
    options.companyID = sample::kSampleCompanyID;

    // The whole current year, actual utilisation with the year to date.
    const ReportPeriod first{year, "01"}, last{year, LastPeriodOf(demo, year)};
    fmt::print("  actual utilisation of the year {}, periods {} to {}, with the year to date\n", year, first.period,
               last.period);
    std::cout.flush();
    RunEmployeeUtilisationReport(options, first, last, false, {false, false, true, false}, true, std::cout, std::cout);

    // This period and the two after it: budget, forecast and actual side by side.
    const ReportPeriod& to = coming[std::min<std::size_t>(2, coming.size() - 1)];
    fmt::print("  budget, forecast and actual utilisation, {}/{} to {}/{}\n", coming.front().year,
               coming.front().period, to.year, to.period);
    std::cout.flush();
    RunEmployeeUtilisationReport(options, coming.front(), to, false, {true, true, true, false}, false, std::cout,
                                 std::cout);
}

}  // namespace orlan::host::demo
