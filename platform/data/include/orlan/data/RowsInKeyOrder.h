#pragma once

#include <string>
#include <vector>

#include "orlan/data/Recordset.h"

namespace orlan::data {

// The positions (1-based, as AbsolutePosition counts them) of a recordset's
// rows from the current one on, in the order of the named fields' values:
// Null first, texts without regard to case by code point, numbers and dates
// by value; rows of equal keys keep their order. For a walk that gives ids,
// or a file its order, where the rules give none: the same whatever order
// the back end answered in, on every collation (an ORDER BY of text follows
// the database's, which on PostgreSQL may be a language's). The recordset is
// left at its end; a walk goes to each row by MoveFirst and Move(position - 1).
std::vector<long> RowsInKeyOrder(Recordset& rows, const std::vector<std::string>& fields);

}  // namespace orlan::data
