#pragma once

#include <string>
#include <string_view>

namespace orlan::data {

// Checks a condition that a caller hands in as SQL text before it is put into
// a statement: it may name only columns of the one table given, each written
// with the table's name ("Company.CompanyID", "Company.[Company Name]"), and
// literals (texts, numbers, NULL), comparisons (= <> != < > <= >=, LIKE,
// BETWEEN, IS [NOT] NULL), AND, OR, NOT, IN lists of literals and
// parentheses. Anything else (a statement separator, a comment, a
// sub-query, a function, another table or an unqualified name, an
// unfinished text or an unbalanced parenthesis) is refused. Answers the
// empty text for a condition that passes, else why it was refused.
std::string RefusalOfCondition(std::string_view condition, std::string_view table);

}  // namespace orlan::data
