// What the sample firm's pro forma invoices are made from: carriers, an
// invoice template, G/L code groups, customers' addresses, terms and detail
// levels, projects' detail levels, customer option, revenue allocation level
// and code group, and the revenue split of a service order item.
#include "SampleBuilder.h"
#include "SampleRows.h"
#include "SalesSections.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Value.h"
#include "SampleCompany.h"

namespace orlan::sample {
namespace {


// The template's instructions say nothing of when to pay: each invoice's due
// date follows its own customer's or order's settlement code.
void AddMasterRows(data::Connection& connection) {
    for (const auto& [code, description] : {std::pair{"ROAD", "Road freight"}, {"AIR", "Air courier"}})
        InsertRow(connection, "Carrier", {"CompanyID", "CarrierCode", "Description"}, {kCompany, code, description});
    InsertRow(connection, "InvoiceTemplates",
              {"CompanyID", "idefInvoiceTemplateID", "idefTemplateDescription", "idefInstructions", "idefNotes"},
              {kCompany, 1, "Monthly services", "Please quote the invoice number with your payment", "Thank you"});
    InsertRow(connection, "GeneralLedgerCodeGroups", {"CompanyID", "glcgCodeGroupID", "glcgCodeGroup"},
              {kCompany, 1, "Services"});
}

void AddCustomerTerms(const SampleBuilder& builder) {
    const char* states[] = {"NSW", "VIC", "QLD", "WA"};
    const int customers = std::max(builder.size.customers, 1);
    for (int i = 0; i < customers; ++i) {
        const std::string number = std::to_string(i + 1);
        builder.connection.Execute(
            "UPDATE CUSTOMER SET PostalStreet = ?, PostalStateProvince = ?, PostalPostcode = ?, Street = ?, "
            "StateProvince = ?, Postcode = ?, DeliverStreet = ?, DeliverStateProvince = ?, DeliverPostcode = ?, "
            "CarrierCode = ?, SettlementCode = ?, \"Discount%\" = ?, PONumberRequired = ?, ServiceDetailLevelID = ?, "
            "ServiceDetailPrintOptionID = ?, InvoiceDetailLevelID = ?, InvoiceDetailPrintOptionID = ? "
            "WHERE CompanyID = ? AND \"Customer Code\" = ?",
            {"PO Box " + number, states[i % 4], std::to_string(2000 + i), number + " Market Street", states[i % 4],
             std::to_string(2000 + i), "Dock " + number, states[i % 4], std::to_string(2000 + i),
             i % 2 == 0 ? "ROAD" : "AIR", i % 3 == 0 ? "030" : "A", i % 4 == 0 ? 2.5 : 0.0, i % 5 == 0, 1, 1, 5, 2,
             kCompany, SampleCustomerCode(i)});
    }
}

void AddProjectSettings(const SampleBuilder& builder) {
    for (int i = 0; i < std::max(builder.size.projects, 1); ++i)
        builder.connection.Execute(
            "UPDATE PROJECT SET ServiceDetailCustomerObtainedOptionID = ?, ServiceDetailLevelID = ?, "
            "ServiceDetailPrintOptionID = ?, InvoiceDetailLevelID = ?, InvoiceDetailPrintOptionID = ?, "
            "RevenueAllocationLevelID = ?, GLCodeGroupID = 1 WHERE CompanyID = ? AND \"Project Code\" = ?",
            {i % 3 == 2 ? 2 : 1, 1 + i % 6, 1 + i % 2, 4, 2, 1 + i % 4, kCompany, SampleProjectCode(i)});
}

// The first service order item's revenue split between its project and the
// next: what the item earns, after its discount, three parts to two.
void AddRevenueSplit(const SampleBuilder& builder) {
    data::Recordset item;
    item.Open("SELECT QuoteItemAC.QuoteNumber, QuoteItemAC.ItemNumber, QuoteItemAC.ProjectCode, "
              "QuoteItemAC.ServiceID, QuoteItemAC.ItemGrossAmount - COALESCE(QuoteItemAC.ItemDiscAmount, 0) AS Earned, "
              "QuoteItemAC.TXCItemGrossAmount - COALESCE(QuoteItemAC.TXCItemDiscAmount, 0) AS TXCEarned "
              "FROM QuoteItemAC WHERE QuoteItemAC.ItemType = 'SE' ORDER BY QuoteItemAC.QuoteNumber, QuoteItemAC.ItemNumber",
              builder.connection.shared_from_this());
    if (item.IsEOF() || item["Earned"].Value().IsNull()) return;
    const double earned = CDbl(item["Earned"]);
    const double txcEarned = item["TXCEarned"].Value().IsNull() ? earned : CDbl(item["TXCEarned"]);
    const std::string projects[] = {CStr(item["ProjectCode"]), SampleProjectCode(1)};
    for (int line = 0; line < 2; ++line)
        InsertRow(builder.connection, "QuoteItemProjectServiceRevAlloc",
                  {"qiraQuoteNumber", "qiraQuoteItemNumber", "qiraLineNumber", "qiraProjectCode", "qiraServiceID",
                   "qiraEmployeeNumber", "qiraAmount", "qiraTXCAmount"},
                  {item["QuoteNumber"].Value(), item["ItemNumber"].Value(), line + 1, projects[line],
                   item["ServiceID"].Value(), "~~~~~~~~", line == 0 ? earned * 0.6 : earned * 0.4,
                   line == 0 ? txcEarned * 0.6 : txcEarned * 0.4});
}

// The amounts an item row is made from, where the quotes left them out.
void CompleteItemAmounts(data::Connection& connection) {
    connection.Execute("UPDATE QuoteItemAC SET ItemTaxableCost = COALESCE(ItemTaxableCost, 0), "
                       "TXCItemTaxableCost = COALESCE(TXCItemTaxableCost, 0)");
    connection.Execute(
        "UPDATE QuoteBillingScheduleAC SET ItemGrossAmount = ItemNettAmount - ItemTaxAmount, "
        "TXCItemGrossAmount = ItemNettAmount - ItemTaxAmount, "
        "ItemPriceIncludingTax = ItemNettAmount / COALESCE(NULLIF(ItemQuantity, 0), 1), "
        "TXCItemPriceIncludingTax = ItemNettAmount / COALESCE(NULLIF(ItemQuantity, 0), 1), "
        "ItemDiscAmountIncludingTax = 0, TXCItemDiscAmountIncludingTax = 0, ItemTaxableCost = 0, "
        "TXCItemTaxableCost = 0, \"ItemTax%\" = CASE WHEN ItemNettAmount - ItemTaxAmount <> 0 "
        "THEN ItemTaxAmount * 100.0 / (ItemNettAmount - ItemTaxAmount) ELSE 0 END");
}

}  // namespace

void AddProFormaSettings(const SampleBuilder& builder) {
    AddMasterRows(builder.connection);
    AddCustomerTerms(builder);
    AddProjectSettings(builder);
    CompleteItemAmounts(builder.connection);
    AddRevenueSplit(builder);
}

}  // namespace orlan::sample
