/*
 * Prints quotes of the sample firm to PDF and checks the words on the page, the layout chosen, and
 * what is left behind. Each test builds a request from a quote number and a file name, prints it,
 * and reads the PDF back as text. One quote is stripped of printable lines to show that nothing is
 * written, and a stored version is printed beside the current quotes.
 */
#include <algorithm>
#include <filesystem>

#include "GoldenText.h"
#include "PrintFixture.h"
#include "PrintLayouts/QuotePrinting.h"
#include "ToolOutput.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using orlan::Variant;
using orlan::report::testing::CommandOutput;
using orlan::report::testing::Words;

// Quotes of the sample firm as it prints them, on fixed dates.
class SampleQuoteText : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        orlan::sample::BuildSampleFirm(*db.Connection());
        // There is no WHERE clause, so the quotes in the header table all get the same dates, 30
        // days apart, and the golden texts do not depend on the day of the run.
        db.Connection()->Execute("UPDATE QuoteHeader SET QuoteDate = ?, QuoteValidUntil = ?",
                                 {Variant(orlan::DateSerial(2024, 3, 4)), Variant(orlan::DateSerial(2024, 4, 3))});
    }

    // Leaves the version unset, which asks for the current quote; a test that wants a stored
    // version sets the number afterwards.
    QuotePrintRequest Request(const std::string& number, const std::string& file) {
        QuotePrintRequest request;
        request.connectionText = db.ConnectionString();
        request.companyID = 1;
        request.quoteNumber = number;
        request.outputFile = folder.Path() / file;
        request.pid = 1;
        return request;
    }

    std::string PrintedText(const std::string& number) {
        const QuotePrintRequest request = Request(number, number + ".pdf");
        EXPECT_TRUE(PrintQuoteToFile(request)) << ::testing::PrintToString(LogColumn("ErrorDescription"));
        return CommandOutput("pdftotext -layout '" + request.outputFile.string() + "' -");
    }

    orlan::testkit::TemporaryFolder folder{"sample-quote"};
};

// Compared word by word: the words and their order are the document.
TEST_F(SampleQuoteText, AnAgreedChargeAndATimeAndMaterialsQuoteReadAsTheirGoldenTexts) {
    // The quote's own data decides the layout: the two calls differ in the quote number alone.
    EXPECT_EQ(QuoteLayoutName(db.ConnectionString(), "Q000001", std::nullopt), "rptQuotesEstimatesGSTAC");
    EXPECT_EQ(QuoteLayoutName(db.ConnectionString(), "Q000004", std::nullopt), "rptQuotesEstimatesGSTTM");
    const std::string agreedCharge = PrintedText("Q000001");
    EXPECT_EQ(Words(agreedCharge), Words(Golden("sample-quote-agreed-charge.txt", agreedCharge)));
    const std::string time = PrintedText("Q000004");
    EXPECT_EQ(Words(time), Words(Golden("sample-quote-time-and-materials.txt", time)));
    EXPECT_TRUE(ErrorLog().empty());
    // The criteria rows are gone once the quotes have printed.
    EXPECT_TRUE(orlan::testkit::ReadRows(db.Connection(), "SELECT symmObjectID FROM \"Main Menu\"").empty());
}

TEST_F(SampleQuoteText, AQuoteWithNothingToPrintWritesNoFile) {
    // With its lines all marked BS the quote has nothing to print. That is reported by the false
    // result, not as an error, so the log must stay empty.
    db.Connection()->Execute("UPDATE QuoteItemAC SET QuoteLineIndicator = 'BS' WHERE QuoteNumber = 'Q000002'");
    const QuotePrintRequest request = Request("Q000002", "Q000002.pdf");
    EXPECT_FALSE(PrintQuoteToFile(request));
    EXPECT_FALSE(std::filesystem::exists(request.outputFile));
    EXPECT_TRUE(ErrorLog().empty());
    // A stored version prints from its own lines.
    QuotePrintRequest version = Request("Q000001", "Q000001-v1.pdf");
    version.versionNumber = 1;
    EXPECT_TRUE(PrintQuoteToFile(version));
    const auto words = Words(CommandOutput("pdftotext -layout '" + version.outputFile.string() + "' -"));
    const auto caption = std::find(words.begin(), words.end(), "Version:");
    // Stops the test here if the caption is absent, as the next line steps past the iterator and
    // reads it.
    ASSERT_NE(caption, words.end());
    EXPECT_EQ(*std::next(caption), "1");
}

}  // namespace
}  // namespace PrintLayouts
