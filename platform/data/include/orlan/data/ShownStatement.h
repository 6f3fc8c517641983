#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orlan/data/Statement.h"
#include "orlan/value/Variant.h"

namespace orlan::data {

// A statement as an error report shows it: its text with each "?" written as
// its value's literal, so that the report tells what ran as a statement with
// its values pasted in would have. For reading only, never sent. A NUL in a
// text is shown as \0; a value written to or compared with a column whose
// name speaks of a password is shown as asterisks. Values beyond the marks
// follow the text.
std::string ShownStatement(std::string_view sql, const std::vector<Variant>& values);
inline std::string ShownStatement(const Statement& statement) {
    return ShownStatement(statement.sql, statement.parameters);
}

}  // namespace orlan::data
