// Laying an agreed-charge run out: the detail rows of current and invoiced
// items, the saved selection, the summaries with their three-state flags and
// the run's total, the pro forma form's invoice, and a failed clearing.
#include "OrderSelectionFixture.h"
#include "orlan/testkit/StatementFailure.h"

namespace BillingEngine::testing {
namespace {

using orlan::Variant;
using Keys = std::vector<std::string>;

// Items added here already belong to run 1, and the tests build with newFilter False without
// adding a filter, so a build lays out what the run holds. Most expectations read the two work
// tables, detail rows per item and summary rows per order, rather than the items themselves.
class OrderWorkTablesTest : public OrderSelectionTest {
protected:
    // An item the run holds already, moved to stage 55.
    void AddRunItem(const std::string& quote, int item, const Row& changes = {}) const {
        // AddItem starts an item in no run at stage 5, so both values have to change together for
        // the item to count as held by the run. The caller's own changes travel in the same row.
        AddItem(quote, item, orlan::testkit::WithChanges({{"InvoiceRunID", 1}, {"QuoteItemStageSequence", 55}}, changes));
    }
    void AddRunBillingItem(const std::string& quote, int item, const Row& changes = {}) const {
        AddBillingItem(quote, item,
                       orlan::testkit::WithChanges({{"InvoiceRunID", 1}, {"QuoteItemStageSequence", 55}}, changes));
    }
    // The control word is part of the key because an order item and a billing item of one quote
    // can share a number. A missing row makes at(0) throw, which fails the test at the lookup
    // instead of at a later comparison.
    Values DetailRow(const std::string& quote, const std::string& control, int item) const {
        return RowsOf("SELECT * FROM wkOrderItemsSelectedInvoicingDetail WHERE wkoiQuoteOrderNumber = '" + quote +
                      "' AND wkoiBillingControl = '" + control + "' AND wkoiQuoteOrderItemNumber = " +
                      std::to_string(item))
            .at(0);
    }
};

// One item of each kind goes through the same build, since the source of wkoiItemCode depends on
// the item type: a product shows its PurchaseProductCode, software and miscellaneous items show a
// blank, and the service with the ServiceID set here shows Null.
TEST_F(OrderWorkTablesTest, DetailRowsCarryTheItemWithItsCodeAndKind) {
    AddRunItem("Q1", 1, {{"ServiceID", "~~~~~~~~"}});
    AddRunItem("Q1", 2, {{"ItemType", "PP"}, {"PurchaseProductCode", "ROUTER"}, {"ProvisionalAmount", true}});
    AddRunItem("Q1", 3, {{"ItemType", "SW"}, {"TXCItemPrice", 55.5}, {"ItemDisc%", 10.0}, {"TXCItemDiscAmount", 11.1}});
    AddRunBillingItem("Q2", 1, {{"ItemType", "MI"}, {"CurrencyCode", "NZD"}, {"TXCItemDiscountedAmount", 430.0}});
    ASSERT_TRUE(Build(false));
    EXPECT_EQ(DetailKeys(), (Keys{"Q1/Order Item/1", "Q1/Order Item/2", "Q1/Order Item/3", "Q2/Billing Item/1"}));
    const struct {
        const char* quote;
        const char* control;
        int item;
        const char* code;
        const char* description;
    } kinds[] = {{"Q1", "Order Item", 1, "Null", "Service"},
                 {"Q1", "Order Item", 2, "ROUTER", "Product"},
                 {"Q1", "Order Item", 3, " ", "S/Ware"},
                 {"Q2", "Billing Item", 1, " ", "Misc"}};
    // The saved selection is just "Empty" and no history row exists, so both flags must be False
    // for all four kinds.
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.description);
        const Values row = DetailRow(kind.quote, kind.control, kind.item);
        EXPECT_EQ(Shown(row.at("wkoiItemCode")), kind.code);
        EXPECT_EQ(orlan::CStr(row.at("wkoiItemTypeDescription")), kind.description);
        EXPECT_FALSE(orlan::CBool(row.at("wkoiHistoryItem")));
        EXPECT_FALSE(orlan::CBool(row.at("wkoiSelect")));
    }
    // The amounts are copied from the item, not worked out again. Two units at 55.5 make 111, and
    // 10 percent of that is the 11.1 discount, which would leave 99.9, yet the charge stays at the
    // stored 200.
    const Values software = DetailRow("Q1", "Order Item", 3);
    EXPECT_EQ(orlan::CStr(software.at("wkoiItemType")), "SW");
    EXPECT_EQ(orlan::CStr(software.at("wkoiItemDescription")), "Consulting");
    EXPECT_EQ(orlan::CStr(software.at("wkoiItemUnit")), "HR");
    EXPECT_EQ(orlan::CDbl(software.at("wkoiItemQuantity")), 2);
    EXPECT_EQ(orlan::CDbl(software.at("wkoiItemPrice")), 55.5);
    EXPECT_EQ(orlan::CDbl(software.at("wkoiItemDiscountPercent")), 10);
    EXPECT_EQ(orlan::CDbl(software.at("wkoiItemDiscAmount")), 11.1);
    EXPECT_EQ(orlan::CStr(software.at("wkoiItemTaxCode")), "GST");
    EXPECT_EQ(orlan::CDbl(software.at("wkoiItemTaxAmount")), 20);
    EXPECT_EQ(orlan::CStr(software.at("wkoiProjectCode")), "P1");
    EXPECT_EQ(orlan::CDate(software.at("wkoiBillingDate")), D(2024, 1, 15));
    EXPECT_EQ(orlan::CStr(software.at("wkoiNarrative")), "As agreed");
    EXPECT_EQ(orlan::CDbl(software.at("wkoiChargeAmount")), 200);
    EXPECT_EQ(orlan::CStr(software.at("wkoiCurrencyCode")), "AUD");
    EXPECT_TRUE(orlan::CBool(DetailRow("Q1", "Order Item", 2).at("wkoiProvisionalAmount")));
    // The charge comes from TXCItemDiscountedAmount, so changing that one column to 430 is enough
    // to change it. The row keeps the item's own currency, NZD, beside it.
    const Values billing = DetailRow("Q2", "Billing Item", 1);
    EXPECT_EQ(orlan::CStr(billing.at("wkoiCurrencyCode")), "NZD");
    EXPECT_EQ(orlan::CDbl(billing.at("wkoiChargeAmount")), 430);
}

// An item is selected either by its own SelectedForInvoiceGeneration or by a matching entry in the
// saved list. Item 6 is in no entry and comes out selected through its column alone.
TEST_F(OrderWorkTablesTest, TheSavedSelectionSelectsItemsBeforeItsEnd) {
    for (int item = 1; item <= 6; ++item) AddRunItem("Q1", item, {{"SelectedForInvoiceGeneration", item == 6}});
    AddRunBillingItem("Q1", 1);
    // Entries are read in order as control, quote and item number. The first two match, the next
    // two differ in case and match nothing, and the one whose number is not numeric stops the
    // reading. Items 4 and 5 stand behind it, so they stay unselected although their entries are
    // well formed.
    saved = {"Order Item|Q1|1",
             "Billing Item|Q1|1|further fields are passed over",
             "Order Item|q1|2",   // quote numbers compare exactly
             "order item|Q1|3",   // and so do the words
             "Order Item|Q1|x",   // the search ends here
             "Order Item|Q1|4",   "Empty", "Order Item|Q1|5"};
    ASSERT_TRUE(Build(false));
    EXPECT_EQ(DetailKeys("wkoiSelect <> 0"), (Keys{"Q1/Order Item/1", "Q1/Order Item/6", "Q1/Billing Item/1"}));
    // Unselected items are still listed: six order items and one billing item.
    EXPECT_EQ(DetailKeys().size(), 7u);
}

// A build lists the run's current items first and then adds those found through the run's history,
// marked as history and selected. Item 1 is in both places and must appear once, as a current
// item.
TEST_F(OrderWorkTablesTest, ItemsTheRunsInvoicesBilledAreListedOnceAndSelected) {
    AddRunItem("Q1", 1);                         // invoiced and still in the run
    AddHistory("Q1", "AC", 1, "00000001", 1);
    AddItem("Q1", 2, {{"InvoiceRunID", 8}});     // invoiced by the run, now in another
    AddHistory("Q1", "AC", 2, "00000001", 1);
    AddBillingItem("Q1", 1);                     // shares its numbers with order item 1
    AddHistory("Q1", "BS", 1, "00000002", 1);
    AddBillingItem("Q2", 3);                     // billed by another run
    AddHistory("Q2", "BS", 3, "00000003", 6);
    AddRunBillingItem("Q3", 1);
    ASSERT_TRUE(Build(false));
    // Q1's order item 2 comes last because it is found through history, after the current items of
    // Q3. Billing item 1 of Q1 is absent: its quote and item number equal those of order item 1,
    // which is listed already. Q2's item was billed by run 6 and does not belong here.
    EXPECT_EQ(DetailKeys(), (Keys{"Q1/Order Item/1", "Q3/Billing Item/1", "Q1/Order Item/2"}));
    const Values history = DetailRow("Q1", "Order Item", 2);
    EXPECT_TRUE(orlan::CBool(history.at("wkoiHistoryItem")));
    EXPECT_TRUE(orlan::CBool(history.at("wkoiSelect")));
    EXPECT_FALSE(orlan::CBool(DetailRow("Q1", "Order Item", 1).at("wkoiHistoryItem")));

    // The pro forma form lists the items its invoice billed, current and past alike.
    ASSERT_TRUE(Build(false, 1, "Agreed Charge Invoice", 1, "frmProFormaInvoiceMaintenance", "00000001"));
    EXPECT_EQ(DetailKeys(), (Keys{"Q1/Order Item/1", "Q1/Order Item/2"}));
    ASSERT_TRUE(Build(false, 1, "Agreed Charge Invoice", 1, "frmProFormaInvoiceMaintenance", "00000002"));
    EXPECT_EQ(DetailKeys(), (Keys{"Q1/Billing Item/1"}));
    // Without an invoice number every current item is listed, and no past one.
    ASSERT_TRUE(Build(false, 1, "Agreed Charge Invoice", 1, "frmProFormaInvoiceMaintenance", ""));
    EXPECT_EQ(DetailKeys(), (Keys{"Q1/Order Item/1", "Q3/Billing Item/1"}));
}

// The orders cover the three flag results. Q1 has one of three items selected and gives Null, Q2
// has a selected item beside one whose flag is Null and gives True, and Q3 has none selected and
// gives False. A Null therefore does not count as an unselected item.
TEST_F(OrderWorkTablesTest, SummariesSumTheirItemsAndFlagWhetherAllSomeOrNoneAreSelected) {
    AddRunItem("Q1", 1, {{"SelectedForInvoiceGeneration", true}});
    AddRunItem("Q1", 2, {{"TXCItemDiscountedAmount", 150.0}});
    AddRunItem("Q1", 3);
    AddRunBillingItem("Q2", 1, {{"SelectedForInvoiceGeneration", true}});
    AddRunBillingItem("Q2", 2, {{"SelectedForInvoiceGeneration", Variant::Null()}});
    AddRunBillingItem("Q3", 1);
    // The fixture has no project PX, so the title lookup finds nothing. The summary row must
    // survive that with a Null title instead of dropping out.
    Execute("UPDATE QuoteHeader SET ProjectCode = 'PX' WHERE QuoteNumber = 'Q3'");
    ASSERT_TRUE(Build(false));
    const std::vector<Values> rows = Summaries();
    ASSERT_EQ(rows.size(), 3u);
    // Q1's charge is 200 + 150 + 200 = 550 and Q2's is 200 + 200 = 400.
    const struct {
        const char* quote;
        double charge;
        const char* flag;
        const char* title;
        const char* status;
        const char* currency;
    } expected[] = {{"Q1", 550, "Null", "Project One", "Open", "AUD"},
                    {"Q2", 400, "True", "Project Two", "Completed", "NZD"},
                    {"Q3", 200, "False", "Null", "Open", "AUD"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].quote);
        const Values& row = rows[i];
        EXPECT_EQ(orlan::CStr(row.at("wkohQuoteOrderNumber")), expected[i].quote);
        EXPECT_EQ(orlan::CDbl(row.at("wkohChargeAmount")), expected[i].charge);
        EXPECT_EQ(FlagShown(row.at("wkohSelect")), expected[i].flag);
        EXPECT_EQ(Shown(row.at("wkohProjectTitle")), expected[i].title);
        EXPECT_EQ(orlan::CStr(row.at("wkohQuoteOrderTypeStatusDescription")), expected[i].status);
        EXPECT_EQ(orlan::CStr(row.at("wkohCurrencyCode")), expected[i].currency);
        // The order amount is the order's full worth of 600, whatever part of it this run charges.
        EXPECT_EQ(orlan::CDbl(row.at("wkohQuoteOrderAmount")), 600);
        EXPECT_EQ(orlan::CDate(row.at("wkohQuoteOrderDate")), D(2024, 1, 2));
    }
    EXPECT_EQ(orlan::CStr(rows[0].at("wkohCustomerCode")), "C1");
    EXPECT_EQ(orlan::CLng(rows[1].at("wkohQuoteOrderTypeStatusID")), 3);
    // The total adds the summary charges: 550 + 400 + 200.
    EXPECT_EQ(selected.pTotalChargeAmount(), 1150);

    // The flags follow the detail rows as they stand when asked again.
    Execute("UPDATE wkOrderItemsSelectedInvoicingDetail SET wkoiSelect = 1 WHERE wkoiQuoteOrderNumber = 'Q1'");
    Execute("UPDATE wkOrderItemsSelectedInvoicingDetail SET wkoiSelect = NULL WHERE wkoiQuoteOrderNumber = 'Q2'");
    selected.pSetupSelectFlag();
    EXPECT_TRUE(orlan::CBool(Summaries()[0].at("wkohSelect")));
    EXPECT_FALSE(orlan::CBool(Summaries()[1].at("wkohSelect")));

    // Another form gets every flag as inserted.
    ASSERT_TRUE(Build(false, 1, "Agreed Charge Invoice", 1, "frmSomethingElse"));
    for (const Values& row : Summaries()) EXPECT_FALSE(orlan::CBool(row.at("wkohSelect")));
}

// A sum over nothing but Null is Null in SQL, and the summary keeps it that way. The total has to
// pass over it, giving 0 + 200, without raising an error.
TEST_F(OrderWorkTablesTest, AnOrderWithoutChargeAmountsAddsNothingToTheTotal) {
    AddRunItem("Q1", 1, {{"TXCItemDiscountedAmount", Variant::Null()}});
    AddRunBillingItem("Q2", 1);
    ASSERT_TRUE(Build(false));
    EXPECT_TRUE(Summaries()[0].at("wkohChargeAmount").IsNull());
    EXPECT_EQ(selected.pTotalChargeAmount(), 200);
    EXPECT_TRUE(ErrorLog().empty());
}

// Run 1 is built first so that the tables hold rows. Building the empty run 2 must remove them,
// and clearing tables that are already empty must report nothing.
TEST_F(OrderWorkTablesTest, ARunWithoutItemsLeavesEmptyTablesAndNoTotal) {
    AddRunItem("Q1", 1);
    ASSERT_TRUE(Build(false));
    AddRun(2);
    ASSERT_TRUE(Build(false, 2));
    EXPECT_EQ(Count("wkOrderItemsSelectedInvoicingDetail"), 0);
    EXPECT_EQ(Count("wkOrderItemsSelectedInvoicing"), 0);
    EXPECT_EQ(selected.pTotalChargeAmount(), 0);
    selected.pClearWorkfiles();
    selected.pClearWorkfiles();
    EXPECT_TRUE(ErrorLog().empty());
}

// Item 2 joins the run between the builds, so a build that carried on after the failed delete
// would show it. The failure must end the build with False and leave item 1's old row alone.
TEST_F(OrderWorkTablesTest, ABuildWhoseClearingFailsAddsNoRowsToTheOldOnes) {
    AddRunItem("Q1", 1);
    ASSERT_TRUE(Build(false));
    AddRunItem("Q1", 2);
    {
        // The statement executor's delete of the logon's rows fails.
        const orlan::testkit::ScopedFailingStatements failing("DELETE FROM wkOrderItemsSelectedInvoicing");
        EXPECT_FALSE(Build(false));
    }
    EXPECT_EQ(DetailKeys(), Keys{"Q1/Order Item/1"});
    EXPECT_EQ(ErrorPoints().back(), "COMCL012-002");
}

}  // namespace
}  // namespace BillingEngine::testing
