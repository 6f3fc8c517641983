// The exchange rate of billed order items: an agreed-charge invoice locks
// each item at the rate it was charged at, a credit releases it at its
// currency's rate on its order date, an item whose rate changes is revalued,
// and its quote or order is reconciled again once the run's invoices stand.
#include "InvoiceCreationFixture.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"

namespace BillingEngine::testing {
namespace {

using orlan::Variant;

// Dates are serial day numbers, so adding 0.5 gives noon on 31 January 2024. A time of day that is
// not midnight shows that the as-at value is kept whole.
const orlan::Date kAsAt = orlan::Date(D(2024, 1, 31).Serial() + 0.5);

// The first tests call the locking or reconciling step by itself on hand-made working lines; the
// last two reach it through CreateInvoices and Generate. Working lines belong to user "tester" and
// process 4242, and an item's own row shows what the step did to it.
class OrderItemRevaluationTest : public InvoiceCreationTest {
protected:
    // A billed line of pro forma 1 for the order item (or, with item 0, the billing-schedule item) of Q1.
    void AddBilledLine(int orderItem, int scheduleItem, double chargingRate, const Row& changes = {}) const {
        // A line names its item in one of the two number columns and holds 0 in the other. Its
        // charging rate, effective date and as-at time are what an invoice copies to an item whose
        // rate changes.
        Insert("wkCustomerServiceReport",
               {{"wcspSystemUserID", "tester"}, {"wcspSystemPID", 4242}, {"Item", 1}, {"CustomerQuoteNumber", "Q1"},
                {"QuoteItemACItemNumber", orderItem}, {"QuoteBillingScheduleACItemNumber", scheduleItem},
                {"ChargingCurrencyRate", chargingRate}, {"ChargingCurrencyEffectiveDate", D(2024, 1, 2)},
                {"ChargingCurrencyAsAtDateTime", kAsAt}, {"PricesIncludeGST", false}},
               changes);
    }
    // An order item in US dollars at 0.65: 2 at 100 less 10 %, tax 10 %.
    void AddDollarItem(int item, const Row& changes = {}) const {
        // The TXC amounts are in the item's currency and are the source of a revaluation. They
        // agree with each other: 2 at 100 is 200, less 10 % is 180, and the discount of 20 with 10
        // % tax is 22. ItemPrice is 100 at 0.65, which is 65.
        Row row = {{"CurrencyCode", "USD"},        {"CurrencyRate", 0.65},
                   {"ItemQuantity", 2.0},          {"ItemDisc%", 10.0},
                   {"ItemTax%", 10.0},             {"ItemPrice", 65.0},
                   {"TXCItemPrice", 100.0},        {"TXCItemPriceIncludingTax", 110.0},
                   {"TXCItemGrossAmount", 200.0},  {"TXCItemDiscountedAmount", 180.0},
                   {"TXCItemDiscAmountIncludingTax", 22.0}, {"TXCItemTaxableCost", 0.0},
                   {"QuoteOrderDate", D(2024, 1, 10)}};
        AddOrderItem(item, orlan::testkit::WithChanges(row, changes));
    }
    // The calling object's ID is set here because the step stamps it on the items as the object
    // that locked or last updated them.
    std::unique_ptr<proforma::Generation> LockSteps(const std::string& runType) const {
        auto steps = Steps(runType);
        steps->mstrCallingObjectID = context.vstrCallingObjectID;
        return steps;
    }
    // Reading the first row throws when the item is missing, so a test stops there instead of
    // comparing against nothing.
    Values OrderItem(int item, const std::string& table = "QuoteItemAC") const {
        return RowsOf("SELECT * FROM " + table + " WHERE QuoteNumber = 'Q1' AND ItemNumber = " + std::to_string(item))
            .at(0);
    }
    // The condition should pick out a single working line. The mark on it says whether the quote
    // or order must be reconciled after its item changed rate.
    std::string Mark(const std::string& where) const {
        return FlagShown(Scalar("SELECT IsQuoteOrderRecalculateRequired FROM wkCustomerServiceReport WHERE " + where));
    }
};

TEST_F(OrderItemRevaluationTest, AnInvoiceLocksEachItemAtItsChargingRateAndRevaluesOnlyThoseWhoseRateChanged) {
    AddDollarItem(3);
    // This item already stands at the charging rate of its line, and "earlier" as its last updater
    // would be overwritten if the step treated it as changed.
    AddBillingItem(7, {{"CurrencyRate", 0.65}, {"CurrencyRateLastUpdatedBySystemUserID", "earlier"}});
    AddBilledLine(3, 0, 0.657891234);
    AddBilledLine(0, 7, 0.65);
    AddBilledLine(99, 0, 0.7);  // its item has gone
    // The line for item 99 finds no item. The step passes over it, still returns true, logs
    // nothing and leaves the line marked False.
    ASSERT_TRUE(LockSteps("Agreed Charge Invoice")->UpdateOrderItemCurrencyLocks(1, 7));

    const Values revalued = OrderItem(3);
    // The rate is stored with all nine decimals; only the amounts are rounded.
    EXPECT_DOUBLE_EQ(Num(revalued.at("CurrencyRate")), 0.657891234);
    EXPECT_EQ(orlan::CDate(revalued.at("CurrencyEffectiveDate")), D(2024, 1, 2));
    EXPECT_EQ(orlan::CDate(revalued.at("CurrencyAsAtDateTime")), kAsAt);
    EXPECT_EQ(Shown(revalued.at("CurrencyRateLastUpdatedBySystemUserID")), "tester");
    EXPECT_EQ(Shown(revalued.at("CurrencyRateLastUpdatedByObjectID")), context.vstrCallingObjectID);
    // The amounts fit together after rounding to cents: 131.58 less 118.42 is the discount of
    // 13.16, 10 % of 118.42 is the tax of 11.84, and 118.42 plus 11.84 is the nett of 130.26.
    const struct {
        const char* column;
        double amount;
    } amounts[] = {
        {"ItemPrice", 65.79},  // 65.7891234 to 65.789123, then to 65.79
        {"ItemPriceIncludingTax", 72.37},
        {"ItemGrossAmount", 131.58},  // the converted gross, not quantity times price
        {"ItemDiscountedAmount", 118.42},
        {"ItemDiscAmountIncludingTax", 14.47},
        {"ItemTaxableCost", 0},
        {"ItemDiscAmount", 13.16},
        {"ItemTaxAmount", 11.84},
        {"ItemNettAmount", 130.26},
    };
    for (const auto& a : amounts) EXPECT_DOUBLE_EQ(Num(revalued.at(a.column)), a.amount) << a.column;

    // At its own rate the billing-schedule item keeps its amounts: only its lock is written.
    const Values kept = OrderItem(7, "QuoteBillingScheduleAC");
    EXPECT_DOUBLE_EQ(Num(kept.at("ItemPrice")), 100);
    EXPECT_EQ(Shown(kept.at("CurrencyRateLastUpdatedBySystemUserID")), "earlier");
    // The line carried an effective date, but an item whose rate stays the same does not receive
    // it.
    EXPECT_TRUE(kept.at("CurrencyEffectiveDate").IsNull());
    // The lock is stamped on both items, whether or not the rate changed.
    for (const Values& item : {revalued, kept}) {
        EXPECT_EQ(FlagShown(item.at("CurrencyRateLockedFlag")), "True");
        EXPECT_FALSE(item.at("CurrencyRateLockedDateTime").IsNull());
        EXPECT_EQ(Shown(item.at("CurrencyRateLockedBySystemUserID")), "tester");
        EXPECT_EQ(Shown(item.at("CurrencyRateLockedByObjectID")), context.vstrCallingObjectID);
    }
    // Only a changed rate marks the line, so the quote is not reconciled for an item that was
    // merely locked.
    EXPECT_EQ(Mark("QuoteItemACItemNumber = 3"), "True");
    EXPECT_EQ(Mark("QuoteBillingScheduleACItemNumber = 7"), "False");
    EXPECT_EQ(Mark("QuoteItemACItemNumber = 99"), "False");
    EXPECT_TRUE(GenerationErrors().empty());
}

TEST_F(OrderItemRevaluationTest, ACreditReleasesEachItemAtItsCurrencysRateOnItsOrderDate) {
    // The rate takes effect on 1 January, before the order date of 10 January, and still applies
    // on that day. The effective date checked below is the rate's own and not the order date.
    AddExchangeRate("USD", "AUD", 0.66);
    // The three lock columns are filled beforehand so that the release can be seen to empty them.
    const Row locked = {{"CurrencyRateLockedFlag", true}, {"CurrencyRateLockedBySystemUserID", "earlier"},
                        {"CurrencyRateLockedByObjectID", "BILFM001"}, {"CurrencyRateLockedDateTime", kAsAt}};
    AddOrderItem(4, orlan::testkit::WithChanges(locked, {{"QuoteOrderDate", D(2024, 1, 10)}}));  // AUD at 1
    AddDollarItem(5, locked);
    // There is no rate for yen, so this item can be released but not revalued.
    AddDollarItem(6, orlan::testkit::WithChanges(locked, {{"CurrencyCode", "JPY"}, {"CurrencyRate", 0.0095}}));
    // A charging rate of 0.5 matches none of the expected rates, so a credit that used the line's
    // rate would show at once.
    for (int item : {4, 5, 6}) AddBilledLine(item, 0, 0.5);
    ASSERT_TRUE(LockSteps("Agreed Charge Credit")->UpdateOrderItemCurrencyLocks(1, 7));

    // Item 4 stays at 1, item 5 goes from 0.65 to 0.66 and its price from 65 to 66, and item 6
    // keeps 0.0095 and 65. Only item 5 is marked for reconciling.
    const struct {
        int item;
        double rate, price;
        const char* mark;
    } cases[] = {{4, 1, 10, "False"}, {5, 0.66, 66, "True"}, {6, 0.0095, 65, "False"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const Values item = OrderItem(c.item);
        EXPECT_DOUBLE_EQ(Num(item.at("CurrencyRate")), c.rate);
        EXPECT_DOUBLE_EQ(Num(item.at("ItemPrice")), c.price);
        EXPECT_EQ(FlagShown(item.at("CurrencyRateLockedFlag")), "False");
        // A release clears who locked the item, with what and when, and not just the flag.
        for (const char* column :
             {"CurrencyRateLockedDateTime", "CurrencyRateLockedBySystemUserID", "CurrencyRateLockedByObjectID"})
            EXPECT_TRUE(item.at(column).IsNull()) << column;
        EXPECT_EQ(Mark("QuoteItemACItemNumber = " + std::to_string(c.item)), c.mark);
    }
    const Values moved = OrderItem(5);
    EXPECT_EQ(orlan::CDate(moved.at("CurrencyEffectiveDate")), D(2024, 1, 1));
    EXPECT_FALSE(moved.at("CurrencyAsAtDateTime").IsNull());
    EXPECT_DOUBLE_EQ(Num(moved.at("ItemNettAmount")), 130.68);  // 132 less 13.20, plus tax 11.88
    // The yen item kept its rate and amounts, and the missing rate is told.
    EXPECT_DOUBLE_EQ(Num(OrderItem(6).at("ItemNettAmount")), 30.38);
    // A missing rate is logged, but the step still returned true and released the item.
    EXPECT_EQ(GenerationErrors(), std::vector<std::string>({"COMCL013-073"}));
    bool named = false;
    // The text is looked for in each row of the log, so its position among the rows does not
    // matter.
    for (const auto& row : ErrorLog())
        named = named || row.description.find("JPY to AUD on 2024-01-10 for item 6 of quote or order Q1") !=
                             std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(OrderItemRevaluationTest, AnItemThatCannotBeRevaluedFailsTheStep) {
    // The rate moves from 0.65 to 0.7, so the price must be converted again, and without a price
    // in the item's currency that cannot be done.
    AddDollarItem(3, {{"TXCItemPrice", Variant::Null()}});
    AddBilledLine(3, 0, 0.7);
    auto steps = LockSteps("Agreed Charge Invoice");
    EXPECT_FALSE(steps->UpdateOrderItemCurrencyLocks(1, 7));
    EXPECT_EQ(GenerationErrors(), std::vector<std::string>({"COMCL013-072"}));
    // A pro forma without billed lines has nothing to lock.
    EXPECT_TRUE(steps->UpdateOrderItemCurrencyLocks(2, 8));
}

TEST_F(OrderItemRevaluationTest, EachMarkedQuoteIsReconciledOnceAndThoseSetAsideAreReported) {
    // January 2024 is in the financial calendar; Q3 is dated outside it.
    Insert("FinancialCalendarTypes", {{"CalendarType", "NORMAL"}, {"DefaultTypeFlag", true}});
    Insert("FinancialCalendar", {{"CalendarType", "NORMAL"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "07"},
                                 {"StartDate", D(2024, 1, 1)}, {"EndDate", D(2024, 1, 31)}});
    // Each day needs its week-ending date. The integer division groups the days by seven: 10
    // January gives 9 / 7 = 1 and so 14 January.
    for (int day = 1; day <= 31; ++day)
        Insert("WEEKENDDAYS", {{"Days", D(2024, 1, day)}, {"Week End Date", D(2024, 1, 7 + 7 * ((day - 1) / 7))}});
    // This update has no condition and touches every quote, so it must come before Q3 is added; Q3
    // would otherwise lose its 2023 date and fall inside the calendar.
    Execute("UPDATE QuoteHeader SET TaxSystem = 2, QuoteDate = '2024-01-05', SaleDate = '2024-01-05', "
            "TMServiceBasedOnEstimate = 0, TMServiceBasedOnLineItems = 1, TMServiceBasedOnActual = 0");
    Insert("QuoteHeader", {{"QuoteNumber", "Q3"}, {"CompanyID", 1}, {"CustomerCode", "C1"}, {"TaxSystem", 2},
                           {"QuoteDate", D(2023, 6, 1)}, {"CurrencyCode", "AUD"}, {"PricesIncludeGST", false}});
    // The item is seeded as a revaluation leaves it, so the total expected for Q1 is its nett of
    // 130.26.
    AddDollarItem(1, {{"ItemPrice", 65.79}, {"ItemNettAmount", 130.26}, {"QuoteOrderDate", D(2024, 1, 5)},
                      {"RevenueDateFrom", D(2024, 1, 5)}});
    AddOrderItem(1, {{"QuoteNumber", "Q2"}, {"QuoteOrderDate", D(2024, 1, 5)}, {"RevenueDateFrom", D(2024, 1, 5)}});
    // Q1 is marked twice, one marked line has no quote number, and Q2 has a line without the mark.
    // Q1's total must still come out as one item's nett, not two.
    const struct {
        const char* quote;
        Variant mark;
    } lines[] = {{"Q1", true}, {"Q1", true}, {"Q3", true}, {"", true}, {"Q2", false}};
    for (const auto& line : lines)
        AddBilledLine(1, 0, 1, {{"CustomerQuoteNumber", line.quote}, {"IsQuoteOrderRecalculateRequired", line.mark}});

    auto steps = Steps("Agreed Charge Invoice");
    // Lines are marked and there is no reconciler, so the step fails with an error instead of
    // passing over the quotes.
    EXPECT_FALSE(steps->ReconcileRevaluedQuotesOrders());  // no reconciler to hand them to
    EXPECT_EQ(GenerationErrors(), std::vector<std::string>({"COMCL013-GP172"}));

    OrlanShared::CallerContext ownConnection = context;
    // The reconciler's copy of the context gives up the shared connection, while the context used
    // by the steps keeps its own.
    ownConnection.vadoDBConnection.reset();
    steps->mobjReconcileQuotesOrders = std::make_unique<SalesDesk::clsReconcileQuotesOrders>();
    steps->mobjReconcileQuotesOrders->pInitializeReconcileQuotesOrders(ownConnection);
    // A quote that is set aside does not fail the step: it returns true and Q3 is reported in the
    // log.
    ASSERT_TRUE(steps->ReconcileRevaluedQuotesOrders());
    // Q1's totals are worked out again from its revalued item; Q2 is not marked and Q3 was set aside.
    const auto quotes = RowsOf("SELECT QuoteNumber, ProductAmountIncTax FROM QuoteHeader ORDER BY QuoteNumber");
    ASSERT_EQ(quotes.size(), 3u);
    EXPECT_DOUBLE_EQ(Num(quotes[0].at("ProductAmountIncTax")), 130.26);
    EXPECT_TRUE(quotes[1].at("ProductAmountIncTax").IsNull());
    EXPECT_TRUE(quotes[2].at("ProductAmountIncTax").IsNull());
    // The log still holds the error from the first call, so only GP173 is new.
    EXPECT_EQ(GenerationErrors(), std::vector<std::string>({"COMCL013-GP172", "COMCL013-GP173"}));
    // The full stop directly after Q3 shows that the list names that quote alone.
    EXPECT_NE(ErrorLog().back().description.find("calendar covers it: Q3."), std::string::npos);
}

TEST_F(OrderItemRevaluationTest, ARunWhoseQuotesCannotBeReconciledKeepsItsInvoicesButIsNotClosed) {
    AddProForma(1);
    AddSummary(1, 1);
    // The pro forma's line is turned into a billed line for item 3 at 0.7. The item stands at
    // 0.65, so it is revalued and its quote then needs reconciling.
    Execute("UPDATE wkCustomerServiceReport SET Item = 1, CustomerQuoteNumber = 'Q1', QuoteItemACItemNumber = 3, "
            "ChargingCurrencyRate = 0.7, PricesIncludeGST = 0, Charge = 100, TaxRate = 10");
    AddDollarItem(3);
    auto steps = Steps("Agreed Charge Invoice");  // without a reconciler
    EXPECT_FALSE(steps->CreateInvoices());
    // The failure comes after the invoice is written, and nothing is undone: header, history, the
    // item's new rate and the invoice count all stay.
    EXPECT_EQ(Count("InvoiceHeader"), 1);
    EXPECT_EQ(Count("QuoteItemInvoiceHistory"), 1);
    EXPECT_DOUBLE_EQ(Num(OrderItem(3).at("CurrencyRate")), 0.7);
    EXPECT_EQ(steps->mlngNoOfInvoicesGenerated, 1);
    // The run keeps the open status it started with; a run that completes ends at 30.
    EXPECT_EQ(Shown(Run().at("inrcStatus")), "10");
    EXPECT_EQ(GenerationErrors(), std::vector<std::string>({"COMCL013-GP172"}));
}

TEST_F(OrderItemRevaluationTest, AnAgreedChargeInvoiceAndItsCreditInTwoCurrenciesLockReleaseAndRevalueTheItem) {
    // Q1 in US dollars, dated outside the (absent) financial calendar; Q2 in Australian dollars.
    Execute("UPDATE QuoteHeader SET CurrencyCode = 'USD', TaxSystem = 2, QuoteDate = '2024-01-05' "
            "WHERE QuoteNumber = 'Q1'");
    AddExchangeRate("USD", "AUD", 0.657891234);
    AddRun(2, "Agreed Charge Invoice");
    AddDollarItem(1);
    // Q2 has another customer and currency, so the run must produce two invoices, each with its
    // own rate.
    AddOrderItem(1, {{"QuoteNumber", "Q2"}, {"ProjectCode", "P2"}});
    ASSERT_TRUE(Generate(2));

    auto headers = InvoiceHeaders();
    ASSERT_EQ(headers.size(), 2u);
    // Nett is in the company's currency and the TXC gross in the customer's. For Q1 a gross of 200
    // in US dollars goes with a nett of 130.26 in Australian dollars.
    const struct {
        const char* number;
        const char* customer;
        const char* currency;
        double rate, nett, txcGross;
    } invoices[] = {{"00000007", "C1", "USD", 0.657891234, 130.26, 200}, {"00000008", "C2", "AUD", 1, 30.38, 30}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(invoices[i].number);
        EXPECT_EQ(Shown(headers[i].at("InvoiceNumber")), invoices[i].number);
        EXPECT_EQ(Shown(headers[i].at("CustomerCode")), invoices[i].customer);
        EXPECT_EQ(Shown(headers[i].at("CurrencyCode")), invoices[i].currency);
        EXPECT_DOUBLE_EQ(Num(headers[i].at("CurrencyRate")), invoices[i].rate);
        EXPECT_DOUBLE_EQ(Num(headers[i].at("InvoiceNettAmount")), invoices[i].nett);
        EXPECT_DOUBLE_EQ(Num(headers[i].at("TXCInvoiceGrossAmount")), invoices[i].txcGross);
    }
    Values item = OrderItem(1);
    EXPECT_DOUBLE_EQ(Num(item.at("CurrencyRate")), 0.657891234);
    EXPECT_DOUBLE_EQ(Num(item.at("ItemPrice")), 65.79);
    EXPECT_DOUBLE_EQ(Num(item.at("ItemNettAmount")), 130.26);
    EXPECT_EQ(FlagShown(item.at("CurrencyRateLockedFlag")), "True");
    // Q2's item stands at rate 1 both before and after, so it is locked while its price stays 10.
    const Values other = RowsOf("SELECT * FROM QuoteItemAC WHERE QuoteNumber = 'Q2'").at(0);
    EXPECT_EQ(FlagShown(other.at("CurrencyRateLockedFlag")), "True");
    EXPECT_DOUBLE_EQ(Num(other.at("ItemPrice")), 10);
    EXPECT_EQ(Count("QuoteItemInvoiceHistory", "qiihInvoiceRunID = 2"), 2);
    // The run closes at 30 although Q1 could not be reconciled. A quote set aside for its date is
    // only reported.
    EXPECT_EQ(Shown(Scalar("SELECT inrcStatus FROM InvoiceRunControl WHERE inrcInvoiceRunID = 2")), "30");
    // Only Q1 changed rate; SalesDesk sets it aside for its date, and that is told.
    EXPECT_EQ(GenerationErrors(), std::vector<std::string>({"COMCL013-GP173"}));
    EXPECT_NE(ErrorLog().back().description.find("calendar covers it: Q1."), std::string::npos);

    // The credit, when the dollar stands at 0.66 from the order date on.
    Execute("UPDATE QuoteItemAC SET InvoiceRunID = 3, InvoiceRunType = 'Agreed Charge Credit' "
            "WHERE QuoteNumber = 'Q1'");
    // This rate lies beside the earlier one of 0.657891234. Its effective date equals the order
    // date, and the credit must use it, so a rate counts from its first day.
    Insert("CurrencyExchangeRates", {{"cuexBaseCurrencyCode", "USD"}, {"cuexForeignCurrencyCode", "AUD"},
                                     {"cuexCurrencyType", "Daily"}, {"cuexEffectiveDate", D(2024, 1, 10)},
                                     {"cuexExchangeRate", 0.66}});
    AddRun(3, "Agreed Charge Credit");
    ASSERT_TRUE(Generate(3));
    const Values credit = RowsOf("SELECT * FROM InvoiceHeader WHERE InvoiceRunID = 3").at(0);
    EXPECT_EQ(Shown(credit.at("InvoiceNumber")), "00000009");
    EXPECT_EQ(Shown(credit.at("InvoiceType")), "CRN");
    // The credit is worked out at the release rate, not at the invoice's: 198 at 0.66 is 130.68,
    // against the 130.26 that was billed. Credit amounts are negative.
    EXPECT_DOUBLE_EQ(Num(credit.at("InvoiceNettAmount")), -130.68);
    const Values history = RowsOf("SELECT * FROM QuoteItemInvoiceHistory WHERE qiihInvoiceRunID = 3").at(0);
    EXPECT_EQ(Shown(history.at("qiihInvoiceNumber")), "00000009");
    // Excluding tax, the discounted 180 at 0.66 gives 118.80.
    EXPECT_DOUBLE_EQ(Num(history.at("qiihInvoiceItemAmountExTax")), -118.8);
    EXPECT_DOUBLE_EQ(Num(history.at("qiihInvoiceItemAmountIncTax")), -130.68);
    item = OrderItem(1);
    EXPECT_DOUBLE_EQ(Num(item.at("CurrencyRate")), 0.66);
    // The item takes the date of the newer rate, which shows which of the two was chosen.
    EXPECT_EQ(orlan::CDate(item.at("CurrencyEffectiveDate")), D(2024, 1, 10));
    EXPECT_DOUBLE_EQ(Num(item.at("ItemPrice")), 66);
    EXPECT_DOUBLE_EQ(Num(item.at("ItemNettAmount")), 130.68);
    EXPECT_EQ(FlagShown(item.at("CurrencyRateLockedFlag")), "False");
    EXPECT_TRUE(item.at("CurrencyRateLockedBySystemUserID").IsNull());
    EXPECT_EQ(Shown(Scalar("SELECT inrcStatus FROM InvoiceRunControl WHERE inrcInvoiceRunID = 3")), "30");
    // A completed run leaves no working lines behind.
    EXPECT_EQ(Count("wkCustomerServiceReport"), 0);
}

}  // namespace
}  // namespace BillingEngine::testing
