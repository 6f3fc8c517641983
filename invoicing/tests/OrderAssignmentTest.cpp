// Filling an agreed-charge run: the items each filter field selects, the
// kind an order bills, credit runs, orders being edited, the stage move,
// and an assignment that meets another user's change.
#include <gmock/gmock.h>

#include "OrderSelectionFixture.h"
#include "orlan/data/StatementWatcher.h"

namespace BillingEngine::testing {
namespace {

using orlan::Variant;
using Keys = std::vector<std::string>;

// The tests seed items and a filter row, run Build and read the outcome back from the run number
// stored on the items themselves. The items differ in project, type and billing date, which lets a
// filter case tell one field's effect from no filter at all.
class OrderAssignmentTest : public OrderSelectionTest {
protected:
    // Q1 bills its order items, Q2 and Q3 their schedules; each also has
    // items of the other kind, and there are items no run may take.
    void AddItems() const {
        // Item 1 keeps the fixture's defaults: type SE, project P1, revenue date 15 January 2024,
        // stage 5 and no run.
        AddItem("Q1", 1);
        AddItem("Q1", 2, {{"ItemType", "PP"}, {"ProjectCode", "P2"}, {"RevenueDateFrom", D(2024, 2, 10)}});
        // With a Null project this item drops out of the filters on project, profit centre and
        // project category, while an unfiltered run still takes it.
        AddItem("Q1", 3, {{"ItemType", "MI"}, {"ProjectCode", Variant::Null()}, {"RevenueDateFrom", D(2024, 1, 20)}});
        // Items 4 and 5 must stay out: one already belongs to run 2, the other to company 2 while
        // the run is company 1's.
        AddItem("Q1", 4, {{"InvoiceRunID", 2}, {"InvoiceRunType", "Agreed Charge Invoice"}});
        AddItem("Q1", 5, {{"CompanyID", 2}});
        // Q1 bills its order items, so this schedule item has to stay unassigned. Q2's order item
        // on the next line is the mirror case.
        AddBillingItem("Q1", 1);
        AddItem("Q2", 1, {{"ProjectCode", "P2"}});
        AddBillingItem("Q2", 1, {{"ProjectCode", "P2"}, {"RevenueDateFrom", D(2024, 1, 31)}});
        AddBillingItem("Q2", 2, {{"ItemType", "MI"}, {"ProjectCode", "P2"}, {"RevenueDateFrom", D(2024, 3, 1)}});
        AddBillingItem("Q3", 1, {{"RevenueDateFrom", D(2024, 1, 5)}});
    }
};

TEST_F(OrderAssignmentTest, EachFilterFieldSelectsItsItems) {
    // Expected keys follow the order ItemKeys reads them in: first the AC items by quote and item
    // number, then the BS items.
    const Keys all = {"Q1/AC/1", "Q1/AC/2", "Q1/AC/3", "Q2/BS/1", "Q2/BS/2", "Q3/BS/1"};
    const Keys onP2 = {"Q1/AC/2", "Q2/BS/1", "Q2/BS/2"};
    // Each case overrides only the fields it names; the rest keep the "not set" values AddFilter
    // writes. Two cases show which field wins: project analysis WEST beats FromProjectCode P1 and
    // yields the P2 items, and a BillingDateFrom of 1 January 1900 turns the date test off, so
    // items dated after the BillingDateTo of 10 January are still taken.
    const struct {
        const char* name;
        Row filter;
        Keys expected;
    } cases[] = {
        {"nothing set", {}, all},
        {"nothing set, as Nulls",
         {{"From Customer Code", Variant::Null()}, {"QuoteNumber", Variant::Null()}, {"ItemType", Variant::Null()},
          {"BillingDateFrom", Variant::Null()}, {"BillingDateTo", Variant::Null()}, {"InvoiceNumber", Variant::Null()},
          {"OpenCompletedAll", Variant::Null()}},
         all},
        {"customer", {{"From Customer Code", "C2"}}, {"Q2/BS/1", "Q2/BS/2"}},
        {"customer analysis", {{"CustomerAnalysis", true}, {"CustomerAnalysis1", "MINING"}}, {"Q2/BS/1", "Q2/BS/2"}},
        {"customer analysis without a code", {{"CustomerAnalysis", true}}, all},
        {"quote", {{"QuoteNumber", "Q3"}}, {"Q3/BS/1"}},
        {"quote type", {{"QuoteOrderTypeID", 1}}, {"Q3/BS/1"}},
        {"quote status", {{"QuoteOrderTypeStatusID", 3}}, {"Q2/BS/1", "Q2/BS/2"}},
        {"open orders", {{"OpenCompletedAll", 1}}, {"Q1/AC/1", "Q1/AC/2", "Q1/AC/3", "Q3/BS/1"}},
        {"completed orders", {{"OpenCompletedAll", 2}}, {"Q2/BS/1", "Q2/BS/2"}},
        {"open and completed orders", {{"OpenCompletedAll", 3}}, all},
        {"item type", {{"ItemType", "MI"}}, {"Q1/AC/3", "Q2/BS/2"}},
        {"item number", {{"ItemNumber", 2}}, {"Q1/AC/2", "Q2/BS/2"}},
        {"billing dates, both days counted",
         {{"BillingDateFrom", D(2024, 1, 15)}, {"BillingDateTo", D(2024, 1, 31)}},
         {"Q1/AC/1", "Q1/AC/3", "Q2/BS/1"}},
        {"billing dates from 1 January 1900", {{"BillingDateTo", D(2024, 1, 10)}}, all},
        {"billing dates without an end", {{"BillingDateFrom", D(2024, 2, 1)}, {"BillingDateTo", Variant::Null()}},
         {"Q1/AC/2", "Q2/BS/2"}},
        {"project", {{"FromProjectCode", "P2"}}, onP2},
        {"project analysis", {{"ProjectAnalysis", true}, {"ProjectAnalysis1", "WEST"}, {"FromProjectCode", "P1"}},
         onP2},
        {"profit centre", {{"FromProfitCentre", "PC1"}}, {"Q1/AC/1", "Q3/BS/1"}},
        {"project category", {{"FromProjectCategory", "CAT2"}}, onP2},
        {"invoice", {{"InvoiceNumber", "00000001"}}, {"Q1/AC/1", "Q2/BS/2"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one database, so items, history and filter are cleared each time.
        // Otherwise items marked by the case before would still carry run 1 and be counted in
        // AssignedKeys.
        Execute("DELETE FROM QuoteItemAC");
        Execute("DELETE FROM QuoteBillingScheduleAC");
        Execute("DELETE FROM QuoteItemInvoiceHistory");
        Execute("DELETE FROM TimesheetAppProFilter");
        AddItems();
        // The history belongs to run 7, so it does not keep these items from run 1. The invoice
        // case looks for 00000001 and so finds Q1/AC/1 and Q2/BS/2, but not Q2/BS/1, which is on
        // 00000002.
        AddHistory("Q1", "AC", 1, "00000001", 7);
        AddHistory("Q2", "BS", 2, "00000001", 7);
        AddHistory("Q2", "BS", 1, "00000002", 7);
        AddFilter(1, test.filter);
        EXPECT_TRUE(Build());
        EXPECT_EQ(AssignedKeys(), test.expected);
    }
    // Checked once after the loop: no case may have logged an error or shown a message.
    EXPECT_TRUE(ErrorLog().empty());
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(OrderAssignmentTest, TheRunsItemsGoToStage55UnselectedUnlessAnInvoiceOfTheRunHoldsThem) {
    AddItems();
    AddFilter(1);
    // Items the run held before: one its invoice billed, one waiting and selected.
    AddItem("Q3", 1, {{"InvoiceRunID", 1}, {"QuoteItemStageSequence", 60}, {"SelectedForInvoiceGeneration", true}});
    // This history row ties Q3/AC/1 to an invoice of run 1 itself, which is what keeps the item at
    // stage 60 and selected.
    AddHistory("Q3", "AC", 1, "00000005", 1);
    // Q3 bills its schedule, yet this order item is moved too, because it already carries run 1
    // and no invoice of that run holds it.
    AddItem("Q3", 2, {{"InvoiceRunID", 1}, {"QuoteItemStageSequence", 5}, {"SelectedForInvoiceGeneration", true}});
    ASSERT_TRUE(Build());
    // The order is by table and then by quote, which is why Q3/AC/2 comes before Q2/BS/1.
    EXPECT_EQ(ItemKeys("InvoiceRunID = 1 AND QuoteItemStageSequence = 55 AND SelectedForInvoiceGeneration = 0"),
              (Keys{"Q1/AC/1", "Q1/AC/2", "Q1/AC/3", "Q3/AC/2", "Q2/BS/1", "Q2/BS/2", "Q3/BS/1"}));
    const Values invoiced = RowsOf("SELECT * FROM QuoteItemAC WHERE QuoteNumber = 'Q3' AND ItemNumber = 1").at(0);
    EXPECT_EQ(orlan::CLng(invoiced.at("QuoteItemStageSequence")), 60);
    EXPECT_TRUE(orlan::CBool(invoiced.at("SelectedForInvoiceGeneration")));
    EXPECT_EQ(orlan::CStr(RowsOf("SELECT InvoiceRunType FROM QuoteItemAC WHERE QuoteNumber = 'Q1' AND ItemNumber = 1")
                              .at(0)
                              .at("InvoiceRunType")),
              "Agreed Charge Invoice");
    // Items no run may take are as they were.
    EXPECT_EQ(ItemKeys("InvoiceRunID IS NULL"), (Keys{"Q1/AC/5", "Q2/AC/1", "Q1/BS/1"}));
    // Q1/AC/4 was in run 2 before the build and must not be taken over by run 1.
    EXPECT_EQ(AssignedKeys(2), Keys{"Q1/AC/4"});
}

TEST_F(OrderAssignmentTest, ACreditRunTakesCompletedItemsThatCanBeCredited) {
    AddRun(3, "Agreed Charge Credit");
    // DebitFlag tells an invoice from a credit, so the history of an item can be weighed: 00000001
    // bills it, 00000002 credits it.
    Insert("InvoiceTypes", {{"InvoiceType", "INV"}, {"DebitFlag", true}});
    Insert("InvoiceTypes", {{"InvoiceType", "CRN"}, {"DebitFlag", false}});
    Insert("InvoiceHeader", {{"CompanyID", 1}, {"InvoiceNumber", "00000001"}, {"InvoiceType", "INV"}});
    Insert("InvoiceHeader", {{"CompanyID", 1}, {"InvoiceNumber", "00000002"}, {"InvoiceType", "CRN"}});
    // Completed items still carry the run that billed them. That must not stop a credit run from
    // taking them over, as item 1 shows when it moves from run 1 to run 3.
    const Row completed = {{"QuoteItemStageSequence", 99}, {"InvoiceRunID", 1}};
    AddItem("Q1", 1, completed);  // billed once
    AddHistory("Q1", "AC", 1, "00000001", 1);
    AddItem("Q1", 2, completed);  // billed and credited
    AddHistory("Q1", "AC", 2, "00000001", 1);
    AddHistory("Q1", "AC", 2, "00000002", 2);
    AddItem("Q1", 3, completed);  // never billed
    AddItem("Q1", 4);             // not completed
    AddHistory("Q1", "AC", 4, "00000001", 1);
    AddFilter(1);
    ASSERT_TRUE(Build(true, 3, "Agreed Charge Credit"));
    // Only item 1 has a billing that is not yet credited. Item 2 has one of each, item 3 has no
    // history, and item 4 has a billing but stands at stage 5 rather than 99.
    EXPECT_EQ(AssignedKeys(3), Keys{"Q1/AC/1"});
    const Values item = RowsOf("SELECT * FROM QuoteItemAC WHERE QuoteNumber = 'Q1' AND ItemNumber = 1").at(0);
    EXPECT_EQ(orlan::CLng(item.at("QuoteItemStageSequence")), 55);
    EXPECT_EQ(orlan::CStr(item.at("InvoiceRunType")), "Agreed Charge Credit");
    // Item number 2 is enough to find the row, since Q1 alone has items in this test. Its stage
    // must still be 99.
    EXPECT_EQ(orlan::CLng(Scalar("SELECT QuoteItemStageSequence FROM QuoteItemAC WHERE ItemNumber = 2")), 99);
}

TEST_F(OrderAssignmentTest, OrdersBeingEditedArePassedOverAndNamed) {
    AddItems();
    AddFilter(1);
    // The billing terms flag is true, so both orders bill their order items, and the record lock
    // is the one thing that keeps them out.
    for (const char* quote : {"Q7", "Q9"}) {
        Insert("QuoteHeader", {{"QuoteNumber", quote}, {"CompanyID", 1}, {"CustomerCode", "C1"},
                               {"QuoteOrderTypeID", 2}, {"QuoteOrderTypeStatusID", 1}, {"RecordLockedFlag", true}});
        Insert("QuoteBillingTerms", {{"pbteQuoteNumber", quote}, {"pbteUseCurrentQuoteSaleDate", true}});
        AddItem(quote, 1);
    }
    // Locked orders do not fail the build: it returns true, takes the six items of the other
    // orders and names the rest in one message.
    ASSERT_TRUE(Build());
    EXPECT_EQ(AssignedKeys().size(), 6u);
    EXPECT_EQ(ItemKeys("QuoteNumber IN ('Q7', 'Q9') AND InvoiceRunID IS NULL"), (Keys{"Q7/AC/1", "Q9/AC/1"}));
    const auto messages = host.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "WARNING: Some Orders were not assigned to this run as they are currently being edited by another "
              "user.\r\n\r\nPlease re-run this filter at a later date to assign the following Orders to this "
              "run:-\r\n\r\nQ7,Q9");
    // The style is masked because it may hold other bits, such as buttons, beside the icon.
    EXPECT_EQ(messages[0].style & orlan::ui::vbExclamation, orlan::ui::vbExclamation);
    EXPECT_EQ(messages[0].title, "Orlan");

    // Once unlocked, Q9 is picked up by running the same filter again, and the new message names
    // Q7 alone. The messages accumulate, so the last one is read.
    Execute("UPDATE QuoteHeader SET RecordLockedFlag = 0 WHERE QuoteNumber = 'Q9'");
    ASSERT_TRUE(Build());
    EXPECT_THAT(host.Messages().back().text, ::testing::EndsWith(":-\r\n\r\nQ7"));
    EXPECT_EQ(ItemKeys("QuoteNumber = 'Q9' AND InvoiceRunID = 1"), Keys{"Q9/AC/1"});
}

TEST_F(OrderAssignmentTest, OnlyTheThreeAgreedChargeRunTypesAreServed) {
    AddItems();
    AddFilter(1);
    // A work row for the fixture's own user and process. It would be gone if the build had begun
    // to clear its work table before checking the run type.
    Insert("wkOrderItemsSelectedInvoicingDetail", {{"wkoiSystemUserID", "tester"}, {"wkoiSystemPID", 4242}});
    EXPECT_FALSE(Build(true, 1, "TM Service Invoice"));
    EXPECT_TRUE(AssignedKeys().empty());
    EXPECT_EQ(Count("wkOrderItemsSelectedInvoicingDetail"), 1);  // refused before anything was touched
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].point, "COMCL012-001");
    EXPECT_THAT(log[0].description, ::testing::HasSubstr("this run's type is \"TM Service Invoice\""));
    for (const char* type : {"Agreed Charge No Invoice", "Agreed Charge Credit"}) EXPECT_TRUE(Build(true, 1, type));
}

TEST_F(OrderAssignmentTest, ARunThatDoesNotExistTakesNoItems) {
    AddItems();
    AddFilter(1);
    // Only run 1 has a run record, so with good items and a matching filter the missing record of
    // run 4 is what fails the build.
    EXPECT_FALSE(Build(true, 4));
    EXPECT_TRUE(AssignedKeys(4).empty());
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL012-008"});
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"Error assigning Order items to Invoice Run - please contact Orlan support"});
}

// Another user marks the order's items between their reading and their saving.
class ChangedMeanwhile : public orlan::data::StatementWatcher {
public:
    // The change goes through a second connection, so it reaches the database outside the
    // connection under test.
    explicit ChangedMeanwhile(orlan::data::ConnectionPtr other) : other_(std::move(other)) {}
    bool Allow(std::string_view sql) override {
        // The first update of order items that mentions InvoiceRunID is the marking statement.
        // Waiting for it places the edit after the items were read and before they are saved.
        if (!done_ && sql.starts_with("UPDATE QuoteItemAC SET") && sql.find("InvoiceRunID") != sql.npos) {
            // The flag limits the edit to one, so later marking statements pass without another
            // change.
            done_ = true;
            other_->Execute("UPDATE QuoteItemAC SET InvoiceRunType = 'edited' WHERE QuoteNumber = 'Q1'");
        }
        // The marking statement itself is let through, so a failure comes from the changed row and
        // not from the watcher.
        return true;
    }

private:
    orlan::data::ConnectionPtr other_;
    bool done_ = false;
};

TEST_F(OrderAssignmentTest, AnItemChangedByAnotherUserMeanwhileFailsTheWholeAssignment) {
    AddItems();
    AddFilter(1);
    // The watcher is set after the seeding, so it sees only the statements of the build.
    db.Connection()->SetStatementWatcher(std::make_shared<ChangedMeanwhile>(db.OpenConnection()));
    EXPECT_FALSE(Build());
    db.Connection()->SetStatementWatcher(nullptr);
    // The Q2 and Q3 schedule items were not edited, yet they too must be left without a run.
    EXPECT_TRUE(AssignedKeys().empty());
    EXPECT_EQ(Count("wkOrderItemsSelectedInvoicingDetail"), 0);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL012-008"});
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"Error assigning Order items to Invoice Run - please contact Orlan support"});
}

// Makes the statement that moves the billing items fail.
class BillingStageFailure : public orlan::data::StatementWatcher {
public:
    bool Allow(std::string_view sql) override {
        // Only the stage update of the schedule table is refused. The statements that mark items
        // with the run pass, so there is something to undo.
        return !sql.starts_with("UPDATE QuoteBillingScheduleAC SET QuoteItemStageSequence");
    }
};

TEST_F(OrderAssignmentTest, AStageMoveThatFailsUndoesTheMarks) {
    AddItems();
    AddFilter(1);
    db.Connection()->SetStatementWatcher(std::make_shared<BillingStageFailure>());
    EXPECT_FALSE(Build());
    db.Connection()->SetStatementWatcher(nullptr);
    EXPECT_TRUE(AssignedKeys().empty());
    // No order item may be left at stage 55 either, although its own update was not refused.
    EXPECT_EQ(ItemKeys("QuoteItemStageSequence = 55"), Keys{});
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL012-009"});
}

TEST_F(OrderAssignmentTest, ARebuildWithoutTheFilterAssignsAndMovesNothing) {
    AddItems();
    AddFilter(1);
    AddItem("Q3", 1, {{"InvoiceRunID", 1}, {"SelectedForInvoiceGeneration", true}});
    // False means no new filter is applied. Q3/AC/1, already in the run, remains its only item,
    // stays at stage 5, and the run's last-updated time is never written.
    ASSERT_TRUE(Build(false));
    EXPECT_EQ(AssignedKeys(), Keys{"Q3/AC/1"});
    EXPECT_EQ(orlan::CLng(Scalar("SELECT QuoteItemStageSequence FROM QuoteItemAC WHERE QuoteNumber = 'Q3'")), 5);
    EXPECT_TRUE(Scalar("SELECT inrcLastUpdatedDateTime FROM InvoiceRunControl WHERE inrcInvoiceRunID = 1").IsNull());
}

}  // namespace
}  // namespace BillingEngine::testing
