#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace orlan::data {

// Joins SQL text expressions (column names, literals) into one text
// expression that every back end understands; a Null part counts as empty.
std::string SqlConcat(std::initializer_list<std::string_view> parts);

// The last `count` characters of a text expression (the whole text when it
// is shorter; Null for Null), spelt alike on every back end.
std::string SqlRight(std::string_view text, int count);

}  // namespace orlan::data
