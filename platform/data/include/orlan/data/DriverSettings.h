#pragma once

#include <optional>
#include <string>

namespace orlan::data {

// The machine setting (under the product key) that names the ODBC driver
// through which the SQL Server connection form is opened.
inline constexpr const char* kSqlServerDriverSetting = "SQLServerODBCDriver";
inline constexpr const char* kDefaultSqlServerDriver = "ODBC Driver 18 for SQL Server";

// The installation's setting as the machine hive holds it; nullopt when unset.
std::optional<std::string> SqlServerOdbcDriverSetting();
// The installation's driver, else the usual one.
std::string SqlServerOdbcDriver();
// Writes a driver setting into the machine hive now in use: a program that
// moves to hives of its own (a test's, the demo's) keeps reaching its server.
void KeepSqlServerOdbcDriverSetting(const std::optional<std::string>& setting);

}  // namespace orlan::data
