#pragma once

#include <string>
#include <string_view>

namespace orlan::grid {

// The statement that opens a record source: a table or view name is
// selected whole, written as a name (bare when it is made of letters,
// digits and underscores, else in double quotes) so that it can never
// change the statement; anything else is the front-end's own statement.
std::string RecordSourceStatement(std::string_view recordSource);

}  // namespace orlan::grid
