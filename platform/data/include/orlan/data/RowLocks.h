#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/data/Statement.h"

namespace orlan::data {

// Takes, for the transaction in progress, the write locks of the rows of a
// table that a condition picks, one after another in the order of the key
// column. Operations that change rows of the same table each lock them so
// before changing them: two of them then wait for each other in one order,
// never each for the other. On SQLite a transaction that writes holds the
// whole database from its start (it begins IMMEDIATE): nothing to do there.
// The condition is a statement's WHERE text with its parameters.
void LockRowsInKeyOrder(Connection& connection, std::string_view table, std::string_view keyColumn,
                        std::string_view condition, const std::vector<Variant>& parameters = {});
// The statement that does it, to be sent with others in one round trip;
// nothing where there is nothing to do.
std::optional<Statement> RowLockStatement(const Connection& connection, std::string_view table,
                                          std::string_view keyColumn, std::string_view condition,
                                          const std::vector<Variant>& parameters = {});

// The same rule in one statement, for a change whose condition may pick
// other rows by the time it runs than a lock taken just before it picked (a
// row another logon's change made eligible meanwhile): the condition of the
// change, such that the statement first takes the rows' locks in key order
// and then changes just those. The rows are named by `idColumn`, a unique
// column of the table.
std::string RowsTakenInKeyOrder(const Connection& connection, std::string_view table, std::string_view idColumn,
                                std::string_view keyColumns, std::string_view condition);

}  // namespace orlan::data
