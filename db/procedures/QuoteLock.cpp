#include "orlan/procedures/QuoteLock.h"

namespace orlan::procedures {

void LockQuoteHeader(data::Connection& connection, const std::string& quoteNumber) {
    switch (connection.Kind()) {
        case data::BackendKind::Sqlite: return;
        case data::BackendKind::PostgreSql:
            connection.Execute("SELECT QuoteNumber FROM QuoteHeader WHERE QuoteNumber = ? FOR UPDATE", {quoteNumber});
            return;
        case data::BackendKind::Odbc:
            connection.Execute("UPDATE QuoteHeader SET QuoteNumber = QuoteNumber WHERE QuoteNumber = ?", {quoteNumber});
            return;
    }
}

}  // namespace orlan::procedures
