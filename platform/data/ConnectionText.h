#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orlan/data/ConnectionText.h"
#include "orlan/data/DataTypes.h"

namespace orlan::data {

// What a connection text points at, in the back end's own terms.
struct ConnectionTarget {
    BackendKind kind;
    std::string address;  // SQLite target, libpq URI or ODBC connection string
};

// Reads a connection text; nullopt when it is none of the accepted forms,
// kBadConnectionText when it does not read. The OLE DB form becomes an ODBC
// connection string for the given driver.
std::optional<ConnectionTarget> ParseConnectionText(std::string_view text, std::string_view sqlServerDriver);

// The SQL Server form's server (its Data Source, a port after a comma
// included), database and user, as its items name them.
struct SqlServerFormTarget {
    std::string server, database, user;
};
SqlServerFormTarget SqlServerFormTargetOf(const ConnectionText& text);

// Every byte but letters, digits and "_-.~" as %XX, as in a URL or URI.
std::string PercentEncoded(std::string_view text);

// Why a text that reads names nothing to open, with the forms that are
// accepted; the text is quoted with its passwords masked.
std::string UnknownConnectionTextDescription(std::string_view text);

}  // namespace orlan::data
