#include "orlan/procedures/QuoteLock.h"

namespace orlan::procedures {

void LockQuoteHeader(data::Connection& connection, const std::string& quoteNumber) {
    if (const std::optional<data::Statement> lock = QuoteHeaderLock(connection, quoteNumber))
        connection.Execute(lock->sql, lock->parameters);
}

std::optional<data::Statement> QuoteHeaderLock(const data::Connection& connection, const std::string& quoteNumber) {
    switch (connection.Dialect()) {
        case data::SqlDialect::Sqlite: return std::nullopt;
        case data::SqlDialect::PostgreSql:
            return data::Statement{"SELECT QuoteNumber FROM QuoteHeader WHERE QuoteNumber = ? FOR UPDATE", {quoteNumber}};
        case data::SqlDialect::SqlServer:
            return data::Statement{"UPDATE QuoteHeader SET QuoteNumber = QuoteNumber WHERE QuoteNumber = ?", {quoteNumber}};
    }
    return std::nullopt;
}

std::optional<data::Statement> QuoteHeaderLockReadingRow(const data::Connection& connection,
                                                         const std::string& quoteNumber) {
    if (connection.Dialect() != data::SqlDialect::PostgreSql) return std::nullopt;
    return data::Statement{"SELECT * FROM QuoteHeader WHERE QuoteHeader.QuoteNumber = ? FOR UPDATE", {quoteNumber}};
}

}  // namespace orlan::procedures
