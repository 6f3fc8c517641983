/*
 * Picks the databases a benchmark program runs on, empties and fills them, reads run sizes from
 * the environment and takes the program from registered runs to its exit code. An empty sqliteFile
 * is what marks a target as a server, and FreshDatabase chooses how to empty the target by it.
 * FreshSampleFirm builds on FreshDatabase, so both start from a newly loaded schema. Targets puts
 * SQLite first, which RunAndReport relies on when it removes the file of the first target.
 */
#include "BenchDatabase.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "orlan/data/QueryResult.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/schema/Schema.h"
#include "orlan/value/Value.h"

namespace orlan::bench {

std::vector<Target> Targets(const std::string& sqliteFileName) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / sqliteFileName;
    std::vector<Target> targets = {{"sqlite", "sqlite:" + file.string(), file}};
    // A variable set to nothing counts as unset, so the server is left out.
    if (const char* url = std::getenv("ORLAN_BENCH_PG_URL"); url && *url) targets.push_back({"postgresql", url, {}});
    return targets;
}

void RemoveSqliteFile(const std::filesystem::path& file) {
    // The empty suffix is the database file itself. A file that does not exist is no error to
    // remove, so this also works before the first run.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

data::ConnectionPtr FreshDatabase(const Target& target) {
    if (!target.sqliteFile.empty()) {
        RemoveSqliteFile(target.sqliteFile);
        data::CreateSqliteFile(target.sqliteFile);
    }
    auto connection = data::Connection::Create();
    connection->Open(target.connectionText);
    // The server can only be emptied through an open connection, whereas the SQLite file was
    // replaced before opening. CASCADE takes everything in the public schema with it, so the URL
    // must name a database kept for benchmarks.
    if (target.sqliteFile.empty()) connection->Execute("DROP SCHEMA public CASCADE; CREATE SCHEMA public");
    schema::CreateSchema(*connection);
    return connection;
}

data::ConnectionPtr FreshSampleFirm(const Target& target, const sample::SampleFirmSize& size) {
    data::ConnectionPtr connection = FreshDatabase(target);
    sample::BuildSampleFirm(*connection, size);
    return connection;
}

namespace {

int WholeNumberOf(const char* variable, std::string_view text, int least) {
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "20x" stops at the x and is refused, as are " 20", "+20"
    // and a number too large for an int.
    if (failure == std::errc{} && end == text.data() + text.size() && value >= least) return value;
    std::fprintf(stderr, "%s: \"%.*s\" is not a whole number of at least %d\n", variable,
                 static_cast<int>(text.size()), text.data(), least);
    // Status 2 keeps a bad setting apart from the 1 that RunAndReport gives for unsound results.
    std::exit(2);
}

}  // namespace

bool SmallestRun() {
    const char* smallest = std::getenv("ORLAN_BENCH_SMALLEST");
    // Anything but an empty text or "0" switches it on, even "false".
    return smallest && *smallest && std::string_view(smallest) != "0";
}

std::vector<int> SizesFrom(const char* variable, const std::vector<int>& defaults) {
    const char* chosen = std::getenv(variable);
    // Sizes named outright win over the smallest run. With defaults {100, 300} the smallest run
    // gives {100}, so the defaults must list their smallest size first.
    if (!chosen || !*chosen) return SmallestRun() && !defaults.empty() ? std::vector<int>{defaults.front()} : defaults;
    std::vector<int> sizes;
    std::stringstream list(chosen);
    // Empty pieces are skipped: "100,,300" gives 100 and 300.
    for (std::string size; std::getline(list, size, ',');)
        if (!size.empty()) sizes.push_back(WholeNumberOf(variable, size, 1));
    return sizes;
}

int SizeFrom(const char* variable, int fallback, int least) {
    const char* chosen = std::getenv(variable);
    // Only a size from the environment is held to `least`; the fallback is returned as given.
    return chosen && *chosen ? WholeNumberOf(variable, chosen, least) : fallback;
}

int SizeFrom(const char* variable, Fallback fallback, int least) {
    return SizeFrom(variable, SmallestRun() ? fallback.smallest : fallback.usual, least);
}

void SettleDatabase(data::Connection& connection) {
    const bool server = connection.Dialect() == data::SqlDialect::PostgreSql;
    connection.Execute(server ? "VACUUM ANALYZE" : "ANALYZE");
    // The log the writing filled is checkpointed now, not while the steps run.
    if (server) {
        connection.Execute("CHECKPOINT");
        return;
    }
    const std::vector<data::QueryResult> answer = connection.QueryEach({{"PRAGMA wal_checkpoint(TRUNCATE)", {}}});
    const auto& rows = answer.front().rows;
    if (!rows.empty() && CLng(rows.front()[0]) != 0)
        throw std::runtime_error("the SQLite log could not be checkpointed before the steps: another connection holds it");
}

void ReleaseConnections(std::initializer_list<OrlanShared::Component*> components) {
    for (OrlanShared::Component* component : components) {
        component->executor.reset();
        component->connection.reset();
        component->storedConnectionText.clear();
    }
}

Date BenchToday() { return DateSerial(2024, 3, 15); }

// Serials count days, so half a day added to midnight is noon.
BenchDayClock::BenchDayClock() : clock_(std::make_shared<ManualClock>(Date(BenchToday().Serial() + 0.5))) {}

int RunAndReport(int argc, char** argv, const std::vector<Target>& targets, const std::function<bool()>& report) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The report comes before the file is removed, and its verdict alone decides between 0 and 1.
    const bool sound = report();
    RemoveSqliteFile(targets.front().sqliteFile);
    return sound ? 0 : 1;
}

int RunAndReportEach(int argc, char** argv, const std::string& sqliteFileName,
                     const std::function<void(const Target&)>& registerRuns, const std::function<bool()>& report) {
    // This list lives until RunAndReport returns, so registered runs may keep references to their
    // target.
    const std::vector<Target> targets = Targets(sqliteFileName);
    for (const Target& target : targets) registerRuns(target);
    return RunAndReport(argc, argv, targets, report);
}

}  // namespace orlan::bench
