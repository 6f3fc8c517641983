#pragma once

#include <string>
#include <vector>

#include "orlan/data/Connection.h"

namespace orlan::data {

// Has the database's planner read the values of a table's columns again,
// after one statement changed many of them (a run's lines assigned to it):
// PostgreSQL plans the statements that follow by what it last read, and
// would take a run of thousands of lines for one of none. It reads them when
// the rows changed are at least a tenth of the rows it knows the table by
// (the server's own autovacuum rule), or half the rows the renewal
// reads: the server reads a fixed sample (300 rows for each unit of the
// columns' largest statistics target) however big the table, so on a firm's
// years of lines a step that sets a column to a new value for thousands of
// rows pays for the renewal in the plans that follow, and a step of a few
// lines does not. The other back ends keep no such figures the layer can
// renew. Inside a transaction the statement sees its own changes, and holds
// the table from another renewal of its figures until the transaction ends.
// Names with a space are quoted by the caller. Answers whether the planner's
// figures stay behind the change (PostgreSQL, below both shares): its
// statements that follow then expect the rows a step set to a new value (a
// run's lines) to be all but none.
bool RefreshPlannerStatistics(Connection& connection, const std::string& table,
                              const std::vector<std::string>& columns, long rowsChanged);

// Whether the planner's figures miss a value of a column (PostgreSQL: the
// table's figures were taken and the value is not among the column's most
// common ones): a statement that picks rows by it is then planned for all
// but none of them, however many hold it (a run's lines when the fill left
// the figures behind). False on the other back ends, which keep no figures
// the layer reads.
bool PlannerFiguresMissValue(Connection& connection, const std::string& table, const std::string& column,
                             const Variant& value);

}  // namespace orlan::data
