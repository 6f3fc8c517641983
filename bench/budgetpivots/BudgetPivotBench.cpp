// The five budget pivots (utilisation by employee and by profit centre;
// revenue, billings and forecast revenue by project) over the two years of
// the sample firm's calendar at 100, 300 and 1,000 employees (as many
// projects), on SQLite and, when ORLAN_BENCH_PG_URL names a server, on
// PostgreSQL. Prints the rows written a second by each generate; the targets
// are 5,000 a second on SQLite and 2,500 on PostgreSQL, and the time per row
// at the largest firm within 1.5 times that at the smallest. A value pivot
// must write one row for every non-zero amount of its budgets.
// ORLAN_BENCH_BUDGET_EMPLOYEES ("100,300") runs fewer sizes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "CommonKit/CommonKit.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/PivotClass.h"
#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::Target;
using Clock = std::chrono::steady_clock;

constexpr double kMostGrowthPerRow = 1.5;
const char* const kBudgetPivots[] = {"SYSFR001", "SYSFR002", "SYSFR003", "SYSFR004", "SYSFR005"};

double TargetRowsPerSecond(const std::string& target) { return target == "sqlite" ? 5000 : 2500; }

struct BudgetPivotRun {
    long rows = 0;
    double seconds = 0;
    data::StatementCounts counts;
    bool sound = false;
};
// target -> employees -> pivot -> run
std::map<std::string, std::map<int, std::map<std::string, BudgetPivotRun>>> results;

Variant Scalar(const data::ConnectionPtr& connection, const std::string& sql) {
    data::Recordset row;
    row.Open(sql, connection);
    return row.Fields(0L).Value();
}

long Count(const data::ConnectionPtr& connection, const std::string& sql) {
    const Variant value = Scalar(connection, sql);
    return value.IsNull() ? 0 : CLng(value);
}

// The rows a value pivot must write: one for each non-zero amount.
long NonZeroAmounts(const data::ConnectionPtr& connection, const std::string& dataType) {
    std::string sum;
    for (const char* column : {"sybuServiceAmount", "sybuPurchasedProductAmount", "sybuSoftwareProductAmount",
                               "sybuMiscAmount"})
        sum += std::string(sum.empty() ? "" : " + ") + "CASE WHEN COALESCE(" + column + ", 0) <> 0 THEN 1 ELSE 0 END";
    return Count(connection, "SELECT SUM(" + sum + ") FROM Budgets WHERE sybuBudgetFor = 'Project' AND "
                             "sybuBudgetDataType = '" + dataType + "'");
}

long ExpectedRows(const data::ConnectionPtr& connection, const std::string& id) {
    if (id == "SYSFR003") return NonZeroAmounts(connection, "Revenue");
    if (id == "SYSFR004") return NonZeroAmounts(connection, "Billings");
    if (id == "SYSFR005") return NonZeroAmounts(connection, "Forecast Revenue");
    return -1;  // utilisation: any rows
}

void SaveTwoYears(const data::ConnectionPtr& connection, const std::string& pivotId) {
    const Variant first = Scalar(connection, "SELECT MIN(FinancialYear) FROM FinancialCalendar");
    const Variant last = Scalar(connection, "SELECT MAX(FinancialYear) FROM FinancialCalendar");
    connection->Execute("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, "
                        "FromFinancialYear, FromPeriod, ToFinancialYear, ToPeriod) "
                        "VALUES (1, 'bench', 1, ?, ?, '01', ?, '12')",
                        {Variant(pivotId), first, last});
}

void RunFirm(const Target& target, int employees) {
    // The components keep the connections they were given or opened: let
    // go of the last run's database before it is made anew.
    CommonKit::ThisComponent().connection.reset();
    CommonKit::ThisComponent().storedConnectionText.clear();
    CrossTabBuilder::ThisComponent().connection.reset();
    const data::ConnectionPtr connection = bench::FreshSampleFirm(
        target,
        {.employees = employees, .customers = std::max(8, employees / 10), .projects = employees, .weeksOfHistory = 1});
    connection->Execute("ANALYZE");
    bool executorOpen = false;
    for (const char* id : kBudgetPivots) {
        SaveTwoYears(connection, id);
        const auto pivot = CrossTabBuilder::CreatePivotClass(id);
        pivot->Initialize(bench::ContextFor(target, connection, "bench", id, sample::kSampleCompanyID,
                                            sample::kSampleCurrencyCode));
        // The statement executor's connection is opened once for the
        // component, as the front-end's first pivot opens it: not timed.
        if (!executorOpen) executorOpen = (pivot->DeleteWorkfile(), true);
        BudgetPivotRun run;
        bench::StepMeter meter;
        const bool generated = pivot->Generate();
        const bench::StepMeter::Taken taken = meter.Stop();
        run.seconds = taken.seconds;
        run.counts = taken.counts;
        run.rows = Count(connection, "SELECT COUNT(*) FROM wkGenericPivotMapping WHERE wkgpObjectID = '" +
                                         std::string(id) + "'");
        const long expected = ExpectedRows(connection, id);
        run.sound = generated && (expected < 0 ? run.rows > 0 : run.rows == expected);
        pivot->DeleteWorkfile();
        results[target.name][employees][id] = run;
    }
}

bool Report() {
    bool sound = true;
    for (const auto& [target, sizes] : results) {
        const double goal = TargetRowsPerSecond(target);
        for (const auto& [employees, pivots] : sizes)
            for (const auto& [id, run] : pivots) {
                std::printf("%s %5d employees %s: %7ld rows written%s\n", target.c_str(), employees, id.c_str(),
                            run.rows, run.sound ? "" : "; ROWS MISSING OR GENERATE FAILED");
                bench::ReportRowRate({"budget-pivots", id + " " + std::to_string(employees) + " employees", target},
                                     run, "rows/s", goal);
                if (!run.sound) sound = false;
            }
        bench::ReportStepGrowth("budget-pivots", target, sizes, "employees", kMostGrowthPerRow,
                                bench::SecondsPerRow<BudgetPivotRun>);
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const std::vector<Target> targets = bench::Targets("orlan-bench-budget-pivots.db");
    bench::RegisterWholeRuns("budget_pivots", targets,
                             bench::SizesFrom("ORLAN_BENCH_BUDGET_EMPLOYEES", {100, 300, 1000}), RunFirm);
    return bench::RunAndReport(argc, argv, targets, Report);
}
