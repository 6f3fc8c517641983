#pragma once

// A pivot cache's connection as the workbook file keeps it. The data
// layer's own texts for SQLite and PostgreSQL mean nothing to a spreadsheet
// program: the file holds them as the ODBC connection its ODBC driver for
// that database opens (a SQLite file by its absolute path), and a refresh
// here reads that form back. No form keeps a password.

#include <optional>
#include <string>

namespace orlan::excel::detail {

inline constexpr const char* kSqliteOdbcDriver = "SQLite3 ODBC Driver";
inline constexpr const char* kPostgreSqlOdbcDriver = "PostgreSQL Unicode";

struct FileConnection {
    bool oleDb = false;  // else ODBC
    std::string text;
};

// The connection ("OLEDB;..." or "ODBC;...") as the connections part keeps it.
FileConnection ConnectionForTheFile(const std::string& connection);

// The text the data layer opens to refresh a cache over the connection: what
// follows "OLEDB;", or the data layer's own text for an ODBC connection to
// SQLite or PostgreSQL; nullopt for any other.
std::optional<std::string> ConnectionToRefreshWith(const std::string& connection);

}  // namespace orlan::excel::detail
