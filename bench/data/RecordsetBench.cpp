// 100,000 rows added through Recordset AddNew/Update in one transaction and
// read back, beside the same rows through a raw prepared insert (SOCI), on
// SQLite and, when ORLAN_BENCH_PG_URL names a server, on PostgreSQL.
#include <benchmark/benchmark.h>
#include <soci/soci.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "orlan/data/Recordset.h"
#include "orlan/data/Schema.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using namespace orlan::data;

// Both paths write this many rows, and the rate counter and printed line use it too. The scaled
// amount peaks at 99,999 * 125 = 12,499,875, so it fits an int.
constexpr int kRows = 100000;
constexpr const char* kTable = R"(
CREATE TABLE BenchRow (
    RowID IDENTITY,
    Code VARCHAR(20) NOT NULL,
    Amount MONEY NULL,
    Quantity INTEGER NULL,
    Day DATETIME NULL,
    Flag BIT NOT NULL
);)";

struct Target {
    std::string name;
    // For SQLite this and sociText name the same file in two syntaxes, "sqlite:" and "db="; for
    // PostgreSQL both hold the URL unchanged.
    std::string layerText;  // connection text for the data layer
    std::string sociBackend;
    std::string sociText;
};

// Filled while the benchmarks run and read by main afterwards. A path that did not run, say
// because of a filter, reads as 0.
std::map<std::string, double> seconds;  // "target/path" -> seconds

// A numeric cell whatever type the back end reports it as.
double NumberOf(const soci::row& row, std::size_t column) {
    // SOCI's get throws when the requested type differs from the column's, so the type is looked
    // up first. Text goes through stod, which throws if it holds no number.
    switch (row.get_properties(column).get_data_type()) {
    case soci::dt_double: return row.get<double>(column);
    case soci::dt_integer: return row.get<int>(column);
    case soci::dt_long_long: return static_cast<double>(row.get<long long>(column));
    default: return std::stod(row.get<std::string>(column));
    }
}

double Elapsed(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Reset(const Target& target) {
    auto connection = Connection::Create();
    connection->Open(target.layerText);
    try {
        // On a fresh database there is no table to drop, so the error is swallowed and the table
        // is created below.
        connection->Execute("DROP TABLE BenchRow");
    } catch (const RuntimeError&) {
    }
    ApplyDdl(*connection, kTable);
}

double ThroughRecordset(const Target& target) {
    Reset(target);
    auto connection = Connection::Create();
    connection->Open(target.layerText);
    // The clock starts after the reset and the connection, so the time covers the inserts, the
    // commit and the read back.
    const auto start = std::chrono::steady_clock::now();
    connection->BeginTrans();
    Recordset rs;
    // The condition matches no row: the recordset has the table's columns but starts empty.
    rs.Open("SELECT * FROM BenchRow WHERE 1 = 0", connection, adOpenKeyset, adLockOptimistic);
    const Date day = DateSerial(2019, 7, 1);
    for (int i = 0; i < kRows; ++i) {
        rs.AddNew();
        rs["Code"] = "C" + std::to_string(i);
        // Scaled units are ten-thousandths, matching the raw path's i * 0.0125: row 8 gives 1000,
        // or 0.10.
        rs["Amount"] = Currency::FromScaled(i * 125);
        rs["Quantity"] = i % 100;
        // The days repeat after 365 rows: row 364 falls on 29 June 2020 and row 365 on 1 July 2019
        // again.
        rs["Day"] = Date(day.Serial() + i % 365);
        rs["Flag"] = (i % 2) == 0;
        rs.Update();
    }
    rs.Close();
    connection->CommitTrans();
    Recordset read;
    read.Open("SELECT * FROM BenchRow", connection);
    double total = 0;
    for (; !read.IsEOF(); read.MoveNext()) total += CDbl(read["Amount"]) + CLng(read["Quantity"]);
    // Keeps the otherwise unused sum, and the reads behind it, from being optimized away.
    benchmark::DoNotOptimize(total);
    return Elapsed(start);
}

double ThroughRawInsert(const Target& target) {
    Reset(target);
    soci::session session(target.sociBackend, target.sociText);
    const auto start = std::chrono::steady_clock::now();
    {
        // Rolls back on destruction if an exception leaves the block before commit.
        soci::transaction transaction(session);
        std::string code;
        double amount = 0;
        int quantity = 0, flag = 0;
        std::string day;
        // The variables are bound by reference and in placeholder order, so they must outlive the
        // statement, and the loop only assigns new values before each execute.
        soci::statement insert = (session.prepare << "INSERT INTO BenchRow (Code, Amount, Quantity, Day, Flag) "
                                                     "VALUES (:c, :a, :q, :d, :f)",
                                  soci::use(code), soci::use(amount), soci::use(quantity), soci::use(day),
                                  soci::use(flag));
        const Date first = DateSerial(2019, 7, 1);
        for (int i = 0; i < kRows; ++i) {
            code = "C" + std::to_string(i);
            amount = i * 0.0125;
            quantity = i % 100;
            day = IsoDateTime(Date(first.Serial() + i % 365));
            flag = i % 2 == 0;
            // True makes SOCI pass the bound variables' current values with this execution.
            insert.execute(true);
        }
        transaction.commit();
    }
    double total = 0;
    soci::rowset<soci::row> rows = (session.prepare << "SELECT CAST(Amount AS FLOAT), Quantity FROM BenchRow");
    for (const soci::row& row : rows) total += NumberOf(row, 0) + NumberOf(row, 1);
    benchmark::DoNotOptimize(total);
    return Elapsed(start);
}

void Register(const Target& target) {
    const std::pair<const char*, double (*)(const Target&)> paths[] = {{"recordset", ThroughRecordset},
                                                                         {"raw", ThroughRawInsert}};
    for (const auto& [path, run] : paths) {
        const std::string name = target.name + "/" + path;
        // The lambda runs after Register has returned, so it holds copies of the target, name and
        // function pointer.
        benchmark::RegisterBenchmark(name.c_str(), [target, name, run = run](benchmark::State& state) {
            for (auto _ : state) {
                const double elapsed = run(target);
                // With UseManualTime this figure is what gets reported, which leaves out Reset.
                state.SetIterationTime(elapsed);
                seconds[name] = elapsed;
            }
            // The row count is per iteration: a run of 2 s shows 50,000 rows/s.
            state.counters["rows/s"] = benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
        })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "orlan-bench-recordset.db";
    // Clears a file left by an interrupted run; a missing one is no error.
    std::filesystem::remove(file);
    orlan::data::CreateSqliteFile(file);
    std::vector<Target> targets = {{"sqlite", "sqlite:" + file.string(), "sqlite3", "db=" + file.string()}};
    if (const char* url = std::getenv("ORLAN_BENCH_PG_URL"); url && *url)
        targets.push_back({"postgresql", url, "postgresql", url});
    for (const Target& target : targets) Register(target);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    for (const Target& target : targets) {
        const double layer = seconds[target.name + "/recordset"], raw = seconds[target.name + "/raw"];
        // Skips the comparison and its division when the raw path has no time. A ratio of 2.00
        // means the recordset took twice as long.
        if (raw > 0)
            std::printf("%s: %d rows added and read back: recordset %.3f s, raw prepared insert %.3f s, ratio %.2f\n",
                        target.name.c_str(), kRows, layer, raw, layer / raw);
    }
    std::filesystem::remove(file);
    return 0;
}
