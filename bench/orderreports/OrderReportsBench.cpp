// The three order reports (order value and order revenue, both by project
// with total prior, then outstanding orders) over six financial periods of
// the sample firm at 300, 1,000 and 3,000 quotes, on SQLite and, when
// ORLAN_BENCH_PG_URL names a server, on PostgreSQL. Prints quote value rows
// (the value and order sales rows the three generations read) per second;
// the targets are 5,000 a second on SQLite and 2,500 on PostgreSQL, and the
// time per row at the largest firm within 1.5 times that at the smallest.
// ORLAN_BENCH_QUOTES (say "30") runs one firm of that size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <fmt/core.h>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsCUSFC020.h"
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

constexpr double kSqliteRowsPerSecond = 5000;
constexpr double kServerRowsPerSecond = 2500;
constexpr double kLargestToSmallestPerRow = 1.5;
constexpr int kReportPeriods = 6;

struct Result {
    double seconds = 0;
    data::StatementCounts counts;
    double valueSeconds = 0, revenueSeconds = 0;  // the first two generations
    double reconcileSeconds = 0;  // SalesDesk bringing quotes on actual time up to date, in all three
    long sourceRows = 0;
    bool built = false;
    long orderRows = 0, projectRows = 0;
    double balance = 0;
};
std::map<std::string, std::map<int, Result>> results;

long OrderRows(const data::ConnectionPtr& connection, const std::string& sql) {
    return static_cast<long>(bench::Scalar(connection, sql));
}

struct BenchRange {
    std::string fromYear, fromPeriod, toYear, toPeriod;
    long long fromKey = 0, toKey = 0;
};

// Six periods of the default calendar from the first one holding quote values.
BenchRange SixPeriods(const data::ConnectionPtr& connection) {
    const bench::ReportPeriodRange periods =
        bench::PeriodsFromFirstValue(connection, "QuoteProjectPeriodValues", kReportPeriods);
    BenchRange range{periods.from.year, periods.from.period, periods.to.year, periods.to.period};
    range.fromKey = std::stoll(range.fromYear + range.fromPeriod);
    range.toKey = std::stoll(range.toYear + range.toPeriod);
    return range;
}

// The value and order sales rows the three generations read: every selected
// quote's value rows in the range, the orders' and no order's sales in the
// range, and, for outstanding orders, every value and sales row of the orders.
long SourceRows(const data::ConnectionPtr& connection, const BenchRange& range) {
    const std::string inRange = fmt::format(" BETWEEN {} AND {}", range.fromKey, range.toKey);
    const std::string orders = "SELECT QuoteNumber FROM QuoteHeader WHERE QuoteOrderTypeID = 2";
    const long values = OrderRows(connection,
                                       "SELECT COUNT(*) FROM QuoteProjectPeriodValues WHERE CAST(qppvFinancialYear || "
                                       "qppvFinancialPeriod AS INTEGER)" + inRange);
    const long sales = OrderRows(connection,
                                      "SELECT COUNT(*) FROM ProjectPeriodOrderSales WHERE AdjustedSalesAmount <> 0 AND "
                                      "(QuoteNumber = '~~~~~~~~' OR QuoteNumber IN (" + orders + ")) AND "
                                      "CAST(FinancialYear || FinancialPeriod AS INTEGER)" + inRange);
    const long orderValues = OrderRows(connection, "SELECT COUNT(*) FROM QuoteProjectPeriodValues WHERE "
                                                        "qppvQuoteNumber IN (" + orders + ")");
    const long orderSales = OrderRows(connection,
                                           "SELECT COUNT(*) FROM ProjectPeriodOrderSales WHERE AdjustedSalesAmount <> 0 "
                                           "AND (QuoteNumber = '~~~~~~~~' OR QuoteNumber IN (" + orders + "))");
    return values + sales + orderValues + orderSales;
}

// Times the passes that bring quotes on actual time up to date: from their
// caption to the next caption.
class ReconcilePassClock : public CommonKit::clsProgressBarEvents {
public:
    void SetProgressBarWidth(std::int32_t&) override {}
    void UpdateProgressBar(std::int32_t&) override {}
    void DisplayProgressKeyField(std::string& label, std::string&) override {
        const auto now = std::chrono::steady_clock::now();
        if (inPass_) seconds += std::chrono::duration<double>(now - started_).count();
        inPass_ = label.rfind("Reconciling", 0) == 0;
        started_ = now;
    }
    double seconds = 0;

private:
    bool inPass_ = false;
    std::chrono::steady_clock::time_point started_;
};

Result Measure(const Target& target, int quotes) {
    bench::ReleaseReportConnections();
    const data::ConnectionPtr connection =
        bench::FreshSampleFirm(target, {.projects = std::max(16, quotes / 10), .quotes = quotes, .weeksOfHistory = 1});
    const BenchRange range = SixPeriods(connection);
    connection->Execute(fmt::format(
        "INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, ItemType, "
        "ReportAmountByProject, IncludeUnallocatedOrder) VALUES ({}, 'bench', 1, 'CUSFC020', '!!', 1, 1)",
        sample::kSampleCompanyID));
    Result result;
    result.sourceRows = SourceRows(connection, range);

    bench::StepMeter meter;
    const auto start = std::chrono::steady_clock::now();
    AnalyticsBuilder::clsCUSFC020 report;
    report.pInitializeCUSFC020(bench::ContextFor(target, connection, "bench", "CUSFC020", sample::kSampleCompanyID,
                                                 sample::kSampleCurrencyCode));
    auto clock = std::make_shared<ReconcilePassClock>();
    auto bar = std::make_shared<CommonKit::clsProgressBar>();
    bar->SetEvents(clock);
    report.pSetProgressBar(bar);
    report.pAllQuotesOrders(true);
    report.pAllProjects(true);
    const auto since = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    const bool value = report.pGenerateWorkfileOrderValue(range.fromYear, range.toYear, range.fromPeriod,
                                                          range.toPeriod, false, true);
    result.valueSeconds = since();
    const bool revenue =
        report.pGenerateWorkfileOrderRevenue(range.fromYear, range.toYear, range.fromPeriod, range.toPeriod, true);
    result.revenueSeconds = since() - result.valueSeconds;
    const bool outstanding =
        report.pGenerateWorkfileOSOrderRevenue(range.fromYear, range.toYear, range.fromPeriod, range.toPeriod);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.counts = meter.Stop().counts;
    result.built = value && revenue && outstanding;
    result.reconcileSeconds = clock->seconds;
    result.orderRows = OrderRows(connection, "SELECT COUNT(*) FROM wkForecastBillings");
    result.projectRows = OrderRows(connection, "SELECT COUNT(*) FROM wkGenericReportMapping");
    data::Recordset total;
    total.Open("SELECT SUM(wkfbFinancialPeriodValue06) FROM wkForecastBillings", connection);
    result.balance = total.IsEOF() || total.Fields(0L).Value().IsNull() ? 0 : CDbl(total.Fields(0L).Value());
    total.Close();
    bench::ReleaseReportConnections();
    return result;
}

long ValueRows(const Result& result) { return result.sourceRows; }

// Prints each run's pace; false when a report was not built or the back
// ends disagree; a target missed and the growth of the time per row are reported.
bool Report() {
    return bench::ReportSizedRuns(
        {"order-reports", "reports", "quotes", "value row", kSqliteRowsPerSecond, kServerRowsPerSecond,
         kLargestToSmallestPerRow},
        results, ValueRows,
        [](const std::string& target, int quotes, const Result& result) {
            std::printf("%s, %d quotes: %ld quote value rows in %.2f s (SalesDesk reconciliation %.2f s; value %.2f s, "
                        "revenue %.2f s, outstanding %.2f s); %ld order rows, %ld project rows, outstanding %.2f%s\n",
                        target.c_str(), quotes, result.sourceRows, result.seconds, result.reconcileSeconds, result.valueSeconds,
                        result.revenueSeconds, result.seconds - result.valueSeconds - result.revenueSeconds,
                        result.orderRows, result.projectRows, result.balance,
                        result.built ? "" : " (a report was not built in full)");
        },
        [](const Result& result, const Result& other) {
            return result.balance == other.balance && result.orderRows == other.orderRows &&
                   result.projectRows == other.projectRows;
        });
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const bench::BenchDayClock clock;
    const std::vector<Target> targets = bench::Targets("orlan-bench-order-reports.db");
    bench::RegisterSizedRuns("order-reports", targets, bench::QuoteFirmSizes(), Measure, results, "value-rows/s",
                             ValueRows);
    return bench::RunAndReport(argc, argv, targets, Report);
}
