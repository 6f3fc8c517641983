// `orlan report quote QUOTE --from YYYY/PP --to YYYY/PP [--weeks]`: the
// money figures of one quote or order, period by period or week by week.
#include <CLI/CLI.hpp>

#include <cctype>
#include <optional>
#include <ostream>

#include "../TerminalProgressBar.h"
#include "AnalyticsBuilder/QuoteOrderFigures.h"
#include "ReportCommands.h"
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

struct YearPeriod {
    std::string year, period;
};

// "2024/1" or "2024/01"; none for anything else.
std::optional<YearPeriod> ParseYearPeriod(const std::string& text) {
    const auto slash = text.find('/');
    if (slash != 4) return std::nullopt;
    const std::string year = text.substr(0, 4), period = text.substr(5);
    auto digits = [](const std::string& s) {
        for (char c : s)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        return !s.empty();
    };
    if (!digits(year) || !digits(period) || period.size() > 2 || std::stoi(period) == 0) return std::nullopt;
    return YearPeriod{year, period.size() == 1 ? "0" + period : period};
}

bool QuoteExists(const data::ConnectionPtr& connection, const std::string& quoteNumber) {
    std::string literal = "'";
    for (char c : quoteNumber) literal += c == '\'' ? std::string("''") : std::string(1, c);
    data::Recordset quote;
    quote.Open("SELECT QuoteNumber FROM QuoteHeader WHERE QuoteNumber = " + literal + "'", connection);
    return !quote.IsEOF();
}

Variant Amount(const std::optional<Currency>& amount) { return amount ? Variant(*amount) : Variant::Null(); }

int RunQuoteReport(const QuoteReportOptions& report, const ReportOptions& options, std::ostream& out,
                   std::ostream& err) {
    const auto from = ParseYearPeriod(report.from), to = ParseYearPeriod(report.to);
    if (!from || !to) {
        err << "orlan report quote: --from and --to take a financial year and period as YYYY/PP\n";
        return 2;
    }
    try {
        ReportLogon logon(options);
        if (!QuoteExists(logon.Connection(), report.quoteNumber)) {
            err << "orlan report quote: no quote or order " << report.quoteNumber << "\n";
            return 1;
        }
        logon.WriteCriteria(kQuoteFiguresObjectID, {{"QuoteNumber", Variant(report.quoteNumber)},
                                                    {"PricesIncludeTax", Variant(report.includeTax)},
                                                    {"FromFinancialYear", Variant(from->year)},
                                                    {"FromPeriod", Variant(from->period)},
                                                    {"ToFinancialYear", Variant(to->year)},
                                                    {"ToPeriod", Variant(to->period)}});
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
        out << "Quote/Order " << report.quoteNumber << "\n";
        table.Print(out);
        return 0;
    } catch (const RuntimeError& error) {
        err << "orlan report quote: " << error.what() << "\n";
        return 1;
    }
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
