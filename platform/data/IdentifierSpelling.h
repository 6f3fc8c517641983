#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orlan::data {

// Servers that fold unquoted names to lower case report column names that
// way. The names are given back the spelling the schema or the statement
// used, so that fields read as the business rules name them.
class IdentifierSpelling {
public:
    // Remembers the spelling of every name in a schema script.
    static void Remember(std::string_view ddl);

    explicit IdentifierSpelling(std::string_view statement);
    // The spelling of a reported name: as the statement writes it, else as
    // the schema does, else as reported.
    std::string Restore(std::string_view reported) const;

private:
    std::vector<std::string> statementNames_;
};

}  // namespace orlan::data
