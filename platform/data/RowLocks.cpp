#include "orlan/data/RowLocks.h"

#include <string>

namespace orlan::data {

std::optional<Statement> RowLockStatement(const Connection& connection, std::string_view table,
                                          std::string_view keyColumn, std::string_view condition,
                                          const std::vector<Variant>& parameters) {
    switch (connection.Dialect()) {
        case SqlDialect::Sqlite:
            return std::nullopt;
        case SqlDialect::PostgreSql:
            // The server locks the rows as the sorted rows come up, so in key order; one
            // row answers, whatever their number.
            return Statement{"SELECT COUNT(*) FROM (SELECT " + std::string(keyColumn) + " FROM " + std::string(table) +
                                 " WHERE " + std::string(condition) + " ORDER BY " + std::string(keyColumn) +
                                 " FOR UPDATE) AS locked",
                             parameters};
        case SqlDialect::SqlServer:
            // SQL Server's own lock order stands, and a deadlock it breaks is retried or told.
            return std::nullopt;
    }
    return std::nullopt;
}

void LockRowsInKeyOrder(Connection& connection, std::string_view table, std::string_view keyColumn,
                        std::string_view condition, const std::vector<Variant>& parameters) {
    if (const std::optional<Statement> lock = RowLockStatement(connection, table, keyColumn, condition, parameters))
        connection.Execute(lock->sql, lock->parameters);
}

std::string RowsTakenInKeyOrder(const Connection& connection, std::string_view table, std::string_view idColumn,
                                std::string_view keyColumns, std::string_view condition) {
    if (connection.Dialect() != SqlDialect::PostgreSql) return std::string(condition);
    const std::string id = std::string(table) + "." + std::string(idColumn);
    return id + " IN (SELECT " + id + " FROM " + std::string(table) + " WHERE " + std::string(condition) +
           " ORDER BY " + std::string(keyColumns) + " FOR UPDATE)";
}

}  // namespace orlan::data
