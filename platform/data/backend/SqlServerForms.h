#pragma once

#include <string>

namespace orlan::data::sqlserver {

// The statements the data layer sends only to SQL Server, kept together so
// that they can be checked where no SQL Server runs (scripts/check-tsql).

// A table's columns (name, type, nullable, identity, in the primary key);
// its one parameter is the table's name in the connection's default schema.
extern const char* const kTableColumnsQuery;
// The database's collation, which must compare text without regard to case.
extern const char* const kCollationQuery;

// An insert that answers the new identity of its row: OUTPUT INSERTED before
// its rows (DEFAULT VALUES, VALUES or a SELECT); empty when it has none.
std::string WithOutputInserted(const std::string& insertSql, const std::string& identityColumn);

// An inner transaction level: its savepoint, and the rollback to it (SQL
// Server keeps a savepoint until the transaction ends: none is released).
std::string SavepointStatement(const std::string& name);
std::string RollbackToSavepointStatement(const std::string& name);

}  // namespace orlan::data::sqlserver
