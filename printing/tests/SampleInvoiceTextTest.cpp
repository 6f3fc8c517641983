/*
 * Prints one invoice to PDF in both orientations and compares its words with stored golden texts.
 * The setup builds the sample firm, then adds an invoice with three lines, a header and a tax
 * total whose figures agree with one another. The print code is given a connection string and a
 * file path, and the text is read back from the finished PDF by an outside tool, so the whole path
 * from tables to page is covered. Dates and numbers are fixed, since a changing value would alter
 * the words from run to run.
 */
#include "GoldenText.h"
#include "PrintFixture.h"
#include "PrintLayouts/InvoicePrinting.h"
#include "ToolOutput.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using orlan::Variant;
using orlan::report::testing::CommandOutput;
using orlan::report::testing::Words;

// An invoice of the sample firm, as its invoice runs make them, on fixed dates.
class SampleInvoiceText : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        orlan::sample::BuildSampleFirm(*db.Connection());
        struct Line {
            const char* type;
            const char* code;
            const char* description;
            const char* unit;
            double quantity, price;
        };
        // Amounts are 12 x 150 = 1800, 2 x 1296 = 2592 and 1 x 240 = 240, so the total is 4632.00,
        // the tax 463.20 and the invoice 5095.20. Changing a line changes both golden texts.
        const Line lines[] = {{"SE", "CONSULT", "Consulting, March", "HOURS", 12, 150},
                              {"PP", "", "Network appliance", "EA", 2, 1296},
                              {"MI", "", "Travel to site", "EA", 1, 240}};
        double total = 0, tax = 0;
        int item = 0;
        for (const Line& line : lines) {
            const double amount = line.quantity * line.price;
            total += amount;
            tax += amount / 10;
            // Items are numbered from 1 in the order of the table. With no discount the gross
            // amount is also the amount before tax; the first line is 1800 gross, 180 tax and 1980
            // nett.
            Insert("InvoiceItem", {{"CompanyID", Variant(1)},
                                   {"InvoiceNumber", Variant("00020001")},
                                   {"ItemNumber", Variant(++item)},
                                   {"ItemType", Variant(line.type)},
                                   {"ServiceID", Variant(line.code)},
                                   {"ItemDescription", Variant(line.description)},
                                   {"ItemUnit", Variant(line.unit)},
                                   {"ItemQuantity", Variant(line.quantity)},
                                   {"TXCItemPrice", Variant(line.price)},
                                   {"ItemDisc%", Variant(0.0)},
                                   {"ItemTax%", Variant(10.0)},
                                   {"TXCItemGrossAmount", Variant(amount)},
                                   {"TXCItemDiscAmount", Variant(0.0)},
                                   {"TXCItemTaxAmount", Variant(amount / 10)},
                                   {"TXCItemNettAmount", Variant(amount * 1.1)}});
        }
        // Written after the loop because the nett amount needs the finished sums. The customer and
        // biller are given by key alone and are not created in this fixture. The settlement date
        // is 30 days after the invoice date.
        Insert("InvoiceHeader", {{"CompanyID", Variant(1)},
                                 {"InvoiceNumber", Variant("00020001")},
                                 {"InvoiceType", Variant("INV")},
                                 {"InvoiceDate", Variant(orlan::DateSerial(2024, 3, 28))},
                                 {"SettlementDate", Variant(orlan::DateSerial(2024, 4, 27))},
                                 {"Status", Variant("20")},
                                 {"CustomerCode", Variant("C0001")},
                                 {"BillerDetailsID", Variant(1)},
                                 {"CurrencyCode", Variant("AUD")},
                                 {"Street", Variant("1 Market Street")},
                                 {"StateProvince", Variant("NSW")},
                                 {"Postcode", Variant("2000")},
                                 {"CustomerPONumber", Variant("PO-4471")},
                                 {"InvoiceDescription", Variant("Network upgrade, March")},
                                 {"TXCInvoiceNettAmount", Variant(total + tax)}});
        // One row is enough, as the three lines carry the same 10 percent tax.
        Insert("InvoiceGSTTotals", {{"CompanyID", Variant(1)},
                                    {"InvoiceNumber", Variant("00020001")},
                                    {"TaxCode", Variant("GST")},
                                    {"TXCInvoiceAmount", Variant(total)},
                                    {"TXCTaxAmount", Variant(tax)}});
    }

    // Prints the invoice and returns its text. Both orientations write to the same file name, so
    // the text has to be read before the next call prints.
    std::string PrintedText(bool portrait) {
        InvoicePrintRequest request;
        request.connectionText = db.ConnectionString();
        request.companyID = 1;
        request.invoiceNumbers = {"00020001"};
        request.portrait = portrait;
        request.outputFile = folder.Path() / "invoice.pdf";
        request.pid = 1;
        // On failure the logged error descriptions are shown, as the result itself is just true or
        // false.
        EXPECT_TRUE(PrintInvoicesToFile(request)) << ::testing::PrintToString(LogColumn("ErrorDescription"));
        // The final dash sends the text to standard output, where CommandOutput picks it up;
        // pdftotext must be installed for the test to pass.
        return CommandOutput("pdftotext -layout '" + request.outputFile.string() + "' -");
    }

    // Holds the PDF, apart from the golden files.
    orlan::testkit::TemporaryFolder folder{"sample-invoice"};
};

// Compared word by word: the words and their order are the document, the
// spacing between them the PDF reader's.
TEST_F(SampleInvoiceText, TheLandscapeAndPortraitInvoicesReadAsTheirGoldenTexts) {
    const std::string landscape = PrintedText(false);
    EXPECT_EQ(Words(landscape), Words(Golden("sample-invoice-landscape.txt", landscape)));
    const std::string portrait = PrintedText(true);
    EXPECT_EQ(Words(portrait), Words(Golden("sample-invoice-portrait.txt", portrait)));
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace PrintLayouts
