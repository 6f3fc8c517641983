#pragma once

#include <string>
#include <vector>

#include "orlan/data/Connection.h"

namespace orlan::data {

// Has the database's planner read the values of a table's columns again,
// after one statement changed many of them (a run's lines assigned to it):
// PostgreSQL plans the statements that follow by what it last read, and
// would take a run of thousands of lines for one of none. As the server's
// own autovacuum, it reads them only when the rows changed are at least a
// tenth of the rows it knows the table by: a month's lines among a firm's
// years change its figures little, and reading the table's sample again
// would cost more than the step. The other back ends keep no such figures
// the layer can renew. Inside a transaction the statement sees its own
// changes, and holds the table from another renewal of its figures until the
// transaction ends. Names with a space are quoted by the caller. Answers
// whether the planner's figures stay behind the change (PostgreSQL, below
// the share): its statements that follow then expect the rows a step set to
// a new value (a run's lines) to be all but none.
bool RefreshPlannerStatistics(Connection& connection, const std::string& table,
                              const std::vector<std::string>& columns, long rowsChanged);

}  // namespace orlan::data
