#include "orlan/data/Statistics.h"

namespace orlan::data {

void RefreshPlannerStatistics(Connection& connection, const std::string& table,
                              const std::vector<std::string>& columns) {
    if (connection.Dialect() != SqlDialect::PostgreSql) return;
    std::string list;
    for (const std::string& column : columns) list += (list.empty() ? "" : ", ") + column;
    connection.Execute("ANALYZE " + table + (list.empty() ? "" : " (" + list + ")"));
}

}  // namespace orlan::data
