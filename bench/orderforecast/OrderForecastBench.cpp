// The order revenue and order billings reports, forecast against actual,
// with forecast, actual and variance over nine financial periods of the
// sample firm at 300, 1,000 and 3,000 quotes, on SQLite and, when
// ORLAN_BENCH_PG_URL names a server, on PostgreSQL. Prints report rows (a
// quote or order and project of either report) per second; the targets are
// 1,000 a second on SQLite and 500 on PostgreSQL, and the time per row at the
// largest firm within 1.5 times that at the smallest. ORLAN_BENCH_QUOTES
// (say "30") runs one firm of that size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include <fmt/core.h>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsCUSFC024.h"
#include "AnalyticsBuilder/clsCUSFC025.h"
#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "BenchSql.h"
#include "QuoteReportBench.h"
#include "CommonKit/CommonKit.h"
#include "CommonKit/clsProgressBar.h"
#include "SalesDesk/SalesDesk.h"
#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::FreshDatabase;
using bench::Target;

constexpr double kSqliteRowsPerSecond = 1000;
constexpr double kServerRowsPerSecond = 500;
constexpr double kLargestToSmallestPerRow = 1.5;
constexpr std::size_t kReportPeriods = 9;

struct Result {
    double seconds = 0;
    data::StatementCounts counts;
    double revenueSeconds = 0;
    long revenueRows = 0, billingsRows = 0;
    bool built = false;
    double revenueTotal = 0, billingsTotal = 0;
    long Rows() const { return revenueRows + billingsRows; }
};
std::map<std::string, std::map<int, Result>> results;

struct BenchRange {
    std::string fromYear, fromPeriod, toYear, toPeriod;
};

// Nine periods of the default calendar from the first one holding quote values.
BenchRange NinePeriods(const data::ConnectionPtr& connection) {
    const bench::ReportPeriodRange periods =
        bench::PeriodsFromFirstValue(connection, "QuoteProjectPeriodValues", kReportPeriods);
    return {periods.from.year, periods.from.period, periods.to.year, periods.to.period};
}

Result Measure(const Target& target, int quotes) {
    bench::ReleaseReportConnections();
    const data::ConnectionPtr connection =
        bench::FreshSampleFirm(target, {.projects = std::max(16, quotes / 10), .quotes = quotes, .weeksOfHistory = 1});
    // A firm's database keeps statistics of its tables, as the planner needs.
    connection->Execute("ANALYZE");
    const BenchRange range = NinePeriods(connection);
    for (const char* object : {"CUSFC024", "CUSFC025"})
        connection->Execute(fmt::format(
            "INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, ItemType) "
            "VALUES ({}, 'bench', 1, '{}', '!!')",
            sample::kSampleCompanyID, object));
    const auto context = [&](const char* object) {
        return bench::ContextFor(target, connection, "bench", object, sample::kSampleCompanyID,
                                 sample::kSampleCurrencyCode);
    };
    auto bar = std::make_shared<CommonKit::clsProgressBar>();
    Result result;

    bench::StepMeter meter;
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    AnalyticsBuilder::clsCUSFC024 revenue;
    revenue.pInitializeCUSFC024(context("CUSFC024"));
    revenue.pSetProgressBar(bar);
    revenue.pAllQuotesOrders(true);
    revenue.pAllProjects(true);
    revenue.poptForecast(true);
    revenue.poptActual(true);
    revenue.pIncludeVariance(true);
    revenue.pIncludeUnallocatedOrder(true);
    const bool revenueBuilt = revenue.pGenerateWorkfile(range.fromYear, range.toYear, range.fromPeriod, range.toPeriod);
    result.revenueSeconds = since();
    result.revenueRows = static_cast<long>(bench::Scalar(connection, "SELECT COUNT(*) FROM wkGenericReportMapping"));
    result.revenueTotal = bench::Scalar(connection, "SELECT SUM(wkfbFinancialPeriodValue02) FROM wkForecastBillings");

    AnalyticsBuilder::clsCUSFC025 billings;
    billings.pInitializeCUSFC025(context("CUSFC025"));
    billings.pSetProgressBar(bar);
    billings.pReportingByFinancialPeriod(true);
    billings.pFromFinancialYear(range.fromYear);
    billings.pFromFinancialPeriod(range.fromPeriod);
    billings.pToFinancialYear(range.toYear);
    billings.pToFinancialPeriod(range.toPeriod);
    billings.pAllQuotesOrders(true);
    billings.pAllProjects(true);
    billings.poptForecast(true);
    billings.poptActual(true);
    billings.pIncludeVariance(true);
    billings.pIncludeUnallocatedOrder(true);
    billings.pIncludeItemTypeProducts(true);
    billings.pIncludeItemTypeSoftware(true);
    billings.pIncludeItemTypeMisc(true);
    billings.pIncludeItemTypeServices(true);
    billings.pIncludeTimeMaterials(true);
    const bool billingsBuilt = billings.pGenerateWorkfile();
    result.seconds = since();
    result.counts = meter.Stop().counts;
    result.billingsRows = static_cast<long>(bench::Scalar(connection, "SELECT COUNT(*) FROM wkGenericReportMapping"));
    result.billingsTotal = bench::Scalar(connection, "SELECT SUM(wkfbFinancialPeriodValue02) FROM wkForecastBillings");
    result.built = revenueBuilt && billingsBuilt;
    bench::ReleaseReportConnections();
    return result;
}

long ReportRows(const Result& result) { return result.Rows(); }

// Prints each run's pace; false when a report was not built or the back
// ends disagree; a target missed and the growth of the time per row are reported.
bool Report() {
    return bench::ReportSizedRuns(
        {"order-forecast", "reports", "quotes", "row", kSqliteRowsPerSecond, kServerRowsPerSecond,
         kLargestToSmallestPerRow},
        results, ReportRows,
        [](const std::string& target, int quotes, const Result& result) {
            std::printf("%s, %d quotes: %ld report rows (revenue %ld in %.2f s, billings %ld in %.2f s) in %.2f s; "
                        "actual revenue %.2f, actual billings %.2f%s\n",
                        target.c_str(), quotes, result.Rows(), result.revenueRows, result.revenueSeconds,
                        result.billingsRows, result.seconds - result.revenueSeconds, result.seconds,
                        result.revenueTotal, result.billingsTotal,
                        result.built ? "" : " (a report was not built in full)");
        },
        [](const Result& result, const Result& other) {
            return result.Rows() == other.Rows() && std::abs(result.revenueTotal - other.revenueTotal) < 0.005 &&
                   std::abs(result.billingsTotal - other.billingsTotal) < 0.005;
        });
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const bench::BenchDayClock clock;
    const std::vector<Target> targets = bench::Targets("orlan-bench-order-forecast.db");
    bench::RegisterSizedRuns("order-forecast", targets, bench::QuoteFirmSizes(), Measure, results, "report-rows/s",
                             ReportRows);
    return bench::RunAndReport(argc, argv, targets, Report);
}
