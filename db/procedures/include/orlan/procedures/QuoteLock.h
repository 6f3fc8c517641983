#pragma once

#include <optional>
#include <string>

#include "orlan/data/Connection.h"

namespace orlan::procedures {

// Takes a quote's header row for the connection's open transaction, so that
// whatever rewrites the quote's values (a reconciliation, the actual
// time-and-materials procedure) takes turns with every other such work on the
// quote until the transaction ends. On PostgreSQL the row is locked (SELECT
// ... FOR UPDATE); on SQLite the transaction began IMMEDIATE and holds the
// database's write lock already; another server gets an update that changes
// nothing but locks the row. Raises what the database raises.
void LockQuoteHeader(data::Connection& connection, const std::string& quoteNumber);
// The same as a statement to send with the transaction's first reads; none on SQLite.
std::optional<data::Statement> QuoteHeaderLock(const data::Connection& connection, const std::string& quoteNumber);
// The lock as a read of the whole header row, where the lock is a read
// (PostgreSQL's FOR UPDATE, which answers the row as the last holder of the
// lock committed it); none where the lock must be taken (LockQuoteHeader)
// before the row is read.
std::optional<data::Statement> QuoteHeaderLockReadingRow(const data::Connection& connection,
                                                         const std::string& quoteNumber);

}  // namespace orlan::procedures
