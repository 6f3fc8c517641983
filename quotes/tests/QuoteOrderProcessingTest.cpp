// The front-end's two quote and order questions: an order item's invoice
// history, and the billing dates of the timesheet rows of one or every quote.
#include <gtest/gtest.h>

#include "ReconcileFixture.h"
#include "SalesDesk/clsQuoteOrderProcessing.h"

namespace SalesDesk::testing {
namespace {

using orlan::Variant;

class QuoteOrderProcessingTest : public ReconcileTest {
protected:
    QuoteOrderProcessingTest() {
        processing.pInitializeQuoteOrderProcessing(context);
        // Company 1's quotes (one with a quote mark in its number) and one of company 2.
        AddBilledByPeriod("Q1", 1);
        AddBilledByPeriod("Q'2", 1);
        AddBilledByPeriod("Q3", 2);
    }

    // Terms billing at each financial period's end, and a day of time without a billing date.
    void AddBilledByPeriod(const std::string& quote, int company) {
        AddQuote(quote, {{"CompanyID", company}});
        Row terms = {{"pbteQuoteNumber", quote}, {"pbteBillingCycleCode", "Financial Period"},
                     {"pbteUseSpecificDates", false}, {"pbteBillingCyclePatternStartDate", D(2019, 7, 1)}};
        for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"})
            terms.emplace_back(std::string("pbteWeeklyRecurrenceOn") + day, false);
        Insert("QuoteBillingTerms", terms);
        AddTimesheet(quote, static_cast<int>(Count("DAYSHEETDETAIL")) + 1, D(2019, 8, 6), 2, D(2019, 8, 6),
                     {{"BillingDateOverride", Variant::Null()}});
    }

    // The quotes whose time now bills at August's end.
    std::vector<std::string> QuotesBilled() const {
        std::vector<std::string> quotes;
        for (const Values& row : RowsOf("SELECT CustomerQuoteNumber FROM DAYSHEETDETAIL WHERE BillingDateOverride "
                                        "IS NOT NULL ORDER BY CustomerQuoteNumber"))
            quotes.push_back(orlan::CStr(row.at("CustomerQuoteNumber")));
        return quotes;
    }

    clsQuoteOrderProcessing processing;
};

TEST_F(QuoteOrderProcessingTest, WhichQuotesGetTheirBillingDates) {
    struct Case {
        std::string quoteNumber;
        bool answer;
        std::vector<std::string> billed;
    };
    const Case cases[] = {
        {"", true, {"Q'2", "Q1"}},          // every quote of the caller's company
        {"   ", true, {"Q'2", "Q1"}},
        {"Q'2", true, {"Q'2"}},             // looked up as written
        {"Q3", false, {}},                  // another company's
        {"NONE", false, {}},
    };
    for (const Case& c : cases) {
        Execute("UPDATE DAYSHEETDETAIL SET BillingDateOverride = NULL, BillingDateDefault = NULL");
        EXPECT_EQ(processing.pReconcileTimesheetBillingDates_ByMainMenu(c.quoteNumber), c.answer) << c.quoteNumber;
        EXPECT_EQ(QuotesBilled(), c.billed) << c.quoteNumber;
    }
    ASSERT_TRUE(processing.pReconcileTimesheetBillingDates_ByMainMenu("Q1"));
    EXPECT_EQ(orlan::CDate(Scalar("SELECT BillingDateOverride FROM DAYSHEETDETAIL WHERE CustomerQuoteNumber = 'Q1'")),
              D(2019, 8, 31));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(QuoteOrderProcessingTest, TheProgressBarCountsOneMoreThanTheQuotesAndOnlyTheFirstIsKept) {
    auto kept = std::make_shared<RecordedProgress>();
    auto ignored = std::make_shared<RecordedProgress>();
    for (const auto& events : {kept, ignored}) {
        auto bar = std::make_shared<CommonKit::clsProgressBar>();
        bar->SetEvents(events);
        processing.pSetProgressBar(bar);
    }
    EXPECT_TRUE(processing.pReconcileTimesheetBillingDates_ByMainMenu("Q1"));
    EXPECT_EQ(kept->lines, (std::vector<std::string>{"width 2", "update 1", "update 2"}));
    EXPECT_TRUE(ignored->lines.empty());
}

TEST_F(QuoteOrderProcessingTest, InvoiceHistoryOfAnOrderItem) {
    Insert("QuoteItemInvoiceHistory", {{"qiihQuoteNumber", "Q1"}, {"qiihQuoteLineItemType", "AC"},
                                       {"qiihItemNumber", 2}, {"qiihInvoiceNumber", "I1"}});
    EXPECT_TRUE(processing.pOrderItemHasInvoiceHistory("Q1", 2, "AC"));
    EXPECT_FALSE(processing.pOrderItemHasInvoiceHistory("Q1", 2, "BS"));
    EXPECT_FALSE(processing.pOrderItemHasInvoiceHistory("Q1", 3, "AC"));
}

TEST_F(QuoteOrderProcessingTest, AFailingRunIsReportedAndAnswersFalse) {
    // Views over the quotes keep the table from being dropped; a renamed one is as good as gone.
    // Named back after: on a server the next test empties this database rather than getting a new one.
    Execute("ALTER TABLE QuoteHeader RENAME TO QuoteHeaderGone");
    const std::shared_ptr<void> restore(nullptr, [this](void*) { Execute("ALTER TABLE QuoteHeaderGone RENAME TO QuoteHeader"); });
    EXPECT_FALSE(processing.pReconcileTimesheetBillingDates_ByMainMenu(""));
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].point, "COMCL015-2-B00");
    EXPECT_EQ(log[0].description.find("COMCL015-2-B00:- Error Reconciling Timesheet Billing Dates."), 0u);
}

}  // namespace
}  // namespace SalesDesk::testing
