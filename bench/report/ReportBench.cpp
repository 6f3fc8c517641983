// A run of 250 invoices, 500 A4 pages, laid out and written as PDF, on
// SQLite and, when ORLAN_BENCH_PG_URL names a server, on PostgreSQL:
// prints pages a second for the run, for the PDF and for both. The target
// is 50 pages a second or better; the program fails when a run does not
// give its 500 pages.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "BenchDatabase.h"
#include "BenchReport.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Schema.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/report/ActiveReport.h"
#include "orlan/report/Exports.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Format.h"

namespace {

using namespace orlan;
using namespace orlan::report;
using bench::Target;

constexpr int kInvoices = 250;
constexpr int kItemsPerInvoice = 86;  // two pages each
// Follows from the two constants above, 250 invoices of two pages. Summarise demands exactly this
// count, so a change to the number of invoices, the items on each or the layout has to be matched
// here.
constexpr std::size_t kPages = 500;

// Running the report and writing the PDF are timed apart. All three stay zero when the run fails,
// which Summarise then sees as a wrong page count.
struct Result {
    std::size_t pages = 0;
    double runSeconds = 0;
    double pdfSeconds = 0;
};
std::map<std::string, Result> results;

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Rebuilds the table from nothing, so rows of an earlier run cannot add pages. The values are
// computed from the invoice and item numbers alone, which gives every target the same rows.
void FillItems(const Target& target) {
    auto connection = data::Connection::Create();
    connection->Open(target.connectionText);
    try {
        connection->Execute("DROP TABLE BenchInvoiceItem");
    } catch (const RuntimeError&) {
        // none yet
    }
    data::ApplyDdl(*connection, R"(
CREATE TABLE BenchInvoiceItem (
    ItemID IDENTITY,
    InvoiceNumber VARCHAR(20) NOT NULL,
    CustomerName VARCHAR(100) NOT NULL,
    Street VARCHAR(100) NOT NULL,
    ItemNumber INTEGER NOT NULL,
    ItemType VARCHAR(2) NOT NULL,
    Description VARCHAR(200) NOT NULL,
    Quantity FLOAT NOT NULL,
    Price MONEY NOT NULL,
    TaxRate FLOAT NOT NULL,
    Amount MONEY NOT NULL,
    Tax MONEY NOT NULL
);)");
    static const char* kTypes[] = {"SE", "PP", "SW", "MI"};
    static const char* kWords[] = {"Consulting", "on-site support", "licence renewal", "travel", "project review",
                                   "data migration", "training day", "hardware"};
    // One transaction holds all 21,500 inserts; otherwise each would be committed by itself, which
    // makes filling the table far slower.
    connection->BeginTrans();
    for (int invoice = 1; invoice <= kInvoices; ++invoice) {
        char number[16];
        // Zero padding makes the order of the text the order of the numbers, which the report's
        // ORDER BY relies on: INV00002 comes before INV00010.
        std::snprintf(number, sizeof number, "INV%05d", invoice);
        for (int item = 1; item <= kItemsPerInvoice; ++item) {
            // Invoice 1, item 86 has quantity 1 + 2 = 3 and price 25 * (1 + 10) = 275, so the
            // amount is 825 and the tax at 15 percent 123.75.
            const double quantity = 1 + item % 7;
            const double price = 25.0 * (1 + (invoice + item) % 11);
            const double amount = quantity * price;
            connection->Execute(
                "INSERT INTO BenchInvoiceItem (InvoiceNumber, CustomerName, Street, ItemNumber, ItemType, Description, "
                "Quantity, Price, TaxRate, Amount, Tax) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {std::string(number), "Customer Zürich " + std::to_string(invoice), std::to_string(invoice) + " Quay Road",
                 item, kTypes[item % 4],
                 std::string(kWords[item % 8]) + ", week " + std::to_string(1 + item % 52) + " of the engagement", quantity,
                 Currency::FromDouble(price), 15.0, Currency::FromDouble(amount), Currency::FromDouble(amount * 0.15)});
        }
    }
    connection->CommitTrans();
}

// The printed invoice's handlers do this much on every page and line.
class BenchInvoice : public ActiveReport {
public:
    explicit BenchInvoice(std::string connectionText) : ActiveReport("rptBenchInvoice") {
        DataSource().SetConnectionString(std::move(connectionText));
        // The rows of an invoice must arrive together, because the header handler below restarts
        // its page count whenever the number changes.
        DataSource().SetSource("SELECT * FROM BenchInvoiceItem ORDER BY InvoiceNumber, ItemNumber");
        // Counts pages within an invoice: a header with the same number as the last one is a
        // further page, and a new number starts again at 1. Two headers for INV00001 and then one
        // for INV00002 give 1, 2, 1.
        Sections("hdrInvoiceNumber").Format = [this] {
            const std::string number = Controls("txtInvoiceNumber").Text();
            invoicePage_ = number == currentInvoice_ ? invoicePage_ + 1 : 1;
            currentInvoice_ = number;
            Controls("txtPageNumber").SetText(std::to_string(invoicePage_));
        };
        Sections("Detail").Format = [this] {
            // The part after the semicolon is for negative amounts: 1234.5 shows as 1,234.50 and
            // -1234.5 as (1,234.50).
            Controls("lblAmountFormatted").SetCaption(Format(Controls("txtAmount").Value(), "#,##0.00;(#,##0.00)"));
        };
    }

protected:
    void PageEnd() override {
        PageCanvas& canvas = Canvas();
        const report::PageSettings& page = PageSettings();
        canvas.SetPenWidth(15);
        // The column rules are placed from the left margin, while their top and bottom are fixed
        // heights on the page that do not follow the top margin.
        for (Twips x : {600.0, 5850.0, 6750.0, 8050.0, 8950.0})
            canvas.DrawLine(x + page.leftMargin, 2251, x + page.leftMargin, 15000);
        canvas.DrawRect(page.leftMargin, page.topMargin, page.paperWidth - page.rightMargin,
                        page.paperHeight - page.bottomMargin - 50);
    }

private:
    std::string currentInvoice_;
    int invoicePage_ = 0;
};

Result RunToPdf(const Target& target) {
    Result result;
    BenchInvoice report(target.connectionText);
    // The clock starts after the report object is built, so setting up its handlers is not part of
    // the run's time.
    const auto start = std::chrono::steady_clock::now();
    if (!report.Run()) return result;
    result.runSeconds = Since(start);
    result.pages = report.Pages()->Count();
    // The target's name is part of the file name, so each target writes a file of its own. It is
    // removed after the PDF time is taken, which keeps the deletion out of the figure.
    const auto file = std::filesystem::temp_directory_path() / ("orlan-bench-report-" + target.name + ".pdf");
    const auto pdfStart = std::chrono::steady_clock::now();
    PdfExport{file}.Export(*report.Pages());
    result.pdfSeconds = Since(pdfStart);
    std::filesystem::remove(file);
    return result;
}

void Register(const Target& target) {
    const std::string name = "report_to_pdf/" + target.name + "/" + std::to_string(kPages) + "_pages";
    // The target is captured by value because the benchmark runs later, from RunAndReport, and not
    // during this call.
    benchmark::RegisterBenchmark(name.c_str(), [target](benchmark::State& state) {
        // Filling the table is not measured: with manual time, just the seconds handed to
        // SetIterationTime count.
        FillItems(target);
        for (auto _ : state) {
            const Result result = RunToPdf(target);
            state.SetIterationTime(result.runSeconds + result.pdfSeconds);
            // Kept outside the benchmark's state so that Summarise can read it once the benchmarks
            // have finished.
            results[target.name] = result;
        }
        const Result& result = results[target.name];
        state.counters["pages/s"] = benchmark::Counter(result.pages / (result.runSeconds + result.pdfSeconds));
    })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

// Covers the targets that have a result. The page count alone decides what is returned; the 50
// pages a second are passed to ReportTarget and do not alter it.
bool Summarise() {
    bool sound = true;
    for (const auto& [target, result] : results) {
        const double total = result.runSeconds + result.pdfSeconds;
        const double pages = static_cast<double>(result.pages);
        bench::ReportFigure({"report", "run", target}, pages / result.runSeconds, "pages/s");
        bench::ReportFigure({"report", "PDF", target}, pages / result.pdfSeconds, "pages/s");
        bench::ReportTarget({"report", "run and PDF", target}, pages / total, "pages/s", 50);
        if (result.pages != kPages) {
            std::printf("%s: expected %zu pages\n", target.c_str(), kPages);
            sound = false;
        }
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Target> targets = bench::Targets("orlan-bench-report.db");
    // The first target has to be the SQLite one, and its file is created before the benchmarks run
    // because FillItems opens a connection to it.
    data::CreateSqliteFile(targets.front().sqliteFile);
    for (const Target& target : targets) Register(target);
    return bench::RunAndReport(argc, argv, targets, Summarise);
}
