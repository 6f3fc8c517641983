#include <fmt/core.h>
#include <unistd.h>

#include "DemoSteps.h"
#include "PrintLayouts/QuotePrinting.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

struct DemoQuotePrint {
    std::string number;
    std::optional<std::int32_t> version;
    std::string basis;  // what a time-and-materials page prints in place of its rate lines, if anything
};

// A quote charged on its estimate or on actual time prints that figure and
// none of its rate lines; one charged on its line items prints the lines.
std::string TimeBasis(data::Recordset& row) {
    auto ticked = [&](const char* column) {
        const Variant& value = row.Fields(column).Value();
        return !value.IsNull() && CBool(value);
    };
    if (ticked("TMServiceBasedOnEstimate")) return "on the estimate, which prints in place of the rate lines";
    if (ticked("TMServiceBasedOnActual")) return "on actual time, which prints in place of the rate lines";
    return "on its rate lines";
}

std::vector<DemoQuotePrint> QuotesToPrint(DemoContext& demo, std::int32_t company) {
    std::vector<DemoQuotePrint> quotes;
    data::Recordset rows;
    rows.Open("SELECT QuoteNumber, TMServiceBasedOnEstimate, TMServiceBasedOnActual FROM QuoteHeader WHERE CompanyID = ? "
              "ORDER BY QuoteNumber",
              {Variant(company)}, demo.connection);
    for (; !rows.IsEOF(); rows.MoveNext())
        quotes.push_back({CStr(rows.Fields("QuoteNumber").Value()), std::nullopt, TimeBasis(rows)});
    rows.Close();
    rows.Open("SELECT QuoteVersionHeader.QuoteNumber, QuoteVersionHeader.VersionNumber, "
              "QuoteVersionHeader.TMServiceBasedOnEstimate, QuoteVersionHeader.TMServiceBasedOnActual FROM QuoteVersionHeader "
              "INNER JOIN QuoteHeader ON QuoteHeader.QuoteNumber = QuoteVersionHeader.QuoteNumber "
              "WHERE QuoteHeader.CompanyID = ? ORDER BY QuoteVersionHeader.QuoteNumber, QuoteVersionHeader.VersionNumber",
              {Variant(company)}, demo.connection);
    for (; !rows.IsEOF(); rows.MoveNext())
        quotes.push_back(
            {CStr(rows.Fields("QuoteNumber").Value()), CLng(rows.Fields("VersionNumber").Value()), TimeBasis(rows)});
    return quotes;
}

}  // namespace

// The sample firm's quotes and orders, each in the layout its lines call for.
void PrintQuotes(DemoContext& demo) {
    const std::filesystem::path folder = demo.outputFolder / "quotes";
    std::filesystem::create_directories(folder);
    const auto company = static_cast<std::int32_t>(sample::kSampleCompanyID);
    fmt::print("Printed quotes ({}):\n", folder.string());
    for (const DemoQuotePrint& quote : QuotesToPrint(demo, company)) {
        PrintLayouts::QuotePrintRequest request;
        request.connectionText = demo.connectionText;
        request.companyID = company;
        request.quoteNumber = quote.number;
        request.versionNumber = quote.version;
        const std::string name = quote.version ? fmt::format("{}-v{}", quote.number, *quote.version) : quote.number;
        request.outputFile = folder / (name + ".pdf");
        request.pid = static_cast<std::int32_t>(getpid());
        const std::string layout = PrintLayouts::QuoteLayoutName(demo.connectionText, quote.number, quote.version);
        const bool printed = PrintLayouts::PrintQuoteToFile(request);
        fmt::print("  {} {} ({})\n", name,
                   printed ? request.outputFile.filename().string() : "not printed (see the error log)",
                   layout == "rptQuotesEstimatesGSTTM" ? "time and materials " + quote.basis : "agreed charge");
    }
}

}  // namespace orlan::host::demo
