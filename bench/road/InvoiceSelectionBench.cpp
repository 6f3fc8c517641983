// The main road's invoice runs: N timesheet lines of the road firm awaiting
// invoice generation are taken into a new time-and-materials run through the
// user's saved filter and laid out for review, the user chooses them all and
// the run is laid out again; then N agreed-charge items of the firm's orders
// are taken into a new agreed-charge run the same way. On SQLite and, when
// ORLAN_BENCH_PG_URL names a server, on PostgreSQL. Prints lines (and items)
// per second of each part and checks that every line and item joined its run
// and was laid out at its charge. ORLAN_BENCH_ROAD_LINES (say "1000") runs
// fewer sizes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingEngine/clsOrderItemsSelected.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "CommonKit/CommonKit.h"
#include "RoadFirm.h"
#include "BenchReport.h"
#include "RoadInvoicing.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/schema/Schema.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using namespace orlan::bench::invoicing;
namespace invoicing = orlan::bench::invoicing;

struct Result {
    int lines = 0;
    double fillSeconds = 0, relayoutSeconds = 0, itemSeconds = 0;
    data::StatementCounts fillCounts, itemCounts;
    long failures = 0;        // builds or runs that answered False
    long linesInRun = 0, linesLaidOut = 0, itemsInRun = 0, itemsLaidOut = 0;
    double chargeAmount = 0, expectedCharge = 0, itemAmount = 0;
};
std::map<std::string, std::map<int, Result>> results;

Result Run(const Target& target, int lines) {
    ForgetConnections();
    const data::ConnectionPtr connection = FreshDatabase(target);
    Result result;
    result.lines = lines;
    BuildFirmFor(connection, lines, result.expectedCharge);
    // A firm's time and orders are known to the server's planner, which
    // autovacuum keeps current; rows written seconds ago are not.
    if (connection->Dialect() == data::SqlDialect::PostgreSql) connection->Execute("ANALYZE");

    const OrlanShared::CallerContext context = ContextFor(target, connection);
    BillingEngine::clsInvoiceRunControls runs;
    runs.pInitializeInvoiceRunControls(context);
    std::vector<std::string> saved{"Empty"};

    // The time: a new run filled from the filter and laid out.
    BillingEngine::clsTimesheetsSelected timesheets;
    timesheets.pInitializeTimesheetsSelectedForInvoicing(context);
    bench::StepMeter meter;
    invoicing::Clock::time_point start = invoicing::Clock::now();
    const std::int32_t timeRun = AddRun(runs, BillingEngine::RunType::TMServiceInvoice);
    if (timeRun == 0 || !timesheets.pBuildTimesheetsSelectedForInvoicingWorkfile(
                            true, timeRun, runs.pTMServiceInvoice(), kFilterID, false, saved, kRunForm))
        ++result.failures;
    result.fillSeconds = Since(start);
    result.fillCounts = meter.Stop().counts;
    // The user chooses every line, as the front-end does from the work table.
    connection->Execute("UPDATE DAYSHEETDETAIL SET SelectedForInvoiceGeneration = 1 WHERE InvoiceRunID = ?",
                        {timeRun});
    start = invoicing::Clock::now();
    if (!timesheets.pBuildTimesheetsSelectedForInvoicingWorkfile(false, timeRun, runs.pTMServiceInvoice(), kFilterID,
                                                                 false, saved, kRunForm))
        ++result.failures;
    result.relayoutSeconds = Since(start);
    result.linesInRun = static_cast<long>(
        Scalar(connection, "SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE InvoiceRunID = " + std::to_string(timeRun)));
    result.linesLaidOut = static_cast<long>(
        Scalar(connection, "SELECT COUNT(*) FROM wkTimesheetApprovalDetail WHERE wktdAccept <> 0"));
    result.chargeAmount = timesheets.pTotalChargeAmount();
    timesheets.pClearWorkfiles();

    // The agreed charges: a new run filled from the filter and laid out.
    BillingEngine::clsOrderItemsSelected orders;
    orders.pInitializeOrderItemsSelectedForInvoicing(context);
    meter.Stop();
    start = invoicing::Clock::now();
    const std::int32_t chargeRun = AddRun(runs, BillingEngine::RunType::ACInvoice);
    if (chargeRun == 0 || !orders.pBuildOrdersSelectedForInvoicingWorkfile(true, chargeRun, runs.pACInvoice(),
                                                                           kFilterID, false, saved, kRunForm))
        ++result.failures;
    result.itemSeconds = Since(start);
    result.itemCounts = meter.Stop().counts;
    result.itemsInRun = static_cast<long>(Scalar(
        connection, "SELECT COUNT(*) FROM QuoteItemAC WHERE QuoteItemStageSequence = 55 AND InvoiceRunID = " +
                        std::to_string(chargeRun)));
    result.itemsLaidOut =
        static_cast<long>(Scalar(connection, "SELECT COUNT(*) FROM wkOrderItemsSelectedInvoicingDetail"));
    result.itemAmount = orders.pTotalChargeAmount();
    orders.pClearWorkfiles();
    return result;
}

void Register(const Target& target, int lines) {
    const std::string name = "road/invoice-runs/" + target.name + "/" + std::to_string(lines);
    benchmark::RegisterBenchmark(name.c_str(), [target, lines](benchmark::State& state) {
        for (auto _ : state) {
            const Result result = Run(target, lines);
            state.SetIterationTime(result.fillSeconds + result.relayoutSeconds + result.itemSeconds);
            results[target.name][lines] = result;
        }
        const Result& result = results[target.name][lines];
        state.counters["lines/s"] = benchmark::Counter(lines / result.fillSeconds);
        state.counters["items/s"] = benchmark::Counter(lines / result.itemSeconds);
    })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

// Prints each run; false when a line or item missed its run or its charge.
bool Report() {
    bool sound = true;
    for (const auto& [target, runs] : results) {
        for (const auto& [lines, r] : runs) {
            const bool whole = r.failures == 0 && r.linesInRun == lines && r.linesLaidOut == lines &&
                               r.itemsInRun == lines && r.itemsLaidOut == lines &&
                               std::abs(r.chargeAmount - r.expectedCharge) < 0.005 &&
                               std::abs(r.itemAmount - lines * kItemCharge) < 0.005;
            std::printf("%s: %d lines: run added and filled %.0f lines/s (%.2f s), chosen lines laid out again "
                        "%.0f lines/s; %d agreed-charge items: run added and filled %.0f items/s (%.2f s); "
                        "charge %.2f of %.2f%s\n",
                        target.c_str(), lines, lines / r.fillSeconds, r.fillSeconds, lines / r.relayoutSeconds,
                        lines, lines / r.itemSeconds, r.itemSeconds, r.chargeAmount, r.expectedCharge,
                        whole ? "" : ", SOME LINES OR ITEMS MISSED THEIR RUN");
            const std::string size = " " + std::to_string(lines);
            const bench::Step fill{"road-invoicing", "time run filled" + size + " lines", target};
            bench::ReportFigure(fill, lines / r.fillSeconds, "lines/s");
            bench::ReportCounts(fill, r.fillCounts, lines, "line");
            bench::ReportFigure({"road-invoicing", "chosen lines laid out again" + size + " lines", target},
                                lines / r.relayoutSeconds, "lines/s");
            const bench::Step items{"road-invoicing", "agreed-charge run filled" + size + " items", target};
            bench::ReportFigure(items, lines / r.itemSeconds, "items/s");
            bench::ReportCounts(items, r.itemCounts, lines, "item");
            if (!whole) sound = false;
        }
        if (runs.size() > 1) {
            const Result& first = runs.begin()->second;
            const Result& last = runs.rbegin()->second;
            auto perLine = [](const Result& r) { return r.fillSeconds / r.lines; };
            std::printf("%s: time per line filled at %d lines is %.2f times that at %d\n", target.c_str(), last.lines,
                        perLine(last) / perLine(first), first.lines);
        }
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const std::vector<Target> targets = Targets("orlan-bench-road-invoicing.db");
    for (const Target& target : targets)
        for (int lines : Sizes()) Register(target, lines);
    return bench::RunAndReport(argc, argv, targets, Report);
}
