#pragma once

// The server's own account of a step's statements, for finding where a
// step's time goes on PostgreSQL: pg_stat_statements, which run-bench loads
// in the benchmarks' server (schema bench_stats of the benchmarks' database).
// Only when ORLAN_BENCH_SERVER_STATEMENTS names how many statements to print,
// and then of the statements of the connection it is given, for which it
// turns the server's counting on (a superuser's setting); otherwise, and on
// SQLite, it does nothing.
#include <string>

#include "orlan/data/Connection.h"

namespace orlan::bench {

class ServerStatements {
public:
    explicit ServerStatements(data::ConnectionPtr connection);
    // Forgets what the server counted so far.
    void Reset() const;
    // The statements that took the most time since the reset: time (and of
    // it planning), calls, rows, pages hit, read and dirtied, and WAL written.
    void Print(const std::string& title) const;

private:
    data::ConnectionPtr connection_;
    int shown_ = 0;
};

}  // namespace orlan::bench
