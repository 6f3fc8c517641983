#include <fmt/core.h>

#include <iostream>

#include "../report/UtilisationReports.h"
#include "DemoPeriods.h"
#include "DemoSteps.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {

void ShowUtilisationReports(DemoContext& demo) {
    fmt::print("Utilisation reports\n");
    // The last quarter: the period holding today and the two before it.
    data::Recordset periods;
    periods.Open("SELECT FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod, "
                 "FinancialCalendar.StartDate, FinancialCalendar.EndDate FROM FinancialCalendar "
                 "INNER JOIN FinancialCalendarTypes ON FinancialCalendarTypes.CalendarType = FinancialCalendar.CalendarType "
                 "WHERE FinancialCalendarTypes.DefaultTypeFlag = 1 AND FinancialCalendar.StartDate <= ? "
                 "ORDER BY FinancialCalendar.StartDate DESC",
                 {Variant(Today().DatePart())}, demo.connection);
    std::vector<ReportPeriod> quarter;
    for (; !periods.IsEOF() && quarter.size() < 3; periods.MoveNext())
        quarter.push_back({CStr(periods["FinancialYear"]), CStr(periods["FinancialPeriod"])});
    periods.Close();
    if (quarter.empty()) {
        fmt::print("  the calendar holds no period up to today\n");
        return;
    }
    ReportOptions options;
    options.database = demo.connectionText;
    options.user = "DEMO";
    options.companyID = sample::kSampleCompanyID;
    fmt::print("  utilisation against capacity, {}/{} to {}/{}\n", quarter.back().year, quarter.back().period,
               quarter.front().year, quarter.front().period);
    std::cout.flush();
    RunUtilisationReport(options, quarter.back(), quarter.front(), false, std::cout, std::cout);
    // The report's utilisation is of posted time; the weekly hours below read the timesheets themselves.
    std::vector<std::string> unposted;
    for (auto period = quarter.rbegin(); period != quarter.rend(); ++period) {
        const std::string posted = LastPostedPeriod(demo, period->year);
        if (posted.empty() || posted < period->period) unposted.push_back(period->year + "/" + period->period);
    }
    if (!unposted.empty())
        fmt::print("  utilisation counts posted time: {} {} not posted yet, so {} none (the weekly hours below "
                   "count the timesheets themselves)\n",
                   Join(unposted, " and "), unposted.size() == 1 ? "is" : "are", unposted.size() == 1 ? "it shows" : "they show");
    const std::vector<std::string> zeroCapacity = ZeroCapacityEmployees(demo);
    if (!zeroCapacity.empty())
        fmt::print("  {} count with no capacity (their capacity option): the report gives them a utilisation % of 0\n",
                   Join(zeroCapacity, " and "));

    // The weekly hours of the same quarter's weeks.
    data::Recordset weeks;
    weeks.Open("SELECT MIN(WEEKENDDAYS.\"Week End Date\") AS FirstWeek, MAX(WEEKENDDAYS.\"Week End Date\") AS LastWeek "
               "FROM FinancialCalendar INNER JOIN WEEKENDDAYS ON WEEKENDDAYS.Days >= FinancialCalendar.StartDate AND "
               "WEEKENDDAYS.Days <= FinancialCalendar.EndDate WHERE FinancialCalendar.FinancialYear = ? AND "
               "FinancialCalendar.FinancialPeriod = ? OR FinancialCalendar.FinancialYear = ? AND "
               "FinancialCalendar.FinancialPeriod = ?",
               {Variant(quarter.back().year), Variant(quarter.back().period), Variant(quarter.front().year),
                Variant(quarter.front().period)},
               demo.connection);
    const Variant first = weeks["FirstWeek"], last = weeks["LastWeek"];
    weeks.Close();
    if (first.IsNull()) return;
    fmt::print("  weekly hours by kind, weeks ending {} to {}\n", IsoDate(CDate(first)), IsoDate(CDate(last)));
    std::cout.flush();
    RunWeeklyHoursReport(options, CDate(first), CDate(last), "TRAIN", std::cout, std::cout);
}

}  // namespace orlan::host::demo
