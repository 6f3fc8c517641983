// The billing values report's runs ("Quote/Order - Billing Value",
// "Outstanding Order Billings" and "Outstanding Order Billings - Provisional",
// each with billing status and prior balances) over six financial periods of
// the sample firm at 300, 1,000 and 3,000 quotes, on SQLite and, when
// ORLAN_BENCH_PG_URL names a server, on PostgreSQL. Prints report rows per
// second; the targets are 200 a second on SQLite and 1,500 on PostgreSQL, and
// the time per row at the largest firm within 1.5 times that at the smallest.
// ORLAN_BENCH_QUOTES (say "30") runs one firm of that size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <fmt/core.h>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsCUSFC002.h"
#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "BenchSql.h"
#include "QuoteReportBench.h"
#include "ServerStatements.h"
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

constexpr double kSqliteRowsPerSecond = 200;
constexpr double kServerRowsPerSecond = 1500;
constexpr double kLargestToSmallestPerRow = 1.5;
constexpr std::size_t kReportPeriods = 6;

// Times each step of a run, from its caption to the next, with its round trips.
class StepClock : public CommonKit::clsProgressBarEvents {
public:
    void SetProgressBarWidth(std::int32_t&) override {}
    void UpdateProgressBar(std::int32_t&) override {}
    void DisplayProgressKeyField(std::string& label, std::string&) override { Switch(label); }
    void Switch(const std::string& label) {
        const bench::StepMeter::Taken taken = meter_.Stop();
        if (!current_.empty()) steps[current_] += taken;
        current_ = label.substr(0, label.find(','));
    }
    std::map<std::string, bench::StepMeter::Taken> steps;

private:
    std::string current_;
    bench::StepMeter meter_;
};

struct Result {
    std::map<std::string, bench::StepMeter::Taken> steps;
    double seconds = 0;
    data::StatementCounts counts;
    std::map<std::string, double> runSeconds;
    long reportRows = 0;
    bool built = false;
    double total = 0;
};
std::map<std::string, std::map<int, Result>> results;

// Six periods of the default calendar from the first one holding billing values.
bench::ReportPeriodRange SixPeriods(const data::ConnectionPtr& connection) {
    return bench::PeriodsFromFirstValue(connection, "QuoteProjectPeriodBillingScheduleBDValues", kReportPeriods);
}

// The three runs of the report over the periods, each timed.
Result RunReports(const Target& target, const data::ConnectionPtr& connection, const bench::ReportPeriodRange& periods,
                  int quotes) {
    const auto& [from, to] = periods;
    Result result;
    AnalyticsBuilder::clsCUSFC002 report(AnalyticsBuilder::OrderBillingsClass());
    report.pInitializeCUSFC002(bench::ContextFor(target, connection, "bench", "CUSFC002", sample::kSampleCompanyID,
                                                 sample::kSampleCurrencyCode));
    auto steps = std::make_shared<StepClock>();
    auto bar = std::make_shared<CommonKit::clsProgressBar>();
    bar->SetEvents(steps);
    report.pSetProgressBar(bar);
    report.pReportingByFinancialPeriod(true);
    report.pFromFinancialYear(from.year);
    report.pFromFinancialPeriod(from.period);
    report.pToFinancialYear(to.year);
    report.pToFinancialPeriod(to.period);
    using Option = void (AnalyticsBuilder::clsCUSFC002::*)(bool);
    for (const Option option : std::initializer_list<Option>{&AnalyticsBuilder::clsCUSFC002::pIncludeItemTypeProducts,
                         &AnalyticsBuilder::clsCUSFC002::pIncludeItemTypeSoftware,
                         &AnalyticsBuilder::clsCUSFC002::pIncludeItemTypeMisc,
                         &AnalyticsBuilder::clsCUSFC002::pIncludeItemTypeServices,
                         &AnalyticsBuilder::clsCUSFC002::pIncludeTimeMaterials,
                         &AnalyticsBuilder::clsCUSFC002::pIncludeTotalPrior,
                         &AnalyticsBuilder::clsCUSFC002::pIncludeBillingStatus,
                         &AnalyticsBuilder::clsCUSFC002::pAllQuotesOrders, &AnalyticsBuilder::clsCUSFC002::pAllProjects})
        (report.*option)(true);
    const std::pair<const char*, bool (AnalyticsBuilder::clsCUSFC002::*)()> runs[] = {
        {"value", &AnalyticsBuilder::clsCUSFC002::pGenerateWorkfileQuoteOrderBillingValues},
        {"outstanding", &AnalyticsBuilder::clsCUSFC002::pGenerateWorkfileOutstandingOrderBillings},
        {"provisional", &AnalyticsBuilder::clsCUSFC002::pGenerateWorkfileOutstandingOrderBillingsProvisional}};
    result.built = true;
    // Each run's server time, when asked for.
    const bench::ServerStatements server(connection);
    for (const auto& [name, run] : runs) {
        server.Reset();
        bench::StepMeter meter;
        const auto start = std::chrono::steady_clock::now();
        result.built = (report.*run)() && result.built;
        steps->Switch("");
        result.counts += meter.Stop().counts;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.runSeconds[name] = seconds;
        server.Print(std::string(name) + ", " + std::to_string(quotes) + " quotes");
        result.seconds += seconds;
        result.reportRows += static_cast<long>(bench::Scalar(connection, "SELECT COUNT(*) FROM wkForecastBillings"));
        result.total += bench::Scalar(connection, "SELECT SUM(wkfbFinancialPeriodValue01 + wkfbFinancialPeriodValuePTD) "
                                           "FROM wkForecastBillings");
    }
    result.steps = steps->steps;
    bench::ReleaseReportConnections();
    return result;
}

Result Measure(const Target& target, int quotes) {
    bench::ReleaseReportConnections();
    const data::ConnectionPtr connection =
        bench::FreshSampleFirm(target, {.projects = std::max(16, quotes / 10), .quotes = quotes, .weeksOfHistory = 1});
    const bench::ReportPeriodRange periods = SixPeriods(connection);
    const auto& [from, to] = periods;
    connection->Execute(fmt::format(
        "INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, "
        "\"From Customer Code\", OpenCompletedAll, QuoteOrderTypeID, QuoteOrderTypeStatusID, FromProjectCategory, "
        "FromProfitCentre, FromLineOfBusinessCode, FromFinancialYear, FromPeriod, ToFinancialYear, ToPeriod) VALUES "
        "({}, 'bench', 1, 'CUSFC002', '!!!!!!!!', 3, 0, 0, '!!!', '!!', '!!!!!!!!', '{}', '{}', '{}', '{}')",
        sample::kSampleCompanyID, from.year, from.period, to.year, to.period));

    // The firm's earlier sessions ran the report too, and what the database
    // keeps of its planner's statistics as a session closes (SQLite's
    // analysis of the tables that session planned by) is there when the
    // timed session opens, as on a firm in use.
    RunReports(target, connection, periods, quotes);
    connection->Close();
    connection->Open(target.connectionText);
    return RunReports(target, connection, periods, quotes);
}

long ReportRows(const Result& result) { return result.reportRows; }

// Prints each run's pace; false when a report was not built or the back
// ends disagree; a target missed and the growth of the time per row are reported.
bool Report() {
    return bench::ReportSizedRuns(
        {"billing-values", "report", "quotes", "row", kSqliteRowsPerSecond, kServerRowsPerSecond,
         kLargestToSmallestPerRow},
        results, ReportRows,
        [](const std::string& target, int quotes, const Result& result) {
            std::printf("%s, %d quotes: %ld report rows in %.2f s (value %.2f s, outstanding %.2f s, provisional %.2f s); "
                        "first column and prior %.2f%s\n",
                        target.c_str(), quotes, result.reportRows, result.seconds, result.runSeconds.at("value"),
                        result.runSeconds.at("outstanding"), result.runSeconds.at("provisional"), result.total,
                        result.built ? "" : " (a report was not built in full)");
            for (const auto& [step, taken] : result.steps)
                std::printf("  %s %.2f s, %llu round trips\n", step.c_str(), taken.seconds,
                            static_cast<unsigned long long>(taken.counts.roundTrips));
        },
        [](const Result& result, const Result& other) {
            return std::abs(result.total - other.total) < 0.01 && result.reportRows == other.reportRows;
        });
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const bench::BenchDayClock clock;
    const std::vector<Target> targets = bench::Targets("orlan-bench-billing-values.db");
    bench::RegisterSizedRuns("billing-values", targets, bench::QuoteFirmSizes(), Measure, results, "report-rows/s",
                             ReportRows);
    return bench::RunAndReport(argc, argv, targets, Report);
}
