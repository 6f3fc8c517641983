// The data layer's own time, beside the database's: fields found by name,
// rows read into recordsets, edits written back in a batch, and the number
// conversions the reading takes. Each runs on SQLite and, when
// ORLAN_BENCH_PG_URL names a server, on PostgreSQL; a wrong total fails.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Schema.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using namespace orlan::data;

// A table as wide as the busiest of the system's, in the same kinds of column.
constexpr int kRows = 2000;
constexpr int kColumnsOfEachKind = 10;
const char* const kKinds[] = {"VARCHAR(40)", "INTEGER", "MONEY", "FLOAT", "DATETIME", "BIT"};
const char* const kKindNames[] = {"DescriptionText", "SequenceNumber", "ChargeAmount", "HourlyRate", "EntryDate",
                                  "LockedFlag"};

std::string ColumnName(int kind, int n) { return std::string(kKindNames[kind]) + std::to_string(n); }

struct Target {
    std::string name;
    std::string text;
};

bool wrong = false;

void CreateTable(const Target& target) {
    auto connection = Connection::Create();
    connection->Open(target.text);
    try {
        connection->Execute("DROP TABLE BenchWideRow");
    } catch (const RuntimeError&) {
    }
    std::string ddl = "CREATE TABLE BenchWideRow (RowID INTEGER NOT NULL PRIMARY KEY";
    for (int kind = 0; kind < 6; ++kind)
        for (int n = 0; n < kColumnsOfEachKind; ++n) ddl += ", " + ColumnName(kind, n) + " " + kKinds[kind] + " NULL";
    ApplyDdl(*connection, ddl + ");");
    connection->BeginTrans();
    Recordset rs;
    rs.Open("SELECT * FROM BenchWideRow WHERE 1 = 0", connection, adOpenKeyset, adLockBatchOptimistic);
    const Date day = DateSerial(2026, 1, 5);
    for (int row = 0; row < kRows; ++row) {
        rs.AddNew();
        rs["RowID"] = row + 1;
        for (int n = 0; n < kColumnsOfEachKind; ++n) {
            rs[ColumnName(0, n)] = "Line " + std::to_string(row) + " of service " + std::to_string(n);
            rs[ColumnName(1, n)] = row * 10 + n;
            rs[ColumnName(2, n)] = Currency::FromScaled(row * 12345LL + n);
            rs[ColumnName(3, n)] = 0.25 * (row % 32) + n;
            rs[ColumnName(4, n)] = Date(day.Serial() + row % 28);
            rs[ColumnName(5, n)] = (row + n) % 2 == 0;
        }
        rs.Update();
    }
    rs.UpdateBatch();
    rs.Close();
    connection->CommitTrans();
}

ConnectionPtr Open(const Target& target) {
    auto connection = Connection::Create();
    connection->Open(target.text);
    return connection;
}

// The amounts of the table's first money column, as the rows were written.
Currency ExpectedTotal() {
    Currency total;
    for (int row = 0; row < kRows; ++row) total += Currency::FromScaled(row * 12345LL);
    return total;
}

void Check(bool right, const std::string& what) {
    if (right) return;
    std::fprintf(stderr, "wrong result: %s\n", what.c_str());
    wrong = true;
}

// Every field of a row asked for by name as the business rules spell it,
// and once more otherwise spelt.
void FieldsByName(benchmark::State& state, const Target& target) {
    const ConnectionPtr connection = Open(target);
    Recordset rs;
    rs.Open("SELECT * FROM BenchWideRow WHERE RowID = 1", connection);
    std::vector<std::string> names, otherwise;
    for (int kind = 0; kind < 6; ++kind)
        for (int n = 0; n < kColumnsOfEachKind; ++n) {
            names.push_back(ColumnName(kind, n));
            otherwise.push_back(UCase(ColumnName(kind, n)));
        }
    for (auto _ : state) {
        for (const std::string& name : names) benchmark::DoNotOptimize(&rs.Fields(name));
        for (const std::string& name : otherwise) benchmark::DoNotOptimize(&rs.Fields(name));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(names.size() * 2));
}

// The whole table read into a recordset and a field of each kind read from every row.
void RowsRead(benchmark::State& state, const Target& target) {
    const ConnectionPtr connection = Open(target);
    Currency total;
    for (auto _ : state) {
        Recordset rs;
        rs.Open("SELECT * FROM BenchWideRow ORDER BY RowID", connection);
        total = Currency();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            total += CCur(rs["ChargeAmount0"]);
            benchmark::DoNotOptimize(CDbl(rs["HourlyRate0"]) + CLng(rs["SequenceNumber0"]));
            benchmark::DoNotOptimize(rs["DescriptionText0"].Value().AsString().size());
            benchmark::DoNotOptimize(CDate(rs["EntryDate0"]).Serial());
        }
    }
    Check(total == ExpectedTotal(), target.name + " rows read: total " + total.ToString());
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Three fields of every row changed in a batch recordset and written, then rolled back.
void EditsWritten(benchmark::State& state, const Target& target) {
    const ConnectionPtr connection = Open(target);
    long written = 0;
    for (auto _ : state) {
        connection->BeginTrans();
        Recordset rs;
        rs.Open("SELECT * FROM BenchWideRow ORDER BY RowID", connection, adOpenKeyset, adLockBatchOptimistic);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            rs["ChargeAmount1"] = CCur(rs["ChargeAmount1"]) + Currency::FromInteger(1);
            rs["DescriptionText1"] = "changed";
            rs["LockedFlag1"] = true;
        }
        rs.UpdateBatch();
        rs.Close();
        Recordset count;
        count.Open("SELECT COUNT(*) FROM BenchWideRow WHERE LockedFlag1 <> 0", connection);
        written = CLng(count.Fields(0L).Value());
        count.Close();
        connection->RollbackTrans();
    }
    Check(written == kRows, target.name + " edits written: " + std::to_string(written) + " rows");
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The conversions of texts and doubles a read takes.
void NumbersConverted(benchmark::State& state) {
    const Variant texts[] = {Variant("1234.5600"), Variant("-0.2500"), Variant("42"), Variant("1e-3")};
    const double amounts[] = {1234.56, 0.1 * 3, 99.995, 1e-7};
    Currency total;
    for (auto _ : state) {
        for (const Variant& text : texts) {
            benchmark::DoNotOptimize(CCur(text));
            benchmark::DoNotOptimize(CDbl(text));
        }
        for (const double amount : amounts) benchmark::DoNotOptimize(total = Currency::FromDouble(amount));
    }
    Check(total == Currency(), "numbers converted: 1e-7 as Currency is " + total.ToString());
    state.SetItemsProcessed(state.iterations() * 12);
}

void Register(const Target& target) {
    const std::pair<const char*, void (*)(benchmark::State&, const Target&)> cases[] = {
        {"fields by name", FieldsByName}, {"rows read", RowsRead}, {"edits written", EditsWritten}};
    for (const auto& [name, run] : cases)
        benchmark::RegisterBenchmark((std::string("data/") + name + "/" + target.name).c_str(),
                                     [target, run = run](benchmark::State& state) { run(state, target); })
            ->Unit(benchmark::kMicrosecond);
}

// Each benchmark's rate, for the table of `make bench`.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const auto slash = name.rfind('/');
            const auto found = run.counters.find("items_per_second");
            if (slash == std::string::npos || found == run.counters.end()) continue;
            orlan::bench::ReportFigure({"data layer", name.substr(5, slash - 5), name.substr(slash + 1)},
                                       found->second.value, "items/s");
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "orlan-bench-data.db";
    std::filesystem::remove(file);
    orlan::data::CreateSqliteFile(file);
    std::vector<Target> targets = {{"sqlite", "sqlite:" + file.string()}};
    if (const char* url = std::getenv("ORLAN_BENCH_PG_URL"); url && *url) targets.push_back({"postgresql", url});
    for (const Target& target : targets) {
        CreateTable(target);
        Register(target);
    }
    benchmark::RegisterBenchmark("data/numbers converted/value", NumbersConverted);

    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove(file);
    return wrong ? 1 : 0;
}
