#include "PrintLayouts/QuoteLayouts.h"
#include "QuoteFixture.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using orlan::Variant;
using orlan::testkit::TestRow;

constexpr const char* kTime = "rptQuotesEstimatesGSTTM";

// Column positions measured from 792, so a line at 1012 is returned as 220. Lines at exactly 792
// are left out, and so is the last of the others. The check for an empty list is needed because
// pop_back on an empty vector is undefined.
std::vector<double> TimeQuoteColumns(const orlan::report::ActiveReport& layout, std::size_t page) {
    std::vector<double> columns;
    for (double x : InvoicePrintTest::ColumnLines(layout, page))
        if (x != 792) columns.push_back(x - 792);
    if (!columns.empty()) columns.pop_back();
    return columns;
}

// The estimate figures a time-and-materials quote carries.
TestRow EstimateFigures(const TestRow& changes) {
    // The figures that can print in the same place differ from one another, so the printed number
    // tells which column was read: 7.5, 40.0 and 12.0 hours, for instance, are the estimate, the
    // actual and the line items. The changes are laid over these defaults, so a test that sets
    // another basis still has the line item basis on as well.
    return orlan::testkit::WithChanges({{"ServicesCeilingCharge", Variant(5500.0)},
                                        {"ServicesCeilingChargeExTax", Variant(5000.0)},
                                        {"EstimatedChargeHours", Variant(7.5)},
                                        {"TMActualServiceHours", Variant(40.0)},
                                        {"LineItemChargeHours", Variant(12.0)},
                                        {"EstimatedChargeAmount", Variant(1000.0)},
                                        {"TXCTMServiceAmountIncTax", Variant(1100.0)},
                                        {"TXCTMServiceAmountExTax", Variant(1000.0)},
                                        {"TXCTMActualServiceAmountIncTax", Variant(2200.0)},
                                        {"TXCTMActualServiceAmountExTax", Variant(2000.0)},
                                        {"LineItemChargeAmount", Variant(3300.0)},
                                        {"LineItemChargeAmountExTax", Variant(3000.0)},
                                        {"TMServiceBasedOnLineItems", Variant(true)}},
                                       changes);
}

TEST_F(QuotePrintTest, ServiceEstimateLabelsFollowThePrintFlagsTheBasisAndTax) {
    struct Case {
        TestRow settings;
        const char* ceiling;
        const char* hours;
        const char* amount;
        bool rateLines;
    };
    const Variant yes(true);
    const Variant no(false);
    // Reading the table: prices include tax unless PricesIncludeGST is turned off, which moves the
    // ceiling from 5,500.00 to 5,000.00. An estimate or actual basis wins over the line item basis
    // that stays on, and it also suppresses the rate lines. In the ninth case both amount flags
    // are set, and the estimate of 1,100.00 prints instead of the line items' 3,300.00. The last
    // case sets no flag: no figures print, but the rate lines do.
    const Case cases[] = {
        {{{"PrintServicesCeilingCharge", yes}}, "5,500.00", "<none>", "<none>", true},
        {{{"PrintServicesCeilingCharge", yes}, {"PricesIncludeGST", no}}, "5,000.00", "<none>", "<none>", true},
        {{{"PrintEstimatedChargeHours", yes}, {"TMServiceBasedOnEstimate", yes}}, "<none>", "7.5", "<none>", false},
        {{{"PrintEstimatedChargeHours", yes}, {"TMServiceBasedOnActual", yes}}, "<none>", "40.0", "<none>", false},
        {{{"PrintLineItemChargeHours", yes}}, "<none>", "12.0", "<none>", true},
        {{{"PrintEstimatedChargeAmount", yes}, {"TMServiceBasedOnEstimate", yes}, {"PricesIncludeGST", no}},
         "<none>", "<none>", "1,000.00", false},
        {{{"PrintEstimatedChargeAmount", yes}, {"TMServiceBasedOnActual", yes}}, "<none>", "<none>", "2,200.00", false},
        {{{"PrintLineItemChargeAmount", yes}, {"PricesIncludeGST", no}}, "<none>", "<none>", "3,000.00", true},
        {{{"PrintLineItemChargeAmount", yes}, {"PrintEstimatedChargeAmount", yes}, {"TMServiceBasedOnEstimate", yes}},
         "<none>", "<none>", "1,100.00", false},
        {{}, "<none>", "<none>", "<none>", true},
    };
    int index = 0;
    for (const Case& test : cases) {
        // A new number for each case, T1 to T10, as the cases share one database and the earlier
        // quotes stay in it.
        const std::string quote = "T" + std::to_string(++index);
        AddQuote(quote, EstimateFigures(test.settings));
        AddRate(quote, 1, "CONSULT", 100);
        Choose(quote);
        const auto layout = Run(kTime);
        ASSERT_TRUE(layout->Pages()) << quote << State().gstrReportErrorMessage;
        const auto page = InvoicePrintTest::Texts(*layout).at(0);
        EXPECT_EQ(First(page, "lblServCeilingCharge"), test.ceiling) << quote;
        // A label must go when its figure goes, or the page would show a caption with nothing
        // beside it.
        EXPECT_EQ(First(page, "lblServCeilingChargeLabel"), std::string(test.ceiling) == "<none>" ? "<none>" : "Services Ceiling:")
            << quote;
        EXPECT_EQ(First(page, "lblEstServChargeHours"), test.hours) << quote;
        EXPECT_EQ(First(page, "lblEstServChargeAmt"), test.amount) << quote;
        EXPECT_EQ(First(page, "lblEstServChargeAmtLabel"), std::string(test.amount) == "<none>" ? "<none>" : "Est. Service Amt:")
            << quote;
        EXPECT_EQ(First(page, "ServiceID"), test.rateLines ? "CONSULT" : "<none>") << quote;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(QuotePrintTest, RateLinesNameTheirItemResourceRateAndEstimate) {
    AddQuote("T'1", EstimateFigures({{"PrintLineItemChargeAmount", Variant(true)}}));
    // The five lines take different paths: a plain service, a service with an item, a blank
    // description with an item, an item number that finds no description, and a BS line that must
    // not print. The QNI line does print. The quote in the number checks that it survives the
    // queries.
    AddRate("T'1", 1, "CONSULT", 100, {{"EmployeeNumber", Variant("E1")}, {"EstimatedCharge", Variant(7.5)}});
    AddRate("T'1", 2, "CONSULT", 100, {{"ServiceItemNumber", Variant(7)}, {"EmployeeNumber", Variant("EX")},
                                       {"DefaultMinimumCharge", Variant(20.0)}, {"EstimatedCharge", Variant(8.0)}});
    AddRate("T'1", 3, "TRAIN", 200, {{"ServiceDescription", Variant("  ")}, {"ServiceItemNumber", Variant(7)},
                                     {"TaxCode", Variant("FRE")}, {"Tax%", Variant(0.0)}});
    AddRate("T'1", 4, "TRAIN", 200, {{"ServiceItemNumber", Variant(9)}, {"QuoteLineIndicator", Variant("QNI")}});
    AddRate("T'1", 5, "OTHER", 300, {{"QuoteLineIndicator", Variant("BS")}});
    AddText("T'1", 1, 1, false);
    Choose("T'1");
    const auto layout = Run(kTime);
    ASSERT_TRUE(layout->Pages()) << State().gstrReportErrorMessage;
    const auto page = InvoicePrintTest::Texts(*layout).at(0);
    // Only the quote's lines, as it has rate lines; in item order (a trailing blank does not print).
    EXPECT_EQ(All(page, "lblItemDescription"), (std::vector<std::string>{"Consulting", "Consulting - Design work",
                                                                         "  - Design work", "Consulting -"}));
    // One name for four printed lines: E1 is found, EX yields no name, and the other two lines
    // have no employee.
    EXPECT_EQ(All(page, "lblEmployeeName"), std::vector<std::string>{"Ada Lovelace"});
    // Rates including tax, and the estimate on the rate shown, without the minimum charge.
    EXPECT_EQ(All(page, "lblRateIncludingTax"), (std::vector<std::string>{"110.00", "110.00", "220.00", "220.00"}));
    EXPECT_EQ(All(page, "lblRateExTax"), std::vector<std::string>{});
    // The amount is hours times the rate shown: 7.5 x 110 = 825.00 and 8 x 110 = 880.00. The
    // minimum charge of 20 on the second line adds nothing.
    EXPECT_EQ(All(page, "txtEstimatedCharge").front(), "Est. Service Hrs: 7.5   Est. Service Amt: 825.00");
    EXPECT_EQ(All(page, "txtEstimatedCharge")[1], "Est. Service Hrs: 8.0   Est. Service Amt: 880.00");
    // Tax codes of the lines; no amounts.
    EXPECT_EQ(All(page, "TaxCode"), (std::vector<std::string>{"GST", "GST", "FRE", "GST", "FRE", "GST"}));
    EXPECT_EQ(First(page, "lblItemRate_HEADING"), "Rate (AUD)");
    EXPECT_EQ(First(page, "lblRatesIncludeGST"), "Rates include GST where applicable");
    EXPECT_EQ(First(page, "lblGSTExMessage"), "<none>");
    EXPECT_EQ(First(page, "lblPayableBy"), "Payment within 30 days of invoice");
    EXPECT_EQ(All(page, "dudtUDTText"), std::vector<std::string>{"Prices hold for 30 days"});
    // Twelve columns are expected on a page with rate lines; the attachment test below compares
    // against the same count.
    EXPECT_EQ(TimeQuoteColumns(*layout, 0),
              (std::vector<double>{220, 1770, 2393, 3187, 3811, 8310, 10500, 11025, 11880, 12915, 13406, 14976}));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(QuotePrintTest, AQuoteOrVersionWithoutRateLinesPrintsItsHeadingAndDefaultTax) {
    // No rate lines are added before the first run, so what prints comes from the quote itself.
    // The estimate basis set here matters again later, when the version must not take it over.
    AddQuote("T2", EstimateFigures({{"TMServiceBasedOnEstimate", Variant(true)}, {"PricesIncludeGST", Variant(false)},
                                    {"SettlementCode", Variant("NONE")}}));
    Choose("T2");
    auto layout = Run(kTime);
    ASSERT_TRUE(layout->Pages()) << State().gstrReportErrorMessage;
    auto page = InvoicePrintTest::Texts(*layout).at(0);
    EXPECT_EQ(First(page, "txtQuoteNumber"), "T2");
    EXPECT_EQ(All(page, "TaxCode"), std::vector<std::string>{"GST"});  // the quote's default tax code
    EXPECT_EQ(First(page, "Description"), "Goods and");
    EXPECT_EQ(First(page, "lblRatesIncludeGST"), "Rates exclude GST");
    EXPECT_EQ(First(page, "lblGSTExMessage"), "GST will be charged at the rate on each item");
    EXPECT_EQ(First(page, "lblPayableBy"), "<none>");  // a code SettlementTerms does not hold
    // The cast to a reference throws if the layout is of another type, so a wrong layout fails the
    // test at this point.
    EXPECT_EQ(dynamic_cast<QuoteLayout&>(*layout).RecordSourceType(), "Current");

    // A stored version with rate lines keeps to its quote lines, by its own basis.
    AddRate("T2", 1, "CONSULT", 100);
    // The version keeps the default line item basis, unlike the current quote, so its rate lines
    // print. Its currency differs too, which shows in the heading below that the version's own
    // header was read.
    Insert("QuoteVersionHeader", EstimateFigures({{"QuoteNumber", Variant("T2")}, {"VersionNumber", Variant(1)},
                                                  {"CurrencyCode", Variant("USD")}, {"QuoteOrderTypeID", Variant(1)}}));
    Insert("QuoteVersionItemTM", {{"QuoteNumber", Variant("T2")}, {"VersionNumber", Variant(1)},
                                  {"ItemNumber", Variant(1)}, {"QuoteLineIndicator", Variant("QI")},
                                  {"ServiceID", Variant("VERSIONED")}, {"TXCRate", Variant(90.0)},
                                  {"TaxCode", Variant("FRE")}});
    // A BS line is left out of a version just as it is from a current quote.
    Insert("QuoteVersionItemTM", {{"QuoteNumber", Variant("T2")}, {"VersionNumber", Variant(1)},
                                  {"ItemNumber", Variant(2)}, {"QuoteLineIndicator", Variant("BS")},
                                  {"ServiceID", Variant("LEFT OUT")}});
    Choose("T2", Variant(1));
    layout = Run(kTime);
    ASSERT_TRUE(layout->Pages()) << State().gstrReportErrorMessage;
    page = InvoicePrintTest::Texts(*layout).at(0);
    EXPECT_EQ(dynamic_cast<QuoteLayout&>(*layout).RecordSourceType(), "Version");
    EXPECT_EQ(All(page, "ServiceID"), std::vector<std::string>{"VERSIONED"});
    EXPECT_EQ(All(page, "lblRateExTax"), std::vector<std::string>{"90.00"});
    EXPECT_EQ(First(page, "lblItemRate_HEADING"), "Rate (USD)");
    EXPECT_EQ(First(page, "lblVersion"), "1");
    // One code from the single printed line and one from the list of distinct codes. The GST of
    // the current quote must not appear.
    EXPECT_EQ(All(page, "TaxCode"), (std::vector<std::string>{"FRE", "FRE"}));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(QuotePrintTest, TimeQuoteAttachmentPagesShowTheFrameAlone) {
    AddQuote("T3", EstimateFigures({}));
    AddRate("T3", 1, "CONSULT", 100);
    // The last argument makes the text an attachment, which is printed on a page of its own after
    // the quote.
    AddText("T3", 2, 1, true);
    Choose("T3");
    const auto layout = Run(kTime);
    ASSERT_TRUE(layout->Pages()) << State().gstrReportErrorMessage;
    const auto pages = InvoicePrintTest::Texts(*layout);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(First(pages[0], "lblCurrency"), "AUD Australian Dollar");
    EXPECT_EQ(All(pages[1], "dudtUDTText"), std::vector<std::string>{"Terms and conditions"});
    // Labels that belong to the quote page have to be hidden again for the attachment. Page one
    // shows that the currency label does print there, so its absence here is not just missing
    // data.
    for (const char* hidden : {"lblRatesIncludeGST", "lblCurrency", "lblPayableBy", "lblSettlementTerms"})
        EXPECT_EQ(First(pages[1], hidden), "<none>") << hidden;
    EXPECT_EQ(TimeQuoteColumns(*layout, 0).size(), 12u);
    // Of the twelve column lines on the first page, the attachment keeps the first and the last.
    EXPECT_EQ(TimeQuoteColumns(*layout, 1), (std::vector<double>{220, 14976}));
}

TEST_F(QuotePrintTest, ATimeQuoteWithoutItsCriteriaRowIsReported) {
    // Choose is left out on purpose, so the layout finds no criteria for its run.
    AddQuote("T4");
    const auto layout = Run(kTime);
    // Accepts either no page list or an empty one; the requirement is that nothing was printed and
    // the failure was logged once.
    EXPECT_FALSE(layout->Pages() && layout->Pages()->Count() > 0);
    EXPECT_EQ(LogColumn("ErrorPoint"), std::vector<std::string>{"PRJRP063-002"});
}

}  // namespace
}  // namespace PrintLayouts
