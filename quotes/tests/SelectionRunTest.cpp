// The reconcile run: one quote or the user's menu selection, the date check
// against the financial calendar, the list of quotes set aside, the progress
// bar, and the run's failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ReconcileFixture.h"
#include "orlan/testkit/StatementFailure.h"

namespace SalesDesk::testing {
namespace {

using orlan::Variant;

const std::string kSetAsideMessage =
    "Some Quotes/Orders were not reconciled as one or more of the Quote/Order dates are not on the Financial "
    "Calendar.\r\n\r\nPlease review these Quotes/Orders and change the Quote/Order dates or define these dates on the "
    "Financial Calendar:-\r\n\r\n";

class SelectionRunTest : public ReconcileTest {
protected:
    std::set<std::string> SetAside() const {
        const std::string& list = reconcile.pQuotesOrdersNotReconciled();
        EXPECT_EQ(list.substr(0, kSetAsideMessage.size()), kSetAsideMessage);
        std::set<std::string> quotes;
        // The numbers run to the end, or to a paragraph on quotes that failed.
        std::string rest = list.substr(std::min(list.size(), kSetAsideMessage.size()));
        rest = rest.substr(0, rest.find("\r\n"));
        for (std::size_t comma; !rest.empty(); rest = comma == std::string::npos ? "" : rest.substr(comma + 1)) {
            comma = rest.find(',');
            quotes.insert(rest.substr(0, comma));
        }
        return quotes;
    }
    long WorkRows() const {
        return Count("wkQuoteItemProducts") + Count("wkQuoteItemServices") + Count("wkQuoteItemTM") +
               Count("wkQuoteGSTTotals") + Count("wkQuoteBillingSchedule");
    }
};

TEST_F(SelectionRunTest, TheMenuSelectionReconcilesTheCompanysQuotesAndSetsAsideThoseOffTheCalendar) {
    AddMenu();
    AddQuote("Q1");
    AddItem("Q1", 1, "SE");
    AddQuote("Q2", {{"QuoteDate", D(2019, 9, 30)}});
    AddTMItem("Q2", 1);
    // A June quote: only a calendar type other than the default covers it.
    AddQuote("Q3", {{"QuoteDate", D(2019, 6, 15)}});
    AddQuote("Q4", {{"QuoteDate", D(2019, 6, 16)}});
    AddQuote("Q5", {{"CompanyID", 2}});
    AddQuote("Q6", {{"TaxSystem", 1}});
    auto events = std::make_shared<RecordedProgress>();
    auto bar = std::make_shared<CommonKit::clsProgressBar>();
    bar->SetEvents(events);
    reconcile.pSetProgressBar(bar);

    reconcile.pReconcileCustomerQuotesOrders();

    EXPECT_EQ(Reconciled(), (std::set<std::string>{"Q1", "Q2"}));
    EXPECT_EQ(reconcile.pNumberOfRecordsReconciled(), 2);
    EXPECT_EQ(reconcile.pNumberOfRecordsNotReconciled(), 2);
    EXPECT_EQ(SetAside(), (std::set<std::string>{"Q3", "Q4"}));
    // Once to start and once per quote reconciled, out of the quotes selected plus one.
    EXPECT_EQ(events->lines, (std::vector<std::string>{"width 5", "update 1", "update 2", "update 3"}));
    EXPECT_EQ(WorkRows(), 0);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
}

TEST_F(SelectionRunTest, TheMenuCriteriaNarrowTheSelection) {
    AddQuote("Q1");
    AddQuote("Q2", {{"CustomerCode", "C2"}, {"QuoteOrderTypeStatusID", 2}, {"QuoteDate", D(2019, 7, 20)}});
    AddQuote("Q3", {{"QuoteOrderTypeStatusID", 2}, {"QuoteDate", D(2019, 8, 5)}});
    Insert("MainMenuExtended", {{"symeCompanyID", 1}, {"symeSystemUserID", "tester"}, {"symeLogonUserPID", 4242},
                                {"symeObjectID", "TSTFM001"}, {"CustomerAnalysis1", "MINING"}});
    struct Case {
        const char* name;
        Row menu;
        std::set<std::string> reconciled;
    };
    const Case cases[] = {
        {"everything", {}, {"Q1", "Q2", "Q3"}},
        {"one customer", {{"From Customer Code", "C2"}}, {"Q2"}},
        {"a customer analysis code", {{"CustomerAnalysis", true}, {"From Customer Code", "C1"}}, {"Q2"}},
        {"a type and stage", {{"QuoteOrderTypeID", 1}, {"QuoteOrderTypeStatusID", 2}}, {"Q2", "Q3"}},
        {"quote dates", {{"BeginDate", D(2019, 7, 1)}, {"EndDate", D(2019, 7, 20)}}, {"Q1", "Q2"}},
        {"quote dates without an end", {{"BeginDate", D(2019, 7, 2)}, {"EndDate", Variant::Null()}}, {"Q2", "Q3"}},
        {"open ones", {{"OpenCompletedAll", 1}}, {"Q1"}},
        {"completed ones", {{"OpenCompletedAll", 2}}, {"Q2", "Q3"}},
    };
    for (const Case& c : cases) {
        Execute("DELETE FROM \"Main Menu\"");
        Execute("UPDATE QuoteHeader SET NoOfLineItems = NULL");
        AddMenu(c.menu);
        reconcile.pReconcileCustomerQuotesOrders(Variant::Null());
        EXPECT_EQ(Reconciled(), c.reconciled) << c.name;
        EXPECT_EQ(reconcile.pNumberOfRecordsReconciled(), static_cast<double>(c.reconciled.size())) << c.name;
    }
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
}

TEST_F(SelectionRunTest, AQuoteNumberSelectsThatQuoteOfTheCompanyAlone) {
    AddQuote("Q'1");
    AddQuote("Q2");
    AddQuote("Q3", {{"CompanyID", 2}});
    AddQuote("Q4", {{"TaxSystem", 1}});
    auto events = std::make_shared<RecordedProgress>();
    auto bar = std::make_shared<CommonKit::clsProgressBar>();
    bar->SetEvents(events);
    reconcile.pSetProgressBar(bar);
    Reconcile("Q'1");
    EXPECT_EQ(Reconciled(), std::set<std::string>{"Q'1"});
    EXPECT_EQ(events->lines, (std::vector<std::string>{"width 2", "update 1", "update 2"}));
    // Another company's quote, or one under another tax system: nothing at all.
    for (const char* quote : {"Q3", "Q4", "Q9"}) {
        events->lines.clear();
        Reconcile(quote);
        EXPECT_EQ(reconcile.pNumberOfRecordsReconciled(), 0) << quote;
        EXPECT_EQ(reconcile.pNumberOfRecordsNotReconciled(), 0) << quote;
        EXPECT_EQ(reconcile.pQuotesOrdersNotReconciled(), kSetAsideMessage) << quote;
        EXPECT_TRUE(events->lines.empty()) << quote;
    }
}

TEST_F(SelectionRunTest, DatesAreCheckedAgainstTheDefaultCalendar) {
    // October: a period of the default type, with neither a year nor a period.
    Insert("FinancialCalendar", {{"CalendarType", "NORMAL"}, {"StartDate", D(2019, 10, 1)}, {"EndDate", D(2019, 10, 31)}});
    struct Case {
        const char* name;
        Row quote;
        Row item;
        Row schedule;
        bool setAside;
    };
    const Case cases[] = {
        {"every date in a period", {}, {}, {}, false},
        {"the first and last day of the calendar", {{"QuoteDate", D(2019, 7, 1)}},
         {{"QuoteOrderDate", D(2019, 9, 30)}}, {{"RevenueDateFrom", D(2019, 9, 30)}}, false},
        {"a quote date only another calendar type covers", {{"QuoteDate", D(2019, 6, 30)}}, {}, {}, true},
        {"an item dated after the calendar", {}, {{"QuoteOrderDate", D(2019, 11, 1)}}, {}, true},
        {"an item billed in a period without a year", {}, {{"RevenueDateFrom", D(2019, 10, 2)}}, {}, true},
        {"a billing-schedule item billed after the calendar", {}, {}, {{"RevenueDateFrom", D(2019, 12, 1)}}, true},
        {"a billing-schedule item dated before it", {}, {}, {{"QuoteOrderDate", D(2019, 5, 1)}}, true},
    };
    int number = 0;
    for (const Case& c : cases) {
        const std::string quote = "D" + std::to_string(++number);
        AddQuote(quote, c.quote);
        AddItem(quote, 1, "PP", c.item);
        AddBillingScheduleItem(quote, 1, "SE", c.schedule);
        Reconcile(quote);
        EXPECT_EQ(reconcile.pNumberOfRecordsNotReconciled(), c.setAside ? 1 : 0) << c.name;
        EXPECT_EQ(reconcile.pNumberOfRecordsReconciled(), c.setAside ? 0 : 1) << c.name;
        // A quote set aside is left untouched.
        EXPECT_EQ(Count("QuoteProjectCrossReference", "qpcrQuoteNumber = '" + quote + "'"), c.setAside ? 0 : 1)
            << c.name;
        if (c.setAside) {
            EXPECT_EQ(SetAside(), std::set<std::string>{quote}) << c.name;
        }
    }
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
}

TEST_F(SelectionRunTest, ACheckThatBreaksDownFailsTheQuoteWithoutSettingItAside) {
    AddQuote("Q1");
    AddItem("Q1", 1, "PP", {{"RevenueDateFrom", Variant::Null()}});
    EXPECT_FALSE(reconcile.pReconcileCustomerQuotesOrders(Variant("Q1")));
    // Its dates are not known to be off the calendar, nor on it.
    EXPECT_EQ(SetAside(), std::set<std::string>{});
    EXPECT_EQ(reconcile.pNumberOfRecordsNotReconciled(), 1);
    EXPECT_TRUE(Reconciled().empty());
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL015-002"}));
    EXPECT_EQ(ErrorLog().front().detail,
              "SELECT QuoteItemAC.QuoteOrderDate, QuoteItemAC.RevenueDateFrom FROM QuoteItemAC WHERE "
              "QuoteItemAC.QuoteNumber = 'Q1' UNION ALL SELECT QuoteBillingScheduleAC.QuoteOrderDate, "
              "QuoteBillingScheduleAC.RevenueDateFrom FROM QuoteBillingScheduleAC WHERE "
              "QuoteBillingScheduleAC.QuoteNumber = 'Q1'");
}

TEST_F(SelectionRunTest, TheWorkTablesStayLoadedWhenTheCallerLoadedThem) {
    AddQuote("Q1");
    AddItem("Q1", 1, "PP");
    AddTMItem("Q1", 1);
    Reconcile("Q1");
    EXPECT_EQ(WorkRows(), 0);
    // Loaded by the caller: neither cleared nor loaded again, and left for the caller.
    Insert("wkQuoteItemProducts", {{"wpcpSystemUserID", "tester"}, {"wpcpSystemPID", 4242}, {"QuoteNumber", "Q1"},
                                   {"ItemNumber", 7}, {"ProductAmount", 22.0}, {"ProductTaxAmount", 2.0},
                                   {"TXCProductAmount", 22.0}, {"TXCProductTaxAmount", 2.0},
                                   {"ProductQuoteOrderDate", D(2019, 7, 1)}, {"ProductProjectCode", "P1"}});
    Reconcile("Q1", true);
    EXPECT_EQ(Count("wkQuoteItemProducts"), 1);
    const Values header = QuoteHeaderRow("Q1");
    EXPECT_DOUBLE_EQ(orlan::CDbl(header.at("ProductAmountIncTax")), 22);
    EXPECT_DOUBLE_EQ(orlan::CDbl(header.at("NoOfLineItems")), 1);
    // Its quote amount was not worked out again.
    EXPECT_DOUBLE_EQ(orlan::CDbl(header.at("QuoteAmount")), 0);
}

TEST_F(SelectionRunTest, FailuresOfTheRunItself) {
    struct Case {
        const char* name;
        Row menu;  // none: no menu row at all
        bool withMenu;
    };
    const Case cases[] = {
        {"no menu row", {}, false},
        {"a customer analysis without codes", {{"CustomerAnalysis", true}}, true},
    };
    // Its customer analysis codes are all empty.
    Insert("MainMenuExtended", {{"symeCompanyID", 1}, {"symeSystemUserID", "tester"}, {"symeLogonUserPID", 4242},
                                {"symeObjectID", "TSTFM001"}});
    AddQuote("Q1");
    for (const Case& c : cases) {
        Execute("DELETE FROM \"Main Menu\"");
        Execute("DELETE FROM OrlanErrorLog");
        if (c.withMenu) AddMenu(c.menu);
        EXPECT_FALSE(reconcile.pReconcileCustomerQuotesOrders()) << c.name;
        EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL015-001"}) << c.name;
        EXPECT_EQ(reconcile.pNumberOfRecordsReconciled(), 0) << c.name;
        EXPECT_TRUE(Reconciled().empty()) << c.name;
    }
}

// The initialise step's own look-ups (the company's tax system, the caller
// currency's details) failing: every operation refuses, naming the look-up,
// until an initialise reads them; nothing is reckoned with a default.
TEST_F(SelectionRunTest, ASetUpLookUpThatFailedMakesEveryOperationRefuse) {
    AddMenu();
    AddQuote("Q1");
    AddItem("Q1", 1, "SE");
    AddTMItem("Q1", 1);
    struct Case {
        const char* fragment;  // of the look-up's statement
        const char* point;     // the look-up's own report
    };
    const Case cases[] = {{"SELECT * FROM Company WHERE", "COMMD027-COY7"},
                          {"FROM CurrencyCodes WHERE", "COMMD027-CUR01"}};
    for (const Case& c : cases) {
        Execute("DELETE FROM OrlanErrorLog");
        Execute("UPDATE QuoteHeader SET NoOfLineItems = NULL");
        {
            const orlan::testkit::ScopedFailingStatements failing(c.fragment);
            reconcile.pInitializeReconcileQuotesOrders(context);
            EXPECT_GT(failing.Failed(), 0) << c.point;
        }
        const std::string told = std::string("The look-up reported under ") + c.point;
        EXPECT_FALSE(reconcile.pReconcileCustomerQuotesOrders()) << c.point;
        EXPECT_TRUE(Reconciled().empty()) << c.point;
        double amounts[5] = {};
        EXPECT_FALSE(reconcile.pCalculate_TM_Services_Amount_Totals(1, "Q1", false, 10, D(2019, 7, 1), D(2019, 8, 15),
                                                                     false, true, false, amounts[0], amounts[1],
                                                                     amounts[2], amounts[3], amounts[4]))
            << c.point;
        EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{c.point, "COMCL015-001", "COMCL015-600"})) << c.point;
        for (std::size_t row : {1u, 2u})
            EXPECT_NE(ErrorLog().at(row).description.find(told), std::string::npos) << ErrorLog().at(row).description;
        reconcile.pInitializeReconcileQuotesOrders(context);
        EXPECT_TRUE(reconcile.pReconcileCustomerQuotesOrders()) << c.point;
        EXPECT_EQ(Reconciled(), std::set<std::string>{"Q1"}) << c.point;
    }
}

}  // namespace
}  // namespace SalesDesk::testing
