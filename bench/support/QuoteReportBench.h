#pragma once

// What the benchmarks of the quote and order reports share: the firm sizes,
// the range of report periods and letting go of the components' connections.
// Header-only: the support library does not link the business components.
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "BenchDatabase.h"
#include "CommonKit/CommonKit.h"
#include "SalesDesk/SalesDesk.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::bench {

// 300, 1,000 and 3,000 quotes, or the sizes ORLAN_BENCH_QUOTES names.
inline std::vector<int> QuoteFirmSizes() { return SizesFrom("ORLAN_BENCH_QUOTES", {300, 1000, 3000}); }

// Each run starts with a database of its own, so the components let go of
// the last one first.
inline void ReleaseReportConnections() {
    ReleaseConnections({&CommonKit::ThisComponent(), &SalesDesk::ThisComponent(), &AnalyticsBuilder::ThisComponent()});
}

struct ReportPeriod {
    std::string year, period;
};
struct ReportPeriodRange {
    ReportPeriod from, to;
};

// `count` periods of the default calendar from the first one a row of
// `valueTable` (a quote value table, qppv columns) holds.
inline ReportPeriodRange PeriodsFromFirstValue(const data::ConnectionPtr& connection, const std::string& valueTable,
                                               std::size_t count) {
    data::Recordset first;
    first.Open("SELECT qppvFinancialYear, qppvFinancialPeriod FROM " + valueTable +
                   " ORDER BY qppvFinancialYear, qppvFinancialPeriod",
               connection);
    if (first.IsEOF()) throw std::runtime_error("the firm has no rows in " + valueTable);
    const ReportPeriod start{CStr(first["qppvFinancialYear"].Value()), CStr(first["qppvFinancialPeriod"].Value())};
    first.Close();
    data::Recordset calendar;
    calendar.Open("SELECT FinancialYear, FinancialPeriod FROM FinancialCalendar WHERE CalendarType = 'NORMAL' "
                  "ORDER BY FinancialYear, FinancialPeriod",
                  connection);
    std::vector<ReportPeriod> periods;
    for (; !calendar.IsEOF(); calendar.MoveNext())
        periods.push_back({CStr(calendar["FinancialYear"].Value()), CStr(calendar["FinancialPeriod"].Value())});
    calendar.Close();
    std::size_t at = 0;
    while (at < periods.size() && !(periods[at].year == start.year && periods[at].period == start.period)) ++at;
    if (at == periods.size()) throw std::runtime_error("the calendar lacks " + start.year + "/" + start.period);
    return {periods[at], periods[std::min(periods.size() - 1, at + count - 1)]};
}

}  // namespace orlan::bench
