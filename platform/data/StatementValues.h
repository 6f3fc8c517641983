#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "orlan/data/StorableValues.h"

namespace orlan::data {

// The first value of a statement that no back end is handed: one of the
// caller's "?" values, or a NUL character in the text (inside a text literal
// or not). A value is named by the column the statement writes it to or
// compares it with, where it shows one, else by its place.
std::optional<Refusal> UnstorableStatementValue(std::string_view sql, const std::vector<Variant>& parameters);

}  // namespace orlan::data
