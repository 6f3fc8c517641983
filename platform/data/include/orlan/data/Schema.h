#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orlan/data/Connection.h"

namespace orlan::data {

// Schema scripts are written once in portable DDL. Inside CREATE TABLE (and
// ALTER TABLE ... ADD COLUMN) the type words that differ between the
// servers' dialects are mapped:
//   IDENTITY                 an integer identity that is the table's primary key
//   DATETIME, DATE           a date-time (a day-only literal equals its midnight)
//   BIT, BOOLEAN             a Boolean stored as 0 and 1
//   VARCHAR(n), CHAR(n), TEXT, MEMO   text compared without regard to case
//                            (on SQL Server Unicode text, by the database's
//                            case-insensitive collation, which is required)
//   MONEY                    an amount of four decimals, read as Currency
//   FLOAT, DOUBLE            a double float
// A work table (keyed by logon, filled and emptied by the components) is
// created as "CREATE WORK TABLE": unlogged on PostgreSQL, an ordinary table
// elsewhere. A CREATE TABLE may end in storage parameters,
// "WITH (FILLFACTOR = 50)", which PostgreSQL keeps and the others leave out.
// Other statements (CREATE INDEX, CREATE VIEW, ...) pass unchanged.
std::vector<std::string> TranslateDdl(std::string_view portableScript, SqlDialect dialect);

// Applies a portable script on a connection in the dialect of its server,
// in one transaction.
void ApplyDdl(Connection& connection, std::string_view portableScript);

// The names of the tables a portable script creates, in order.
std::vector<std::string> TablesCreatedBy(std::string_view portableScript);

}  // namespace orlan::data
