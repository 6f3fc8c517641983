#include <fmt/core.h>

#include <iostream>

#include "../report/EmployeeUtilisationReport.h"
#include "DemoPeriods.h"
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

    // Actual utilisation is of posted time: the current year to its last posted period, with the year to date.
    const std::string posted = LastPostedPeriod(demo, year);
    if (posted.empty()) {
        fmt::print("  no time of the year {} is posted yet: no actual utilisation to show\n", year);
    } else {
        const ReportPeriod first{year, "01"}, last{year, posted};
        fmt::print("  actual utilisation of the year {}, periods {} to {} (the last posted), with the year to date\n",
                   year, first.period, last.period);
        std::cout.flush();
        RunEmployeeUtilisationReport(options, first, last, false, {false, false, true, false}, true, std::cout,
                                     std::cout);
    }

    // This period and the two after it, whose time is not posted yet: budget and forecast side by side.
    const ReportPeriod& to = coming[std::min<std::size_t>(2, coming.size() - 1)];
    fmt::print("  budget and forecast utilisation, {}/{} to {}/{} (none of their time posted yet)\n",
               coming.front().year, coming.front().period, to.year, to.period);
    std::cout.flush();
    RunEmployeeUtilisationReport(options, coming.front(), to, false, {true, true, false, false}, false, std::cout,
                                 std::cout);
}

}  // namespace orlan::host::demo
