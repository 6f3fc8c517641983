// `orlan report quote QUOTE --from YYYY/PP --to YYYY/PP [--weeks]`: the
// money figures of one quote or order, period by period or week by week.
#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>

#include "../ExitCodes.h"
#include "../TerminalProgressBar.h"
#include "AnalyticsBuilder/QuoteOrderFigures.h"
#include "ReportCommands.h"
#include "ReportPeriods.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

constexpr const char* kQuoteFiguresObjectID = "SRVFC011";

struct QuoteReportOptions {
    std::string quoteNumber;
    std::string from, to;
    bool weeks = false;
    bool includeTax = false;
};

bool QuoteExists(const data::ConnectionPtr& connection, const std::string& quoteNumber) {
    data::Recordset quote;
    quote.Open("SELECT QuoteNumber FROM QuoteHeader WHERE QuoteNumber = ?", {Variant(quoteNumber)}, connection);
    return !quote.IsEOF();
}

Variant Amount(const std::optional<Currency>& amount) { return amount ? Variant(*amount) : Variant::Null(); }

int RunQuoteReport(const QuoteReportOptions& report, const ReportOptions& options, std::ostream& out,
                   std::ostream& err) {
    const ReportPeriod from = PeriodOption("--from", report.from), to = PeriodOption("--to", report.to);
    ReportLogon logon(options);
    logon.RequireCompany();
    if (!QuoteExists(logon.Connection(), report.quoteNumber))
        throw UsageError("no quote or order " + report.quoteNumber + " in the database");
    RequirePeriodRange(logon, from, to);
    logon.WriteCriteria(kQuoteFiguresObjectID, {{"QuoteNumber", Variant(report.quoteNumber)},
                                                {"PricesIncludeTax", Variant(report.includeTax)},
                                                {"FromFinancialYear", Variant(from.year)},
                                                {"FromPeriod", Variant(from.period)},
                                                {"ToFinancialYear", Variant(to.year)},
                                                {"ToPeriod", Variant(to.period)}});
    const OrlanShared::CallerContext context = logon.Context(kQuoteFiguresObjectID);
    AnalyticsBuilder::QuoteOrderFigures figures;
    figures.pInitialize(context);
    TerminalProgress progress = StartTerminalProgress(context, err);
    figures.pSetProgressBar(progress.bar);
    const auto rows = figures.pGenerate(report.weeks);
    progress.view->Finish();

    ReportTable table;
    table.AddColumn(report.weeks ? "Week End Date" : "Period");
    table.AddColumn("Billing Value", ReportTable::Kind::Amount);
    table.AddColumn("Billing Status");
    table.AddColumn("Invoiced", ReportTable::Kind::Amount);
    if (!report.weeks) {
        table.AddColumn("Actual Revenue", ReportTable::Kind::Amount);
        table.AddColumn("F/cast T&M Revenue", ReportTable::Kind::Amount);
    }
    table.AddColumn("F/cast T&M Billing", ReportTable::Kind::Amount);
    if (!report.weeks) table.AddColumn("F/cast AC Revenue", ReportTable::Kind::Amount);
    for (const auto& row : rows) {
        std::vector<Variant> cells = {Variant(row.label), Variant(row.billingValue), Variant(row.billingStatus),
                                      Variant(row.invoiced)};
        if (!report.weeks) {
            cells.push_back(Amount(row.actualRevenue));
            cells.push_back(Amount(row.forecastTMRevenue));
        }
        cells.push_back(Variant(row.forecastTMBilling));
        if (!report.weeks) cells.push_back(Amount(row.forecastACRevenue));
        table.AddRow(std::move(cells));
    }
    table.SetTitle("Quote/Order " + report.quoteNumber);
    PrintReport(table, options.format, out);
    return 0;
}

}  // namespace

void AddQuoteReport(ReportCommands& commands) {
    auto report = std::make_shared<QuoteReportOptions>();
    CLI::App* command = commands.Add(
        "quote", "The billing, invoiced, revenue and forecast figures of a quote or order by period or week",
        [report](const ReportOptions& options, std::ostream& out, std::ostream& err) {
            return RunQuoteReport(*report, options, out, err);
        });
    command->add_option("quote", report->quoteNumber, "The quote or order number")->required();
    command->add_option("--from", report->from, "The first financial year and period, YYYY/PP")->required();
    command->add_option("--to", report->to, "The last financial year and period, YYYY/PP")->required();
    command->add_flag("--weeks", report->weeks, "Week by week, the weeks ending within the periods");
    command->add_flag("--include-tax", report->includeTax, "Amounts including tax");
}

}  // namespace orlan::host
