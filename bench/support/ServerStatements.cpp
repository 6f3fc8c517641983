/*
 * Runs one query per step against PostgreSQL's statement statistics and prints the statements that
 * took the most time, with a total over all of them. The constructor decides once whether any of
 * this happens: shown_ stays 0 unless a count was asked for, the back end is PostgreSQL, the
 * extension is there and the session may switch counting on. The other two methods do nothing
 * while shown_ is 0, so callers need no check of their own. Call Reset before a step and Print
 * after it.
 */
#include "ServerStatements.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "BenchDatabase.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::bench {
namespace {

constexpr const char* kStatistics = "bench_stats.pg_stat_statements";

}  // namespace

// The parameter has been moved from, so the body uses connection_. Each early return leaves shown_
// at 0, which turns Reset and Print off.
ServerStatements::ServerStatements(data::ConnectionPtr connection) : connection_(std::move(connection)) {
    const int chosen = SizeFrom("ORLAN_BENCH_SERVER_STATEMENTS", 0, 0);
    if (chosen == 0 || connection_->Kind() != data::BackendKind::PostgreSql) return;
    data::Recordset present;
    present.Open("SELECT COUNT(*) FROM pg_extension WHERE extname = 'pg_stat_statements'", connection_);
    if (CLng(present.Fields(0L).Value()) == 0) {
        std::fprintf(stderr, "the server keeps no statement statistics: run the benchmark through run-bench\n");
        return;
    }
    // The server counts nothing unless asked (scripts/pg-server); the steps run on this session.
    try {
        // With 'top' the server counts the statements a client sends, not those run inside
        // functions.
        connection_->Execute("SET pg_stat_statements.track = 'top'");
    } catch (const std::exception& refused) {
        std::fprintf(stderr, "the server would not count this login's statements (a superuser's setting): %s\n",
                     refused.what());
        return;
    }
    shown_ = chosen;
}

void ServerStatements::Reset() const {
    if (shown_ > 0) connection_->Execute("SELECT bench_stats.pg_stat_statements_reset()");
}

void ServerStatements::Print(const std::string& title) const {
    if (shown_ <= 0) return;
    data::Recordset top;
    // Planning is counted only where the server runs with pg_stat_statements.track_planning on.
    top.Open(std::string("SELECT calls, total_exec_time + total_plan_time, rows, shared_blks_hit, shared_blks_read, "
                         "shared_blks_dirtied, wal_bytes, query, total_plan_time FROM ") +
                 kStatistics +
                 " WHERE dbid = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                 "ORDER BY total_exec_time + total_plan_time DESC",
             connection_);
    double total = 0, planning = 0;
    std::vector<std::string> lines;
    // Goes through all rows even once shown_ lines are kept, so the totals also cover statements
    // that are not printed: with shown_ at 5 and 40 statements, 5 lines appear under the time of
    // all 40.
    for (; !top.IsEOF(); top.MoveNext()) {
        const double milliseconds = CDbl(top.Fields(1L).Value());
        total += milliseconds;
        planning += CDbl(top.Fields(8L).Value());
        if (static_cast<int>(lines.size()) == shown_) continue;
        std::string query = CStr(top.Fields(7L).Value());
        for (char& c : query)
            if (c == '\n' || c == '\r') c = ' ';
        if (query.size() > 160) query = query.substr(0, 160) + "...";
        char line[512];
        const auto figure = [&top](long column) { return CDbl(top.Fields(column).Value()); };
        std::snprintf(line, sizeof line,
                      "  %8.1f ms %7.1f planning %7.0f calls %8.0f rows %8.0f hit %6.0f read %7.0f dirtied %10.0f WAL  ",
                      milliseconds, figure(8), figure(0), figure(2), figure(3), figure(4), figure(5), figure(6));
        lines.push_back(line + query);
    }
    std::printf("%s: %.1f ms of server time, %.1f ms of it planning\n", title.c_str(), total, planning);
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
}

}  // namespace orlan::bench
