// The operations on an invoice run after selection: set-up, the gate, the
// stage moves, removing lines and items, accepting, rejecting and cancelling.
#include "BillingEngine/BillingEngine.h"
#include "RunOperationsFixture.h"
#include "clsGenerateInvoices/Keys.h"
#include "orlan/testkit/StatementFailure.h"

namespace BillingEngine::testing {
namespace {

using orlan::Variant;

// The settings are read when an object is initialised, so each change to the company is followed
// by a new object. The caller's context says USD, yet the company's AUD is what counts afterwards.
TEST_F(RunOperationsTest, SetUpTakesTheCompanysCurrencyAndSettings) {
    Execute("UPDATE Company SET WholesaleCompany = 1, PriceIncludesGST = 1");
    context.vstrCurrencyCode = "USD";
    clsGenerateInvoices other;
    other.pInitializeGenerateInvoices(context);
    EXPECT_EQ(ThisComponent().vstrCurrencyCode, "AUD");
    EXPECT_TRUE(other.pWholesaleCompany());
    EXPECT_TRUE(other.pCompanyPricesIncludeTax());
    EXPECT_EQ(other.pTaxSystem(), "GST");
    // A company with neither tax system leaves it empty.
    Execute("UPDATE Company SET TaxSystem = 0");
    clsGenerateInvoices untaxed;
    untaxed.pInitializeGenerateInvoices(context);
    EXPECT_EQ(untaxed.pTaxSystem(), "");
}

// The cases build on each other and must stay in this order. The second adds an unselected
// timesheet to run 1 and the third selects it; the fifth gives run 2 a selected billing item and
// the sixth adds an unselected one.
TEST_F(RunOperationsTest, TheGateTellsTheUserWhyGenerationCannotStart) {
    AddRun(2, "Agreed Charge Invoice");
    const struct {
        const char* name;
        std::int32_t run;
        const char* type;
        std::function<void()> setUp;
        const char* message;  // none: generation may start
    } cases[] = {
        {"no timesheets", 1, "TM Service Invoice", [] {},
         "Please assign timesheets to this invoice run prior to generating invoices."},
        {"an unselected timesheet", 1, "TM Service Invoice",
         [&] { AddLine(1, 2, {{"SelectedForInvoiceGeneration", false}}); },
         "Please remove non selected timesheets from this invoice run \r\nprior to generating invoices."},
        {"every timesheet selected", 1, "TM Service Invoice",
         [&] { Execute("UPDATE DAYSHEETDETAIL SET SelectedForInvoiceGeneration = 1"); }, nullptr},
        {"no order items", 2, "Agreed Charge Invoice", [] {},
         "Please assign order items to this invoice run prior to generating invoices."},
        {"billing items only, all selected", 2, "Agreed Charge Invoice",
         [&] { AddBillingItem(1, {{"SelectedForInvoiceGeneration", true}}); }, nullptr},
        {"an unselected billing item", 2, "Agreed Charge Invoice",
         [&] { AddBillingItem(2, {{"SelectedForInvoiceGeneration", false}}); },
         "Please remove non selected order items from this invoice run \r\nprior to generating invoices."},
    };
    // Another company's unselected lines of the same run number are not counted.
    Insert("Company", {{"CompanyID", 2}, {"CurrencyCode", "AUD"}});
    // The first case shows that this line is left out: run 1 must still be reported as having no
    // timesheets.
    AddLine(9, 3, {{"ProjectCompanyID", 2}, {"SelectedForInvoiceGeneration", false}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        // Messages pile up over the cases, so each case compares with the count before its call:
        // one more when generation is refused, none when it may start.
        const size_t shown = MessageTexts().size();
        EXPECT_EQ(ops->pOkToProceedWithInvoiceGeneration(c.run, c.type), c.message == nullptr);
        const auto texts = MessageTexts();
        if (c.message) {
            ASSERT_EQ(texts.size(), shown + 1);
            EXPECT_EQ(texts.back(), c.message);
        } else {
            EXPECT_EQ(texts.size(), shown);
        }
    }
    EXPECT_TRUE(OperationErrors().empty());
}

// The type must match the run's own exactly. A valid type of another kind, the right one in small
// letters and an unknown text are all refused by the four operations, before the item or its
// history is touched.
TEST_F(RunOperationsTest, ARunTypeThatIsNotTheRunsOwnIsRefusedAndChangesNothing) {
    AddRun(2, "Agreed Charge Invoice");
    AddOrderItem(1);
    AddHistory("Q1", "AC", 1, "00000007", 2);
    for (const char* type : {"Agreed Charge Credit", "agreed charge invoice", "Something"}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(ops->pOkToProceedWithInvoiceGeneration(2, type));
        EXPECT_FALSE(ops->pRemoveOrderItemRecordFromInvoiceRun(2, type));
        EXPECT_FALSE(ops->pUpdateOrderItemStatusForInvoiceGeneration(2, type));
        EXPECT_FALSE(ops->pCancelInvoiceRun(2, type));
    }
    EXPECT_EQ(Shown(OrderItem(1).at("QuoteItemStageSequence")), "55");
    EXPECT_EQ(Count("QuoteItemInvoiceHistory"), 1);
    // Three types times four operations, with one entry for each refusal.
    EXPECT_EQ(OperationErrors().size(), 12u);
    // A billing control outside 0 to 2 answers False and touches nothing.
    EXPECT_FALSE(ops->pRemoveOrderItemRecordFromInvoiceRun(2, "Agreed Charge Invoice", 3));
    EXPECT_EQ(Count("QuoteItemInvoiceHistory"), 1);
}

TEST_F(RunOperationsTest, TimesheetLinesMoveToTheirNextAndSystemControlledStages) {
    AddLine(1, 2, {{"TimeApprovalChargeStageID", 150}});
    AddLine(2, 3, {{"TimeApprovalChargeStageID", 155}});
    AddLine(3, 4, {{"TimeApprovalChargeStageID", 199}});
    Insert("Company", {{"CompanyID", 2}, {"CurrencyCode", "AUD"}});
    AddLine(4, 5, {{"TimeApprovalChargeStageID", 150}, {"ProjectCompanyID", 2}});
    ASSERT_TRUE(ops->pUpdateTimesheetStatusForInvoiceGeneration(1));
    EXPECT_EQ(Shown(Line(1).at("TimeApprovalChargeStageID")), "155");
    EXPECT_EQ(Shown(Line(2).at("TimeApprovalChargeStageID")), "160");
    EXPECT_EQ(Shown(Line(3).at("TimeApprovalChargeStageID")), "199");
    EXPECT_EQ(Shown(Line(4).at("TimeApprovalChargeStageID")), "150");

    // A no-invoice run: time-and-materials lines to 70 unposted and 99 posted;
    // other bases move only once posted.
    Execute("DELETE FROM DAYSHEETDETAIL");
    AddRun(3, "TM Service No Invoice");
    const struct {
        bool posted;
        const char* basis;
        const char* stage;
    } rules[] = {{false, "TM", "170"}, {true, "TM", "199"}, {false, "AC", "160"}, {true, "AC", "199"}};
    int item = 0;
    for (const auto& r : rules) {
        ++item;
        // All four lines start at 160, so a line the rules leave alone still shows 160. Only the
        // unposted line of basis AC does.
        AddLine(item, item + 1, {{"InvoiceRunID", 3}, {"InvoiceRunType", "TM Service No Invoice"},
                                  {"TimeApprovalChargeStageID", 160}, {"HoursPostedToSales", r.posted},
                                  {"ServiceChargeBasis", r.basis}});
    }
    ASSERT_TRUE(ops->pUpdateTimesheetStatusForProcessTimesheets(3));
    item = 0;
    for (const auto& r : rules) EXPECT_EQ(Shown(Line(++item).at("TimeApprovalChargeStageID")), r.stage) << item;
}

TEST_F(RunOperationsTest, LinesAtAStageTheProcessDoesNotHaveKeepItAndAreNamedWhileTheOthersMove) {
    AddLine(1, 2, {{"TimeApprovalChargeStageID", 150}});
    AddLine(2, 3, {{"TimeApprovalChargeStageID", 977}});
    AddLine(3, 4, {{"TimeApprovalChargeStageID", 155}});
    AddLine(4, 5, {{"TimeApprovalChargeStageID", 977}});
    EXPECT_FALSE(ops->pUpdateTimesheetStatusForInvoiceGeneration(1));
    EXPECT_EQ(Shown(Line(1).at("TimeApprovalChargeStageID")), "155");
    EXPECT_EQ(Shown(Line(2).at("TimeApprovalChargeStageID")), "977");
    EXPECT_EQ(Shown(Line(3).at("TimeApprovalChargeStageID")), "160");
    EXPECT_EQ(Shown(Line(4).at("TimeApprovalChargeStageID")), "977");
    EXPECT_EQ(OperationErrors(), std::vector<std::string>({"COMCL008-007"}));
}

// The posted line still reaches 199, because its target stage exists, while the unposted one needs
// the deleted stage and stays at 160. The move isn't undone as a whole, unlike an accept that
// meets the same gap.
TEST_F(RunOperationsTest, ALineWithNoStageToGoToKeepsItsStageAndTheMoveFails) {
    // Stage 70 is missing from the process: the no-invoice rule has nowhere to go.
    Execute("DELETE FROM TimesheetAppProStages WHERE tiasProcessStageID = 170");
    AddRun(3, "TM Service No Invoice");
    AddLine(1, 2, {{"InvoiceRunID", 3}, {"InvoiceRunType", "TM Service No Invoice"}, {"TimeApprovalChargeStageID", 160}});
    AddLine(2, 3, {{"InvoiceRunID", 3}, {"InvoiceRunType", "TM Service No Invoice"}, {"TimeApprovalChargeStageID", 160},
                   {"HoursPostedToSales", true}});
    EXPECT_FALSE(ops->pUpdateTimesheetStatusForProcessTimesheets(3));
    EXPECT_EQ(Shown(Line(1).at("TimeApprovalChargeStageID")), "160");
    EXPECT_EQ(Shown(Line(2).at("TimeApprovalChargeStageID")), "199");
    EXPECT_EQ(OperationErrors(), std::vector<std::string>({"COMCL008-008"}));
}

// The stages here are sequences, not stage IDs. An invoice run goes 5, 55, 60 and then stays; a
// credit run starts from the finished 99 and goes to 55 and 60; a no-invoice run goes from 5 to 55
// and straight on to 99.
TEST_F(RunOperationsTest, OrderItemsMoveByTheirRunType) {
    const struct {
        const char* type;
        int before;
        int after;
    } moves[] = {{"Agreed Charge Invoice", 5, 55},  {"Agreed Charge Invoice", 55, 60},
                 {"Agreed Charge Invoice", 60, 60}, {"Agreed Charge Credit", 99, 55},
                 {"Agreed Charge Credit", 55, 60},  {"Agreed Charge No Invoice", 5, 55},
                 {"Agreed Charge No Invoice", 55, 99}};
    // Every move gets a run of its own, and the run number also serves as the item number in both
    // tables, so the checks below can find the rows by it.
    std::int32_t run = 10;
    for (const auto& m : moves) {
        AddRun(run, m.type);
        AddOrderItem(run, {{"InvoiceRunID", run}, {"InvoiceRunType", m.type}, {"QuoteItemStageSequence", m.before}});
        AddBillingItem(run, {{"InvoiceRunID", run}, {"InvoiceRunType", m.type}, {"QuoteItemStageSequence", m.before}});
        ++run;
    }
    run = 10;
    for (const auto& m : moves) {
        // Even runs (10, 12, 14 and 16) go through the invoice-generation method and odd ones (11,
        // 13 and 15) through the process-orders method. Each move is thus checked by one of the
        // two, for an order item and a billing item alike.
        SCOPED_TRACE(std::string(m.type) + " from " + std::to_string(m.before));
        // The two methods make the same moves.
        ASSERT_TRUE(run % 2 ? ops->pUpdateOrderItemStatusForProcessOrders(run, m.type)
                            : ops->pUpdateOrderItemStatusForInvoiceGeneration(run, m.type));
        EXPECT_EQ(Shown(OrderItem(run).at("QuoteItemStageSequence")), std::to_string(m.after));
        EXPECT_EQ(Shown(OrderItem(run, "QuoteBillingScheduleAC").at("QuoteItemStageSequence")), std::to_string(m.after));
        ++run;
    }
}

// A key is text in the form of an SQL condition that names one row, and the parser takes it apart
// into values. A doubled quote stands for a single one, so 'O''Neil' reads as O'Neil, and a date
// may stand in quotes or between # signs. Building a key from the parsed values and parsing it
// again gives the same employee.
TEST(RunKeys, KeysAreReadBackIntoValuesAndAnythingElseIsRefused) {
    const auto line = runkeys::ParseTimesheetLineKey(
        "DAYSHEETDETAIL.[Week End Date] = '2024-01-07' AND DAYSHEETDETAIL.[Employee Number] = 'O''Neil' AND "
        "DAYSHEETDETAIL.[Item Number] = 12 AND DAYSHEETDETAIL.[Todays Date] = #2024-01-02#");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->employeeNumber, "O'Neil");
    EXPECT_EQ(line->itemNumber, 12);
    EXPECT_EQ(line->todaysDate, orlan::DateSerial(2024, 1, 2));
    EXPECT_EQ(runkeys::ParseTimesheetLineKey(runkeys::BuildTimesheetLineKey(*line))->employeeNumber, "O'Neil");
    const auto item = runkeys::ParseOrderItemKey("QuoteItemAC.QuoteNumber = 'Q''7' AND QuoteItemAC.ItemNumber = 4");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->quoteNumber, "Q'7");
    EXPECT_EQ(item->itemNumber, 4);
    // The whole text must fit the pattern. Refused are an empty key, a condition without the
    // expected columns, a date that doesn't exist (30 February) and an added OR, which would make
    // the condition match other lines too.
    for (const char* bad :
         {"", "1 = 1", "DAYSHEETDETAIL.[Week End Date] = '2024-02-30' AND DAYSHEETDETAIL.[Employee Number] = 'E1' AND "
                       "DAYSHEETDETAIL.[Item Number] = 1 AND DAYSHEETDETAIL.[Todays Date] = '2024-01-02'",
          "DAYSHEETDETAIL.[Week End Date] = '2024-01-07' AND DAYSHEETDETAIL.[Employee Number] = 'E1' OR 1 = 1 --' AND "
          "DAYSHEETDETAIL.[Item Number] = 1 AND DAYSHEETDETAIL.[Todays Date] = '2024-01-02'"})
        EXPECT_FALSE(runkeys::ParseTimesheetLineKey(bad)) << bad;
    // An order item key needs both parts in full. The third text lacks the quote number and the
    // fourth has no value for the item.
    for (const char* bad : {"QuoteItemAC.QuoteNumber = 'Q1' AND QuoteItemAC.ItemNumber = 4 OR 1 = 1",
                            "QuoteItemAC.QuoteNumber = 'Q1' OR 'a' = 'a' AND QuoteItemAC.ItemNumber = 4",
                            "QuoteItemAC.ItemNumber = 4", "QuoteItemAC.QuoteNumber = 'Q1' AND QuoteItemAC.ItemNumber ="})
        EXPECT_FALSE(runkeys::ParseOrderItemKey(bad)) << bad;
}

TEST_F(RunOperationsTest, ARemovedLineGoesBackRepricedWhenItsRateMovedAndUnlocked) {
    AddExchangeRate("USD", "AUD", 0.6666667);
    // Line 1: charged in USD at an older rate; line 2: rate unchanged; line 3: another company.
    AddBilledLine(1, "00000007", {{"CustomerQuoteCurrencyCode", "USD"}, {"TXCDefaultBillableRate", 100.0},
                                  {"ChargingCurrencyRate", 0.5}, {"Employee Number", "O'Neil"}});
    AddBilledLine(2, "00000007", {{"ChargingCurrencyEffectiveDate", D(2023, 5, 1)}});
    Insert("Company", {{"CompanyID", 2}, {"CurrencyCode", "AUD"}});
    AddBilledLine(3, "00000007", {{"ProjectCompanyID", 2}});
    const std::string key =
        "DAYSHEETDETAIL.[Week End Date] = '2024-01-07' AND DAYSHEETDETAIL.[Employee Number] = 'O''Neil' AND "
        "DAYSHEETDETAIL.[Item Number] = 1 AND DAYSHEETDETAIL.[Todays Date] = '2024-01-01'";
    ASSERT_TRUE(ops->pRemoveTimesheetRecordFromInvoiceRun(1, key));
    Values line = Line(1);
    EXPECT_DOUBLE_EQ(Num(line.at("DefaultBillableRate")), 66.67);
    EXPECT_DOUBLE_EQ(Num(line.at("ChargingCurrencyRate")), 0.6666667);
    EXPECT_EQ(Shown(line.at("TimeApprovalChargeStageID")), "150");
    EXPECT_EQ(Shown(line.at("ChargingCurrencyRateLastUpdatedBySystemUserID")), "tester");
    // Everything that tied the line to the run and its invoice is cleared, so another run can take
    // it up. The previous stage is cleared as well, once the line has gone back to it.
    for (const char* column : {"PreviousTimeApprovalChargeStageID", "InvoiceNumber", "InvoiceRunID", "InvoiceRunType",
                               "InvoiceItemNumber", "ChargingCurrencyRateLockedBySystemUserID"})
        EXPECT_TRUE(line.at(column).IsNull()) << column;
    EXPECT_EQ(FlagShown(line.at("ChargingCurrencyRateLockedFlag")), "False");
    // With a key only the named line leaves the run. The call without one, below, takes all that
    // remain for this company.
    EXPECT_EQ(Shown(Line(2).at("InvoiceRunID")), "1");

    // The rest of the run: the equal rate keeps its rates and effective date, but leaves the run unlocked.
    ASSERT_TRUE(ops->pRemoveTimesheetRecordFromInvoiceRun(1));
    line = Line(2);
    EXPECT_DOUBLE_EQ(Num(line.at("DefaultBillableRate")), 120);
    EXPECT_EQ(orlan::CDate(line.at("ChargingCurrencyEffectiveDate")), D(2023, 5, 1));
    EXPECT_TRUE(line.at("InvoiceRunID").IsNull());
    EXPECT_EQ(FlagShown(line.at("ChargingCurrencyRateLockedFlag")), "False");
    // The other company's line of the same run number stays.
    EXPECT_EQ(Shown(Line(3).at("InvoiceRunID")), "1");
    EXPECT_EQ(Shown(Line(3).at("TimeApprovalChargeStageID")), "160");
    EXPECT_TRUE(OperationErrors().empty());
}

// The unreadable key is refused outright: treating it as no key would remove the whole run. The
// missing JPY rate is different. The line leaves the run unlocked with its old rates and the call
// answers True, though an entry is logged. Hence two entries but only one False.
TEST_F(RunOperationsTest, ALineWithoutAnExchangeRateKeepsItsRatesAndAnUnreadableKeyChangesNothing) {
    AddBilledLine(1, "00000007", {{"CustomerQuoteCurrencyCode", "JPY"}, {"ChargingCurrencyRate", 0.01}});
    EXPECT_FALSE(ops->pRemoveTimesheetRecordFromInvoiceRun(1, "DAYSHEETDETAIL.[Item Number] = 1 OR 1 = 1"));
    EXPECT_EQ(Shown(Line(1).at("InvoiceRunID")), "1");
    ASSERT_TRUE(ops->pRemoveTimesheetRecordFromInvoiceRun(1));
    const Values line = Line(1);
    EXPECT_DOUBLE_EQ(Num(line.at("DefaultBillableRate")), 120);
    EXPECT_DOUBLE_EQ(Num(line.at("ChargingCurrencyRate")), 0.01);
    EXPECT_TRUE(line.at("InvoiceRunID").IsNull());
    EXPECT_EQ(FlagShown(line.at("ChargingCurrencyRateLockedFlag")), "False");
    EXPECT_EQ(OperationErrors(), std::vector<std::string>({"COMCL008-002", "COMCL008-002"}));
}

// Items 1 and 2 are in USD at the new rate of 1.5, so a price of 10 becomes 15 and the amounts
// that depend on it follow. Item 3 goes back too, but its price stays at 10.
TEST_F(RunOperationsTest, ItemsOfAnInvoiceRunGoBackToStageFiveRepricedAndTheirQuoteMarkedOnce) {
    AddRun(2, "Agreed Charge Invoice");
    AddExchangeRate("USD", "AUD", 1.5);
    for (int item : {1, 2})
        AddOrderItem(item, {{"CurrencyCode", "USD"}, {"QuoteOrderDate", D(2024, 1, 10)},
                            {"CurrencyRateLockedFlag", true}});
    AddOrderItem(3, {{"QuoteOrderDate", D(2024, 1, 10)}});  // AUD at 1: not re-priced
    for (int item : {1, 2, 3}) AddHistory("Q1", "AC", item, "00000007", 2);
    AddHistory("Q1", "AC", 1, "00000003", 1);  // an earlier run's history stays
    ASSERT_TRUE(ops->pRemoveOrderItemRecordFromInvoiceRun(2, "Agreed Charge Invoice", 1));
    const Values item = OrderItem(1);
    EXPECT_EQ(Shown(item.at("QuoteItemStageSequence")), "5");
    EXPECT_TRUE(item.at("InvoiceRunID").IsNull());
    EXPECT_DOUBLE_EQ(Num(item.at("CurrencyRate")), 1.5);
    EXPECT_DOUBLE_EQ(Num(item.at("ItemPrice")), 15);
    EXPECT_DOUBLE_EQ(Num(item.at("ItemDiscountedAmount")), 40.5);
    EXPECT_DOUBLE_EQ(Num(item.at("ItemTaxAmount")), 5.06);
    EXPECT_EQ(FlagShown(item.at("CurrencyRateLockedFlag")), "False");
    EXPECT_EQ(orlan::CDate(item.at("CurrencyRateLockedDateTime")), orlan::Date());
    EXPECT_DOUBLE_EQ(Num(OrderItem(3).at("ItemPrice")), 10);
    // Run 2's three history rows are deleted and the one of run 1 is left.
    EXPECT_EQ(Count("QuoteItemInvoiceHistory"), 1);
    // There is one mark for each re-priced item: items 1 and 2, but not item 3.
    EXPECT_EQ(Count("wkCustomerServiceReport", "CustomerCode = 'REVALUE' AND CustomerQuoteNumber = 'Q1'"), 2);
    EXPECT_TRUE(OperationErrors().empty());
}

// A credit run borrows items that an earlier run had billed, and removing them has to give them
// back. The history tells which run that was: 17 comes after 12 for item 1. For item 2 it is 25,
// although that is higher than the credit run's own 20, so only the rows of run 20 itself are
// passed over. Item 3 has no other run and ends with none, still at stage 99.
TEST_F(RunOperationsTest, ItemsOfACreditRunGoBackToTheRunThatBilledThemLast) {
    AddRun(20, "Agreed Charge Credit");
    const struct {
        int item;
        std::vector<int> earlierRuns;
        const char* backTo;
    } cases[] = {{1, {12, 17}, "17"}, {2, {12, 25}, "25"}, {3, {}, "Null"}};
    for (const auto& c : cases) {
        AddOrderItem(c.item, {{"InvoiceRunID", 20}, {"InvoiceRunType", "Agreed Charge Credit"}});
        AddBillingItem(c.item, {{"InvoiceRunID", 20}, {"InvoiceRunType", "Agreed Charge Credit"}});
        // The invoice number is made from the run and the item, such as 121 for run 12 and item 1,
        // so no two of them share one.
        for (int earlier : c.earlierRuns)
            for (const char* type : {"AC", "BS"})
                AddHistory("Q1", type, c.item, "0000" + std::to_string(earlier * 10 + c.item), earlier);
        for (const char* type : {"AC", "BS"}) AddHistory("Q1", type, c.item, "0000999" + std::to_string(c.item), 20);
    }
    ASSERT_TRUE(ops->pRemoveOrderItemRecordFromInvoiceRun(20, "Agreed Charge Credit"));
    for (const auto& c : cases)
        for (const char* table : {"QuoteItemAC", "QuoteBillingScheduleAC"}) {
            SCOPED_TRACE(std::string(table) + " " + std::to_string(c.item));
            const Values item = OrderItem(c.item, table);
            EXPECT_EQ(Shown(item.at("QuoteItemStageSequence")), "99");
            EXPECT_EQ(Shown(item.at("InvoiceRunID")), c.backTo);
            const bool found = !c.earlierRuns.empty();
            EXPECT_EQ(FlagShown(item.at("SelectedForInvoiceGeneration")), found ? "True" : "False");
            // Without an earlier run an order item is unlocked, a billing-schedule item locked now.
            const bool locked = found || std::string(table) == "QuoteBillingScheduleAC";
            EXPECT_EQ(FlagShown(item.at("CurrencyRateLockedFlag")), locked ? "True" : "False");
        }
    EXPECT_EQ(Count("QuoteItemInvoiceHistory", "qiihInvoiceRunID = 20"), 0);
    // Items 1 and 2 have two earlier runs each, in two tables, which makes eight rows. The credit
    // run's own six are gone.
    EXPECT_EQ(Count("QuoteItemInvoiceHistory"), 8);
}

// An unposted time-and-materials line goes to 170. A posted one goes to 199, unless it has an
// accrual that is not yet reversed: then it waits at 170 (A1 without R1). Lines of another basis
// stay at 160 until they are posted and then go to 199.
TEST_F(RunOperationsTest, AcceptingMovesTheInvoicesLinesByTheStageRules) {
    AddInvoice("00000007", 1);
    const struct {
        bool posted;
        const char* basis;
        const char* accrual;
        const char* reversal;
        const char* stage;
    } rules[] = {{false, "TM", nullptr, nullptr, "170"}, {true, "TM", "A1", nullptr, "170"},
                 {true, "TM", "A1", "R1", "199"},         {true, "TM", nullptr, nullptr, "199"},
                 {false, "AC", nullptr, nullptr, "160"},  {true, "AC", nullptr, nullptr, "199"}};
    int item = 0;
    for (const auto& r : rules)
        AddBilledLine(++item, "00000007",
                      {{"HoursPostedToSales", r.posted}, {"ServiceChargeBasis", r.basis},
                       {"DebtorAccrualReference", r.accrual ? Variant(r.accrual) : Variant::Null()},
                       {"DebtorReverseAccrualReference", r.reversal ? Variant(r.reversal) : Variant::Null()}});
    AddBilledLine(++item, "00000008");  // another invoice's line
    ASSERT_TRUE(ops->pAcceptInvoiceFromInvoiceRun(1, "TM Service Invoice", "00000007"));
    item = 0;
    for (const auto& r : rules) {
        const Values line = Line(++item);
        EXPECT_EQ(Shown(line.at("TimeApprovalChargeStageID")), r.stage) << item;
        // An accept clears the previous stage, since the line is not meant to go back. Unlike a
        // reject, it leaves the line in its run with the rate still locked.
        EXPECT_TRUE(line.at("PreviousTimeApprovalChargeStageID").IsNull());
        EXPECT_EQ(Shown(line.at("InvoiceRunID")), "1");
        EXPECT_EQ(FlagShown(line.at("ChargingCurrencyRateLockedFlag")), "True");
    }
    EXPECT_EQ(Shown(Line(item + 1).at("TimeApprovalChargeStageID")), "160");
    EXPECT_EQ(Shown(Scalar("SELECT Status FROM InvoiceHeader WHERE InvoiceNumber = '00000007'")), "30");
    // Accepted now: neither a second accept nor a reject touches it.
    EXPECT_FALSE(ops->pAcceptInvoiceFromInvoiceRun(1, "TM Service Invoice", "00000007"));
    EXPECT_FALSE(ops->pRejectInvoiceFromInvoiceRun(1, "TM Service Invoice", "00000007"));
    EXPECT_EQ(InvoiceRows("00000007"), 7);
    EXPECT_EQ(PooledNumbers(), 0);
    EXPECT_EQ(OperationErrors(), std::vector<std::string>({"COMCL008-027", "COMCL008-027"}));
}

TEST_F(RunOperationsTest, AcceptingOnlyTakesAnInvoiceOfTheRunAndCompanyAwaitingReview) {
    AddRun(3, "TM Service Invoice");
    AddInvoice("00000007", 3);   // another run
    AddInvoice("00000008", 1, "15", 2);  // another company
    AddInvoice("00000009", 1, "99");  // posted
    AddBilledLine(1, "00000008");
    for (const char* number : {"00000007", "00000008", "00000009", "00000010"})
        EXPECT_FALSE(ops->pAcceptInvoiceFromInvoiceRun(1, "TM Service Invoice", number)) << number;
    EXPECT_EQ(Count("InvoiceHeader", "Status = '30'"), 0);
    EXPECT_EQ(Shown(Line(1).at("TimeApprovalChargeStageID")), "160");
    EXPECT_EQ(OperationErrors().size(), 4u);
}

TEST_F(RunOperationsTest, ALineWithNoStageToGoToRollsTheWholeAcceptBack) {
    Execute("DELETE FROM TimesheetAppProStages WHERE tiasProcessStageID = 170");
    AddInvoice("00000007", 1);
    AddBilledLine(1, "00000007", {{"HoursPostedToSales", true}});  // to 99: exists
    AddBilledLine(2, "00000007");                                 // to 70: missing
    EXPECT_FALSE(ops->pAcceptInvoiceFromInvoiceRun(1, "TM Service Invoice", "00000007"));
    for (int item : {1, 2}) {
        EXPECT_EQ(Shown(Line(item).at("TimeApprovalChargeStageID")), "160");
        EXPECT_EQ(Shown(Line(item).at("PreviousTimeApprovalChargeStageID")), "150");
    }
    EXPECT_EQ(Shown(Scalar("SELECT Status FROM InvoiceHeader WHERE InvoiceNumber = '00000007'")), "15");
    EXPECT_EQ(OperationErrors(), std::vector<std::string>({"COMCL008202"}));
}

// Another user moves a line of the invoice between its reading and the accept's writing.
class LineMovedMeanwhile : public orlan::data::StatementWatcher {
public:
    LineMovedMeanwhile(orlan::data::ConnectionPtr other, std::string change)
        : other_(std::move(other)), change_(std::move(change)) {}
    bool Allow(std::string_view sql) override {
        // This prefix has to match the start of the accept's own stage update. If that statement
        // were worded differently, the change would never run and the accept would succeed. The
        // flag limits the change to the first of the line updates.
        if (!done_ && sql.starts_with("UPDATE DAYSHEETDETAIL SET TimeApprovalChargeStageID")) {
            done_ = true;
            other_->Execute(change_);
        }
        return true;
    }

private:
    orlan::data::ConnectionPtr other_;
    std::string change_;
    bool done_ = false;
};

// The accept must find each line as it read it, in both stage columns. The first case moves the
// stage itself back to 150. The second leaves the stage at 160 and only blanks the previous one,
// and that alone is enough to fail the accept.
TEST_F(RunOperationsTest, ALineMovedByAnotherUserMeanwhileFailsTheWholeAccept) {
    const struct {
        const char* invoice;
        const char* change;
    } cases[] = {{"00000007", "TimeApprovalChargeStageID = 150"}, {"00000008", "PreviousTimeApprovalChargeStageID = NULL"}};
    int item = 0;
    for (const auto& c : cases) {
        AddInvoice(c.invoice, 1);
        const int first = item + 1;
        // The other user changes the middle one of three lines, so there is one line before it and
        // one after it to show that the accept left nothing behind. The middle line itself isn't
        // checked, because it carries the other user's change.
        for (int i = 0; i < 3; ++i) AddBilledLine(++item, c.invoice);
        const std::string change = std::string("UPDATE DAYSHEETDETAIL SET ") + c.change +
                                   " WHERE \"Item Number\" = " + std::to_string(first + 1);
        db.Connection()->SetStatementWatcher(std::make_shared<LineMovedMeanwhile>(db.OpenConnection(), change));
        EXPECT_FALSE(ops->pAcceptInvoiceFromInvoiceRun(1, "TM Service Invoice", c.invoice)) << c.change;
        db.Connection()->SetStatementWatcher(nullptr);
        for (const int unmoved : {first, first + 2}) {
            EXPECT_EQ(Shown(Line(unmoved).at("TimeApprovalChargeStageID")), "160") << c.change;
            EXPECT_EQ(Shown(Line(unmoved).at("PreviousTimeApprovalChargeStageID")), "150") << c.change;
        }
        EXPECT_EQ(Shown(Scalar(std::string("SELECT Status FROM InvoiceHeader WHERE InvoiceNumber = '") + c.invoice +
                               "'")),
                  "15")
            << c.change;
    }
    EXPECT_EQ(OperationErrors(), std::vector<std::string>({"COMCL008202", "COMCL008202"}));
}

// The check for changes by another user has to treat a blank previous stage as equal to a blank
// one. In SQL a plain comparison with NULL is never true, so such a line would otherwise look
// changed and fail the accept.
TEST_F(RunOperationsTest, AcceptingMovesALineWhosePreviousStageIsBlank) {
    AddInvoice("00000007", 1);
    AddBilledLine(1, "00000007", {{"PreviousTimeApprovalChargeStageID", Variant::Null()}});
    ASSERT_TRUE(ops->pAcceptInvoiceFromInvoiceRun(1, "TM Service Invoice", "00000007"));
    EXPECT_EQ(Shown(Line(1).at("TimeApprovalChargeStageID")), "170");
    EXPECT_TRUE(Line(1).at("PreviousTimeApprovalChargeStageID").IsNull());
}

// An order item carries no invoice number; its history row ties it to the invoice. Item 1 has such
// a row and goes from 60 back to 5, out of the run, unselected and unlocked, ready to be billed
// again. Item 2 is in the same run without a row for this invoice and stays at 60.
TEST_F(RunOperationsTest, AcceptingACreditInvoiceClearsTheItemsThatComeBackToStageFive) {
    AddRun(2, "Agreed Charge Credit");
    AddInvoice("00000007", 2);
    AddOrderItem(1, {{"InvoiceRunType", "Agreed Charge Credit"}, {"QuoteItemStageSequence", 60},
                     {"CurrencyRateLockedFlag", true}, {"SelectedForInvoiceGeneration", true}});
    AddOrderItem(2, {{"InvoiceRunType", "Agreed Charge Credit"}, {"QuoteItemStageSequence", 60}});
    AddHistory("Q1", "AC", 1, "00000007", 2, "Agreed Charge Credit");
    ASSERT_TRUE(ops->pAcceptInvoiceFromInvoiceRun(2, "Agreed Charge Credit", "00000007"));
    const Values item = OrderItem(1);
    EXPECT_EQ(Shown(item.at("QuoteItemStageSequence")), "5");
    EXPECT_TRUE(item.at("InvoiceRunID").IsNull());
    EXPECT_EQ(FlagShown(item.at("SelectedForInvoiceGeneration")), "False");
    EXPECT_EQ(FlagShown(item.at("CurrencyRateLockedFlag")), "False");
    EXPECT_EQ(orlan::CDate(item.at("CurrencyRateLockedDateTime")), orlan::Date());
    EXPECT_EQ(Shown(OrderItem(2).at("QuoteItemStageSequence")), "60");
}

// The deletes must filter by company as well as number, or company 2's invoice of the same number
// would go too. The employee O'Neil checks that a quote in a line's data doesn't break the
// statements that return it.
TEST_F(RunOperationsTest, RejectingReturnsTheLinesDeletesTheInvoiceAndPoolsItsNumber) {
    AddInvoice("00000007", 1);
    AddInvoice("00000007", 1, "15", 2);  // the same number in another company
    AddBilledLine(1, "00000007");
    AddBilledLine(2, "00000007", {{"Employee Number", "O'Neil"}});
    ASSERT_TRUE(ops->pRejectInvoiceFromInvoiceRun(1, "TM Service Invoice", "00000007"));
    for (int item : {1, 2}) {
        const Values line = Line(item);
        EXPECT_EQ(Shown(line.at("TimeApprovalChargeStageID")), "150");
        EXPECT_TRUE(line.at("InvoiceNumber").IsNull());
        EXPECT_TRUE(line.at("InvoiceRunID").IsNull());
    }
    EXPECT_EQ(InvoiceRows("00000007"), 0);
    EXPECT_EQ(InvoiceRows("00000007", 2), 7);
    // The invoice number is text with leading zeros, the pooled number is numeric: 00000007 goes
    // in as 7, once, flagged as unallocated.
    EXPECT_EQ(Count("DocumentNumbersAllocated", "dnuaDocumentNumber = 7 AND dnuaDocumentType = '001' AND "
                                                "dnuaUnallocatedFlag <> 0 AND CompanyID = 1"),
              1);
    EXPECT_TRUE(OperationErrors().empty());
}

// The reject is repeated with a failure at a different statement each time, and after each one the
// lines, the invoice's rows and the pool must be as before. This shows that returning lines,
// deleting the invoice and pooling its number form one transaction.
TEST_F(RunOperationsTest, AFailureAtAnyStatementOfARejectLeavesEverythingAsItWas) {
    const auto snapshot = [this] {
        return std::make_tuple(RowsOf("SELECT * FROM DAYSHEETDETAIL ORDER BY \"Item Number\""), InvoiceRows("00000007"),
                               Count("DocumentNumbersAllocated"));
    };
    decltype(snapshot()) before;
    bool rejected = false;
    const long statements = orlan::testkit::ForEachFailingStatement(
        db.Connection(),
        [&] {
            // Each round starts from empty tables, because an earlier round may have committed its
            // reject. The snapshot is taken last, when the data is complete.
            Execute("DELETE FROM DAYSHEETDETAIL");
            for (const char* table : {"InvoiceHeader", "InvoiceItem", "InvoiceGSTTotals", "InvoiceProjectServiceRevAlloc",
                                      "DocumentNumberUserDefinedTexts", "InvoiceEmailRecipientGroups",
                                      "InvoiceEmailRecipientAddresses", "DocumentNumbersAllocated"})
                Execute(std::string("DELETE FROM ") + table);
            AddInvoice("00000007", 1);
            AddBilledLine(1, "00000007");
            AddBilledLine(2, "00000007");
            before = snapshot();
        },
        [&] { rejected = ops->pRejectInvoiceFromInvoiceRun(1, "TM Service Invoice", "00000007"); },
        [&](long failing) {
            if (failing == 0) return;
            SCOPED_TRACE(failing);
            EXPECT_FALSE(rejected);
            const auto after = snapshot();
            // Releasing the run's claim comes after the commit: the reject
            // stands when it fails, and the failure is the answer.
            const auto errors = ErrorLog();
            // A round is recognised as this late failure by the text of its last log entry, so
            // that text and this search must be changed together. Here the invoice has to be gone
            // although the answer was False.
            if (!errors.empty() && errors.back().description.find(":- Release Invoice run 1.") != std::string::npos) {
                EXPECT_EQ(std::get<1>(after), 0);
                return;
            }
            EXPECT_EQ(std::get<1>(after), std::get<1>(before));
            EXPECT_EQ(std::get<2>(after), std::get<2>(before));
            const auto& linesBefore = std::get<0>(before);
            const auto& linesAfter = std::get<0>(after);
            // The sizes must agree before the rows are compared by index, so a difference stops
            // the check here.
            ASSERT_EQ(linesAfter.size(), linesBefore.size());
            for (size_t i = 0; i < linesAfter.size(); ++i)
                for (const char* column : {"TimeApprovalChargeStageID", "InvoiceNumber", "InvoiceRunID"})
                    EXPECT_EQ(Shown(linesAfter[i].at(column)), Shown(linesBefore[i].at(column)));
        });
    // Guards against a pass without content: if the reject ended early after a few statements, the
    // checks above would have covered very little.
    EXPECT_GT(statements, 10);
}

// Order item 1 and billing item 1 share their number and both belong to this invoice, so both
// tables must be updated. Order item 2 is in the same run but was billed by 00000008, so it keeps
// its stage and its history row.
TEST_F(RunOperationsTest, RejectingAnAgreedChargeInvoiceReturnsItsItemsAndReconcilesAfterTheCommit) {
    AddRun(2, "Agreed Charge Invoice");
    AddInvoice("00000007", 2);
    AddExchangeRate("USD", "AUD", 1.5);
    AddOrderItem(1, {{"CurrencyCode", "USD"}, {"QuoteOrderDate", D(2024, 1, 10)}, {"QuoteItemStageSequence", 60}});
    AddBillingItem(1, {{"QuoteOrderDate", D(2024, 1, 10)}, {"QuoteItemStageSequence", 60}});
    AddOrderItem(2, {{"QuoteOrderDate", D(2024, 1, 10)}, {"QuoteItemStageSequence", 60}});  // another invoice's
    AddHistory("Q1", "AC", 1, "00000007", 2);
    AddHistory("Q1", "BS", 1, "00000007", 2);
    AddHistory("Q1", "AC", 2, "00000008", 2);
    // A mark of an earlier operation is cleared first.
    Insert("wkCustomerServiceReport", {{"wcspSystemUserID", "tester"}, {"wcspSystemPID", 4242},
                                       {"CustomerCode", "REVALUE"}, {"CustomerQuoteNumber", "Q2"},
                                       {"IsQuoteOrderRecalculateRequired", true}});
    ASSERT_TRUE(ops->pRejectInvoiceFromInvoiceRun(2, "Agreed Charge Invoice", "00000007"));
    EXPECT_EQ(Shown(OrderItem(1).at("QuoteItemStageSequence")), "5");
    EXPECT_DOUBLE_EQ(Num(OrderItem(1).at("ItemPrice")), 15);
    EXPECT_EQ(Shown(OrderItem(1, "QuoteBillingScheduleAC").at("QuoteItemStageSequence")), "5");
    EXPECT_EQ(Shown(OrderItem(2).at("QuoteItemStageSequence")), "60");
    EXPECT_EQ(Count("QuoteItemInvoiceHistory"), 1);
    EXPECT_EQ(InvoiceRows("00000007"), 0);
    // The old mark carried the same user and process ID as this caller. Left in place, it would
    // have passed Q2 on as a quote to reconcile although this reject never touched it.
    EXPECT_EQ(Count("wkCustomerServiceReport", "CustomerQuoteNumber = 'Q2'"), 0);
    EXPECT_EQ(Count("wkCustomerServiceReport", "CustomerQuoteNumber = 'Q1'"), 1);
    // The quote was reconciled on SalesDesk's own connection, after the commit.
    EXPECT_TRUE(OperationErrors().empty());
}

TEST_F(RunOperationsTest, CancellingATimeRunLeavesAcceptedInvoicesAndTheirLinesStanding) {
    AddInvoice("00000007", 1, "30");
    AddInvoice("00000008", 1);
    AddBilledLine(1, "00000007", {{"PreviousTimeApprovalChargeStageID", Variant::Null()},
                                  {"TimeApprovalChargeStageID", 170}});
    AddBilledLine(2, "00000008");
    AddLine(3, 4, {{"PreviousTimeApprovalChargeStageID", 150}, {"TimeApprovalChargeStageID", 155}});
    ASSERT_TRUE(ops->pCancelInvoiceRun(1, "TM Service Invoice"));
    EXPECT_EQ(Shown(Line(1).at("TimeApprovalChargeStageID")), "170");
    EXPECT_EQ(Shown(Line(1).at("InvoiceNumber")), "00000007");
    for (int item : {2, 3}) {
        EXPECT_EQ(Shown(Line(item).at("TimeApprovalChargeStageID")), "150");
        EXPECT_TRUE(Line(item).at("InvoiceRunID").IsNull());
    }
    EXPECT_EQ(InvoiceRows("00000007"), 7);
    EXPECT_EQ(InvoiceRows("00000008"), 0);
    EXPECT_EQ(Count("DocumentNumbersAllocated", "dnuaDocumentNumber = 8"), 1);
    EXPECT_EQ(Count("DocumentNumbersAllocated", "dnuaDocumentNumber = 7"), 0);
    EXPECT_EQ(OperationErrors(), std::vector<std::string>({"COMCL008-001"}));
    // Run again, it finds nothing more to do.
    ASSERT_TRUE(ops->pCancelInvoiceRun(1, "TM Service Invoice"));
    EXPECT_EQ(Count("DocumentNumbersAllocated"), 1);
}

// Item 1 was billed by the accepted invoice, so it keeps its stage, its run and its history row.
// Item 2 goes back with the rejected invoice. Billing item 3 has no history, so no invoice covers
// it, and the cancel has to return it to stage 5 separately.
TEST_F(RunOperationsTest, CancellingAnAgreedChargeRunLeavesTheItemsOfAcceptedInvoices) {
    AddRun(2, "Agreed Charge Invoice");
    AddInvoice("00000007", 2, "30");
    AddInvoice("00000008", 2);
    AddOrderItem(1, {{"QuoteOrderDate", D(2024, 1, 10)}, {"QuoteItemStageSequence", 99}});
    AddOrderItem(2, {{"QuoteOrderDate", D(2024, 1, 10)}, {"QuoteItemStageSequence", 60}});
    AddBillingItem(3, {{"QuoteOrderDate", D(2024, 1, 10)}});
    AddHistory("Q1", "AC", 1, "00000007", 2);
    AddHistory("Q1", "AC", 2, "00000008", 2);
    ASSERT_TRUE(ops->pCancelInvoiceRun(2, "Agreed Charge Invoice"));
    EXPECT_EQ(Shown(OrderItem(1).at("QuoteItemStageSequence")), "99");
    EXPECT_EQ(Shown(OrderItem(1).at("InvoiceRunID")), "2");
    EXPECT_EQ(Shown(OrderItem(2).at("QuoteItemStageSequence")), "5");
    EXPECT_EQ(Shown(OrderItem(3, "QuoteBillingScheduleAC").at("QuoteItemStageSequence")), "5");
    EXPECT_EQ(Count("QuoteItemInvoiceHistory"), 1);
    EXPECT_EQ(InvoiceRows("00000007"), 7);
    EXPECT_EQ(InvoiceRows("00000008"), 0);
    EXPECT_EQ(PooledNumbers(), 1);
}

}  // namespace
}  // namespace BillingEngine::testing

namespace BillingEngine::testing {
namespace {

TEST_F(RunOperationsTest, EachRevaluedQuoteIsHandedToSalesDeskOnceAndThoseSetAsideAreNamed) {
    AddRun(2, "Agreed Charge Invoice");
    AddExchangeRate("USD", "AUD", 1.5);
    Execute("UPDATE QuoteHeader SET TaxSystem = 2, QuoteDate = '2024-01-10'");
    // Q1 has two re-priced items and Q2 has one. That makes three marks below, but the report
    // names each quote once.
    for (const auto& [quote, item] : {std::pair{"Q1", 1}, {"Q1", 2}, {"Q2", 3}})
        AddOrderItem(item, {{"QuoteNumber", quote}, {"CurrencyCode", "USD"}, {"QuoteOrderDate", D(2024, 1, 10)}});
    // Marks of another logon are not this cancel's.
    Insert("wkCustomerServiceReport", {{"wcspSystemUserID", "tester"}, {"wcspSystemPID", 9}, {"CustomerCode", "REVALUE"},
                                       {"CustomerQuoteNumber", "Q9"}, {"IsQuoteOrderRecalculateRequired", true}});
    ASSERT_TRUE(ops->pCancelInvoiceRun(2, "Agreed Charge Invoice"));
    // The marks are told apart by process ID as well as user: 4242 is this caller's, while the Q9
    // mark has the same user with 9. Without the process ID, Q9 would be handed over too.
    EXPECT_EQ(Count("wkCustomerServiceReport", "CustomerCode = 'REVALUE' AND wcspSystemPID = 4242"), 3);
    const auto log = ErrorLog();
    std::vector<std::string> reports;
    for (const auto& row : log)
        if (row.point == "COMCL008-GI173") reports.push_back(row.description);
    // Neither quote's dates lie on a financial calendar here: SalesDesk sets each aside, once.
    std::string points;
    // Collects the whole log only to be printed if the check after it fails. That check has to
    // stop the test, since the lines below read the first report.
    for (const auto& row : log) points += row.point + " " + row.description + "\n";
    ASSERT_EQ(reports.size(), 1u) << points;
    EXPECT_NE(reports[0].find("Q1, Q2."), std::string::npos) << reports[0];
    EXPECT_EQ(reports[0].find("Q9"), std::string::npos);
}

}  // namespace
}  // namespace BillingEngine::testing
