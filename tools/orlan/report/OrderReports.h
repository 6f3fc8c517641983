#pragma once

#include <iosfwd>

#include "ReportCommands.h"
#include "UtilisationReports.h"

namespace orlan::host {

enum class OrderReportKind { OrderValue, OrderRevenue, OutstandingOrders };

// The order value, order revenue or outstanding orders of every quote or
// order over the six periods from `from` (never past `to`): one line per
// quote or order, with its project lines under it when asked for. 1 when the
// work tables were not built in full.
int RunOrderReport(OrderReportKind kind, const ReportOptions& options, const ReportPeriod& from,
                   const ReportPeriod& to, bool byProject, bool totalPrior, std::ostream& out, std::ostream& err);

void AddOrderReports(ReportCommands& commands);

}  // namespace orlan::host
