// The demo's quote step answers for the reconciliation: a quote that fails
// makes it fail, and so the demo's exit code. What a reconciled quote prints
// of its estimate is the value the reconciliation gave it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "../demo/DemoSteps.h"
#include "PrintLayouts/QuotePrinting.h"
#include "RunOrlan.h"
#include "SalesDesk/ReconcileHost.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/testkit/ScriptedHost.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TestDatabase.h"

namespace orlan::host::demo {
namespace {

class DemoQuotesTest : public ::testing::Test {
protected:
    DemoQuotesTest() {
        procedures::EnsureRegistered();
        SalesDesk::host::ForgetThreadConnections();
        sample::BuildSampleFirm(*db.Connection());
        demo.connectionText = db.ConnectionString();
        demo.connection = db.Connection();
        demo.outputFolder = folder.Path();
    }

    // The words of the quote's printed page, as a reader takes them in.
    std::vector<std::string> PrintedWords(const std::string& quote) {
        PrintLayouts::QuotePrintRequest request;
        request.connectionText = db.ConnectionString();
        request.companyID = 1;
        request.quoteNumber = quote;
        request.outputFile = folder.Path() / (quote + ".pdf");
        request.pid = 7;
        EXPECT_TRUE(PrintLayouts::PrintQuoteToFile(request)) << quote;
        std::istringstream text(RunShellCommand("pdftotext -layout '" + request.outputFile.string() + "' -").output);
        std::vector<std::string> words;
        for (std::string word; text >> word;) words.push_back(word);
        return words;
    }

    testkit::TestDatabase db;
    testkit::TemporaryFolder folder{"orlan-demo-out"};
    testkit::ScriptedHost host;
    DemoContext demo;
};

TEST_F(DemoQuotesTest, TheStepAnswersWhetherEveryQuoteWasReconciled) {
    EXPECT_TRUE(ReconcileQuotes(demo));
    db.Connection()->Execute("UPDATE QuoteHeader SET CurrencyCode = 'XXX' WHERE QuoteNumber = 'Q000002'");
    EXPECT_FALSE(ReconcileQuotes(demo));
}

std::string WordAfter(const std::vector<std::string>& words, const std::string& caption) {
    const auto found = std::find(words.begin(), words.end(), caption);
    return found == words.end() || std::next(found) == words.end() ? "<none>" : *std::next(found);
}

TEST_F(DemoQuotesTest, ATimeQuotePrintsTheEstimateItsReconciliationValuedAndRateLinesOnlyOnItsLineItems) {
    struct Case {
        const char* quote;
        bool pricesIncludeTax;
        const char* amount;  // "Est. Service Amt:"
        bool rateLines;
    };
    const Case cases[] = {
        {"Q000003", false, "8,000.00", false},   // on the estimate, before tax
        {"Q000003", true, "8,800.00", false},    // the same estimate with its tax
        {"Q000005", false, "25,875.00", false},  // on actual time
        {"Q000004", false, "8,200.00", true},    // on its line items
    };
    for (const Case& test : cases) {
        db.Connection()->Execute("UPDATE QuoteHeader SET PricesIncludeGST = ? WHERE QuoteNumber = ?",
                                 {Variant(test.pricesIncludeTax), Variant(test.quote)});
        ASSERT_TRUE(ReconcileQuotes(demo));
        const auto words = PrintedWords(test.quote);
        EXPECT_EQ(WordAfter(words, "Amt:"), test.amount) << test.quote << " including tax " << test.pricesIncludeTax;
        EXPECT_EQ(std::count(words.begin(), words.end(), "CONSULT") == 1, test.rateLines) << test.quote;
    }
}

}  // namespace
}  // namespace orlan::host::demo
