/*
 * Fills the test database with one company's reference rows and six invoices, and turns finished
 * reports into plain values that tests can compare. SetUp inserts the rows, opens the database and
 * then sets the parent object and the company details. AddInvoice derives the item, header and tax
 * rows from a short item list and ends in Select, so each invoice it adds is also selected for
 * printing. The object, user and process number in the selection rows must match the state and
 * logon a test prints under.
 */
#include "InvoiceFixture.h"

#include "PrintLayouts/GSTInvoice.h"
#include "PrintLayouts/Layouts.h"
#include "PrintLayouts/modCompanyProcessing.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {

using orlan::Variant;
using orlan::testkit::TestRow;
using orlan::testkit::WithChanges;

void InvoicePrintTest::SetUp() {
    PrintTest::SetUp();
    AddCompany();
    // Comma for decimals, dot for groups of three and two decimals: 1234.5 has a group and a short
    // fraction, so I0006 brings all three settings into play.
    Insert("CurrencyCodes", {{"cucoCurrencyCode", Variant("EUR")},
                             {"cucoCurrencyName", Variant("Euro, common")},
                             {"cucoCurrencySymbol", Variant("E")},
                             {"cucoCurrencyDigitsAfterDecimal", Variant(2)},
                             {"cucoCurrencyDecimalSymbol", Variant(",")},
                             {"cucoCurrencyDigitGrouping", Variant(3)},
                             {"cucoCurrencyDigitGroupSizes", Variant("3")},
                             {"cucoCurrencyDigitGroupingSymbol", Variant(".")},
                             {"cucoCurrencyPositivePattern", Variant(3)},
                             {"cucoCurrencyNegativePattern", Variant(8)}});
    Insert("TaxCodes", {{"CompanyID", Variant(1)}, {"tcdeTaxCode", Variant("GST")},
                        {"tcdeDescription", Variant("Goods and services")}, {"tcdeTaxRate", Variant(10.0)}});
    // INV is a debit type and CRN below is not. Only INV has a pro forma description, the one
    // P0004 is there to use.
    Insert("InvoiceTypes", {{"InvoiceType", Variant("INV")}, {"InvoiceTypeDescription", Variant("Invoice")},
                            {"DebitFlag", Variant(true)}, {"PrintedDescription", Variant("Tax Invoice")},
                            {"ProFormaPrintedDescription", Variant("Pro Forma Invoice")}});
    Insert("InvoiceTypes", {{"InvoiceType", Variant("CRN")}, {"InvoiceTypeDescription", Variant("Credit")},
                            {"DebitFlag", Variant(false)}, {"PrintedDescription", Variant("Adjustment Note")}});
    Insert("BillerDetails", {{"bildUniqueBillerID", Variant(1)},
                             {"bildBillerName", Variant("Harbour Consulting Pty Ltd")},
                             {"bildBillerACNPrefixText", Variant("ACN")},
                             {"bildBillerACN", Variant("123 456 789")},
                             {"bildBillerGSTRegistrationPrefixText", Variant("ABN")},
                             {"bildBillerGSTRegistration", Variant("12 123 456 789")},
                             {"bildBillerPhoneNumber", Variant("02 9000 0000")},
                             {"bildBillerFaxNumber", Variant("")},
                             {"bildCompanyWebAddress", Variant("harbour.example")},
                             {"bildBillerStreet", Variant("1 Quay Street")},
                             {"bildBillerStateProvince", Variant("NSW")},
                             {"bildBillerPostcode", Variant("2000")},
                             {"bildBillerPostalStreet", Variant("PO Box 9")},
                             {"bildBillerPostalStateProvince", Variant("NSW")},
                             {"bildBillerPostalPostcode", Variant("2001")}});
    // The two adjustments differ in size and sign, so exchanging top and left would not go
    // unnoticed.
    Insert("SalesOrlanParameters", {{"CompanyID", Variant(1)},
                                    {"saapUniqueID", Variant(1)},
                                    {"saapIsInvoicePrintAdditionalSpaceLineBetweenDetailLines", Variant(false)},
                                    {"saapInvoiceWFAdjustTop", Variant(1.5)},
                                    {"saapInvoiceWFAdjustLeft", Variant(-0.5)},
                                    {"saapPortraitInvoiceBillerAddressOption", Variant(2)}});
    // The customers differ in InvoiceFormatID, C1 with 1 and C2 with 2. I0002 is the only invoice
    // of C2, and so the only one here with format 2.
    for (const auto& [code, format] : std::vector<std::pair<const char*, int>>{{"C1", 1}, {"C2", 2}})
        Insert("CUSTOMER", {{"CompanyID", Variant(1)},
                            {"Customer Code", Variant(code)},
                            {"Customer Name", Variant(std::string("Customer ") + code)},
                            {"InvoiceFormatID", Variant(format)}});
    // These rows hold the texts alone. An invoice gets one through DocumentNumberUserDefinedTexts
    // below, matched by company, document type and text ID.
    Insert("DocumentUserDefinedTexts", {{"CompanyID", Variant(1)}, {"dudtUDTDocumentType", Variant("001")},
                                        {"dudtUDTID", Variant(1)}, {"dudtUDTText", Variant("Thank you for your business")}});
    Insert("DocumentUserDefinedTexts", {{"CompanyID", Variant(1)}, {"dudtUDTDocumentType", Variant("001")},
                                        {"dudtUDTID", Variant(2)}, {"dudtUDTText", Variant("Terms of trade")}});

    std::vector<Item> longItems;
    const char* types[] = {"SE", "PP", "SW", "MI"};
    // Sixteen items going round the four types, so each type comes four times and never twice in a
    // row. Item 1 is SE for 10, item 5 is SE again for 14 and item 16 is MI for 25, 280 in total.
    for (int i = 0; i < 16; ++i) longItems.push_back({types[i % 4], 10.0 + i, "Item " + std::to_string(i + 1)});
    AddInvoice("I0001", "INV", "C1", longItems);
    // I0002 names this quote in its Reference column.
    Insert("QuoteHeader", {{"QuoteNumber", Variant("Q0002")}, {"CompanyID", Variant(1)},
                           {"QuoteDescription", Variant("Website rebuild")}});
    // Items of 110 and 220 make a total of 330 with 30 tax, so the totals row holds 300 and 30.
    // The tests in InvoiceFileTest.cpp print this invoice and put its customer back to C2 and its
    // type to INV, so a change here must be made there too.
    AddInvoice("I0002", "INV", "C2", {{"PP", 110, "Widget"}, {"SE", 220, "Consulting"}},
               {{"SettlementDate", Variant(orlan::DateSerial(2024, 3, 1))}, {"Reference", Variant("Q0002")}});
    // The refund is stored as a positive 55; only the type's DebitFlag marks it as a credit.
    AddInvoice("C0003", "CRN", "C1", {{"SE", 55, "Refund"}});
    // Status 15 takes the place of the usual 20, and the text linked to this invoice below has the
    // subtype PROFORMA instead of STANDARD.
    AddInvoice("P0004", "INV", "C1", {{"SE", 100, "Advance"}},
               {{"Status", Variant("15")}, {"SettlementDate", Variant(orlan::DateSerial(2024, 3, 31))}});
    AddInvoice("I0005", "INV", "C1", {{"MI", 30, "Sundry"}});
    AddInvoice("I0006", "INV", "C1", {{"SE", 1234.5, "Euro work"}}, {{"CurrencyCode", Variant("EUR")}});
    // I0005 has both texts: this one first and in the document, the next one second and as an
    // attachment.
    Insert("DocumentNumberUserDefinedTexts", {{"CompanyID", Variant(1)}, {"dnutDocumentNumber", Variant("I0005")},
                                              {"dnutDocumentType", Variant("001")}, {"dnutUDTID", Variant(1)},
                                              {"dnutDocumentSubType", Variant("STANDARD")},
                                              {"dnutPrintSequence", Variant(1)}, {"dnutPrintAsAttachment", Variant(false)}});
    Insert("DocumentNumberUserDefinedTexts", {{"CompanyID", Variant(1)}, {"dnutDocumentNumber", Variant("I0005")},
                                              {"dnutDocumentType", Variant("001")}, {"dnutUDTID", Variant(2)},
                                              {"dnutDocumentSubType", Variant("STANDARD")},
                                              {"dnutPrintSequence", Variant(2)}, {"dnutPrintAsAttachment", Variant(true)}});
    Insert("DocumentNumberUserDefinedTexts", {{"CompanyID", Variant(1)}, {"dnutDocumentNumber", Variant("P0004")},
                                              {"dnutDocumentType", Variant("001")}, {"dnutUDTID", Variant(1)},
                                              {"dnutDocumentSubType", Variant("PROFORMA")},
                                              {"dnutPrintSequence", Variant(1)}, {"dnutPrintAsAttachment", Variant(false)}});
    OpenTestDatabase();
    // The same object ID that Select writes into its rows; the two must be changed together.
    State().gstrParentObjectID = "CUSFM082";
    modCompanyProcessing::pSetCompanyDetails(1);
}

// Amounts in items include tax. The type and customer should be codes that SetUp inserts, as the
// header refers to them. With no items the header and totals rows are still written, with zero
// amounts.
void InvoicePrintTest::AddInvoice(const std::string& number, const std::string& type, const std::string& customer,
                                  const std::vector<Item>& items, const TestRow& changes) {
    double total = 0;
    double tax = 0;
    int itemNumber = 0;
    for (const Item& item : items) {
        // At a rate of 10% the tax is one eleventh of an amount that includes it: 110 holds 10 of
        // tax on a price of 100.
        const double itemTax = item.amount / 11;
        total += item.amount;
        tax += itemTax;
        // For an item of 110 the price is 100, the tax 10 and the gross amount 105, which less the
        // discount of 5 gives 100 again; the nett amount is the full 110. Item numbers start at 1
        // in list order. Only SE items carry a service and only PP items a product; SW and MI have
        // both codes blank.
        Insert("InvoiceItem", {{"CompanyID", Variant(1)},
                               {"InvoiceNumber", Variant(number)},
                               {"ItemNumber", Variant(++itemNumber)},
                               {"ItemType", Variant(item.type)},
                               {"ServiceID", Variant(item.type == "SE" ? "CONSULT" : "")},
                               {"ProductCode", Variant(item.type == "PP" ? "WIDGET" : "")},
                               {"ItemDescription", Variant(item.description)},
                               {"ItemQuantity", Variant(1.0)},
                               {"TXCItemPrice", Variant(item.amount - itemTax)},
                               {"ItemTax%", Variant(10.0)},
                               {"TXCItemNettAmount", Variant(item.amount)},
                               {"TXCItemTaxAmount", Variant(itemTax)},
                               {"TXCItemGrossAmount", Variant(item.amount - itemTax + 5)},
                               {"TXCItemDiscAmount", Variant(5.0)}});
    }
    // The caller's changes are applied to these usual columns: P0004 passes its own Status, and
    // I0002 adds a Reference, which has no value here.
    Insert("InvoiceHeader", WithChanges({{"CompanyID", Variant(1)},
                                         {"InvoiceNumber", Variant(number)},
                                         {"InvoiceType", Variant(type)},
                                         {"InvoiceDate", Variant(orlan::DateSerial(2024, 3, 1))},
                                         {"Status", Variant("20")},
                                         {"CustomerCode", Variant(customer)},
                                         {"BillerDetailsID", Variant(1)},
                                         {"CurrencyCode", Variant("AUD")},
                                         {"Street", Variant("5 Harbour Road")},
                                         {"StateProvince", Variant("VIC")},
                                         {"TXCInvoiceNettAmount", Variant(total)}},
                                        changes));
    // One row under the tax code GST, which SetUp defines. Its two amounts add up to the header's
    // total.
    Insert("InvoiceGSTTotals", {{"CompanyID", Variant(1)},
                                {"InvoiceNumber", Variant(number)},
                                {"TaxCode", Variant("GST")},
                                {"TXCInvoiceAmount", Variant(total - tax)},
                                {"TXCTaxAmount", Variant(tax)}});
    Select(number);
}

// Adds a selection row and removes none, so a test that wants a single invoice must empty the
// table first.
void InvoicePrintTest::Select(const std::string& number) {
    Insert("wkGenericSubFormMapping", {{"wkgwObjectID", Variant("CUSFM082")},
                                       {"wkgwSystemUserID", Variant("tester")},
                                       {"wkgwSystemPID", Variant(4242)},
                                       {"wkgwCompanyID", Variant(1)},
                                       {"wkgwTextField1", Variant(number)},
                                       {"wkgwCheckBoxField1", Variant(true)}});
}

std::unique_ptr<orlan::report::ActiveReport> InvoicePrintTest::RunLayout(const std::string& name) {
    // The layout is looked up by its registered name, so a test can register another one under
    // that name and have it run here. The caller owns the finished report and its pages.
    auto layout = Layouts::Create(name);
    layout->Run();
    return layout;
}

// One map for each page, from control name to printed text. A report without pages gives an empty
// list.
std::vector<InvoicePrintTest::PageTexts> InvoicePrintTest::Texts(const orlan::report::ActiveReport& report) {
    std::vector<PageTexts> pages;
    if (!report.Pages()) return pages;
    for (std::size_t page = 0; page < report.Pages()->Count(); ++page) {
        PageTexts texts;
        for (const auto& item : report.Pages()->Item(page).items)
            if (const auto* text = std::get_if<orlan::report::TextItem>(&item)) {
                std::string joined;
                // Wrapped lines are joined with a break, so "Tax" and "Invoice" become
                // "Tax\nInvoice". A break goes in only once there is some text, so empty lines at
                // the start leave no trace.
                for (const auto& line : text->lines) joined += (joined.empty() ? "" : "\n") + line.text;
                texts.emplace(text->control, joined);
            }
        pages.push_back(std::move(texts));
    }
    return pages;
}

std::string InvoicePrintTest::First(const PageTexts& page, const std::string& control) {
    const auto found = page.find(control);
    // The marker tells a control that is not on the page from one that printed an empty text.
    return found == page.end() ? "<none>" : found->second;
}

// Gives the x of each long vertical line on the page, in the order the page holds them and not
// sorted. Unlike Texts, it needs a report that has pages, and page must be below their count.
std::vector<double> InvoicePrintTest::ColumnLines(const orlan::report::ActiveReport& report, std::size_t page) {
    std::vector<double> xs;
    const auto& items = report.Pages()->Item(page).items;
    // Upright means exactly equal x values. The height must be more than 4000, so shorter rules
    // and box edges are left out, as is a line whose y2 lies above its y1, since its difference is
    // negative.
    for (const auto& item : items)
        if (const auto* line = std::get_if<orlan::report::LineItem>(&item); line && line->x1 == line->x2 &&
                                                                            line->y2 - line->y1 > 4000)
            xs.push_back(line->x1);
    return xs;
}

}  // namespace PrintLayouts
