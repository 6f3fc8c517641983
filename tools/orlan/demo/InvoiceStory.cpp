#include "InvoiceStory.h"

#include <fmt/core.h>

#include "../report/UtilisationReports.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

std::string StoryCompany() { return std::to_string(sample::kSampleCompanyID); }

double FieldAmount(data::Recordset& rs, const char* column) {
    const Variant value = rs[column].Value();
    return value.IsNull() ? 0.0 : CDbl(value);
}

std::string FieldText(data::Recordset& rs, const char* column) {
    const Variant value = rs[column].Value();
    return value.IsNull() ? std::string() : CStr(value);
}

}  // namespace

std::vector<RunInvoice> InvoicesOfRun(DemoContext& demo, std::int32_t run) {
    data::Recordset rs;
    rs.Open("SELECT InvoiceNumber, InvoiceType, Status, CustomerCode, Reference, CurrencyCode, TXCInvoiceGrossAmount, "
            "TXCInvoiceDiscountAmount, TXCInvoiceTaxAmount, TXCInvoiceNettAmount FROM InvoiceHeader WHERE CompanyID = " +
                StoryCompany() + " AND InvoiceRunID = " + std::to_string(run) + " ORDER BY InvoiceNumber",
            demo.connection);
    std::vector<RunInvoice> invoices;
    for (; !rs.IsEOF(); rs.MoveNext())
        invoices.push_back({FieldText(rs, "InvoiceNumber"), FieldText(rs, "InvoiceType"), FieldText(rs, "Status"),
                            FieldText(rs, "CustomerCode"), FieldText(rs, "Reference"), FieldText(rs, "CurrencyCode"),
                            {FieldAmount(rs, "TXCInvoiceGrossAmount"), FieldAmount(rs, "TXCInvoiceDiscountAmount"),
                             FieldAmount(rs, "TXCInvoiceTaxAmount"), FieldAmount(rs, "TXCInvoiceNettAmount")}});
    return invoices;
}

void ShowInvoice(DemoContext& demo, const RunInvoice& invoice) {
    const std::string& currency = invoice.currency;
    fmt::print("    invoice {} {} {} order {}: {}\n", invoice.number, invoice.type, invoice.customer,
               invoice.reference.empty() ? "(none)" : invoice.reference, TotalsText(invoice.totals, currency));
    const std::string thisInvoice = " WHERE CompanyID = " + StoryCompany() + " AND InvoiceNumber = ?";
    const std::vector<Variant> number{Variant(invoice.number)};
    data::Recordset items;
    items.Open("SELECT ItemNumber, ItemType, ItemDescription, ItemQuantity, ItemUnit, TXCItemPrice, TXCItemGrossAmount, "
               "TXCItemDiscAmount, TXCItemTaxAmount FROM InvoiceItem" + thisInvoice + " ORDER BY ItemNumber",
               number, demo.connection);
    for (; !items.IsEOF(); items.MoveNext())
        fmt::print("      {:>2} {:<2} {:<28.28} {:>7g} {:<3} at {}: {}, discount {}, tax {}\n",
                   CLng(items["ItemNumber"].Value()), FieldText(items, "ItemType"), FieldText(items, "ItemDescription"),
                   FieldAmount(items, "ItemQuantity"), FieldText(items, "ItemUnit"), Money(FieldAmount(items, "TXCItemPrice"), currency),
                   Money(FieldAmount(items, "TXCItemGrossAmount"), currency),
                   Money(FieldAmount(items, "TXCItemDiscAmount"), currency), Money(FieldAmount(items, "TXCItemTaxAmount"), currency));
    data::Recordset taxes;
    taxes.Open("SELECT TaxCode, TaxRate, TXCInvoiceAmount, TXCTaxAmount FROM InvoiceGSTTotals" + thisInvoice +
                   " ORDER BY TaxCode",
               number, demo.connection);
    for (; !taxes.IsEOF(); taxes.MoveNext())
        fmt::print("      tax {} at {:g} %: {} on {}\n", FieldText(taxes, "TaxCode"), FieldAmount(taxes, "TaxRate"),
                   Money(FieldAmount(taxes, "TXCTaxAmount"), currency), Money(FieldAmount(taxes, "TXCInvoiceAmount"), currency));
    data::Recordset recipients;
    recipients.Open("SELECT ieraEmailRecipientTOOrCC, ieraEmailAddress FROM InvoiceEmailRecipientAddresses WHERE "
                    "CompanyID = " + StoryCompany() + " AND ieraInvoiceNumber = ? ORDER BY ieraEmailAddress",
                    number, demo.connection);
    for (; !recipients.IsEOF(); recipients.MoveNext())
        fmt::print("      e-mailed {} {}\n", FieldText(recipients, "ieraEmailRecipientTOOrCC"), FieldText(recipients, "ieraEmailAddress"));
}

}  // namespace orlan::host::demo
