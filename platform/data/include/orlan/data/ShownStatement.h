#pragma once

#include <cstddef>
#include <functional>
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

// The text with its "?" marks (those outside quoted texts, names and
// comments) replaced in order by what `literal` writes for each value,
// handed the column the value is written to or compared with ("" when the
// statement shows none). Answers how many marks were replaced: the marks
// after the last value stay.
using MarkLiteral = std::function<std::string(const Variant& value, const std::string& column)>;
std::string ReplaceMarks(std::string_view sql, const std::vector<Variant>& values, const MarkLiteral& literal,
                         std::size_t& replaced);

}  // namespace orlan::data
