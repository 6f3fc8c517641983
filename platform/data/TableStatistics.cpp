// Planner statistics that follow the rows a run adds to a table.
#include "backend/Backend.h"
#include "orlan/data/Connection.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

constexpr long kFewestRowsToRefresh = 1000;

}  // namespace

void Connection::RowsAdded(const std::string& table, const std::string& columns, long rows) {
    if (!backend_ || backend_->Dialect() != SqlDialect::PostgreSql) return;
    TableGrowth& growth = tableGrowth_[LCase(table)];
    growth.since += rows > 0 ? rows : 0;
    if (growth.since < std::max(kFewestRowsToRefresh, growth.atRefresh)) return;
    // Inside a transaction the refresh would hold its lock until the end: it waits for a call outside one.
    if (transactionLevel_ > 0) return;
    growth.atRefresh += growth.since;
    growth.since = 0;
    Execute("ANALYZE " + table + " (" + columns + ")");
}

}  // namespace orlan::data
