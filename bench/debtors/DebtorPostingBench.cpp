// Posting the current period's accepted invoices of a sample firm at scale
// (one invoice a project, each with a service, purchased product, software,
// miscellaneous and other item, two service allocations and a billed line
// whose charge accrual is reversed), on SQLite and, when ORLAN_BENCH_PG_URL
// names a server, on PostgreSQL. Prints invoices per second and checks the
// posting against sums of the invoices: every invoice posted, the project and
// order sales files holding what they bill, every billed accrual reversed.
// ORLAN_BENCH_PROJECTS (say "100") runs a smaller firm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "BenchSql.h"
#include "BenchReport.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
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
using Clock = std::chrono::steady_clock;

constexpr const char* kObjectID = "COMFM030";
constexpr double kTargetInvoicesPerSecond = 100;


int Projects() { return bench::SizeFrom("ORLAN_BENCH_PROJECTS", {.usual = 1000, .smallest = 63}); }

struct Result {
    long invoices = 0;
    double counted = 0;
    double seconds = 0;
    data::StatementCounts counts;
    double cpuSeconds = 0;  // the program's own, apart from the machine's other load
    bool answer = false;
    bool sound = false;
    std::string why;
};
std::map<std::string, Result> results;

Result Post(const Target& target) {
    const int firmProjects = Projects();
    const data::ConnectionPtr connection = bench::FreshSampleFirm(target, {.employees = std::max(12, firmProjects / 10),
                                                                           .customers = std::max(8, firmProjects / 10),
                                                                           .projects = firmProjects});
    const OrlanShared::CallerContext context = bench::ContextFor(
        target, connection, "bench", kObjectID, sample::kSampleCompanyID, sample::kSampleCurrencyCode);
    CycleCloser::clsPeriodEndProcessing periodEnd;
    periodEnd.pInitializePeriodEndProcessing(context);
    Result result;
    if (!periodEnd.pSetupCurrentPeriodDetails() || periodEnd.pCurrentFinancialYear().empty()) {
        result.why = "no current period";
        return result;
    }
    const std::string year = periodEnd.pCurrentFinancialYear(), period = periodEnd.pCurrentFinancialPeriod();
    const data::ConnectionPtr& db = connection;
    // The posting takes the accepted invoices dated in its period; one accepted for a later period waits for it.
    const std::string toPost = "SELECT InvoiceNumber FROM InvoiceHeader WHERE Status = '30' AND InvoiceDate >= " +
                               bench::DateText(periodEnd.pCurrentFinancialPeriodStartDate()) + " AND InvoiceDate <= " +
                               bench::DateText(periodEnd.pCurrentFinancialPeriodEndDate());
    result.invoices = bench::Count(db, "SELECT COUNT(*) FROM (" + toPost + ") ToPost");
    // What the files must hold: every item but the service items, and the allocations.
    const double billed =
        bench::Scalar(db, "SELECT SUM(ItemDiscountedAmount) FROM InvoiceItem WHERE ItemType <> 'SE' AND InvoiceNumber IN (" +
                              toPost + ")") +
        bench::Scalar(db, "SELECT SUM(israAmount) FROM InvoiceProjectServiceRevAlloc WHERE israInvoiceNumber IN (" +
                              toPost + ")");
    const double accrued = bench::Scalar(db, "SELECT SUM(DebtorAccrualRevenueAmount) FROM DAYSHEETDETAIL WHERE "
                                      "DebtorAccrualReference IS NOT NULL AND DebtorReverseAccrualReference IS NULL");

    double projects = 0;
    bench::StepMeter meter;
    const auto started = Clock::now();
    const std::clock_t cpuStarted = std::clock();
    result.answer = periodEnd.pPostDebtors(year, period, false, result.counted, projects);
    result.cpuSeconds = static_cast<double>(std::clock() - cpuStarted) / CLOCKS_PER_SEC;
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    result.counts = meter.Stop().counts;

    const std::string inPeriod = " WHERE FinancialYear = '" + year + "' AND FinancialPeriod = '" + period + "'";
    const double posted = bench::Scalar(db, "SELECT SUM(InvoiceSalesAmount) FROM ProjectPeriodSales" + inPeriod);
    const double ordered = bench::Scalar(db, "SELECT SUM(InvoiceSalesAmount) FROM ProjectPeriodOrderSales" + inPeriod);
    const double reversed = bench::Scalar(db, "SELECT SUM(AccrualRevenueAmount) FROM ProjectPeriodAccruals" + inPeriod +
                                           " AND Reference = 'RT" + year + period + "'");
    const long left = bench::Count(db, "SELECT COUNT(*) FROM (" + toPost + ") Unposted");
    result.sound = result.answer && left == 0 && result.counted == result.invoices &&
                   std::fabs(posted - billed) < 0.005 && std::fabs(ordered - billed) < 0.005 &&
                   std::fabs(reversed + accrued) < 0.005;
    if (!result.sound)
        result.why = "answer " + std::to_string(result.answer) + ", " + std::to_string(left) + " left at 30, posted " +
                     std::to_string(posted) + " and ordered " + std::to_string(ordered) + " of " +
                     std::to_string(billed) + ", reversed " + std::to_string(reversed) + " of " +
                     std::to_string(accrued);
    return result;
}

void Register(const Target& target) {
    bench::RegisterRun(
        "debtor-posting/" + target.name + "/" + std::to_string(Projects()), [target] { return Post(target); },
        results, target.name, [](const Result& result) { return result.seconds; },
        [](const Result& result, benchmark::UserCounters& counters) {
            counters["invoices/s"] = result.invoices / result.seconds;
        });
}

// Prints each back end's pace; false when a run failed or its files do not add up.
bool Report() {
    bool sound = true;
    for (const auto& [target, result] : results) {
        const double pace = result.seconds > 0 ? result.invoices / result.seconds : 0;
        std::printf("%s: %ld invoices posted in %.2f s (%.2f s of this program's CPU, %.0f invoices a CPU second); "
                    "files %s\n",
                    target.c_str(), result.invoices, result.seconds, result.cpuSeconds,
                    result.cpuSeconds > 0 ? result.invoices / result.cpuSeconds : 0,
                    result.sound ? "add up" : ("DO NOT ADD UP: " + result.why).c_str());
        const bench::Step step{"debtor-posting", "posting", target};
        bench::ReportTarget(step, pace, "invoices/s", kTargetInvoicesPerSecond);
        bench::ReportCounts(step, result.counts, static_cast<double>(result.invoices), "invoice");
        if (!result.sound) sound = false;
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const bench::BenchDayClock clock;
    return bench::RunAndReportEach(argc, argv, "orlan-bench-debtors.db", Register, Report);
}
