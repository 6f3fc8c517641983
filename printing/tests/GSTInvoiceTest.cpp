#include <set>

#include "InvoiceFixture.h"
#include "PrintLayouts/Application.h"
#include "PrintLayouts/GSTInvoice.h"
#include "PrintLayouts/Layouts.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using orlan::Variant;

// (invoice number, page number within it) of every page.
std::vector<std::pair<std::string, std::string>> PageNumbers(const std::vector<InvoicePrintTest::PageTexts>& pages) {
    std::vector<std::pair<std::string, std::string>> numbers;
    for (const auto& page : pages)
        numbers.emplace_back(InvoicePrintTest::First(page, "txtInvoiceNumber"),
                             InvoicePrintTest::First(page, "txtPageNumber"));
    return numbers;
}

std::vector<std::string> All(const InvoicePrintTest::PageTexts& page, const std::string& control) {
    std::vector<std::string> texts;
    for (auto [it, end] = page.equal_range(control); it != end; ++it) texts.push_back(it->second);
    return texts;
}

// The page's item columns, in twips from the left margin.
std::vector<double> FromMargin(std::vector<double> xs, double margin) {
    std::vector<double> columns;
    for (double x : xs)
        if (x != margin) columns.push_back(x - margin);  // the page frame's left edge is not a column
    if (!columns.empty()) columns.pop_back();            // nor its right edge
    return columns;
}

using Pages = std::vector<std::pair<std::string, std::string>>;

// The landscape invoice with a line that fails as it prints.
class FailingInvoice : public rptPrintGSTInvoice {
public:
    FailingInvoice() {
        Sections("Detail").AfterPrint = [] { orlan::Raise(5, "The line cannot be printed."); };
    }
};

TEST_F(InvoicePrintTest, TheLandscapeInvoicesPageByPage) {
    const auto layout = RunLayout("rptPrintGSTInvoice");
    ASSERT_TRUE(layout->Pages());
    const auto pages = Texts(*layout);
    EXPECT_EQ(PageNumbers(pages), (Pages{{"C0003", "1"}, {"I0001", "1"}, {"I0001", "2"}, {"I0001", "3"},
                                         {"I0002", "1"}, {"I0005", "1"}, {"I0005", "2"}, {"I0006", "1"},
                                         {"P0004", "1"}}));
    EXPECT_TRUE(ErrorLog().empty());

    // The letterhead and the tax captions, on every page.
    for (const auto& page : pages) {
        EXPECT_EQ(First(page, "txtCompanyName"), "Harbour Consulting Pty Ltd");
        EXPECT_EQ(First(page, "txtCompanyACN"), "ACN 123 456 789");
        EXPECT_EQ(First(page, "txtGSTRegistration"), "ABN 12 123 456 789");
        EXPECT_EQ(First(page, "txtCompanyStateProvince"), "NSW  2000");
        EXPECT_EQ(First(page, "lblTaxLabel"), "GST%");
        EXPECT_EQ(First(page, "lblGSTText"), "Zero Rated / GST Free:");
    }

    // The order an invoice bills is described on its pages; a document of no order has no such line.
    EXPECT_EQ(First(pages[4], "lblQuoteDescLabel"), "Order Description:");
    EXPECT_EQ(First(pages[4], "txtQuoteDescription"), "Website rebuild");
    EXPECT_EQ(First(pages[5], "lblQuoteDescLabel"), "<none>");

    // A credit note: negative lines and totals, marked, no payment terms.
    EXPECT_EQ(First(pages[0], "lblPrintedDescription"), "Adjustment Note");
    EXPECT_EQ(All(pages[0], "lblItemAmount_FORMATTED"), std::vector<std::string>{"-55.00"});
    EXPECT_EQ(First(pages[0], "lblPageFooter"), "Credit Total Including GST:");
    EXPECT_EQ(First(pages[0], "lblPageAmount"), "-55.00");
    EXPECT_EQ(First(pages[0], "lblCreditDoNotPayText"), "(Credit)  Do Not Pay");
    EXPECT_EQ(First(pages[0], "lblPayableBy"), "<none>");

    // Three pages: the amount carried forward, then the total; the type words of each item type.
    EXPECT_EQ(All(pages[1], "lblItemType").front(), "Service");
    EXPECT_EQ(First(pages[1], "lblPageFooter"), "Total Carried Forward:");
    EXPECT_EQ(First(pages[1], "lblPageAmount"), "109.00");  // the page's seven lines
    EXPECT_EQ(First(pages[2], "lblPageFooter"), "Total Carried Forward:");
    EXPECT_EQ(First(pages[3], "lblPageFooter"), "Invoice Total Including GST:");
    EXPECT_EQ(First(pages[3], "lblPageAmount"), "280.00");
    std::set<std::string> words;
    for (int page : {1, 2, 3})
        for (const auto& word : All(pages[page], "lblItemType")) words.insert(word);
    EXPECT_EQ(words, (std::set<std::string>{"Service", "Product", "Software", "Misc"}));
    EXPECT_EQ(First(pages[3], "lblTaxAmount"), "25.45");

    // Format 2: total, tax and total including tax; paid on the invoice date.
    EXPECT_EQ(First(pages[4], "lblPageFooter"), "Total:");
    EXPECT_EQ(First(pages[4], "lblPageAmount"), "300.00");
    EXPECT_EQ(First(pages[4], "lblGSTTotal"), "GST:");
    EXPECT_EQ(First(pages[4], "lblPageAmountGST"), "30.00");
    EXPECT_EQ(First(pages[4], "lblPageFooterIncGST"), "Invoice Total Including GST:");
    EXPECT_EQ(First(pages[4], "lblPageAmountTotal"), "330.00");
    EXPECT_EQ(First(pages[4], "lblPayableBy"), "This invoice is COD (Cash On Delivery)");
    EXPECT_EQ(First(pages[4], "lblTaxAmount"), "<none>");  // its tax totals are the footer's

    // A closing-band text, then the attachment on a page of its own with only the outer column lines.
    EXPECT_EQ(All(pages[5], "dudtUDTText"), std::vector<std::string>{"Thank you for your business"});
    EXPECT_EQ(All(pages[6], "dudtUDTText"), std::vector<std::string>{"Terms of trade"});
    EXPECT_EQ(First(pages[6], "lblPageFooter"), "<none>");
    EXPECT_EQ(FromMargin(ColumnLines(*layout, 6), 792), (std::vector<double>{230, 14976}));

    // A foreign currency in its own style.
    EXPECT_EQ(First(pages[7], "lblItemAmount"), "Amount (EUR)");
    EXPECT_EQ(First(pages[7], "lblPageAmount"), "1.234,50");
    EXPECT_EQ(First(pages[7], "lblCurrency"), "EUR Euro common");

    // A pro forma: its title, its own texts, its marking and its due date.
    EXPECT_EQ(First(pages[8], "lblPrintedDescription"), "Pro Forma Invoice");
    EXPECT_EQ(First(pages[8], "lblProFormaDoNotPayText"), "ProForma - Do Not Pay");
    EXPECT_EQ(First(pages[8], "lblPayableBy"), "This Invoice is due and payable by 31 - Mar - 2024");
    EXPECT_EQ(All(pages[8], "dudtUDTText"), std::vector<std::string>{"Thank you for your business"});

    // The pictures of the currency loaded last (the pro forma's), with decimals and in whole units:
    // its group sizes "3;0" set apart the last three digits only.
    const GSTInvoiceParent& pictures = dynamic_cast<rptPrintGSTInvoice&>(*layout);
    EXPECT_EQ(pictures.pstrREPORTCurrencyFormat, "$#,,##0.00;-$#,,##0.00");
    EXPECT_EQ(pictures.pstrREPORTCurrencyFormatWholeDollar, "$#,,##0;-$#,,##0");

    // Every printed invoice carries the moment it was printed.
    const auto stamped = orlan::testkit::ReadRows(db.Connection(), "SELECT DatePrinted FROM InvoiceHeader");
    ASSERT_EQ(stamped.size(), 6u);
    for (const auto& row : stamped) EXPECT_TRUE(row.begin()->second.IsDate());
}

TEST_F(InvoicePrintTest, ColumnLinesFallOnTheLayoutsPositionsUnderADecimalComma) {
    ThisComponent().localeCurrencySettings.monetaryDecimalSeparator = ",";
    const auto landscape = RunLayout("rptPrintGSTInvoice");
    EXPECT_EQ(FromMargin(ColumnLines(*landscape, 1), 792),
              (std::vector<double>{220, 1247, 2551, 7426, 8617, 10034, 11451, 12302, 13209, 14976}));
    const auto portrait = RunLayout("rptPrintGSTInvoicePortrait");
    EXPECT_EQ(FromMargin(ColumnLines(*portrait, 1), 567),
              (std::vector<double>{134, 600, 1550, 5900, 6650, 7372, 8362, 8910, 9420, 10634}));
}

TEST_F(InvoicePrintTest, ThePortraitMovesTheAddressAndPrintsThePostalLetterhead) {
    auto layout = RunLayout("rptPrintGSTInvoicePortrait");
    ASSERT_TRUE(layout->Pages());
    EXPECT_DOUBLE_EQ(layout->Controls("txtCustomerName").Top(), 2555 + 850.5);
    EXPECT_DOUBLE_EQ(layout->Controls("txtStreet").Left(), 2539 - 283.5);
    EXPECT_DOUBLE_EQ(layout->Controls("txtStateProvincePostcode").Top(), 3810 + 850.5);
    const auto pages = Texts(*layout);
    EXPECT_EQ(First(pages[0], "txtCompanyStreet"), "PO Box 9");
    EXPECT_EQ(First(pages[0], "txtCompanyStateProvince"), "NSW 2001");
    EXPECT_EQ(First(pages[0], "lblItemType"), "Serv");
    EXPECT_EQ(First(pages[0], "txtftrCustomer"), "C1");
    EXPECT_EQ(First(pages[0], "lblPageFooter"), "Credit Total Including GST:");
    std::set<std::string> words;
    for (const auto& page : pages)
        for (const auto& word : All(page, "lblItemType")) words.insert(word);
    EXPECT_EQ(words, (std::set<std::string>{"Serv", "Prod", "Soft", "Misc"}));
    EXPECT_TRUE(ErrorLog().empty());
}

// A document never prints what the one before it left behind.
TEST_F(InvoicePrintTest, ADocumentPrintsNoLeftoversOfThePreviousOne) {
    db.Connection()->Execute("UPDATE InvoiceHeader SET BillerDetailsID = NULL, CurrencyCode = 'XYZ' "
                             "WHERE InvoiceNumber = 'I0002'");
    db.Connection()->Execute("UPDATE CUSTOMER SET InvoiceFormatID = 3 WHERE \"Customer Code\" = 'C1'");
    db.Connection()->Execute("UPDATE InvoiceItem SET ItemType = 'ZZ' WHERE InvoiceNumber = 'I0001' AND ItemNumber = 16");
    const auto layout = RunLayout("rptPrintGSTInvoice");
    const auto pages = Texts(*layout);
    ASSERT_GE(pages.size(), 5u);
    // No biller: an empty letterhead without a logo.
    EXPECT_EQ(First(pages[4], "txtInvoiceNumber"), "I0002");
    EXPECT_EQ(First(pages[4], "txtCompanyName"), "<none>");
    for (const auto& item : layout->Pages()->Item(4).items)
        EXPECT_FALSE(std::holds_alternative<orlan::report::PictureItem>(item));
    // An unknown currency: the defaults, under its own code.
    EXPECT_EQ(First(pages[4], "lblItemAmount"), "Amount (XYZ)");
    EXPECT_EQ(First(pages[4], "lblPageAmountTotal"), "330.00");
    // Format 3 prints as format 1.
    EXPECT_EQ(First(pages[3], "lblPageFooter"), "Invoice Total Including GST:");
    EXPECT_EQ(First(pages[3], "lblPageAmount"), "280.00");
    // An unknown item type has no type word.
    EXPECT_EQ(All(pages[3], "lblItemType").size() + 1, All(pages[3], "lblItemAmount_FORMATTED").size());
    EXPECT_TRUE(ErrorLog().empty());
}

// The description block's parts, in their order whatever the item type.
TEST_F(InvoicePrintTest, EachItemLinesDescriptionBlock) {
    db.Connection()->Execute("DELETE FROM wkGenericSubFormMapping");
    Insert("PROJECT", {{"CompanyID", Variant(1)}, {"Project Code", Variant("P1")}, {"Project Title", Variant("Fit-out")}});
    Insert("EMPLOYEE", {{"Employee Number", Variant("E1")}, {"First Name", Variant("Ann")}, {"Surname", Variant("Lee")}});
    Insert("RequestMaster", {{"CompanyID", Variant(1)}, {"RequestNumber", Variant("R1")}, {"RequestTitle", Variant("Leak")}});
    Insert("RequestMaster", {{"CompanyID", Variant(1)}, {"RequestNumber", Variant("R2")}});
    AddInvoice("D0007", "INV", "C1",
               {{"SE", 10, "Repairs"}, {"PP", 20, " "}, {"MI", 30, ""}, {"SW", 40, "Licence"}});
    const auto item = [this](int number, const std::string& set) {
        db.Connection()->Execute("UPDATE InvoiceItem SET " + set + " WHERE InvoiceNumber = 'D0007' AND ItemNumber = " +
                                 std::to_string(number));
    };
    item(1, "ProjectCode = 'P1', EmployeeNumber = 'E1', ItemDate = '2024-03-04', RequestNumber = 'R1', "
            "Narrative = 'Replaced the seal', SerialNumber = 'SN-9'");
    item(2, "ItemDate = '2024-03-05', RequestNumber = 'R2', SerialNumber = 'SN-7'");
    item(4, "EmployeeNumber = 'E1'");
    const auto pages = Texts(*RunLayout("rptPrintGSTInvoicePortrait"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(All(pages[0], "txtItemDetails"),
              (std::vector<std::string>{"Repairs\nProject: Fit-out\nResource: Ann Lee   Date: 04/03/2024\n"
                                        "Request: R1   Title: Leak\nReplaced the seal\nSerial No: SN-9",
                                        "Date: 05/03/2024\nRequest: R2   Title:\nSerial No: SN-7",
                                        "Licence\nResource: Ann Lee"}));
    EXPECT_EQ(All(pages[0], "lblItemType"), (std::vector<std::string>{"Serv", "Prod", "Soft", "Misc"}));
}

// A credit note's continuation pages carry its lines' sum as they print: negative.
TEST_F(InvoicePrintTest, ACreditNoteCarriesItsAmountsForwardNegative) {
    db.Connection()->Execute("UPDATE InvoiceHeader SET InvoiceType = 'CRN' WHERE InvoiceNumber = 'I0001'");
    const auto pages = Texts(*RunLayout("rptPrintGSTInvoice"));
    ASSERT_GE(pages.size(), 4u);
    EXPECT_EQ(First(pages[1], "lblPageFooter"), "Total Carried Forward:");
    EXPECT_EQ(First(pages[1], "lblPageAmount"), "-109.00");
    EXPECT_EQ(First(pages[1], "lblCreditDoNotPayText"), "(Credit)  Do Not Pay");
    EXPECT_EQ(First(pages[3], "lblPageFooter"), "Credit Total Including GST:");
    EXPECT_EQ(First(pages[3], "lblPageAmount"), "-280.00");
}

TEST_F(InvoicePrintTest, AnInvoiceWithoutItsFooterRowPrintsNoTotalsAndIsReported) {
    db.Connection()->Execute("DELETE FROM CUSTOMER WHERE \"Customer Code\" = 'C1'");
    const auto layout = RunLayout("rptPrintGSTInvoice");
    const auto pages = Texts(*layout);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(First(pages[0], "txtInvoiceNumber"), "C0003");
    for (const char* control : {"lblPageFooter", "lblPageAmount", "lblCreditDoNotPayText", "lblCurrency"})
        EXPECT_EQ(First(pages[0], control), "<none>") << control;
    ASSERT_FALSE(ErrorLog().empty());
    EXPECT_EQ(ErrorLog()[0].point, "CUSRP022-PF01");
    EXPECT_NE(ErrorLog()[0].description.find("C0003"), std::string::npos);
}

TEST_F(InvoicePrintTest, TheOutputCallWritesAPdfOrNothing) {
    orlan::testkit::TemporaryFolder folder{"invoices"};
    bool noData = true;
    ASSERT_TRUE(app.pOutputReport(ermPrintToFile, db.ConnectionString(), "rptPrintGSTInvoicePortrait", "CUSFM082",
                                  noData, folder.Path().string(), "invoices"));
    EXPECT_FALSE(noData);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "invoices.PDF"));

    // No rows selected: no document and no message.
    db.Connection()->Execute("UPDATE wkGenericSubFormMapping SET wkgwCheckBoxField1 = 0");
    EXPECT_FALSE(app.pOutputReport(ermPrintToFile, db.ConnectionString(), "rptPrintGSTInvoice", "CUSFM082", noData,
                                   folder.Path().string(), "none"));
    EXPECT_TRUE(noData);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "none.PDF"));
    EXPECT_TRUE(ErrorLog().empty());

    // An error of the run: reported under the layout's code, no file.
    db.Connection()->Execute("UPDATE wkGenericSubFormMapping SET wkgwCheckBoxField1 = 1");
    Layouts::Register("rptPrintGSTInvoice", [] { return std::make_unique<FailingInvoice>(); });
    EXPECT_FALSE(app.pOutputReport(ermPrintToFile, db.ConnectionString(), "rptPrintGSTInvoice", "CUSFM082", noData,
                                   folder.Path().string(), "failed"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "failed.PDF"));
    Layouts::Unregister("rptPrintGSTInvoice");
    ASSERT_FALSE(ErrorLog().empty());
    EXPECT_EQ(ErrorLog()[0].point, "CUSRP022-001");
}

}  // namespace
}  // namespace PrintLayouts
