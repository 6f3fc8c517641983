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
// ORLAN_BENCH_ROAD_RUNS (say "1") fewer runs of each; ORLAN_BENCH_SERVER_STATEMENTS
// (say "15") prints the server's costliest statements of each invoicing part.
//
// ORLAN_BENCH_HISTORY_LINES (say "1300000") also runs a month of 1,000 and of
// 12,000 lines on a firm of a thousand employees of whom a hundred enter
// time, alternately on the firm empty and on the firm with that many lines of
// their last year's finished time under it, and gives each step's time with
// the history over its time without (at most 1.3).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "BenchRuns.h"
#include "BillingEngine/clsGenerateInvoices.h"
#include "BillingEngine/clsGenerateProFormas.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "HoursCapture/HoursCapture.h"
#include "RoadInvoicing.h"
#include "RoadTime.h"
#include "ServerStatements.h"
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

// Lines per second each step must reach (0: no target), by back end.
constexpr double kPostgresTargets[kSteps] = {4000, 3000, 8000, 20000};
constexpr double kSqliteTargets[kSteps] = {0, 0, 15000, 0};
// The time a line at the largest size over that at the smallest, at most.
constexpr double kGrowthAllowed = 1.3;
// A step's time on a firm with a year of history over its time on the firm empty, at most.
constexpr double kHistoryAllowed = 1.3;
// The firm the history runs compare: a month of time of a thousand employees
// of whom a hundred enter time: at 1.3 million lines of history each of them
// has 250 lines a week of the year before.
constexpr int kHistoryEmployees = 1000;
constexpr int kHistoryEmployeesWithTime = 100;
constexpr int kWeeksOfAMonth = 4;
constexpr int kHistorySizes[] = {1000, 12000};

using Taken = bench::StepMeter::Taken;

struct RunResult {
    Taken steps[kSteps];
    Taken invoiceParts[kInvoiceParts];
    long failures = 0;  // calls that answered False, days held back, rows not accepted
    long awaitingInvoice = 0, invoices = 0, invoiceLines = 0, linesWithoutInvoice = 0, accepted = 0,
         linesMovedOn = 0;
    double gross = 0, expectedCharge = 0;
    std::string firstError;  // of the error log, to say why a result is wrong
};

struct SizeResult {
    int lines = 0;
    std::vector<RunResult> runs;
    double Median(const std::function<double(const RunResult&)>& of) const {
        std::vector<double> values;
        for (const RunResult& run : runs) values.push_back(of(run));
        return bench::Median(std::move(values));
    }
};
std::map<std::string, std::map<int, SizeResult>> results;

// The firm of a run: the road firm over the weeks its lines half fill, or a
// month of a thousand employees, with or without finished history under it.
struct Shape {
    int employees = RoadFirm::kEmployees;
    int employeesWithTime = 0;  // the first this many enter the time and have the history (0: every one)
    int weeks = 0;  // 0: the weeks the lines half fill
    long historyLines = 0;
    bool refreshStatistics = false;  // the firm's statistics taken before its month, as a server keeps them
};

// The same size on the firm empty and on the firm with its history.
struct HistoryComparison {
    SizeResult empty, history;
};
std::map<std::string, std::map<int, HistoryComparison>> historyResults;

long HistoryLines() { return bench::SizeFrom("ORLAN_BENCH_HISTORY_LINES", 0, 0); }

int Runs() { return bench::SizeFrom("ORLAN_BENCH_ROAD_RUNS", {.usual = 3, .smallest = 1}); }

void ForgetEveryConnection() {
    ForgetConnections();
    OrlanShared::Component& capture = HoursCapture::ThisComponent();
    capture.connection.reset();
    capture.storedConnectionText.clear();
}

template <typename Action>
void Timed(Taken& taken, Action action) {
    bench::StepMeter meter;
    action();
    taken += meter.Stop();
}

void Invoice(const Target& target, const data::ConnectionPtr& connection, RunResult& result) {
    const OrlanShared::CallerContext context = ContextFor(target, connection);
    BillingEngine::clsInvoiceRunControls runs;
    runs.pInitializeInvoiceRunControls(context);
    std::vector<std::string> saved{"Empty"};
    std::int32_t run = 0;
    // Each part timed, with the server's account of it (and of the accept) when asked for.
    const bench::ServerStatements server(connection);
    const auto part = [&](InvoicePart which, const auto& action) {
        server.Reset();
        Timed(result.invoiceParts[which], action);
        server.Print(std::string(kInvoicePartNames[which]) + ", " + std::to_string(result.awaitingInvoice) + " lines");
    };
    part(kFill, [&] {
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
    // What the biller does on the form: every line of the run chosen, written back to the lines. A run
    // is numbered within its company, so its lines are named by both, as the run's own index is keyed.
    part(kSelect, [&] {
        connection->Execute(
            "UPDATE DAYSHEETDETAIL SET SelectedForInvoiceGeneration = 1 "
            "WHERE InvoiceRunID = ? AND ProjectCompanyID = ?",
            {run, RoadFirm::kCompanyID});
    });
    BillingEngine::clsGenerateInvoices operations;
    operations.pInitializeGenerateInvoices(context);
    part(kGate, [&] {
        if (!operations.pOkToProceedWithInvoiceGeneration(run, runs.pTMServiceInvoice()) ||
            !operations.pUpdateTimesheetStatusForInvoiceGeneration(run))
            ++result.failures;
    });
    part(kGenerate, [&] {
        BillingEngine::clsGenerateProFormas generator;
        generator.pInitializeGenerateProFormaInvoices(context);
        std::int32_t level = static_cast<std::int32_t>(BillingEngine::ServiceDetailLevel::ByServiceDetailLevelID);
        // A run's generation ends in its invoices.
        if (!generator.pGenerateProFormaInvoice(level, run)) ++result.failures;
    });
    for (const Taken& part : result.invoiceParts) result.steps[kInvoice] += part;

    // The run's invoices (a history has its own).
    const std::string ofRun = " InvoiceRunID = " + std::to_string(run);
    result.invoices = bench::Count(connection, "SELECT COUNT(*) FROM InvoiceHeader WHERE" + ofRun);
    result.invoiceLines = bench::Count(connection, "SELECT COUNT(*) FROM InvoiceItem WHERE InvoiceNumber IN "
                                              "(SELECT InvoiceNumber FROM InvoiceHeader WHERE" + ofRun + ")");
    result.gross = Scalar(connection, "SELECT SUM(InvoiceGrossAmount) FROM InvoiceHeader WHERE" + ofRun);
    result.linesWithoutInvoice = bench::Count(connection, "SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE InvoiceNumber IS NULL");

    std::vector<std::string> invoices;
    {
        data::Recordset rs;
        rs.Open("SELECT InvoiceNumber FROM InvoiceHeader WHERE Status = '15' AND" + ofRun + " ORDER BY InvoiceNumber",
                connection);
        for (; !rs.IsEOF(); rs.MoveNext()) invoices.push_back(CStr(rs["InvoiceNumber"]));
    }
    server.Reset();
    Timed(result.steps[kAccept], [&] {
        for (const std::string& invoice : invoices)
            if (operations.pAcceptInvoiceFromInvoiceRun(run, runs.pTMServiceInvoice(), invoice)) ++result.accepted;
            else ++result.failures;
    });
    server.Print("accept, " + std::to_string(result.awaitingInvoice) + " lines");
    result.linesMovedOn = bench::Count(connection,
                                  "SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE InvoiceNumber IS NOT NULL AND "
                                  "PreviousTimeApprovalChargeStageID IS NULL AND TimeApprovalChargeStageID IN (170, 199)"
                                  " AND" + ofRun);
}

RunResult Run(const Target& target, int lines, const Shape& shape = {}) {
    ForgetEveryConnection();
    const data::ConnectionPtr connection = FreshDatabase(target);
    const RoadFirm firm = bench::BuildRoadFirm(*connection, DateSerial(2024, 1, 7),
                                               shape.weeks > 0 ? shape.weeks : road::WeeksFor(lines), shape.employees);
    if (shape.historyLines > 0) bench::AddRoadHistory(*connection, firm, shape.historyLines, shape.employeesWithTime);
    // What a firm's planner knows of it when its month begins.
    if (shape.refreshStatistics) bench::SettleDatabase(*connection);
    const road::RoadTime time = road::RandomTime(lines, firm, shape.employeesWithTime);
    RunResult result;
    result.expectedCharge = road::HoursOf(time) * RoadFirm::kHourlyRate;

    // The server's account of entry with submission, and of approval, when asked for.
    const bench::ServerStatements server(connection);
    server.Reset();
    const road::EntryResult entry = road::EnterTime(
        bench::ContextFor(target, connection, "entry", road::kEntryObjectID, RoadFirm::kCompanyID,
                          RoadFirm::kCurrencyCode),
        *connection, firm, time);
    result.steps[kEnter] = entry.enter;
    result.failures += entry.failures;
    server.Print("entry and submission, " + std::to_string(lines) + " lines");
    server.Reset();
    Timed(result.steps[kApprove], [&] {
        result.failures += road::ApproveTime(
            bench::ContextFor(target, connection, RoadFirm::kApproverUserID, road::kApprovalObjectID,
                              RoadFirm::kCompanyID, RoadFirm::kCurrencyCode),
            *connection);
    });
    server.Print("approval, " + std::to_string(lines) + " lines");
    result.steps[kApprove] += entry.submit;
    result.awaitingInvoice = bench::Count(connection, "SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE TimeApprovalChargeStageID = " +
                                                     std::to_string(RoadFirm::kAwaitingInvoiceGenerationStage));
    AddTimeRunFilter(*connection);
    // A firm's year of time is known to the server's planner, which autovacuum
    // keeps current; time entered seconds ago is not, and would be planned as
    // a near-empty table.
    if (connection->Dialect() == data::SqlDialect::PostgreSql) connection->Execute("ANALYZE");
    Invoice(target, connection, result);
    {
        data::Recordset errors;
        errors.Open("SELECT ErrorPoint, ErrorNumber, ErrorDescription FROM OrlanErrorLog ORDER BY ErrorLogID", connection);
        if (!errors.IsEOF())
            for (long i = 0; i < errors.FieldCount(); ++i)
                result.firstError += (i ? " | " : "") + (errors.Fields(i).Value().IsNull() ? "" : CStr(errors.Fields(i)));
    }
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
                for (const Taken& step : r.steps) total += step.seconds;
                return total;
            }));
        }
        state.counters["invoiced lines/s"] =
            benchmark::Counter(lines / size.Median([](const RunResult& r) { return r.steps[kInvoice].seconds; }));
    })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

double MedianSeconds(const SizeResult& size, int step) {
    return size.Median([step](const RunResult& r) { return r.steps[step].seconds; });
}

// Each step's lines per second (the median of the runs) with its target, and
// its statements and round trips a line; the invoicing step's parts.
void ReportSize(const std::string& target, const SizeResult& size) {
    const std::string lines = " " + std::to_string(size.lines) + " lines";
    const bool server = target != "sqlite";
    for (int step = 0; step < kSteps; ++step) {
        const bench::Step named{"road", kStepNames[step] + lines, target};
        const double perSecond = size.lines / MedianSeconds(size, step);
        const double wanted = server ? kPostgresTargets[step] : kSqliteTargets[step];
        if (wanted > 0) bench::ReportTarget(named, perSecond, "lines/s", wanted);
        else bench::ReportFigure(named, perSecond, "lines/s");
        bench::ReportCounts(named, size.runs.front().steps[step].counts, size.lines, "line");
    }
    for (int part = 0; part < kInvoiceParts; ++part) {
        const bench::Step named{"road", std::string("invoice") + lines + ": " + kInvoicePartNames[part], target};
        bench::ReportFigure(named,
                            size.lines / size.Median([part](const RunResult& r) { return r.invoiceParts[part].seconds; }),
                            "lines/s");
        bench::ReportCounts(named, size.runs.front().invoiceParts[part].counts, size.lines, "line");
    }
}

// Each run's check of its result; false when one was wrong.
bool CheckRuns(const SizeResult& size) {
    bool sound = true;
    for (const RunResult& r : size.runs) {
        const bool whole = Sound(r, size.lines);
        if (!whole) sound = false;
        std::printf("  %ld invoice(s), %ld line(s) on them, gross %.2f of %.2f, %ld line(s) without an "
                    "invoice number, %ld accepted, %ld line(s) moved on%s\n",
                    r.invoices, r.invoiceLines, r.gross, r.expectedCharge, r.linesWithoutInvoice, r.accepted,
                    r.linesMovedOn, whole ? "" : ": WRONG RESULT");
        if (!whole && !r.firstError.empty()) std::printf("    the first error logged: %s\n", r.firstError.c_str());
    }
    return sound;
}

// The time a line of each step at the largest size over that at the smallest.
void ReportGrowth(const std::string& target, const SizeResult& first, const SizeResult& last) {
    for (int step = 0; step < kSteps; ++step) {
        const double growth = (MedianSeconds(last, step) / last.lines) / (MedianSeconds(first, step) / first.lines);
        bench::ReportTarget({"road",
                             std::string(kStepNames[step]) + " growth " + std::to_string(first.lines) + " to " +
                                 std::to_string(last.lines),
                             target},
                            growth, "x", kGrowthAllowed);
    }
}

// Alternately on the firm empty and with its history, the runs of one size.
void RegisterHistory(const Target& target, int lines, long historyLines) {
    const std::string name = "road/history/" + target.name + "/" + std::to_string(lines);
    benchmark::RegisterBenchmark(name.c_str(), [target, lines, historyLines](benchmark::State& state) {
        HistoryComparison& comparison = historyResults[target.name][lines];
        comparison.empty.lines = comparison.history.lines = lines;
        for (auto _ : state) {
            comparison.empty.runs.clear();
            comparison.history.runs.clear();
            for (int i = 0; i < Runs(); ++i) {
                const Shape empty{kHistoryEmployees, kHistoryEmployeesWithTime, kWeeksOfAMonth, 0, true};
                comparison.empty.runs.push_back(Run(target, lines, empty));
                Shape past = empty;
                past.historyLines = historyLines;
                comparison.history.runs.push_back(Run(target, lines, past));
            }
            state.SetIterationTime(MedianSeconds(comparison.history, kInvoice));
        }
    })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

// Each step's time on the firm with its history over its time on the firm empty.
bool ReportHistory() {
    bool sound = true;
    for (const auto& [target, sizes] : historyResults) {
        for (const auto& [lines, comparison] : sizes) {
            const std::string size = " " + std::to_string(lines) + " lines";
            std::string rates;
            for (int step = 0; step < kSteps; ++step)
                rates += fmt::format("{} {:.0f} and {:.0f}; ", kStepNames[step],
                                     lines / MedianSeconds(comparison.empty, step),
                                     lines / MedianSeconds(comparison.history, step));
            std::printf("%s, a month of %d lines of %d of %d employees, lines/s empty and with history: %s\n",
                        target.c_str(), lines, kHistoryEmployeesWithTime, kHistoryEmployees, rates.c_str());
            for (int step = 0; step < kSteps; ++step)
                bench::ReportTarget({"road", std::string(kStepNames[step]) + size + ": history over empty", target},
                                    MedianSeconds(comparison.history, step) / MedianSeconds(comparison.empty, step),
                                    "x", kHistoryAllowed);
            for (int part = 0; part < kInvoiceParts; ++part) {
                const auto seconds = [part](const RunResult& r) { return r.invoiceParts[part].seconds; };
                bench::ReportFigure({"road", std::string("invoice") + size + ": " + kInvoicePartNames[part] +
                                                 ": history over empty",
                                     target},
                                    comparison.history.Median(seconds) / comparison.empty.Median(seconds), "x");
            }
            if (!CheckRuns(comparison.empty) || !CheckRuns(comparison.history)) sound = false;
        }
    }
    return sound;
}

// Every size's figures and checks on each back end; false when a run's result was wrong.
bool Report() {
    bool sound = true;
    std::printf("\nMain road, lines per second, median of %d run(s)\n", Runs());
    for (const auto& [target, sizes] : results) {
        for (const auto& [lines, size] : sizes) {
            ReportSize(target, size);
            if (!CheckRuns(size)) sound = false;
        }
        if (sizes.size() > 1) ReportGrowth(target, sizes.begin()->second, sizes.rbegin()->second);
    }
    return ReportHistory() && sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const std::vector<Target> targets = Targets("orlan-bench-road.db");
    for (const Target& target : targets) {
        for (int lines : Sizes()) Register(target, lines);
        if (const long history = HistoryLines(); history > 0)
            for (int lines : kHistorySizes) RegisterHistory(target, lines, history);
    }
    return bench::RunAndReport(argc, argv, targets, Report);
}
