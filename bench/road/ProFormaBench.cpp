// The main road's pro forma generation: N timesheet lines of the road firm
// are taken into a time-and-materials run (through the biller's saved filter,
// as the invoice selection bench does), chosen, and the run's pro forma
// invoices generated: the generation gate and the lines' move to their next
// stage, the generate work table, the walk, the item rows, the project dates,
// the summary lines and the revenue allocations; then every invoice is
// accepted, its lines moved to their system-controlled stage. On SQLite
// and, when ORLAN_BENCH_PG_URL names a server, on PostgreSQL. Prints lines
// per second gated, generated and accepted, and checks that every line became
// an item of its pro forma at its charge and moved on with its accepted invoice. ORLAN_BENCH_ROAD_LINES (say "1000") runs fewer sizes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "BillingEngine/clsGenerateInvoices.h"
#include "BillingEngine/clsGenerateProFormas.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "RoadInvoicing.h"
#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using namespace orlan::bench::invoicing;
namespace invoicing = orlan::bench::invoicing;

struct Result {
    int lines = 0;
    double gateSeconds = 0;
    double generateSeconds = 0;
    double acceptSeconds = 0;
    long accepted = 0, linesMovedOn = 0;
    long failures = 0;
    long items = 0, headers = 0;
    double gross = 0, expectedCharge = 0;
};
std::map<std::string, std::map<int, Result>> results;

// What the firm keeps for invoicing: the project takes its customer from
// itself and lays its lines out by service; the lines carry their rates in
// the company's currency.
void PrepareForInvoicing(data::Connection& connection, std::int32_t run) {
    connection.Execute("UPDATE PROJECT SET ServiceDetailCustomerObtainedOptionID = 1, ServiceDetailLevelID = 4, "
                       "ServiceDetailPrintOptionID = 2, InvoiceDetailLevelID = 4, InvoiceDetailPrintOptionID = 2, "
                       "RevenueAllocationLevelID = 2");
    connection.Execute("UPDATE CUSTOMER SET ServiceDetailLevelID = 1, ServiceDetailPrintOptionID = 1");
    connection.Execute("UPDATE DAYSHEETDETAIL SET DefaultBillableRate = TXCDefaultBillableRate, "
                       "DefaultBillableRateIncludingTax = TXCDefaultBillableRateIncludingTax, "
                       "ProjectCurrencyCode = ?, CustomerQuoteCurrencyCode = ?",
                       {bench::RoadFirm::kCurrencyCode, bench::RoadFirm::kCurrencyCode});
    connection.Execute("UPDATE InvoiceRunControl SET inrcGenerateInvoiceDate = ?, inrcGenerateInvoiceOnNew = 1 "
                       "WHERE CompanyID = ? AND inrcInvoiceRunID = ?",
                       {DateSerial(2024, 12, 31), kCompany, run});
    // The invoices' numbers.
    connection.Execute("INSERT INTO DocumentNumbers (CompanyID, DocumentType, StartDocumentNumber, "
                       "FinishDocumentNumber) VALUES (?, '001', 1, 99999999)",
                       {kCompany});
}

Result Run(const Target& target, int lines) {
    ForgetConnections();
    const data::ConnectionPtr connection = FreshDatabase(target);
    Result result;
    result.lines = lines;
    BuildFirmFor(connection, lines, result.expectedCharge);
    const OrlanShared::CallerContext context = ContextFor(target, connection);
    BillingEngine::clsInvoiceRunControls runs;
    runs.pInitializeInvoiceRunControls(context);
    std::vector<std::string> saved{"Empty"};
    BillingEngine::clsTimesheetsSelected timesheets;
    timesheets.pInitializeTimesheetsSelectedForInvoicing(context);
    const std::int32_t run = AddRun(runs, BillingEngine::RunType::TMServiceInvoice);
    if (run == 0 || !timesheets.pBuildTimesheetsSelectedForInvoicingWorkfile(true, run, runs.pTMServiceInvoice(),
                                                                             kFilterID, false, saved, kRunForm))
        ++result.failures;
    timesheets.pClearWorkfiles();
    PrepareForInvoicing(*connection, run);

    // The biller chooses every line; the gate lets the run through and moves its lines on.
    connection->Execute("UPDATE DAYSHEETDETAIL SET SelectedForInvoiceGeneration = 1 WHERE InvoiceRunID = ?", {run});
    BillingEngine::clsGenerateInvoices operations;
    operations.pInitializeGenerateInvoices(context);
    const invoicing::Clock::time_point gateStart = invoicing::Clock::now();
    if (!operations.pOkToProceedWithInvoiceGeneration(run, runs.pTMServiceInvoice()) ||
        !operations.pUpdateTimesheetStatusForInvoiceGeneration(run))
        ++result.failures;
    result.gateSeconds = Since(gateStart);

    BillingEngine::clsGenerateProFormas generator;
    generator.pInitializeGenerateProFormaInvoices(context);
    std::int32_t level = static_cast<std::int32_t>(BillingEngine::ServiceDetailLevel::ByServiceDetailLevelID);
    const invoicing::Clock::time_point start = invoicing::Clock::now();
    // A run's generation ends in its invoices: every billed line carries its invoice's number.
    if (!generator.pGenerateProFormaInvoice(level, run)) ++result.failures;
    result.generateSeconds = Since(start);
    result.items = static_cast<long>(Scalar(connection, "SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE InvoiceNumber IS NOT NULL"));
    result.headers = static_cast<long>(Scalar(connection, "SELECT COUNT(*) FROM InvoiceHeader"));
    result.gross = Scalar(connection, "SELECT SUM(InvoiceGrossAmount) FROM InvoiceHeader");

    // The biller accepts every invoice of the run.
    std::vector<std::string> invoices;
    {
        data::Recordset rs;
        rs.Open("SELECT InvoiceNumber FROM InvoiceHeader WHERE Status = '15' ORDER BY InvoiceNumber", connection);
        for (; !rs.IsEOF(); rs.MoveNext()) invoices.push_back(CStr(rs["InvoiceNumber"]));
    }
    const invoicing::Clock::time_point acceptStart = invoicing::Clock::now();
    for (const std::string& invoice : invoices)
        if (operations.pAcceptInvoiceFromInvoiceRun(run, runs.pTMServiceInvoice(), invoice)) ++result.accepted;
        else ++result.failures;
    result.acceptSeconds = Since(acceptStart);
    result.linesMovedOn = static_cast<long>(Scalar(
        connection, "SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE InvoiceNumber IS NOT NULL AND "
                    "PreviousTimeApprovalChargeStageID IS NULL AND TimeApprovalChargeStageID IN (170, 199)"));
    return result;
}

void Register(const Target& target, int lines) {
    const std::string name = "road/pro-formas/" + target.name + "/" + std::to_string(lines);
    benchmark::RegisterBenchmark(name.c_str(), [target, lines](benchmark::State& state) {
        for (auto _ : state) {
            const Result result = Run(target, lines);
            state.SetIterationTime(result.generateSeconds);
            results[target.name][lines] = result;
        }
        state.counters["lines/s"] = benchmark::Counter(lines / results[target.name][lines].generateSeconds);
    })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

// Prints each run; false when a line missed its pro forma or its charge.
bool Report() {
    bool sound = true;
    for (const auto& [target, runs] : results) {
        for (const auto& [lines, r] : runs) {
            const bool whole = r.failures == 0 && r.items == lines && r.headers == 1 &&
                               std::abs(r.gross - r.expectedCharge) < 0.005 && r.accepted == r.headers &&
                               r.linesMovedOn == lines;
            std::printf("%s: %d lines: pro formas and invoices at %.0f lines/s (%.2f s), %ld lines invoiced, gross %.2f of %.2f%s\n",
                        target.c_str(), lines, lines / r.generateSeconds, r.generateSeconds, r.items, r.gross,
                        r.expectedCharge, whole ? "" : ", SOME LINES MISSED THEIR INVOICE OR ITS ACCEPTANCE");
            std::printf("%s: %d lines: gate and stage move at %.0f lines/s (%.2f s); %ld invoice(s) accepted at %.0f "
                        "lines/s (%.2f s), %ld lines moved on\n",
                        target.c_str(), lines, lines / r.gateSeconds, r.gateSeconds, r.accepted,
                        lines / r.acceptSeconds, r.acceptSeconds, r.linesMovedOn);
            if (!whole) sound = false;
        }
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const std::vector<Target> targets = Targets("orlan-bench-road-pro-formas.db");
    for (const Target& target : targets)
        for (int lines : Sizes()) Register(target, lines);
    return bench::RunAndReport(argc, argv, targets, Report);
}
