#pragma once

#include <optional>

#include "orlan/data/Connection.h"

namespace orlan::data {

// Has the server plan each statement shape once for the rest of the
// transaction in progress, rather than again for each execution's values:
// for a step that reads and writes a few rows by their key many times over.
// PostgreSQL plans such a statement afresh at every execution once a firm's
// history makes the values of the month's rows look rarer than the average
// one (its figures cover last year's weeks, not this one's), and planning a
// read of a table of many indexes then costs more than the read. Not for a
// statement whose best plan depends on its values (a run's lines among a
// year's): those want the plan made for them. Nothing outside a transaction,
// nor on the other back ends, which decide for themselves.
void PlanEachShapeOnce(Connection& connection);
// The statement that does it, for a step to send with its first statements
// (one round trip on PostgreSQL); none where nothing is to be done.
std::optional<Statement> PlanEachShapeOnceStatement(const Connection& connection);

}  // namespace orlan::data
