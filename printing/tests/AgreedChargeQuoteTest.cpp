#include <cstdlib>

#include "PrintLayouts/QuoteLayouts.h"
#include "QuoteFixture.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using orlan::Variant;

constexpr const char* kAgreedCharge = "rptQuotesEstimatesGSTAC";

// The page's vertical lines from the left margin, without the frame's edges.
std::vector<double> QuoteColumns(const orlan::report::ActiveReport& layout, std::size_t page) {
    std::vector<double> columns;
    // A line at 792 is the frame's left edge and is skipped; the others are measured from it, so
    // one at 1012 gives 220.
    for (double x : InvoicePrintTest::ColumnLines(layout, page))
        if (x != 792) columns.push_back(x - 792);
    // The last entry is taken for the frame's right edge, which needs the lines in ascending
    // order. The test for empty is needed because pop_back on an empty vector is undefined.
    if (!columns.empty()) columns.pop_back();
    return columns;
}

// Drops the thousands commas because strtod stops at the first character that cannot belong to a
// number: "-4,350.00" gives -4350, not -4. An amount in brackets would give 0, so this suits
// amounts printed with a minus sign.
double Amount(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    return std::strtod(digits.c_str(), nullptr);
}

// The items are numbered against the expected print order, so the result shows a sort by kind and
// then by number: SE, PP, SW, MI and last the unknown ZZ. Item 7 has the indicator BS and is left
// out, while item 6 with QNI prints.
TEST_F(QuotePrintTest, ItemsPrintByKindThenNumberAndOnlyQuoteLines) {
    AddQuote("Q1");
    AddItem("Q1", 1, "MI", 10, {{"ItemDescription", Variant("Travel")}});
    // An empty serial number still brings out the Serial No: heading but no number, which is why
    // two headings and one number are expected below.
    AddItem("Q1", 2, "SW", 20, {{"SerialNumber", Variant("")}});
    AddItem("Q1", 3, "SE", 30, {{"ServiceID", Variant("~~~~~~~~")}});
    AddItem("Q1", 4, "PP", 40, {{"ProductCode", Variant("WIDGET")}, {"SerialNumber", Variant("SN-9")}});
    AddItem("Q1", 5, "ZZ", 50);
    AddItem("Q1", 6, "SE", 60, {{"ServiceID", Variant("CONSULT")}, {"QuoteLineIndicator", Variant("QNI")}});
    AddItem("Q1", 7, "PP", 70, {{"QuoteLineIndicator", Variant("BS")}});
    // An item of a second tax code and without tax, which gives the tax table its second row. Its
    // amounts are spelled out because the usual ones carry 10 percent tax.
    AddItem("Q1", 8, "MI", 80, {{"ServiceID", Variant("~~~~~~~~")}, {"ItemTaxCode", Variant("FRE")},
                                {"ItemTax%", Variant(0.0)}, {"TXCItemTaxAmount", Variant(0.0)},
                                {"TXCItemNettAmount", Variant(80.0)}});
    Choose("Q1");
    const auto layout = Run(kAgreedCharge);
    ASSERT_TRUE(layout->Pages()) << State().gstrReportErrorMessage;
    EXPECT_EQ(dynamic_cast<QuoteLayout&>(*layout).RecordSourceType(), "Current");
    const auto pages = InvoicePrintTest::Texts(*layout);
    // Stops the test on another page count, since pages[0] would be out of range on an empty list.
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = pages[0];

    // Services, products, software, miscellaneous, any other kind; the line of another indicator is left out.
    EXPECT_EQ(All(page, "txtMiscDescription"),
              (std::vector<std::string>{"Item 3", "Item 6", "Item 4", "Item 2", "Travel", "Item 8", "Item 5"}));
    // The other kind keeps the word of the line before it.
    EXPECT_EQ(All(page, "lblItemType"),
              (std::vector<std::string>{"Service", "Service", "Product", "Software", "Misc", "Misc", "Misc"}));
    // Only an unallocated service says so; the next service prints its own code.
    EXPECT_EQ(All(page, "lblUnallocated"), std::vector<std::string>{"Unallocated"});
    // Item 3, a service, prints Unallocated in place of its code; item 8 has the same code but is
    // miscellaneous, so the code itself prints.
    EXPECT_EQ(All(page, "txtServiceID"), (std::vector<std::string>{"CONSULT", "~~~~~~~~"}));
    // A serial line for a serial number, even an empty one; none for Null.
    EXPECT_EQ(All(page, "txtSerialNo"), (std::vector<std::string>{"Serial No:", "Serial No:"}));
    EXPECT_EQ(All(page, "txtSerialNumber"), std::vector<std::string>{"SN-9"});
    // Prices include tax here: item 3 prints 30 + 10 percent = 33.00, while item 8 bears no tax
    // and stays at 80.00.
    EXPECT_EQ(All(page, "lblItemAmount_FORMATTED"),
              (std::vector<std::string>{"33.00", "66.00", "44.00", "22.00", "11.00", "80.00", "55.00"}));

    // The tax table: one row per code and rate of the quote's lines.
    EXPECT_EQ(All(page, "ItemTaxCode").size(), 7u);
    // The first row holds item 8 alone; the second adds 10 + 20 + 30 + 40 + 50 + 60 = 210.00, with
    // tax of 21.00. Item 7's 70 is in neither.
    EXPECT_EQ(All(page, "lblSumOfItemDiscountedAmount"), (std::vector<std::string>{"80.00", "210.00"}));
    EXPECT_EQ(All(page, "lblSumOfItemTaxAmount"), (std::vector<std::string>{"0.00", "21.00"}));

    // Headings and captions of the quote.
    EXPECT_EQ(First(page, "lblQuoteDescription"), "Quote");
    EXPECT_EQ(First(page, "lblQuoteOrderFor"), "Quote For:");
    EXPECT_EQ(First(page, "lblVersion"), "Current");
    EXPECT_EQ(First(page, "lblItemAmount_HEADING"), "Amount (AUD)");
    EXPECT_EQ(First(page, "lblProjectTitle"), "Network upgrade");
    EXPECT_EQ(First(page, "txtPageNumber"), "1");
    EXPECT_EQ(First(page, "lblPageFooter"), "Price Including GST:");
    // 80.00 + 210.00 + 21.00 = 311.00, which is also the sum of the seven printed amounts.
    EXPECT_EQ(First(page, "lblPageAmount"), "311.00");
    EXPECT_EQ(First(page, "lblPayableBy"), "Payment within 30 days of invoice");
    EXPECT_EQ(First(page, "lblCurrency"), "AUD Australian Dollar");
    EXPECT_EQ(QuoteColumns(*layout, 0),
              (std::vector<double>{220, 1247, 2551, 7426, 8617, 9780, 11451, 12189, 12898, 14976}));
    EXPECT_TRUE(ErrorLog().empty());
}

// The quote has a current item of 1000 and a stored version 3 with two other items, so anything
// taken from the wrong tables shows in the descriptions or amounts. The apostrophe in the number
// would break a statement that did not double it.
TEST_F(QuotePrintTest, AStoredVersionPrintsFromTheVersionTablesInItsOwnCurrency) {
    AddQuote("Q'2", {{"QuoteOrderTypeID", Variant(2)}});
    AddItem("Q'2", 1, "SE", 1000);
    Insert("QuoteVersionHeader", {{"QuoteNumber", Variant("Q'2")}, {"VersionNumber", Variant(3)},
                                  {"QuoteOrderTypeID", Variant(2)}, {"PricesIncludeGST", Variant(false)},
                                  {"CurrencyCode", Variant("USD")}, {"QuoteDescription", Variant("As first sent")},
                                  {"CustomerCode", Variant("C1")}});
    // Each item is -1500.00 with -150.00 tax. The version's prices leave tax out, so -1500.00
    // prints and not the nett amount of -1650.00.
    for (int item : {1, 2})
        Insert("QuoteVersionItemAC", {{"QuoteNumber", Variant("Q'2")}, {"VersionNumber", Variant(3)},
                                      {"ItemNumber", Variant(item)}, {"ItemType", Variant("PP")},
                                      {"QuoteLineIndicator", Variant("QI")},
                                      {"ItemDescription", Variant("Version item " + std::to_string(item))},
                                      {"TXCItemPrice", Variant(-1500.0)}, {"ItemTaxCode", Variant("GST")},
                                      {"ItemTax%", Variant(10.0)}, {"TXCItemTaxAmount", Variant(-150.0)},
                                      {"TXCItemNettAmount", Variant(-1650.0)}});
    AddText("Q'2", 1, 1, false);
    // Giving a version number is what turns the record source from Current to Version.
    Choose("Q'2", Variant(3));
    const auto layout = Run(kAgreedCharge);
    ASSERT_TRUE(layout->Pages()) << State().gstrReportErrorMessage;
    EXPECT_EQ(dynamic_cast<QuoteLayout&>(*layout).RecordSourceType(), "Version");
    const auto page = InvoicePrintTest::Texts(*layout).at(0);
    EXPECT_EQ(All(page, "txtMiscDescription"), (std::vector<std::string>{"Version item 1", "Version item 2"}));
    EXPECT_EQ(First(page, "lblVersion"), "3");
    EXPECT_EQ(First(page, "txtQuoteDescription"), "As first sent");
    EXPECT_EQ(First(page, "lblQuoteDescription"), "Order");
    EXPECT_EQ(First(page, "lblType"), "Order");
    EXPECT_EQ(First(page, "lblQuoteOrderDescription"), "Order Description:");
    // The version's own currency and tax choice, negative amounts in the currency's pattern.
    EXPECT_EQ(First(page, "lblItemAmount_HEADING"), "Amount (USD)");
    const GSTInvoiceParent& pictures = dynamic_cast<QuoteLayout&>(*layout);
    // The S of the symbol US$ is a format character, so the picture escapes it with a backslash,
    // doubled here for C++. The part after the semicolon formats negative amounts, here in
    // brackets.
    EXPECT_EQ(pictures.pstrREPORTCurrencyFormat, "U\\S$#,##0.00;(U\\S$#,##0.00)");
    EXPECT_EQ(pictures.pstrREPORTCurrencyFormatWholeDollar, "U\\S$#,##0;(U\\S$#,##0)");
    EXPECT_EQ(All(page, "lblItemAmount_FORMATTED"), (std::vector<std::string>{"(1,500.00)", "(1,500.00)"}));
    // 2 x -1500.00 = -3000.00, and 2 x -150.00 = -300.00 of tax. The page amount below excludes
    // tax and so equals the first sum.
    EXPECT_EQ(First(page, "lblSumOfItemDiscountedAmount"), "(3,000.00)");
    EXPECT_EQ(First(page, "lblSumOfItemTaxAmount"), "(300.00)");
    EXPECT_EQ(First(page, "lblPageFooter"), "Price Excluding GST:");
    EXPECT_EQ(First(page, "lblPageAmount"), "(3,000.00)");
    EXPECT_EQ(First(page, "lblGSTExMessage"), "GST will be charged at the rate on each item");
    EXPECT_EQ(First(page, "lblCurrency"), "USD US Dollar United States");
    // Texts belong to the quote, whatever its version; a number with an apostrophe finds them.
    EXPECT_EQ(All(page, "dudtUDTText"), std::vector<std::string>{"Prices hold for 30 days"});
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(QuotePrintTest, PagesNumberFromOneAndCarryForwardWhatPrintedOnThem) {
    // With tax left out of the prices, the items print the plain amounts given here, which keeps
    // the sums easy to follow.
    AddQuote("Q3", {{"PricesIncludeGST", Variant(false)}});
    for (int item = 1; item <= 30; ++item) AddItem("Q3", item, "PP", item * 10.0);
    // The highest number of the one kind prints last and turns the total negative: 10 + 20 + ... +
    // 300 = 4650, and 4650 - 9000 = -4350.
    AddItem("Q3", 31, "PP", -9000);
    Choose("Q3");
    const auto layout = Run(kAgreedCharge);
    ASSERT_TRUE(layout->Pages()) << State().gstrReportErrorMessage;
    const auto pages = InvoicePrintTest::Texts(*layout);
    ASSERT_EQ(pages.size(), 3u);
    // Runs on over the pages without a reset, because a page carries forward the sum of what it
    // and the pages before it printed.
    double printed = 0;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const auto& page = pages[index];
        EXPECT_EQ(First(page, "txtPageNumber"), std::to_string(index + 1));
        for (const auto& amount : All(page, "lblItemAmount_FORMATTED")) printed += Amount(amount);
        // The last page shows the quote's total under another caption and is checked after the
        // loop.
        if (index + 1 < pages.size()) {
            EXPECT_EQ(First(page, "lblPageFooter"), "Carried Fwd:");
            EXPECT_DOUBLE_EQ(Amount(First(page, "lblPageAmount")), printed) << "page " << index + 1;
        }
    }
    // The total of the quote, excluding tax, negative.
    EXPECT_EQ(First(pages[2], "lblPageFooter"), "Price Excluding GST:");
    EXPECT_EQ(First(pages[2], "lblPageAmount"), "-4,350.00");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(QuotePrintTest, AttachmentTextsFollowOnAPageOfTheirOwn) {
    AddQuote("Q4");
    AddItem("Q4", 1, "SE", 100);
    // The second text is added first, so the expected order cannot come from the order of
    // insertion.
    AddText("Q4", 2, 2, true);
    AddText("Q4", 1, 1, true);
    AddText("Q4", 3, 1, false);  // an invoice text of the same number does not print
    Choose("Q4");
    const auto layout = Run(kAgreedCharge);
    ASSERT_TRUE(layout->Pages()) << State().gstrReportErrorMessage;
    const auto pages = InvoicePrintTest::Texts(*layout);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(All(pages[0], "dudtUDTText"), std::vector<std::string>{});
    // 100 + 10 percent tax; the total stands on the item page even though an attachment page
    // follows.
    EXPECT_EQ(First(pages[0], "lblPageAmount"), "110.00");
    EXPECT_EQ(All(pages[1], "dudtUDTText"), (std::vector<std::string>{"Prices hold for 30 days", "Terms and conditions"}));
    // The attachment page: the frame without the footer's texts and only the outer column lines.
    for (const char* hidden : {"lblPageFooter", "lblPageAmount", "lblCurrency", "lblPayableBy", "lblSettlementTerms"})
        EXPECT_EQ(First(pages[1], hidden), "<none>") << hidden;
    EXPECT_EQ(First(pages[1], "txtPageNumber"), "2");
    EXPECT_EQ(QuoteColumns(*layout, 0).size(), 10u);
    // These are the first and last of the ten lines that an item page has.
    EXPECT_EQ(QuoteColumns(*layout, 1), (std::vector<double>{220, 14976}));
}

TEST_F(QuotePrintTest, ProjectTitleAndCurrencyOfEachQuoteAreItsOwn) {
    struct Case {
        const char* quote;
        Variant project;
        Variant currency;
        const char* title;  // an empty caption prints nothing
        // Without a currency code the heading drops its brackets as well: Amount, not Amount ().
        const char* heading;
        // The code, a space and the name; a currency that is not found is named ?, so an empty
        // code leaves " ?".
        const char* currencyLine;
    };
    const Case cases[] = {
        {"Q51", Variant("P1"), Variant("USD"), "Network upgrade", "Amount (USD)", "USD US Dollar United States"},
        {"Q52", Variant("P2"), Variant("XYZ"), "<none>", "Amount (XYZ)", "XYZ ?"},    // a Null title; an unknown currency
        {"Q53", Variant("PX"), Variant(""), "<none>", "Amount", " ?"},                // no project row; no currency
        {"Q54", Variant::Null(), Variant::Null(), "<none>", "Amount", " ?"},
    };
    // The quotes pile up in the same tables as the loop runs, so a title or currency taken from an
    // earlier quote would show.
    for (const Case& test : cases) {
        AddQuote(test.quote, {{"ProjectCode", test.project}, {"CurrencyCode", test.currency}});
        AddItem(test.quote, 1, "SE", 100);
        Choose(test.quote);
        const auto layout = Run(kAgreedCharge);
        ASSERT_TRUE(layout->Pages()) << test.quote << State().gstrReportErrorMessage;
        const auto page = InvoicePrintTest::Texts(*layout).at(0);
        EXPECT_EQ(First(page, "lblProjectTitle"), test.title) << test.quote;
        EXPECT_EQ(First(page, "lblItemAmount_HEADING"), test.heading) << test.quote;
        EXPECT_EQ(First(page, "lblCurrency"), test.currencyLine) << test.quote;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

// Tells apart two ways of printing nothing: a failed start, which is reported, and an empty
// result, which is not. Both runs share the state and the log, so the second also shows that the
// first run's error point is cleared.
TEST_F(QuotePrintTest, WithoutItsCriteriaRowOrQuoteLinesNothingPrints) {
    AddQuote("Q6");
    AddItem("Q6", 1, "SE", 100, {{"QuoteLineIndicator", Variant("BS")}});
    // No [Main Menu] row: the report start fails, is reported, and no page is made.
    auto layout = Run(kAgreedCharge);
    // A failed start may leave no page collection or an empty one; either passes.
    EXPECT_FALSE(layout->Pages() && layout->Pages()->Count() > 0);
    EXPECT_EQ(State().gstrReportErrorPoint, "PRJRP064-004");
    EXPECT_EQ(LogColumn("ErrorPoint"), std::vector<std::string>{"PRJRP064-004"});
    // A quote of no quote lines: no data, and nothing is reported.
    Choose("Q6");
    layout = Run(kAgreedCharge);
    EXPECT_TRUE(State().gbolNoDataReturned);
    EXPECT_TRUE(State().gstrReportErrorPoint.empty());
    // The one entry is the first run's; the empty run has added none.
    EXPECT_EQ(LogColumn("ErrorPoint").size(), 1u);
}

}  // namespace
}  // namespace PrintLayouts
