#pragma once

#include <memory>
#include <string>

#include "orlan/data/QueryResult.h"
#include "orlan/data/TableInfo.h"

namespace orlan::data {

// How a table's columns are read from PostgreSQL's catalogue, by every road
// to the server (libpq, ODBC): the query, whose one parameter is the table's
// name, and the description its rows give (nullptr for no rows: no table).
extern const char* const kPostgresTableColumnsQuery;
std::shared_ptr<TableInfo> PostgresTableFromRows(const std::string& table, const QueryResult& rows);

}  // namespace orlan::data
