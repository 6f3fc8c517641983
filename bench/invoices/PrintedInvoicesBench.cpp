// 200 invoices of the sample firm, three to five items each, printed as the
// front-end prints them (work rows, the output call, the landscape tax
// invoice) into one PDF, on SQLite and, when ORLAN_BENCH_PG_URL names a
// server, on PostgreSQL: prints invoices a second. The target is 20 a second
// or better on SQLite; the program fails when a PDF is not written. Then one
// invoice of 10,240 items (ORLAN_BENCH_INVOICE_ITEMS, say "1000", another
// number) the same way: items a second; the memory it takes, its pages
// written as they are laid out, follows its rows, not its pages.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>

#include "BenchDatabase.h"
#include "BenchReport.h"
#include "PrintLayouts/InvoicePrinting.h"
#include "orlan/data/Connection.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Date.h"

namespace {

using namespace orlan;
using bench::Target;

constexpr int kInvoices = 200;

int LongInvoiceItems() { return bench::SizeFrom("ORLAN_BENCH_INVOICE_ITEMS", {.usual = 10240, .smallest = 1000}); }

struct InvoiceRunResult {
    bool printed = false;
    double seconds = 0;
};
std::map<std::string, InvoiceRunResult> invoiceResults, longInvoiceResults;

std::string InvoiceNumber(int invoice) {
    char number[16];
    std::snprintf(number, sizeof number, "B%07d", invoice);
    return number;
}

// An invoice of the sample firm's customers with its items, its tax total and its header.
void AddInvoice(data::Connection& connection, int invoice, int items) {
    static const char* kTypes[] = {"SE", "PP", "SW", "MI"};
    const std::string number = InvoiceNumber(invoice);
    double total = 0;
    for (int item = 1; item <= items; ++item) {
        const double amount = 100.0 * (1 + (invoice + item) % 9);
        total += amount;
        connection.Execute("INSERT INTO InvoiceItem (CompanyID, InvoiceNumber, ItemNumber, ItemType, ItemDescription, "
                           "ItemUnit, ItemQuantity, TXCItemPrice, \"ItemTax%\", TXCItemGrossAmount, TXCItemDiscAmount, "
                           "TXCItemTaxAmount, TXCItemNettAmount) VALUES (1, ?, ?, ?, ?, 'EA', 1, ?, 10, ?, 0, ?, ?)",
                           {number, item, kTypes[item % 4], "Work item " + std::to_string(item),
                            Currency::FromDouble(amount), Currency::FromDouble(amount),
                            Currency::FromDouble(amount / 10), Currency::FromDouble(amount * 1.1)});
    }
    const std::string customer = "C000" + std::to_string(1 + invoice % 8);
    connection.Execute("INSERT INTO InvoiceHeader (CompanyID, InvoiceNumber, InvoiceType, InvoiceDate, Status, "
                       "CustomerCode, BillerDetailsID, CurrencyCode, Street, TXCInvoiceNettAmount) "
                       "VALUES (1, ?, 'INV', ?, '20', ?, 1, 'AUD', '1 Market Street', ?)",
                       {number, DateSerial(2024, 3, 28), customer, Currency::FromDouble(total * 1.1)});
    connection.Execute("INSERT INTO InvoiceGSTTotals (CompanyID, InvoiceNumber, TaxCode, TXCInvoiceAmount, "
                       "TXCTaxAmount) VALUES (1, ?, 'GST', ?, ?)",
                       {number, Currency::FromDouble(total), Currency::FromDouble(total / 10)});
}

// The sample firm with the invoices 1 to `invoices`, three to five items
// each, or with the one invoice of `items` items.
void FillInvoices(const Target& target, int invoices, int items = 0) {
    const data::ConnectionPtr connection = bench::FreshDatabase(target);
    sample::BuildSampleFirm(*connection);
    connection->BeginTrans();
    for (int invoice = 1; invoice <= invoices; ++invoice) AddInvoice(*connection, invoice, items > 0 ? items : 3 + invoice % 3);
    connection->CommitTrans();
}

// Prints the invoices 1 to `invoices` into one PDF.
InvoiceRunResult PrintAll(const Target& target, int invoices) {
    PrintLayouts::InvoicePrintRequest request;
    request.connectionText = target.connectionText;
    request.companyID = 1;
    for (int invoice = 1; invoice <= invoices; ++invoice) request.invoiceNumbers.push_back(InvoiceNumber(invoice));
    request.outputFile = std::filesystem::temp_directory_path() / ("orlan-bench-invoices-" + target.name + ".pdf");
    request.pid = 1;
    const auto start = std::chrono::steady_clock::now();
    InvoiceRunResult result;
    result.printed = PrintLayouts::PrintInvoicesToFile(request) && std::filesystem::exists(request.outputFile);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove(request.outputFile);
    return result;
}

void Register(const Target& target) {
    const std::string name = "invoices_to_pdf/" + target.name + "/" + std::to_string(kInvoices) + "_invoices";
    benchmark::RegisterBenchmark(name.c_str(), [target](benchmark::State& state) {
        FillInvoices(target, kInvoices);
        for (auto _ : state) {
            const InvoiceRunResult result = PrintAll(target, kInvoices);
            state.SetIterationTime(result.seconds);
            invoiceResults[target.name] = result;
        }
        state.counters["invoices/s"] = benchmark::Counter(kInvoices / invoiceResults[target.name].seconds);
    })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    const std::string longName = "long_invoice_to_pdf/" + target.name + "/" + std::to_string(LongInvoiceItems()) + "_items";
    benchmark::RegisterBenchmark(longName.c_str(), [target](benchmark::State& state) {
        FillInvoices(target, 1, LongInvoiceItems());
        for (auto _ : state) {
            const InvoiceRunResult result = PrintAll(target, 1);
            state.SetIterationTime(result.seconds);
            longInvoiceResults[target.name] = result;
        }
        state.counters["items/s"] = benchmark::Counter(LongInvoiceItems() / longInvoiceResults[target.name].seconds);
    })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

bool Summarise() {
    bool sound = true;
    for (const auto& [target, result] : invoiceResults) {
        const bench::Step step{"printed-invoices", "to PDF", target};
        if (target == "sqlite") bench::ReportTarget(step, kInvoices / result.seconds, "invoices/s", 20);
        else bench::ReportFigure(step, kInvoices / result.seconds, "invoices/s");
        if (!result.printed) {
            std::printf("%s: the PDF was not written\n", target.c_str());
            sound = false;
        }
    }
    for (const auto& [target, result] : longInvoiceResults) {
        bench::ReportFigure({"printed-invoices", "one invoice of " + std::to_string(LongInvoiceItems()) + " items to PDF",
                             target},
                            LongInvoiceItems() / result.seconds, "items/s");
        if (!result.printed) {
            std::printf("%s: the long invoice's PDF was not written\n", target.c_str());
            sound = false;
        }
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Target> targets = bench::Targets("orlan-bench-invoices.db");
    data::CreateSqliteFile(targets.front().sqliteFile);
    for (const Target& target : targets) Register(target);
    return bench::RunAndReport(argc, argv, targets, Summarise);
}
