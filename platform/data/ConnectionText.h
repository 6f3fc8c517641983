#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orlan/data/DataTypes.h"

namespace orlan::data {

// What a connection text points at, in the back end's own terms.
struct ConnectionTarget {
    BackendKind kind;
    std::string address;  // SQLite target, libpq URI or ODBC connection string
};

// Reads a connection text; nullopt when it is none of the accepted forms.
// The OLE DB form becomes an ODBC connection string for the given driver.
std::optional<ConnectionTarget> ParseConnectionText(std::string_view text, std::string_view sqlServerDriver);

// Replaces the user and password items of a connection text (any form).
std::string WithCredentials(std::string_view text, std::string_view userId, std::string_view password);

}  // namespace orlan::data
