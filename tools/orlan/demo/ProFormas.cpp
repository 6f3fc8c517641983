#include <fmt/core.h>

#include "BillingEngine/clsGenerateProFormas.h"
#include "DemoSteps.h"
#include "InvoiceStory.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The front-end's pro forma invoice maintenance form.
constexpr const char* kProFormaObjectID = "COMFM013";
constexpr std::size_t kHeadersShown = 8;

double ColumnAmount(data::Recordset& rs, const char* column) {
    return rs[column].Value().IsNull() ? 0.0 : CDbl(rs[column]);
}

std::string Text(data::Recordset& rs, const char* column) {
    return rs[column].Value().IsNull() ? std::string() : CStr(rs[column]);
}

// The latest run of the type that the invoice runs step added.
std::int32_t LatestRun(DemoContext& demo, const std::string& type) {
    data::Recordset rs;
    rs.Open("SELECT MAX(inrcInvoiceRunID) FROM InvoiceRunControl WHERE CompanyID = " +
                std::to_string(sample::kSampleCompanyID) + " AND inrcType = ? AND inrcStatus = '10'",
            {Variant(type)}, demo.connection);
    return rs.IsEOF() || rs.Fields(0L).Value().IsNull() ? 0 : CLng(rs.Fields(0L));
}

void ShowProFormas(DemoContext& demo, const OrlanShared::CallerContext& context) {
    data::Recordset headers;
    headers.Open("SELECT * FROM wkInvoiceGenerateHeader WHERE wighSystemUserID = ? AND wighSystemPID = ? "
                 "ORDER BY wighSequenceNumber",
                 {Variant(context.vstrSystemUserID), Variant(context.vlngPID)}, demo.connection);
    std::size_t shown = 0, total = 0;
    for (; !headers.IsEOF(); headers.MoveNext(), ++total) {
        if (shown == kHeadersShown) continue;
        ++shown;
        const std::int32_t sequence = CLng(headers["wighSequenceNumber"]);
        const std::string currency = Text(headers, "wighCustomerOrderCurrencyCode");
        const InvoiceTotals totals{ColumnAmount(headers, "wighTXCTotalGrossAmount"),
                                   ColumnAmount(headers, "wighTXCTotalDiscAmount"),
                                   ColumnAmount(headers, "wighTXCTotalTaxAmount"),
                                   ColumnAmount(headers, "wighTXCTotalNettAmount")};
        fmt::print("    pro forma {} {} {} {} order {}: {} lines, {}\n", sequence, Text(headers, "wighInvoiceType"),
                   Text(headers, "wighCustomerCode"), Text(headers, "wighCustomerName"), Text(headers, "wighReference"),
                   Text(headers, "wighInvoiceLines"), TotalsText(totals, currency));
        data::Recordset lines;
        lines.Open("SELECT * FROM wkInvoiceGenerateItemSummary WHERE wigsSystemUserID = ? AND wigsSystemPID = ? "
                   "AND wigsSequenceNumber = ? ORDER BY wigsSequenceItemNumber",
                   {Variant(context.vstrSystemUserID), Variant(context.vlngPID), Variant(sequence)}, demo.connection);
        for (; !lines.IsEOF(); lines.MoveNext())
            fmt::print("      {:>2} {:<40.40} {:>8g} at {}: {}\n", CLng(lines["wigsSequenceItemNumber"]),
                       Text(lines, "wigsItemDescription"), ColumnAmount(lines, "wigsItemQuantity"),
                       Money(ColumnAmount(lines, "wigsTXCItemPrice"), currency),
                       Money(ColumnAmount(lines, "wigsTXCItemGrossAmount"), currency));
    }
    if (total > shown) fmt::print("    ... and {} more pro formas\n", total - shown);
}

void ShowInvoices(DemoContext& demo, std::int32_t run) {
    const std::vector<RunInvoice> invoices = InvoicesOfRun(demo, run);
    for (std::size_t i = 0; i < invoices.size() && i < kHeadersShown; ++i) ShowInvoice(demo, invoices[i]);
    if (invoices.size() > kHeadersShown) fmt::print("    ... and {} more invoices\n", invoices.size() - kHeadersShown);
}

// The order items an agreed-charge run billed in a currency other than the company's, at their locked rates.
void ShowLockedForeignItems(DemoContext& demo, std::int32_t run) {
    data::Recordset items;
    items.Open("SELECT QuoteNumber, ItemNumber, CurrencyCode, CurrencyRate, ItemPrice, TXCItemPrice FROM QuoteItemAC "
                   "WHERE CompanyID = " + std::to_string(sample::kSampleCompanyID) +
                   " AND InvoiceRunID = ? AND CurrencyRateLockedFlag <> 0 AND CurrencyCode <> ? "
                   "ORDER BY QuoteNumber, ItemNumber",
               {Variant(run), Variant(sample::kSampleCurrencyCode)}, demo.connection);
    for (; !items.IsEOF(); items.MoveNext())
        fmt::print("    order item {}/{} locked at 1 {} = {:g} {}: price {} is {}\n", Text(items, "QuoteNumber"),
                   Text(items, "ItemNumber"), Text(items, "CurrencyCode"), ColumnAmount(items, "CurrencyRate"),
                   sample::kSampleCurrencyCode, Money(ColumnAmount(items, "TXCItemPrice"), Text(items, "CurrencyCode")),
                   Money(ColumnAmount(items, "ItemPrice"), sample::kSampleCurrencyCode));
}

void Generate(DemoContext& demo, const OrlanShared::CallerContext& context, const std::string& type) {
    const std::int32_t run = LatestRun(demo, type);
    if (run == 0) {
        fmt::print("  no {} run to generate\n", type);
        return;
    }
    // What the user sets on the run before generating: today's invoices, one per order, the standard template.
    demo.connection->Execute("UPDATE InvoiceRunControl SET inrcGenerateInvoiceDate = ?, inrcGenerateInvoiceOnNew = 3, "
                             "inrcInvoiceTemplateID = 1 WHERE CompanyID = ? AND inrcInvoiceRunID = ?",
                             {Today(), static_cast<std::int32_t>(sample::kSampleCompanyID), run});
    BillingEngine::clsGenerateProFormas generator;
    generator.pInitializeGenerateProFormaInvoices(context);
    const DemoProgressBar progress = StartProgressBar(context);
    generator.pSetProgressBar(progress.bar);
    std::int32_t level = static_cast<std::int32_t>(BillingEngine::ServiceDetailLevel::ByServiceDetailLevelID);
    const bool invoiced = generator.pGenerateProFormaInvoice(level, run);
    progress.view->Finish();
    if (invoiced) {
        fmt::print("  run {} ({}): invoices created, run ready for review\n", run, type);
        for (const RunInvoice& invoice : InvoicesOfRun(demo, run)) {
            ++demo.summary.invoicesMade;
            demo.summary.made[invoice.currency] += invoice.totals;
        }
        ShowInvoices(demo, run);
        ShowLockedForeignItems(demo, run);
        return;
    }
    fmt::print("  run {} ({}): invoices not created, pro formas kept\n", run, type);
    ShowProFormas(demo, context);
}

}  // namespace

void GenerateProFormas(DemoContext& demo) {
    fmt::print("Pro forma invoices\n");
    const OrlanShared::CallerContext context = FrontEndContext(demo, kProFormaObjectID);
    Generate(demo, context, "TM Service Invoice");
    Generate(demo, context, "Agreed Charge Invoice");
}

}  // namespace orlan::host::demo
