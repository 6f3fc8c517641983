#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "orlan/data/DataTypes.h"

namespace orlan::data {

// Joins SQL text expressions (column names, literals) into one text
// expression that every back end understands; a Null part counts as empty.
std::string SqlConcat(std::initializer_list<std::string_view> parts);

// The last `count` characters of a text expression (the whole text when it
// is shorter; Null for Null), as the back end spells it: RIGHT on the
// servers, where SQLite reads RIGHT as a join word.
std::string SqlRight(BackendKind backend, std::string_view text, int count);

}  // namespace orlan::data
