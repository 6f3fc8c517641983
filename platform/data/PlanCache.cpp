#include "orlan/data/PlanCache.h"

namespace orlan::data {

std::optional<Statement> PlanEachShapeOnceStatement(const Connection& connection) {
    if (connection.Dialect() != SqlDialect::PostgreSql || connection.TransactionLevel() == 0) return std::nullopt;
    // SET LOCAL, undone with the transaction whichever way it ends; as a
    // statement with parameters it goes with the statements after it.
    return Statement{"SELECT set_config(?, ?, true)", {"plan_cache_mode", "force_generic_plan"}};
}

void PlanEachShapeOnce(Connection& connection) {
    if (const std::optional<Statement> plan = PlanEachShapeOnceStatement(connection))
        connection.QueryEach({*plan});
}

}  // namespace orlan::data
