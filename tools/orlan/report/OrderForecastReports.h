#pragma once

#include <iosfwd>
#include <optional>

#include "ReportCommands.h"
#include "UtilisationReports.h"

namespace orlan::host {

enum class OrderForecastKind { Revenue, Billings };

// The range of a forecast-against-actual report: financial periods, or
// (with weeks set, order billings only) week end dates.
struct OrderForecastRange {
    ReportPeriod from, to;
    std::optional<Date> fromWeek, toWeek;
};

// Order revenue or order billings, forecast against actual, over nine
// columns: layout 1 actual only, 2 forecast and actual, 3 forecast, actual
// and variance. One line per quote or order with the nine captioned
// columns, its project lines under it; a column that holds no figures is
// left out. The revenue report has columns of periods only: weeks are
// refused (UsageError). 1 when the work tables were not built in full.
int RunOrderForecastReport(OrderForecastKind kind, const ReportOptions& options, const OrderForecastRange& range,
                           int layout, std::ostream& out, std::ostream& err);

void AddOrderForecastReports(ReportCommands& commands);

}  // namespace orlan::host
