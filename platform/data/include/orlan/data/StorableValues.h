#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orlan/value/Variant.h"

namespace orlan::data {

// Values no back end is handed, refused alike on every one of them: a text
// holding a NUL character (PostgreSQL keeps none and would cut the text
// there; SQLite would keep it, so it refuses too and both store the same
// texts), a number that is not finite (SQLite would store Null for NaN) and
// a date outside the value layer's dates (no back end reads it back as the
// same day).
struct Refusal {
    std::string description;  // names the field and says what it holds
    std::string sqlState;     // the server's state for the fault: 22021, 22003 or 22008
};

// Why the value cannot be stored in the field ("column Notes", "parameter
// @strNotes", "a text literal"); nullopt when it can.
std::optional<Refusal> UnstorableValue(const Variant& value, std::string_view field);

// Raises the failing-statement error from the provider, as the database
// refusing the value would, when it cannot be stored.
void RequireStorable(const Variant& value, std::string_view field);

}  // namespace orlan::data
