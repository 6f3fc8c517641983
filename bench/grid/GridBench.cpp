// The grid model on 100,000 rows, on SQLite and, when ORLAN_BENCH_PG_URL
// names a server, on PostgreSQL: binding them from a record source,
// grouping by two columns, expanding every group and copying every row as
// text. Prints each step's time and checks that both back ends give the
// same rows and text. ORLAN_BENCH_GRID_ROWS (say "10000") runs fewer rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "BenchReport.h"
#include "orlan/grid/Grid.h"

namespace {

using namespace orlan;
using bench::Target;

struct Result {
    double bindSeconds = 0, groupSeconds = 0, expandSeconds = 0, copySeconds = 0;
    long rows = 0;
    long shownRows = 0;
    std::size_t textLength = 0;
};
std::map<std::string, Result> results;

long Rows() { return bench::SizeFrom("ORLAN_BENCH_GRID_ROWS", 100000); }

// Work rows of 40 customers with 25 projects each, written in one transaction.
void FillRows(data::Connection& connection) {
    connection.Execute(
        "CREATE TABLE BenchGridRows (RowID INTEGER NOT NULL PRIMARY KEY, Customer VARCHAR(30), "
        "Project VARCHAR(30), Hours FLOAT)");
    connection.BeginTrans(data::StatementFailures::UndoneWithTheTransaction);
    for (long id = 1; id <= Rows(); ++id)
        connection.Send("INSERT INTO BenchGridRows (RowID, Customer, Project, Hours) VALUES (?, ?, ?, ?)",
                        {id, "Customer " + std::to_string(id % 40), "Project " + std::to_string(id % 1000 / 40),
                         static_cast<double>(id % 16) / 2});
    connection.CommitTrans();
}

template <typename F>
double Timed(F&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Result Run(const Target& target) {
    const data::ConnectionPtr connection = bench::FreshDatabase(target);
    FillRows(*connection);
    Result result;
    grid::Grid view;
    result.bindSeconds = Timed([&] {
        view.SetCursorLocation(grid::kCursorLocationClient);
        view.SetConnectionString(target.connectionText);
        view.SetLockType(grid::kLockReadOnly);
        view.SetCursorType(grid::kCursorTypeStatic);
        view.SetRecordSource("BenchGridRows");
        view.Rebind(false);
    });
    result.rows = view.RowCount();
    result.groupSeconds = Timed([&] {
        view.AddGroup(view.IndexOfKey("Customer"), grid::kSortAscending);
        view.AddGroup(view.IndexOfKey("Project"), grid::kSortAscending);
    });
    result.expandSeconds = Timed([&] { view.ExpandAll(); });
    result.shownRows = view.RowCount();
    std::string text;
    result.copySeconds = Timed([&] {
        view.SelectAll();
        text = view.SelectedRowsText();
    });
    result.textLength = text.size();
    return result;
}

void Register(const Target& target) {
    bench::RegisterRun(
        "grid/" + target.name + "/" + std::to_string(Rows()), [target] { return Run(target); }, results, target.name,
        [](const Result& result) {
            return result.bindSeconds + result.groupSeconds + result.expandSeconds + result.copySeconds;
        },
        [](const Result&, benchmark::UserCounters&) {});
}

// Prints each back end's steps; false when rows went missing or the back ends differ.
bool Report() {
    bool sound = true;
    for (const auto& [target, r] : results) {
        std::printf("%s: %ld rows, %ld rows shown expanded, %zu bytes copied as text\n", target.c_str(), r.rows,
                    r.shownRows, r.textLength);
        bench::ReportFigure({"grid", "bind", target}, r.bindSeconds, "s");
        bench::ReportFigure({"grid", "group by two columns", target}, r.groupSeconds, "s");
        bench::ReportFigure({"grid", "expand all", target}, r.expandSeconds, "s");
        bench::ReportFigure({"grid", "copy every row as text", target}, r.copySeconds, "s");
        if (r.rows != Rows() || r.shownRows <= r.rows) sound = false;
    }
    const bool same = bench::FirstAndLastBackEndAgree(
        results,
        [](const Result& a, const Result& b) { return a.shownRows == b.shownRows && a.textLength == b.textLength; },
        "give the same rows and text", "give DIFFERENT ROWS OR TEXT");
    return same && sound;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndReportEach(argc, argv, "orlan-bench-grid.db", Register, Report);
}
