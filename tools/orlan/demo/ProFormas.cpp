#include <fmt/core.h>

#include "BillingEngine/clsGenerateProFormas.h"
#include "DemoSteps.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The front-end's pro forma invoice maintenance form.
constexpr const char* kProFormaObjectID = "COMFM013";
constexpr int kHeadersShown = 8;

double ColumnAmount(data::Recordset& rs, const char* column) {
    return rs[column].Value().IsNull() ? 0.0 : CDbl(rs[column]);
}

// A text literal for the demo's own statements.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

std::string Text(data::Recordset& rs, const char* column) {
    return rs[column].Value().IsNull() ? std::string() : CStr(rs[column]);
}

// The latest run of the type that the invoice runs step added.
std::int32_t LatestRun(DemoContext& demo, const std::string& type) {
    data::Recordset rs;
    rs.Open("SELECT MAX(inrcInvoiceRunID) FROM InvoiceRunControl WHERE CompanyID = " +
                std::to_string(sample::kSampleCompanyID) + " AND inrcType = " + Quoted(type) + " AND inrcStatus = '10'",
            demo.connection);
    return rs.IsEOF() || rs.Fields(0L).Value().IsNull() ? 0 : CLng(rs.Fields(0L));
}

void ShowProFormas(DemoContext& demo, const OrlanShared::CallerContext& context) {
    data::Recordset headers;
    const std::string logon = Quoted(context.vstrSystemUserID) + " AND ";
    headers.Open("SELECT * FROM wkInvoiceGenerateHeader WHERE wighSystemUserID = " + logon +
                     "wighSystemPID = " + std::to_string(context.vlngPID) + " ORDER BY wighSequenceNumber",
                 demo.connection);
    int shown = 0;
    long total = 0;
    for (; !headers.IsEOF(); headers.MoveNext(), ++total) {
        if (shown == kHeadersShown) continue;
        ++shown;
        const std::int32_t sequence = CLng(headers["wighSequenceNumber"]);
        fmt::print("    pro forma {} {} {} {} ref {}: {} lines, gross {:.2f} tax {:.2f} nett {:.2f} {}\n", sequence,
                   Text(headers, "wighInvoiceType"), Text(headers, "wighCustomerCode"),
                   Text(headers, "wighCustomerName"), Text(headers, "wighReference"),
                   Text(headers, "wighInvoiceLines"), ColumnAmount(headers, "wighTotalGrossAmount"),
                   ColumnAmount(headers, "wighTotalTaxAmount"), ColumnAmount(headers, "wighTotalNettAmount"),
                   Text(headers, "wighCustomerOrderCurrencyCode"));
        data::Recordset lines;
        lines.Open("SELECT * FROM wkInvoiceGenerateItemSummary WHERE wigsSystemUserID = " + logon +
                       "wigsSystemPID = " + std::to_string(context.vlngPID) +
                       " AND wigsSequenceNumber = " + std::to_string(sequence) + " ORDER BY wigsSequenceItemNumber",
                   demo.connection);
        for (; !lines.IsEOF(); lines.MoveNext())
            fmt::print("      {:>2} {:<40.40} {:>8.2f} x {:>9.2f} = {:>10.2f}\n", CLng(lines["wigsSequenceItemNumber"]),
                       Text(lines, "wigsItemDescription"), ColumnAmount(lines, "wigsItemQuantity"),
                       ColumnAmount(lines, "wigsItemPrice"), ColumnAmount(lines, "wigsItemNettAmount"));
    }
    if (total > shown) fmt::print("    ... and {} more pro formas\n", total - shown);
}

void ShowInvoices(DemoContext& demo, std::int32_t run) {
    const std::string company = std::to_string(sample::kSampleCompanyID);
    data::Recordset invoices;
    invoices.Open("SELECT * FROM InvoiceHeader WHERE CompanyID = " + company +
                      " AND InvoiceRunID = " + std::to_string(run) + " ORDER BY InvoiceNumber",
                  demo.connection);
    int shown = 0;
    long total = 0;
    for (; !invoices.IsEOF(); invoices.MoveNext(), ++total) {
        if (shown == kHeadersShown) continue;
        ++shown;
        const std::string number = Text(invoices, "InvoiceNumber");
        fmt::print("    invoice {} {} {} ref {}: gross {:.2f} tax {:.2f} nett {:.2f} {}\n", number,
                   Text(invoices, "InvoiceType"), Text(invoices, "CustomerCode"), Text(invoices, "Reference"),
                   ColumnAmount(invoices, "InvoiceGrossAmount"), ColumnAmount(invoices, "InvoiceTaxAmount"),
                   ColumnAmount(invoices, "InvoiceNettAmount"), Text(invoices, "CurrencyCode"));
        data::Recordset totals;
        totals.Open("SELECT * FROM InvoiceGSTTotals WHERE CompanyID = " + company +
                        " AND InvoiceNumber = " + Quoted(number) + " ORDER BY TaxCode",
                    demo.connection);
        for (; !totals.IsEOF(); totals.MoveNext())
            fmt::print("      tax {} at {:.2f} %: {:.2f} on {:.2f}\n", Text(totals, "TaxCode"),
                       ColumnAmount(totals, "TaxRate"), ColumnAmount(totals, "TaxAmount"), ColumnAmount(totals, "InvoiceAmount"));
        data::Recordset recipients;
        recipients.Open("SELECT * FROM InvoiceEmailRecipientAddresses WHERE CompanyID = " + company +
                            " AND ieraInvoiceNumber = " + Quoted(number) + " ORDER BY ieraEmailAddress",
                        demo.connection);
        for (; !recipients.IsEOF(); recipients.MoveNext())
            fmt::print("      e-mail {} {}\n", Text(recipients, "ieraEmailRecipientTOOrCC"),
                       Text(recipients, "ieraEmailAddress"));
    }
    if (total > shown) fmt::print("    ... and {} more invoices\n", total - shown);
}

// The order items an agreed-charge run billed in a currency other than the company's, at their locked rates.
void ShowLockedForeignItems(DemoContext& demo, std::int32_t run) {
    data::Recordset items;
    items.Open("SELECT QuoteNumber, ItemNumber, CurrencyCode, CurrencyRate, ItemPrice, TXCItemPrice FROM QuoteItemAC "
                   "WHERE CompanyID = " + std::to_string(sample::kSampleCompanyID) + " AND InvoiceRunID = " +
                   std::to_string(run) + " AND CurrencyRateLockedFlag <> 0 AND CurrencyCode <> " +
                   Quoted(sample::kSampleCurrencyCode) + " ORDER BY QuoteNumber, ItemNumber",
               demo.connection);
    for (; !items.IsEOF(); items.MoveNext())
        fmt::print("    order item {}/{} locked at {} {:g}: price {:.2f} {} is {:.2f} {}\n", Text(items, "QuoteNumber"),
                   Text(items, "ItemNumber"), Text(items, "CurrencyCode"), ColumnAmount(items, "CurrencyRate"),
                   ColumnAmount(items, "TXCItemPrice"), Text(items, "CurrencyCode"), ColumnAmount(items, "ItemPrice"),
                   sample::kSampleCurrencyCode);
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
