// Reconciling the sample firm's quotes through the menu selection, 1,000 and
// 10,000 of them, on SQLite and, when ORLAN_BENCH_PG_URL names a server, on
// PostgreSQL: prints the time per quote, and checks a digest of the value
// tables and headers against the one the rules give, so that no speed-up
// changes a result. ORLAN_BENCH_QUOTES (say "1000") runs fewer sizes;
// ORLAN_BENCH_STATEMENTS=1 counts the statements of each run by shape;
// ORLAN_BENCH_SERVER_STATEMENTS=15 prints the server's costliest statements of each run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>

#include "BenchDatabase.h"
#include "BenchReport.h"
#include "QuoteValueDigest.h"
#include "RunPace.h"
#include "ServerStatements.h"
#include "StatementTally.h"
#include "SalesDesk/ReconcileHost.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::FreshDatabase;
using bench::RemoveSqliteFile;
using bench::Target;

constexpr const char* kObjectID = "SALFM002";


// The digests of the rows that the rules' row-at-a-time walk gives for the
// firm of each size (recorded from that walk, on SQLite and PostgreSQL alike).
// Since the firm's order quotes are made in the period before the history: 11,632 and 116,359 value rows.
const std::map<int, std::string> kExpectedDigests = {{1000, "f1eb0e4e639fb1d3"}, {10000, "23cd5fe1babfcdc1"}};

struct Result {
    int quotes = 0;
    double seconds = 0;
    double cpuSeconds = 0;  // of this process: the wall time less the waits for disk and server
    data::StatementCounts counts;  // of every connection of the process
    bool answer = false;  // the run's own: every quote went through
    double reconciled = 0;
    std::string pace;  // ms a quote in each tenth of the run
    bench::QuoteValueDigest digest;
};
std::map<std::string, std::map<int, Result>> results;  // target -> size -> result

data::ConnectionPtr BuildFirm(const Target& target, int quotes) {
    // The benchmark database is the benchmark's own: each run starts it empty.
    auto connection = bench::FreshSampleFirm(
        target, {.employees = 40, .customers = 60, .projects = 150, .quotes = quotes, .weeksOfHistory = 26});
    return connection;
}

OrlanShared::CallerContext ContextFor(const Target& target, const data::ConnectionPtr& connection) {
    return bench::ContextFor(target, connection, "bench", kObjectID, sample::kSampleCompanyID,
                             sample::kSampleCurrencyCode);
}

int FirmQuotes(const data::ConnectionPtr& connection) {
    data::Recordset count;
    count.Open("SELECT COUNT(*) FROM QuoteHeader", connection);
    return static_cast<int>(CLng(count.Fields(0L).Value()));
}

Result Reconcile(const Target& target, int quotes) {
    // Each run starts afresh.
    SalesDesk::host::ForgetThreadConnections();
    const data::ConnectionPtr connection = BuildFirm(target, quotes);
    const OrlanShared::CallerContext context = ContextFor(target, connection);
    SalesDesk::host::SaveEveryQuoteSelection(*connection, context);
    Result result;
    // The firm holds a few quotes of its own beside those asked for.
    result.quotes = FirmQuotes(connection);
    auto pace = std::make_shared<bench::RunPace>(result.quotes);
    auto bar = std::make_shared<CommonKit::clsProgressBar>();
    bar->SetEvents(pace);
    std::shared_ptr<bench::StatementTally> tally;
    if (const char* count = std::getenv("ORLAN_BENCH_STATEMENTS"); count && *count == '1') {
        tally = std::make_shared<bench::StatementTally>();
        connection->SetStatementWatcher(tally);
    }
    const bench::ServerStatements server(connection);
    server.Reset();
    bench::StepMeter meter;
    const std::clock_t cpuStart = std::clock();
    {
        SalesDesk::clsReconcileQuotesOrders reconcile;
        reconcile.pInitializeReconcileQuotesOrders(context);
        reconcile.pSetProgressBar(bar);
        if (tally)
            for (OrlanShared::Component* component : {&SalesDesk::ThisComponent(), &CommonKit::ThisComponent()})
                if (component->connection && component->connection != connection)
                    component->connection->SetStatementWatcher(tally);
        result.answer = reconcile.pReconcileCustomerQuotesOrders();
        result.reconciled = reconcile.pNumberOfRecordsReconciled();
    }
    const bench::StepMeter::Taken taken = meter.Stop();
    result.seconds = taken.seconds;
    result.counts = taken.counts;
    result.cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    server.Print(target.name + ", " + std::to_string(result.quotes) + " quotes");
    result.pace = pace->Tenths();
    if (tally) {
        connection->SetStatementWatcher(nullptr);
        std::printf("%s, %d quotes: ", target.name.c_str(), result.quotes);
        tally->Print(result.quotes);
    }
    result.digest = bench::DigestQuoteValues(connection);
    return result;
}

void Register(const Target& target, int quotes) {
    const std::string name = "reconcile/" + target.name + "/" + std::to_string(quotes);
    benchmark::RegisterBenchmark(name.c_str(), [target, quotes](benchmark::State& state) {
        for (auto _ : state) {
            const Result result = Reconcile(target, quotes);
            state.SetIterationTime(result.seconds);
            results[target.name][quotes] = result;
        }
        state.counters["ms/quote"] = benchmark::Counter(
            results[target.name][quotes].seconds * 1000 / results[target.name][quotes].quotes);
    })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

std::vector<int> Sizes() { return bench::SizesFrom("ORLAN_BENCH_QUOTES", {1000, 10000}); }

// Prints each run and whether its digest is the rules'; false when one is not
// or a quote was left unreconciled.
bool Report() {
    bool sound = true;
    for (const auto& [target, runs] : results) {
        for (const auto& [quotes, result] : runs) {
            const auto expected = kExpectedDigests.find(quotes);
            const char* verdict = expected == kExpectedDigests.end() ? "no digest recorded for this size"
                                  : expected->second == result.digest.hash ? "digest as the rules give"
                                                                           : "DIGEST DIFFERS FROM THE RULES'";
            std::printf("%s: %.0f of %d quotes reconciled%s in %.2f s, %.3f ms a quote (by tenths: %s; processor "
                        "%.3f ms a quote); %ld value rows, %ld headers, digest %s: %s\n",
                        target.c_str(), result.reconciled, result.quotes, result.answer ? "" : " (the run failed)",
                        result.seconds, result.seconds * 1000 / result.quotes, result.pace.c_str(),
                        result.cpuSeconds * 1000 / result.quotes, result.digest.valueRows,
                        result.digest.headers, result.digest.hash.c_str(), verdict);
            const bench::Step step{"quote-reconcile", "reconcile " + std::to_string(quotes) + " quotes", target};
            bench::ReportFigure(step, result.quotes / result.seconds, "quotes/s");
            bench::ReportCounts(step, result.counts, result.quotes, "quote");
            if (expected != kExpectedDigests.end() && expected->second != result.digest.hash) sound = false;
            if (!result.answer || result.reconciled != result.quotes) sound = false;
        }
        if (runs.size() > 1) {
            const Result& first = runs.begin()->second;
            const Result& last = runs.rbegin()->second;
            bench::ReportFigure({"quote-reconcile",
                                 "reconcile growth " + std::to_string(first.quotes) + " to " +
                                     std::to_string(last.quotes) + " quotes",
                                 target},
                                (last.seconds / last.quotes) / (first.seconds / first.quotes), "x");
        }
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const bench::BenchDayClock clock;
    const std::vector<Target> targets = bench::Targets("orlan-bench-quotes.db");
    for (const Target& target : targets)
        for (int quotes : Sizes()) Register(target, quotes);
    return bench::RunAndReport(argc, argv, targets, Report);
}
