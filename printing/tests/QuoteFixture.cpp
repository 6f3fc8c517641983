/*
 * Prepares quotes in the test database and runs a quote layout on one of them. SetUp writes the
 * reference rows that the default quote points to, then opens the component's connection and loads
 * the company. A test then adds a quote and its lines, picks the quote with Choose, calls Run and
 * reads the printed texts page by page. Choose has to come before Run, because the layouts take
 * their quote from the row it writes.
 */
#include "QuoteFixture.h"

#include "PrintLayouts/Layouts.h"
#include "PrintLayouts/modCompanyProcessing.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {

using orlan::Variant;
using orlan::testkit::TestRow;
using orlan::testkit::WithChanges;

void QuotePrintTest::SetUp() {
    PrintTest::SetUp();
    AddCompany();
    // A second currency beside AUD, for quotes whose CurrencyCode is changed. Its symbol, grouping
    // and negative pattern differ from the AUD row, so a layout that formats with the wrong
    // currency can be told apart.
    Insert("CurrencyCodes", {{"cucoCurrencyCode", Variant("USD")},
                             {"cucoCurrencyName", Variant("US Dollar, United States")},
                             {"cucoCurrencySymbol", Variant("US$")},
                             {"cucoCurrencyDigitsAfterDecimal", Variant(2)},
                             {"cucoCurrencyDecimalSymbol", Variant(".")},
                             {"cucoCurrencyDigitGrouping", Variant(3)},
                             {"cucoCurrencyDigitGroupSizes", Variant("3")},
                             {"cucoCurrencyDigitGroupingSymbol", Variant(",")},
                             {"cucoCurrencyPositivePattern", Variant(0)},
                             {"cucoCurrencyNegativePattern", Variant(0)}});
    // The rate of 10 agrees with the tenth that AddItem and AddRate work out for themselves;
    // neither reads this row.
    Insert("TaxCodes", {{"CompanyID", Variant(1)}, {"tcdeTaxCode", Variant("GST")},
                        {"tcdeDescription", Variant("Goods and services")}, {"tcdeTaxRate", Variant(10.0)}});
    Insert("TaxCodes", {{"CompanyID", Variant(1)}, {"tcdeTaxCode", Variant("FRE")},
                        {"tcdeDescription", Variant("Tax free")}, {"tcdeTaxRate", Variant(0.0)}});
    Insert("BillerDetails", {{"bildUniqueBillerID", Variant(1)},
                             {"bildBillerName", Variant("Harbour Consulting Pty Ltd")},
                             {"bildBillerACNPrefixText", Variant("ACN")},
                             {"bildBillerACN", Variant("123 456 789")},
                             {"bildBillerStreet", Variant("1 Quay Street")},
                             {"bildBillerStateProvince", Variant("NSW")},
                             {"bildBillerPostcode", Variant("2000")}});
    Insert("CUSTOMER", {{"CompanyID", Variant(1)}, {"Customer Code", Variant("C1")},
                        {"Customer Name", Variant("Customer One")}});
    Insert("PROJECT", {{"CompanyID", Variant(1)}, {"Project Code", Variant("P1")},
                       {"Project Title", Variant("Network upgrade")}, {"Customer Code", Variant("C1")}});
    // P2 has no title, for quotes that name a project without one.
    Insert("PROJECT", {{"CompanyID", Variant(1)}, {"Project Code", Variant("P2")}, {"Customer Code", Variant("C1")}});
    Insert("EMPLOYEE", {{"Employee Number", Variant("E1")}, {"First Name", Variant("Ada")},
                        {"Surname", Variant("Lovelace")}, {"CompanyID", Variant(1)}});
    // A rate line reaches this description when its changes set ServiceItemNumber to 7; AddRate
    // does not set it by default.
    Insert("Costing", {{"ItemNumber", Variant(7)}, {"Description", Variant("Design work")}});
    Insert("SettlementTerms", {{"SettlementCode", Variant("30D")},
                               {"SettlementDescription", Variant("Payment within 30 days of invoice")}});
    Insert("DocumentUserDefinedTexts", {{"CompanyID", Variant(1)}, {"dudtUDTDocumentType", Variant("003")},
                                        {"dudtUDTID", Variant(1)}, {"dudtUDTText", Variant("Prices hold for 30 days")}});
    Insert("DocumentUserDefinedTexts", {{"CompanyID", Variant(1)}, {"dudtUDTDocumentType", Variant("003")},
                                        {"dudtUDTID", Variant(2)}, {"dudtUDTText", Variant("Terms and conditions")}});
    // Text 3 belongs to document type 001 while the first two belong to 003. AddText relies on
    // this split when it picks the type from the id.
    Insert("DocumentUserDefinedTexts", {{"CompanyID", Variant(1)}, {"dudtUDTDocumentType", Variant("001")},
                                        {"dudtUDTID", Variant(3)}, {"dudtUDTText", Variant("An invoice text")}});
    // The component's connection comes after the inserts, and the company details last, since
    // reading them needs both the open connection and the company's row.
    OpenTestDatabase();
    modCompanyProcessing::pSetCompanyDetails(1);
}

// The default codes C1, P1, AUD, GST and 30D and biller 1 match rows written by SetUp. A test that
// changes one of them to a value SetUp does not write must insert that row too, unless a failed
// lookup is what it is after.
void QuotePrintTest::AddQuote(const std::string& number, const TestRow& changes) {
    Insert("QuoteHeader", WithChanges({{"QuoteNumber", Variant(number)},
                                       {"CompanyID", Variant(1)},
                                       {"QuoteDescription", Variant("Website rebuild")},
                                       {"PricesIncludeGST", Variant(true)},
                                       {"CustomerCode", Variant("C1")},
                                       {"QuoteOrderTypeID", Variant(1)},
                                       {"QuoteDate", Variant(orlan::DateSerial(2024, 3, 1))},
                                       {"QuoteValidUntil", Variant(orlan::DateSerial(2024, 3, 31))},
                                       {"Reference", Variant("REF-1")},
                                       {"ProjectCode", Variant("P1")},
                                       {"CurrencyCode", Variant("AUD")},
                                       {"DefaultTaxCode", Variant("GST")},
                                       {"DefaultTaxRate", Variant(10.0)},
                                       {"BillerDetailsID", Variant(1)},
                                       {"SettlementCode", Variant("30D")},
                                       {"Street", Variant("5 Harbour Road")},
                                       {"StateProvince", Variant("VIC")},
                                       {"Postcode", Variant("3000")}},
                                      changes));
}

void QuotePrintTest::AddItem(const std::string& number, int item, const std::string& type, double amountExTax,
                             const TestRow& changes) {
    // For 100 the tax is 10, and both the price including tax and the nett amount are 110. These
    // figures assume quantity 1, no discount and 10 percent tax: changing the quantity, discount
    // or tax rate through changes does not recompute them, so the new amounts must be passed as
    // well.
    const double tax = amountExTax / 10;
    Insert("QuoteItemAC", WithChanges({{"QuoteNumber", Variant(number)},
                                       {"ItemNumber", Variant(item)},
                                       {"ItemType", Variant(type)},
                                       {"QuoteLineIndicator", Variant("QI")},
                                       {"ItemDescription", Variant("Item " + std::to_string(item))},
                                       {"ItemUnit", Variant("EA")},
                                       {"ItemQuantity", Variant(1.0)},
                                       {"ItemDisc%", Variant(0.0)},
                                       {"TXCItemPrice", Variant(amountExTax)},
                                       {"TXCItemPriceIncludingTax", Variant(amountExTax + tax)},
                                       {"ItemTaxCode", Variant("GST")},
                                       {"ItemTax%", Variant(10.0)},
                                       {"TXCItemTaxAmount", Variant(tax)},
                                       {"TXCItemNettAmount", Variant(amountExTax + tax)}},
                                      changes));
}

// For a rate of 100 the tax is 10 and the rate including tax about 110; rate * 1.1 is a
// floating-point product and can be off in the last digit, so compare it as formatted text or with
// a tolerance. ServiceItemNumber and EmployeeNumber stay unset unless the changes give them.
void QuotePrintTest::AddRate(const std::string& number, int item, const std::string& service, double rate,
                             const TestRow& changes) {
    Insert("QuoteItemTM", WithChanges({{"QuoteNumber", Variant(number)},
                                       {"ItemNumber", Variant(item)},
                                       {"QuoteLineIndicator", Variant("QI")},
                                       {"ServiceID", Variant(service)},
                                       {"ServiceDescription", Variant("Consulting")},
                                       {"TXCRate", Variant(rate)},
                                       {"TXCRateIncludingTax", Variant(rate * 1.1)},
                                       {"EstimatedCharge", Variant(10.0)},
                                       {"DefaultMinimumCharge", Variant(0.0)},
                                       {"ServiceUnit", Variant("HR")},
                                       {"TaxCode", Variant("GST")},
                                       {"Tax%", Variant(10.0)},
                                       {"TXCTaxAmount", Variant(rate / 10)}},
                                      changes));
}

void QuotePrintTest::Choose(const std::string& quoteNumber, const Variant& version) {
    // Emptying the table first leaves a single criteria row, so a second Choose in the same test
    // replaces the first choice instead of adding to it.
    db.Connection()->Execute("DELETE FROM \"Main Menu\"");
    // Company 1, tester and 4242 repeat the session from PrintTest::SetUp. The quote and version
    // are bound as parameters, so a null version is stored as a real null.
    db.Connection()->Execute("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, "
                             "symmObjectID, QuoteNumber, VersionNumber) VALUES (1, 'tester', 4242, 'ALL OBJECTS', ?, ?)",
                             {Variant(quoteNumber), version});
}

// Links a text to a quote. The type follows the id as in SetUp's rows: 3 gives 001, any other id
// gives 003, so a text a test adds itself under another type needs its link inserted directly.
void QuotePrintTest::AddText(const std::string& number, int udt, int sequence, bool attachment) {
    Insert("DocumentNumberUserDefinedTexts", {{"CompanyID", Variant(1)}, {"dnutDocumentNumber", Variant(number)},
                                              {"dnutDocumentType", Variant(udt == 3 ? "001" : "003")},
                                              {"dnutUDTID", Variant(udt)}, {"dnutPrintSequence", Variant(sequence)},
                                              {"dnutPrintAsAttachment", Variant(attachment)}});
}

std::unique_ptr<orlan::report::ActiveReport> QuotePrintTest::Run(const std::string& layout) {
    // Clears the marks of an earlier run so that a test may call Run more than once and read the
    // latest outcome. The error log and gstrReportErrorMessage are not cleared and still hold
    // earlier entries.
    State().gstrReportErrorPoint.clear();
    State().gbolNoDataReturned = false;
    auto report = Layouts::Create(layout);
    report->Run();
    return report;
}

// Equal keys in a multimap keep the order they were inserted in, so the texts come back in the
// order the page map received them. A control that printed nothing on the page gives an empty
// list.
std::vector<std::string> QuotePrintTest::All(const PageTexts& page, const std::string& control) {
    std::vector<std::string> texts;
    for (auto [it, end] = page.equal_range(control); it != end; ++it) texts.push_back(it->second);
    return texts;
}

}  // namespace PrintLayouts
