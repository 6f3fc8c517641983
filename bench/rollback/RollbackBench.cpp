// Rolling back a posted month of a 1,000-employee sample firm: its current
// period's timesheets, invoices and supplier invoices posted and both sides
// adjusted, then the period rolled back; on SQLite and, when
// ORLAN_BENCH_PG_URL names a server, on PostgreSQL. Prints the seconds of
// both and their ratio (target: the rollback no slower than the posting),
// and checks that the rollback answered True and left none of the period's
// postings behind. ORLAN_BENCH_EMPLOYEES (say "100") runs a smaller firm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

int Employees() { return bench::SizeFrom("ORLAN_BENCH_EMPLOYEES", {.usual = 1000, .smallest = 100}); }

struct Result {
    long postedLines = 0;
    double postingSeconds = 0, rollbackSeconds = 0;
    data::StatementCounts postingCounts, rollbackCounts;
    bool posted = false, rolledBack = false, nothingLeft = false;
};
std::map<std::string, Result> results;

double SecondsSince(Clock::time_point started) {
    return std::chrono::duration<double>(Clock::now() - started).count();
}

Result PostAndRollBack(const Target& target) {
    const data::ConnectionPtr connection = bench::FreshSampleFirm(target, {.employees = Employees()});
    connection->Execute("UPDATE InvoiceRunControl SET RecordLockedFlag = 0");
    const OrlanShared::CallerContext context = bench::ContextFor(
        target, connection, "bench", kObjectID, sample::kSampleCompanyID, sample::kSampleCurrencyCode);
    CycleCloser::clsPeriodEndProcessing periodEnd;
    periodEnd.pInitializePeriodEndProcessing(context);
    if (!periodEnd.pSetupCurrentPeriodDetails() || periodEnd.pCurrentFinancialYear().empty())
        throw std::runtime_error("the sample firm has no current period");
    const std::string year = periodEnd.pCurrentFinancialYear(), period = periodEnd.pCurrentFinancialPeriod();
    Result result;

    double invoices = 0, projects = 0;
    bench::StepMeter meter;
    auto started = Clock::now();
    result.posted = periodEnd.pPostTimesheets(year, period) &&
                    periodEnd.pPostDebtors(year, period, false, invoices, projects) &&
                    periodEnd.pPostCreditors(year, period, false, invoices, projects) &&
                    periodEnd.pPostDebtorAdjustments("") && periodEnd.pPostCreditorAdjustments("");
    result.postingSeconds = SecondsSince(started);
    result.postingCounts = meter.Stop().counts;
    result.postedLines = bench::Count(connection, "SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE HoursPostedToSales <> 0");

    // A fresh rollback id: one more than the highest kept.
    const long rollbackID =
        bench::Count(connection, "SELECT COALESCE(MAX(mpreRollbackID), 0) + 1 FROM ProjectManualPrepaymentsRollbackHistory");
    meter.Stop();
    started = Clock::now();
    result.rolledBack = periodEnd.pRollbackCurrentFinancialYearPeriod(false, rollbackID, Now());
    result.rollbackSeconds = SecondsSince(started);
    result.rollbackCounts = meter.Stop().counts;

    const std::string ofPeriod = " WHERE FinancialYear = '" + year + "' AND FinancialPeriod = '" + period + "'";
    result.nothingLeft = bench::Count(connection, "SELECT COUNT(*) FROM ProjectPeriodSales" + ofPeriod) == 0 &&
                         bench::Count(connection, "SELECT COUNT(*) FROM EmployeeDailyPerformanceHours" + ofPeriod) == 0 &&
                         bench::Count(connection, "SELECT COUNT(*) FROM ProjectPeriodAccruals" + ofPeriod +
                                                " AND COALESCE(AccrualOrigin, '') <> 'MANUAL'") == 0 &&
                         bench::Count(connection, "SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE HoursPostedToSales <> 0 "
                                            "AND DebtorAccrualFinancialYear = '" + year +
                                                "' AND DebtorAccrualFinancialPeriod = '" + period + "'") == 0;
    return result;
}

void Register(const Target& target) {
    bench::RegisterRun(
        "period-rollback/" + target.name + "/" + std::to_string(Employees()),
        [target] { return PostAndRollBack(target); }, results, target.name,
        [](const Result& result) { return result.rollbackSeconds; },
        [](const Result& result, benchmark::UserCounters& counters) {
            counters["posting s"] = result.postingSeconds;
            counters["rollback s"] = result.rollbackSeconds;
        });
}

// Prints each back end's rollback beside its posting; false when a run
// failed or the rollback left some of the period's postings.
bool Report() {
    bool sound = true;
    for (const auto& [target, result] : results) {
        std::printf("%s: a month of %ld posted lines posted and adjusted in %.2f s%s, rolled back in %.2f s%s; "
                    "postings left: %s\n",
                    target.c_str(), result.postedLines, result.postingSeconds,
                    result.posted ? "" : " (a step answered False)", result.rollbackSeconds,
                    result.rolledBack ? "" : " (the rollback answered False)", result.nothingLeft ? "none" : "SOME");
        const double lines = static_cast<double>(result.postedLines);
        const bench::Step posting{"rollback", "posting", target};
        bench::ReportFigure(posting, lines / result.postingSeconds, "lines/s");
        bench::ReportCounts(posting, result.postingCounts, lines, "line");
        const bench::Step rollback{"rollback", "rollback", target};
        bench::ReportFigure(rollback, lines / result.rollbackSeconds, "lines/s");
        bench::ReportCounts(rollback, result.rollbackCounts, lines, "line");
        // No slower than the posting it undoes.
        bench::ReportTarget({"rollback", "rollback over posting time", target},
                            result.rollbackSeconds / result.postingSeconds, "x", 1);
        if (!result.posted || !result.rolledBack || !result.nothingLeft) sound = false;
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    return bench::RunAndReportEach(argc, argv, "orlan-bench-rollback.db", Register, Report);
}
