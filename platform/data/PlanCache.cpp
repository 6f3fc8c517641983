#include "orlan/data/PlanCache.h"

namespace orlan::data {

void PlanEachShapeOnce(Connection& connection) {
    if (connection.Dialect() != SqlDialect::PostgreSql || connection.TransactionLevel() == 0) return;
    // Undone with the transaction, whichever way it ends.
    connection.Execute("SET LOCAL plan_cache_mode = force_generic_plan");
}

}  // namespace orlan::data
