// The main road from time to invoice, as one story on the road firm: N
// timesheet lines entered through the timesheet grid week by week, submitted
// and approved stage by stage until they await invoice generation; a
// time-and-materials run added and filled through the biller's saved filter,
// every line chosen, the gate passed and the lines moved on, the run's pro
// formas generated and its invoice created; the invoice accepted. Each step
// is timed on its own, on SQLite and, when ORLAN_BENCH_PG_URL names a server,
// on PostgreSQL, and the table gives each step's lines per second, the median
// of the runs. Every run checks its result: one invoice of ten lines, one a
// service, whose total is the lines' hours at 100.00, and no line left without
// its invoice number. ORLAN_BENCH_ROAD_LINES (say "1000") runs fewer sizes,
// ORLAN_BENCH_ROAD_RUNS (say "1") fewer runs of each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BillingEngine/clsGenerateInvoices.h"
#include "BillingEngine/clsGenerateProFormas.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "HoursCapture/HoursCapture.h"
#include "RoadInvoicing.h"
#include "RoadTime.h"
#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using namespace orlan::bench::invoicing;
namespace road = orlan::bench::road;
namespace invoicing = orlan::bench::invoicing;
using bench::RoadFirm;

// The steps timed, in the road's order.
enum Step { kEnter, kApprove, kInvoice, kAccept, kSteps };
constexpr const char* kStepNames[kSteps] = {"enter", "submit+approve", "invoice", "accept"};
// The invoicing step's parts.
enum InvoicePart { kFill, kSelect, kGate, kGenerate, kInvoiceParts };
constexpr const char* kInvoicePartNames[kInvoiceParts] = {"run added and filled", "selection marked",
                                                          "gate and stage move", "generation and creation"};

struct RunResult {
    double seconds[kSteps] = {};
    double invoiceParts[kInvoiceParts] = {};
    long failures = 0;  // calls that answered False, days held back, rows not accepted
    long awaitingInvoice = 0, invoices = 0, invoiceLines = 0, linesWithoutInvoice = 0, accepted = 0,
         linesMovedOn = 0;
    double gross = 0, expectedCharge = 0;
};

struct SizeResult {
    int lines = 0;
    std::vector<RunResult> runs;
    double Median(const std::function<double(const RunResult&)>& of) const {
        std::vector<double> values;
        for (const RunResult& run : runs) values.push_back(of(run));
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    }
};
std::map<std::string, std::map<int, SizeResult>> results;

int Runs() {
    if (const char* chosen = std::getenv("ORLAN_BENCH_ROAD_RUNS"); chosen && *chosen)
        return std::max(1, std::stoi(chosen));
    return 3;
}

void ForgetEveryConnection() {
    ForgetConnections();
    OrlanShared::Component& capture = HoursCapture::ThisComponent();
    capture.connection.reset();
    capture.storedConnectionText.clear();
}

long CountOf(const data::ConnectionPtr& connection, const std::string& sql) {
    return static_cast<long>(Scalar(connection, sql));
}

template <typename Action>
void Timed(double& seconds, Action action) {
    const invoicing::Clock::time_point start = invoicing::Clock::now();
    action();
    seconds += Since(start);
}

void Invoice(const Target& target, const data::ConnectionPtr& connection, RunResult& result) {
    const OrlanShared::CallerContext context = ContextFor(target, connection);
    BillingEngine::clsInvoiceRunControls runs;
    runs.pInitializeInvoiceRunControls(context);
    std::vector<std::string> saved{"Empty"};
    std::int32_t run = 0;
    Timed(result.invoiceParts[kFill], [&] {
        BillingEngine::clsTimesheetsSelected timesheets;
        timesheets.pInitializeTimesheetsSelectedForInvoicing(context);
        run = AddRun(runs, BillingEngine::RunType::TMServiceInvoice);
        if (run == 0 || !timesheets.pBuildTimesheetsSelectedForInvoicingWorkfile(
                            true, run, runs.pTMServiceInvoice(), kFilterID, false, saved, kRunForm))
            ++result.failures;
        timesheets.pClearWorkfiles();
    });
    if (run == 0) return;
    // What the biller sets on the run's form before generating.
    PrepareForInvoicing(*connection, run);
    // What the biller does on the form: every line of the run chosen, written back to the lines.
    Timed(result.invoiceParts[kSelect], [&] {
        connection->Execute("UPDATE DAYSHEETDETAIL SET SelectedForInvoiceGeneration = 1 WHERE InvoiceRunID = ?",
                            {run});
    });
    BillingEngine::clsGenerateInvoices operations;
    operations.pInitializeGenerateInvoices(context);
    Timed(result.invoiceParts[kGate], [&] {
        if (!operations.pOkToProceedWithInvoiceGeneration(run, runs.pTMServiceInvoice()) ||
            !operations.pUpdateTimesheetStatusForInvoiceGeneration(run))
            ++result.failures;
    });
    Timed(result.invoiceParts[kGenerate], [&] {
        BillingEngine::clsGenerateProFormas generator;
        generator.pInitializeGenerateProFormaInvoices(context);
        std::int32_t level = static_cast<std::int32_t>(BillingEngine::ServiceDetailLevel::ByServiceDetailLevelID);
        // A run's generation ends in its invoices.
        if (!generator.pGenerateProFormaInvoice(level, run)) ++result.failures;
    });
    for (double part : result.invoiceParts) result.seconds[kInvoice] += part;

    result.invoices = CountOf(connection, "SELECT COUNT(*) FROM InvoiceHeader");
    result.invoiceLines = CountOf(connection, "SELECT COUNT(*) FROM InvoiceItem");
    result.gross = Scalar(connection, "SELECT SUM(InvoiceGrossAmount) FROM InvoiceHeader");
    result.linesWithoutInvoice = CountOf(connection, "SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE InvoiceNumber IS NULL");

    std::vector<std::string> invoices;
    {
        data::Recordset rs;
        rs.Open("SELECT InvoiceNumber FROM InvoiceHeader WHERE Status = '15' ORDER BY InvoiceNumber", connection);
        for (; !rs.IsEOF(); rs.MoveNext()) invoices.push_back(CStr(rs["InvoiceNumber"]));
    }
    Timed(result.seconds[kAccept], [&] {
        for (const std::string& invoice : invoices)
            if (operations.pAcceptInvoiceFromInvoiceRun(run, runs.pTMServiceInvoice(), invoice)) ++result.accepted;
            else ++result.failures;
    });
    result.linesMovedOn = CountOf(connection,
                                  "SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE InvoiceNumber IS NOT NULL AND "
                                  "PreviousTimeApprovalChargeStageID IS NULL AND TimeApprovalChargeStageID IN (170, 199)");
}

RunResult Run(const Target& target, int lines) {
    ForgetEveryConnection();
    const data::ConnectionPtr connection = FreshDatabase(target);
    const RoadFirm firm = bench::BuildRoadFirm(*connection, DateSerial(2024, 1, 7), road::WeeksFor(lines));
    const road::RoadTime time = road::RandomTime(lines, firm);
    RunResult result;
    result.expectedCharge = road::HoursOf(time) * RoadFirm::kHourlyRate;

    const road::EntryResult entry = road::EnterTime(
        bench::ContextFor(target, connection, "entry", road::kEntryObjectID, RoadFirm::kCompanyID,
                          RoadFirm::kCurrencyCode),
        *connection, firm, time);
    result.seconds[kEnter] = entry.enterSeconds;
    result.failures += entry.failures;
    Timed(result.seconds[kApprove], [&] {
        result.failures += road::ApproveTime(
            bench::ContextFor(target, connection, RoadFirm::kApproverUserID, road::kApprovalObjectID,
                              RoadFirm::kCompanyID, RoadFirm::kCurrencyCode),
            *connection);
    });
    result.seconds[kApprove] += entry.submitSeconds;
    result.awaitingInvoice = CountOf(connection, "SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE TimeApprovalChargeStageID = " +
                                                     std::to_string(RoadFirm::kAwaitingInvoiceGenerationStage));
    AddTimeRunFilter(*connection);
    // A firm's year of time is known to the server's planner, which autovacuum
    // keeps current; time entered seconds ago is not, and would be planned as
    // a near-empty table.
    if (connection->Kind() == data::BackendKind::PostgreSql) connection->Execute("ANALYZE");
    Invoice(target, connection, result);
    ForgetEveryConnection();
    return result;
}

bool Sound(const RunResult& r, int lines) {
    return r.failures == 0 && r.awaitingInvoice == lines && r.invoices == 1 &&
           r.invoiceLines == RoadFirm::kServices && std::abs(r.gross - r.expectedCharge) < 0.005 &&
           r.linesWithoutInvoice == 0 && r.accepted == 1 && r.linesMovedOn == lines;
}

void Register(const Target& target, int lines) {
    const std::string name = "road/story/" + target.name + "/" + std::to_string(lines);
    benchmark::RegisterBenchmark(name.c_str(), [target, lines](benchmark::State& state) {
        SizeResult& size = results[target.name][lines];
        size.lines = lines;
        for (auto _ : state) {
            size.runs.clear();
            for (int i = 0; i < Runs(); ++i) size.runs.push_back(Run(target, lines));
            state.SetIterationTime(size.Median([](const RunResult& r) {
                double total = 0;
                for (double s : r.seconds) total += s;
                return total;
            }));
        }
        state.counters["invoiced lines/s"] =
            benchmark::Counter(lines / size.Median([](const RunResult& r) { return r.seconds[kInvoice]; }));
    })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

// The table of lines per second by step, then each run's check; false when a run's result was wrong.
bool Report() {
    bool sound = true;
    std::printf("\nMain road, lines per second, median of %d run(s)\n", Runs());
    std::printf("%-10s %7s", "database", "lines");
    for (const char* step : kStepNames) std::printf(" %15s", step);
    std::printf(" %10s\n", "seconds");
    for (const auto& [target, sizes] : results) {
        for (const auto& [lines, size] : sizes) {
            std::printf("%-10s %7d", target.c_str(), lines);
            double seconds = 0;
            for (int step = 0; step < kSteps; ++step) {
                const double median = size.Median([step](const RunResult& r) { return r.seconds[step]; });
                seconds += median;
                std::printf(" %15.0f", lines / median);
            }
            std::printf(" %10.1f\n", seconds);
        }
    }
    for (const auto& [target, sizes] : results) {
        for (const auto& [lines, size] : sizes) {
            std::printf("%s, %d lines, invoicing by part (lines/s):", target.c_str(), lines);
            for (int part = 0; part < kInvoiceParts; ++part)
                std::printf("%s %s %.0f", part == 0 ? "" : ",", kInvoicePartNames[part],
                            lines / size.Median([part](const RunResult& r) { return r.invoiceParts[part]; }));
            std::printf("\n");
            for (const RunResult& r : size.runs) {
                const bool whole = Sound(r, lines);
                if (!whole) sound = false;
                std::printf("  %ld invoice(s), %ld line(s) on them, gross %.2f of %.2f, %ld line(s) without an "
                            "invoice number, %ld accepted, %ld line(s) moved on%s\n",
                            r.invoices, r.invoiceLines, r.gross, r.expectedCharge, r.linesWithoutInvoice, r.accepted,
                            r.linesMovedOn, whole ? "" : ": WRONG RESULT");
            }
        }
        if (sizes.size() > 1) {
            const SizeResult& first = sizes.begin()->second;
            const SizeResult& last = sizes.rbegin()->second;
            std::printf("%s: time per line at %d lines over that at %d:", target.c_str(), last.lines, first.lines);
            for (int step = 0; step < kSteps; ++step) {
                auto perLine = [step](const SizeResult& s) {
                    return s.Median([step](const RunResult& r) { return r.seconds[step]; }) / s.lines;
                };
                std::printf("%s %s %.2f", step == 0 ? "" : ",", kStepNames[step], perLine(last) / perLine(first));
            }
            std::printf("\n");
        }
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const std::vector<Target> targets = Targets("orlan-bench-road.db");
    for (const Target& target : targets)
        for (int lines : Sizes()) Register(target, lines);
    return bench::RunAndReport(argc, argv, targets, Report);
}
