#pragma once

#include <string>

namespace orlan::data {

// The machine setting (under the product key) that names the ODBC driver
// through which the SQL Server connection form is opened.
inline constexpr const char* kSqlServerDriverSetting = "SQLServerODBCDriver";
inline constexpr const char* kDefaultSqlServerDriver = "ODBC Driver 18 for SQL Server";

// The installation's driver, else the usual one.
std::string SqlServerOdbcDriver();

}  // namespace orlan::data
