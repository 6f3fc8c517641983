// Reconciling 1,000 quotes of the sample firm at scale through the menu
// selection, on SQLite and, when ORLAN_BENCH_PG_URL names a server, on
// PostgreSQL; prints the time per quote.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "SalesDesk/ReconcileHost.h"
#include "orlan/data/SqliteFile.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/schema/Schema.h"

namespace {

using namespace orlan;

constexpr int kQuotes = 1000;
constexpr const char* kObjectID = "SALFM002";

struct Target {
    std::string name;
    std::string connectionText;
    bool server = false;
};

struct Result {
    double seconds = 0;
    double reconciled = 0;
};
std::map<std::string, Result> results;

data::ConnectionPtr BuildFirm(const Target& target) {
    auto connection = data::Connection::Create();
    connection->Open(target.connectionText);
    // The benchmark database is the benchmark's own: start it empty.
    if (target.server) connection->Execute("DROP SCHEMA public CASCADE; CREATE SCHEMA public");
    schema::CreateSchema(*connection);
    sample::SampleFirmSize size;
    size.employees = 40;
    size.customers = 60;
    size.projects = 150;
    size.quotes = kQuotes;
    size.weeksOfHistory = 26;
    sample::BuildSampleFirm(*connection, size);
    return connection;
}

OrlanShared::CallerContext ContextFor(const Target& target, const data::ConnectionPtr& connection) {
    OrlanShared::CallerContext context;
    context.vstrDatabaseConnection = target.connectionText;
    context.vstrSystemUserID = "bench";
    context.vlngPID = 1;
    context.vstrDBtype = OrlanShared::kSqlServer;
    context.vstrOrlanDateEntryFormat = "dd/mm/yyyy";
    context.vstrCallingObjectID = kObjectID;
    context.vlngCompanyID = sample::kSampleCompanyID;
    context.vstrCurrencyCode = sample::kSampleCurrencyCode;
    context.vadoDBConnection = connection;
    return context;
}

Result Reconcile(const Target& target) {
    // Each target starts afresh.
    SalesDesk::host::ForgetThreadConnections();
    const data::ConnectionPtr connection = BuildFirm(target);
    const OrlanShared::CallerContext context = ContextFor(target, connection);
    SalesDesk::host::SaveEveryQuoteSelection(*connection, context);
    const auto start = std::chrono::steady_clock::now();
    SalesDesk::clsReconcileQuotesOrders reconcile;
    reconcile.pInitializeReconcileQuotesOrders(context);
    reconcile.pReconcileCustomerQuotesOrders();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            reconcile.pNumberOfRecordsReconciled()};
}

void Register(const Target& target) {
    benchmark::RegisterBenchmark(("reconcile/" + target.name).c_str(), [target](benchmark::State& state) {
        for (auto _ : state) {
            const Result result = Reconcile(target);
            state.SetIterationTime(result.seconds);
            results[target.name] = result;
        }
        state.counters["quotes/s"] = benchmark::Counter(kQuotes, benchmark::Counter::kIsIterationInvariantRate);
    })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "orlan-bench-quotes.db";
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    data::CreateSqliteFile(file);
    std::vector<Target> targets = {{"sqlite", "sqlite:" + file.string()}};
    if (const char* url = std::getenv("ORLAN_BENCH_PG_URL"); url && *url) targets.push_back({"postgresql", url, true});
    for (const Target& target : targets) Register(target);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    for (const auto& [name, result] : results)
        std::printf("%s: %.0f of %d quotes reconciled in %.2f s, %.2f ms a quote\n", name.c_str(), result.reconciled,
                    kQuotes, result.seconds, result.seconds * 1000 / kQuotes);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    return 0;
}
