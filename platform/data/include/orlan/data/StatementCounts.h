#pragma once

#include <cstdint>

namespace orlan::data {

// What a connection asked of its database: the statements it sent
// (transaction beginnings and ends among them) and the round trips, the
// times it waited for the database's answer. On PostgreSQL one round trip
// can carry several statements (a pipeline) and a statement can need more
// than one (a savepoint of its own); on SQLite each statement is one call
// into the engine, counted as one round trip.
struct StatementCounts {
    std::uint64_t statements = 0;
    std::uint64_t roundTrips = 0;

    StatementCounts& operator+=(const StatementCounts& other) {
        statements += other.statements;
        roundTrips += other.roundTrips;
        return *this;
    }
    friend StatementCounts operator-(StatementCounts a, const StatementCounts& b) {
        a.statements -= b.statements;
        a.roundTrips -= b.roundTrips;
        return a;
    }
};

// The counts of every connection of the process since it started, those
// closed included: a step that components run on connections of their own
// is counted whole.
StatementCounts ProcessStatementCounts();

}  // namespace orlan::data
