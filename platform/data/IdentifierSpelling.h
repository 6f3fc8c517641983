#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orlan::data {

// Servers that fold unquoted names to lower case report column names that
// way. The names are given back the spelling the statement or the schema
// used, so that fields read as the business rules name them.
class IdentifierSpelling {
public:
    explicit IdentifierSpelling(std::string_view statement);
    // The spelling of a reported name: a table column's as the catalogue
    // keeps it (empty when unknown), as SQLite reports it; else as the
    // statement writes it (an alias); else as reported.
    std::string Restore(std::string_view reported, std::string_view catalogueSpelling = {}) const;

private:
    std::vector<std::string> statementNames_;
};

}  // namespace orlan::data
