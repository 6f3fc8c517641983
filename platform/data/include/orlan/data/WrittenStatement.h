#pragma once

#include <functional>
#include <string>

#include "orlan/data/Statement.h"
#include "orlan/value/Variant.h"

namespace orlan::data {

// A statement's text with each "?" mark replaced by the literal that
// `literalOf` writes for its value, for a receiver that takes one text and
// cannot carry values (a stored procedure's text argument, a published
// routine that answers a condition). A "?" inside a quoted text or name, or
// in a comment, is no mark. Raises when marks and values do not pair up.
std::string WrittenStatement(const Statement& statement, const std::function<std::string(const Variant&)>& literalOf);

}  // namespace orlan::data
