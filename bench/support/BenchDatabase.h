#pragma once

// What every benchmark program shares about its databases: SQLite in a file
// of the program's own and, when ORLAN_BENCH_PG_URL names a server,
// PostgreSQL; each run starting on an empty database with the schema loaded;
// and the caller context a component is initialised with.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "OrlanShared/CallerContext.h"
#include "OrlanShared/Component.h"
#include "orlan/data/Connection.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Date.h"

namespace orlan::bench {

struct Target {
    std::string name;
    std::string connectionText;
    std::filesystem::path sqliteFile;  // empty on a server
};

// SQLite in a file of the name in the temporary folder, and PostgreSQL when ORLAN_BENCH_PG_URL names a server.
std::vector<Target> Targets(const std::string& sqliteFileName);
// The SQLite file with its journal files.
void RemoveSqliteFile(const std::filesystem::path& file);
// The target's database emptied (a new file, or the server's public schema
// dropped) with the schema loaded: each run starts from nothing.
data::ConnectionPtr FreshDatabase(const Target& target);

// Whether this is a run of every program once at its smallest size
// (ORLAN_BENCH_SMALLEST, which `scripts/run-bench --smallest` sets): CI's
// check that each program still gives right results, in seconds.
bool SmallestRun();

// The sizes a program runs: those the variable names, separated by commas
// ("20" or "100,300"), or else the defaults (at the smallest, the first).
std::vector<int> SizesFrom(const char* variable, const std::vector<int>& defaults);
// The one size (or count of runs) the variable names, or else the default.
// A setting that is no whole number of at least `least` ends the program
// with exit status 2 and a message naming it.
int SizeFrom(const char* variable, int fallback, int least = 1);
// The same for a size or count that a run at the smallest sizes makes smaller.
struct Fallback {
    int usual, smallest;
};
int SizeFrom(const char* variable, Fallback fallback, int least = 1);

// Each run starts on a database of its own, so the components the run used
// let go of the last one (and of the statements kept on it) first.
void ReleaseConnections(std::initializer_list<OrlanShared::Component*> components);

// What a server holds of rows written long ago, taken after a run writes a
// firm's past: the planner's statistics, on PostgreSQL the table vacuumed, and
// the log checkpointed, so that neither autovacuum's first pass over those
// rows nor the checkpoint their writing set off is timed with the steps (on
// PostgreSQL the benchmark's login needs the right to checkpoint).
void SettleDatabase(data::Connection& connection);

// A fresh database (as FreshDatabase) holding the sample firm of the size.
data::ConnectionPtr FreshSampleFirm(const Target& target, const sample::SampleFirmSize& size);

// Runs the benchmarks registered, then the program's report of them, and
// removes the SQLite file; answers the exit code: 0 when the report found
// every run sound.
int RunAndReport(int argc, char** argv, const std::vector<Target>& targets, const std::function<bool()>& report);
// The same for a program whose runs are registered a back end at a time:
// registerRuns(target) for each of Targets(sqliteFileName).
int RunAndReportEach(int argc, char** argv, const std::string& sqliteFileName,
                     const std::function<void(const Target&)>& registerRuns, const std::function<bool()>& report);

// The day the sample firm's benchmarks run on, 15 March 2024: its financial
// calendar then runs from July 2023 to June 2025.
Date BenchToday();
// The clock at noon of that day for as long as it lives, so that the firm's
// history, and so its figures and digests, are the same on every run.
class BenchDayClock {
public:
    BenchDayClock();

private:
    ScopedClock clock_;
};

// The caller context of a logon of the user, in the company and currency, calling as the object.
inline OrlanShared::CallerContext ContextFor(const Target& target, const data::ConnectionPtr& connection,
                                             const std::string& user, const std::string& objectID, long companyID,
                                             const std::string& currencyCode) {
    OrlanShared::CallerContext context =
        OrlanShared::ContextOf(user, 1, OrlanShared::kSqlServer, "dd/mm/yyyy", objectID, false, "", "");
    context.vstrDatabaseConnection = target.connectionText;
    context.vlngCompanyID = companyID;
    context.vstrCurrencyCode = currencyCode;
    context.vadoDBConnection = connection;
    return context;
}

}  // namespace orlan::bench
