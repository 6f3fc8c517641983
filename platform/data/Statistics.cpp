#include "orlan/data/Statistics.h"

#include "orlan/data/QueryResult.h"
#include "orlan/value/Value.h"

namespace orlan::data {
namespace {

// The share of a table's rows a change must reach to be read again (autovacuum's own default).
constexpr double kShareToRefresh = 0.1;

// The rows the planner knows the table by; below 0 when it was never read.
double KnownRows(Connection& connection, const std::string& table) {
    const std::vector<QueryResult> answers =
        connection.QueryEach({{"SELECT reltuples FROM pg_class WHERE oid = to_regclass(?)", {Variant(table)}}});
    const auto& rows = answers.front().rows;
    return rows.empty() || rows.front().front().IsNull() ? -1 : CDbl(rows.front().front());
}

}  // namespace

bool RefreshPlannerStatistics(Connection& connection, const std::string& table,
                              const std::vector<std::string>& columns, long rowsChanged) {
    if (connection.Dialect() != SqlDialect::PostgreSql) return false;
    const double known = KnownRows(connection, table);
    if (known > 0 && rowsChanged < kShareToRefresh * known) return rowsChanged > 0;
    std::string list;
    for (const std::string& column : columns) list += (list.empty() ? "" : ", ") + column;
    connection.Execute("ANALYZE " + table + (list.empty() ? "" : " (" + list + ")"));
    return false;
}

}  // namespace orlan::data
