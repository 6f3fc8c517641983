// A quote of agreed-charge items and its agreed-charge billing schedule,
// reconciled end to end: every value table, the header totals and the tax.
#include <gtest/gtest.h>

#include "ReconcileFixture.h"

namespace SalesDesk::testing {
namespace {

// An item's amounts: including tax, its tax, its gross excluding tax, and twice each in the quote's currency.
Row Amounts(double amount, double tax) {
    // Mind the column names: ItemNettAmount holds the amount with tax and ItemGrossAmount the
    // amount without it. Amounts(110, 10) gives 110, 10 and 100, then 220, 20 and 200 in the
    // quote's currency.
    return {{"ItemNettAmount", amount}, {"ItemTaxAmount", tax}, {"ItemGrossAmount", amount - tax},
            {"TXCItemNettAmount", 2 * amount}, {"TXCItemTaxAmount", 2 * tax},
            {"TXCItemGrossAmount", 2 * (amount - tax)}};
}

// GoogleTest constructs the fixture anew for each test, so the tests start from the same
// unreconciled Q1 and each one calls Reconcile itself.
class AgreedChargeQuoteTest : public ReconcileTest {
protected:
    // The items differ in kind, project, sale date and billing date so that a row put in the wrong
    // place shows up in some table. What an item doesn't name comes from the fixture's defaults,
    // on which the expected figures also depend.
    AgreedChargeQuoteTest() {
        AddQuote("Q1");
        // On the quote date, 2 days of 480 minutes: 16 hours.
        AddItem("Q1", 1, "SE", With(Amounts(110, 10), {{"ItemUnit", "DAY"}, {"ItemQuantity", 2.0}}));
        // A provisional variation, billed in July.
        AddItem("Q1", 2, "SE",
                With(Amounts(220, 20), {{"ItemQuantity", 2.0}, {"ProvisionalAmount", true},
                                        {"QuoteOrderDate", D(2019, 7, 10)}, {"RevenueDateFrom", D(2019, 7, 20)}}));
        // The sale stays on the quote date but the billing moves to 1 September, so this item sits
        // in 2020/01 by sale and in 2020/03 by billing date.
        AddItem("Q1", 3, "PP", With(Amounts(55, 5), {{"ProjectCode", "P2"}, {"RevenueDateFrom", D(2019, 9, 1)}}));
        // With a null project the item is expected under the eight tildes of kNoCode, not dropped.
        // Its date of 5 August is after the quote date, which makes it a variation sale.
        AddItem("Q1", 4, "SW", With(Amounts(33, 3), {{"ProjectCode", orlan::Variant::Null()},
                                                     {"QuoteOrderDate", D(2019, 8, 5)}}));
        // A credit.
        AddItem("Q1", 5, "MI", Amounts(-11, -1));
        // No kind of ours: nowhere.
        AddItem("Q1", 6, "XX", Amounts(1000, 100));
        // Names no amounts, so the default 110 with 10 tax applies, and the quantity of 3 is
        // expected as 3 hours.
        AddBillingScheduleItem("Q1", 1, "SE", {{"ItemQuantity", 3.0}});
        // Keeps the default project P1, unlike item 3, the product in P2. Schedule figures that
        // came from the items instead would therefore show under the wrong project.
        AddBillingScheduleItem("Q1", 2, "PP", {{"ItemNettAmount", 55.0}, {"ItemTaxAmount", 5.0},
                                               {"RevenueDateFrom", D(2019, 9, 1)}});
    }
};

// The figures of the two services (one on the quote date, one a provisional variation) and the credit.
Figures ServicesAndCredit(const std::string& p, bool split) {
    // The items add up as 110 + 220 = 330 with tax and 100 + 200 = 300 without, and as 16 + 2 = 18
    // hours. Provisional amounts are counted in these totals and repeated in the ProvOnly columns.
    Figures figures = {{p + "ServiceAmountIncTax", 330}, {p + "ServiceAmountExTax", 300},
                       {p + "ServiceAmountProvOnlyIncTax", 220}, {p + "ServiceAmountProvOnlyExTax", 200},
                       {p + "ServiceHours", 18}, {p + "ServiceHoursProvOnly", 2},
                       {p + "MiscAmountIncTax", -11}, {p + "MiscAmountExTax", -10}};
    // The split divides the same totals by sale: 110 original plus 220 variation is the 330 above.
    // The credit was sold on the quote date, so all of it is original.
    if (split)
        for (const auto& [name, value] : Figures{{p + "ServiceOriginalSaleAmountIncTax", 110},
                                                 {p + "ServiceOriginalSaleAmountExTax", 100},
                                                 {p + "ServiceVariationSaleAmountIncTax", 220},
                                                 {p + "ServiceVariationSaleAmountExTax", 200},
                                                 {p + "MiscOriginalSaleAmountIncTax", -11},
                                                 {p + "MiscOriginalSaleAmountExTax", -10}})
            figures[name] = value;
    return figures;
}

// Column names are put together from prefix, kind and sale, as in "qpcr" + "Product" +
// "OriginalSale" + "AmountIncTax". A null sale leaves out the split, as the billing date and
// billing schedule tables need.
Figures Kind(const std::string& p, const std::string& word, double inc, double ex, const char* sale = nullptr) {
    Figures figures = {{p + word + "AmountIncTax", inc}, {p + word + "AmountExTax", ex}};
    if (sale) {
        figures[p + word + sale + "AmountIncTax"] = inc;
        figures[p + word + sale + "AmountExTax"] = ex;
    }
    return figures;
}

// A provisional service has its amounts and hours both in the plain columns and in the ProvOnly
// ones. The sale split isn't included; a caller that wants it merges in a Kind with a sale.
Figures Service(const std::string& p, double inc, double ex, double hours, bool provisional = false) {
    Figures figures = Kind(p, "Service", inc, ex);
    figures[p + "ServiceHours"] = hours;
    if (provisional) {
        figures[p + "ServiceAmountProvOnlyIncTax"] = inc;
        figures[p + "ServiceAmountProvOnlyExTax"] = ex;
        figures[p + "ServiceHoursProvOnly"] = hours;
    }
    return figures;
}

// Doesn't add figures up: where both sides hold a column, insert keeps the value of a. Merging
// Service with a split Kind of the same amounts is therefore harmless, but two different services
// would lose the second one's figures.
Figures Merged(Figures a, const Figures& b) {
    a.insert(b.begin(), b.end());
    return a;
}

TEST_F(AgreedChargeQuoteTest, EveryItemReachesItsProjectPeriodAndWeekInTheQuoteTables) {
    Reconcile("Q1");
    // Item 6, of the unknown kind XX, is passed over without an error being logged; its 1000 must
    // also be missing from the tables below.
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
    std::map<std::string, std::vector<Values>> tables;
    for (const char* table : {"QuoteProjectCrossReference", "QuoteProjectPeriodValues", "QuoteProjectPeriodBDValues",
                              "QuoteProjectWeekValues", "QuoteProjectWeekBDValues"})
        tables[table] = ValueRows(table, "Q1");
    ExpectValueRows(tables.at("QuoteProjectCrossReference"),
                    {{"P1", ServicesAndCredit("qpcr", true)},
                     {"P2", Kind("qpcr", "Product", 55, 50, "OriginalSale")},
                     {"~~~~~~~~", Kind("qpcr", "Software", 33, 30, "VariationSale")}},
                    "cross reference");
    // Periods here follow the sale date: July falls in 2020/01 and 5 August in 2020/02. Both
    // services were sold in July, so they share a row.
    ExpectValueRows(tables.at("QuoteProjectPeriodValues"),
                    {{"P1 2020/01", ServicesAndCredit("qppv", true)},
                     {"P2 2020/01", Kind("qppv", "Product", 55, 50, "OriginalSale")},
                     {"~~~~~~~~ 2020/02", Kind("qppv", "Software", 33, 30, "VariationSale")}},
                    "periods");
    // The same items placed by RevenueDateFrom: 20 July keeps the variation in 2020/01, while the
    // first service and the credit move to 2020/02.
    ExpectValueRows(tables.at("QuoteProjectPeriodBDValues"),
                    {{"P1 2020/01", Service("qppv", 220, 200, 2, true)},
                     {"P1 2020/02", Merged(Service("qppv", 110, 100, 16), Kind("qppv", "Misc", -11, -10))},
                     {"P2 2020/03", Kind("qppv", "Product", 55, 50)},
                     {"~~~~~~~~ 2020/02", Kind("qppv", "Software", 33, 30)}},
                    "periods by billing date");
    // A week is named by the Sunday that ends it: Wednesday 10 July 2019 falls in 2019-07-14 and
    // Monday 5 August in 2019-08-11. The two services, together in one period, separate here.
    ExpectValueRows(tables.at("QuoteProjectWeekValues"),
                    {{"P1 2019-07-07", Merged(Merged(Service("qpwv", 110, 100, 16),
                                                     Kind("qpwv", "Service", 110, 100, "OriginalSale")),
                                              Kind("qpwv", "Misc", -11, -10, "OriginalSale"))},
                     {"P1 2019-07-14", Merged(Service("qpwv", 220, 200, 2, true),
                                              Kind("qpwv", "Service", 220, 200, "VariationSale"))},
                     {"P2 2019-07-07", Kind("qpwv", "Product", 55, 50, "OriginalSale")},
                     {"~~~~~~~~ 2019-08-11", Kind("qpwv", "Software", 33, 30, "VariationSale")}},
                    "weeks");
    // 20 July 2019 is a Saturday and belongs to 2019-07-21; 1 September is itself a Sunday and so
    // names its own week.
    ExpectValueRows(tables.at("QuoteProjectWeekBDValues"),
                    {{"P1 2019-07-21", Service("qpwv", 220, 200, 2, true)},
                     {"P1 2019-08-18", Merged(Service("qpwv", 110, 100, 16), Kind("qpwv", "Misc", -11, -10))},
                     {"P2 2019-09-01", Kind("qpwv", "Product", 55, 50)},
                     {"~~~~~~~~ 2019-08-18", Kind("qpwv", "Software", 33, 30)}},
                    "weeks by billing date");
}

TEST_F(AgreedChargeQuoteTest, TheBillingScheduleReachesOnlyTheBillingScheduleTablesWithoutTheSaleSplit) {
    Reconcile("Q1");
    std::map<std::string, std::vector<Values>> tables;
    for (const char* table : {"QuoteProjectBillingScheduleCrossReference", "QuoteProjectPeriodBillingScheduleValues",
                              "QuoteProjectPeriodBillingScheduleBDValues", "QuoteProjectWeekBillingScheduleValues",
                              "QuoteProjectWeekBillingScheduleBDValues"})
        tables[table] = ValueRows(table, "Q1");
    // Service and product both belong to P1 and have no column in common, so merging them loses
    // nothing.
    const Figures both = Merged(Service("qpcr", 110, 100, 3), Kind("qpcr", "Product", 55, 50));
    ExpectValueRows(tables.at("QuoteProjectBillingScheduleCrossReference"), {{"P1", both}}, "cross reference");
    ExpectValueRows(tables.at("QuoteProjectPeriodBillingScheduleValues"),
                    {{"P1 2020/01", Merged(Service("qppv", 110, 100, 3), Kind("qppv", "Product", 55, 50))}},
                    "periods");
    ExpectValueRows(tables.at("QuoteProjectPeriodBillingScheduleBDValues"),
                    {{"P1 2020/02", Service("qppv", 110, 100, 3)}, {"P1 2020/03", Kind("qppv", "Product", 55, 50)}},
                    "periods by billing date");
    ExpectValueRows(tables.at("QuoteProjectWeekBillingScheduleValues"),
                    {{"P1 2019-07-07", Merged(Service("qpwv", 110, 100, 3), Kind("qpwv", "Product", 55, 50))}},
                    "weeks");
    ExpectValueRows(tables.at("QuoteProjectWeekBillingScheduleBDValues"),
                    {{"P1 2019-08-18", Service("qpwv", 110, 100, 3)}, {"P1 2019-09-01", Kind("qpwv", "Product", 55, 50)}},
                    "weeks by billing date");
}

TEST_F(AgreedChargeQuoteTest, TheHeaderCarriesTheItemTotalsAndTheTax) {
    Reconcile("Q1");
    const Values header = QuoteHeaderRow("Q1");
    // Items 1 to 5 give 100 + 200 + 50 + 30 - 10 = 370 without tax and 10 + 20 + 5 + 3 - 1 = 37
    // tax, together 407. The TXC columns are twice that, and item 6 isn't counted among the 5
    // lines.
    const std::map<std::string, double> expected = {
        {"NoOfLineItems", 5}, {"QuoteAmount", 370}, {"DiscountAmount", 0}, {"TaxAmount", 37}, {"ChargeAmount", 407},
        {"TXCQuoteAmount", 740}, {"TXCDiscountAmount", 0}, {"TXCTaxAmount", 74}, {"TXCChargeAmount", 814},
        {"ServiceAmountIncTax", 330}, {"ServiceAmountExTax", 300}, {"ServiceOriginalSaleAmountIncTax", 110},
        {"ServiceOriginalSaleAmountExTax", 100}, {"ServiceVariationSaleAmountIncTax", 220},
        {"ServiceVariationSaleAmountExTax", 200}, {"TXCServiceAmountIncTax", 660}, {"TXCServiceAmountExTax", 600},
        {"ProductAmountIncTax", 55}, {"ProductOriginalSaleAmountExTax", 50}, {"ProductVariationSaleAmountIncTax", 0},
        {"SoftwareAmountExTax", 30}, {"SoftwareVariationSaleAmountIncTax", 33}, {"SoftwareOriginalSaleAmountIncTax", 0},
        {"TXCSoftwareAmountIncTax", 66}, {"MiscAmountIncTax", -11}, {"MiscOriginalSaleAmountExTax", -10},
        {"TMServiceAmountIncTax", 0}, {"TMServiceAmountExTax", 0}};
    for (const auto& [column, value] : expected) EXPECT_DOUBLE_EQ(orlan::CDbl(header.at(column)), value) << column;
    // Not on the actual basis: the actual columns are not written.
    EXPECT_TRUE(header.at("TMActualServiceHours").IsNull());
}

TEST_F(AgreedChargeQuoteTest, ARebuildGivesTheSameRowsAndNoOtherQuoteIsTouched) {
    AddQuote("Q2");
    AddItem("Q2", 1, "SE");
    Reconcile("Q2");
    // Taken before Q1 is reconciled, so that the comparison at the end covers both of Q1's runs.
    const auto other = AllValueRows("Q2");
    Reconcile("Q1");
    const auto first = AllValueRows("Q1");
    Reconcile("Q1");
    // Equal rows after a second run mean that the first run's rows were replaced; rows merely
    // added would leave the table with duplicates.
    EXPECT_EQ(AllValueRows("Q1"), first);
    EXPECT_EQ(AllValueRows("Q2"), other);
    EXPECT_EQ(orlan::CDbl(QuoteHeaderRow("Q1").at("QuoteAmount")), 370);
}

TEST_F(AgreedChargeQuoteTest, OnlyTheCrossReferenceTablesWhenAskedSo) {
    AddVersion("Q1", 1);
    Reconcile("Q1", false, true);
    EXPECT_EQ(reconcile.pNumberOfRecordsReconciled(), 1);
    // One row for each of P1, P2 and the code for no project, as in a full run, while the header
    // amounts below stay null.
    EXPECT_EQ(ValueRows("QuoteProjectCrossReference", "Q1").size(), 3u);
    EXPECT_TRUE(QuoteHeaderRow("Q1").at("QuoteAmount").IsNull());
    EXPECT_EQ(Count("QuoteVersionHeader", "QuoteAmount IS NULL"), 1);
}

TEST_F(AgreedChargeQuoteTest, ATaxCodeTheCompanyLacksKeepsTheRulesTotalsAndIsReportedOncePerQuoteAndCode) {
    AddQuote("Q7");
    AddItem("Q7", 1, "SE", {{"ItemNettAmount", 5555.0}, {"ItemTaxAmount", 505.0}});
    // If the unknown code's tax were counted, the header's 505 would become at least 505 + 570 =
    // 1075.
    AddItem("Q7", 2, "PP", {{"ItemTaxCode", "VAT"}, {"ItemNettAmount", 5700.0}, {"ItemTaxAmount", 570.0}});
    AddItem("Q7", 3, "MI", {{"ItemTaxCode", "ZZZ"}});
    AddVersion("Q7", 1);
    // Uses VAT a second time within Q7, through a version, to check that the version doesn't
    // report the code again.
    AddVersionItem("Q7", 1, 1, "PP", {{"ItemTaxCode", "VAT"}});
    AddQuote("Q8");
    AddItem("Q8", 1, "PP", {{"ItemTaxCode", "VAT"}});
    // The answer is True although codes are reported: an unknown tax code doesn't make the quote
    // fail.
    EXPECT_TRUE(reconcile.pReconcileCustomerQuotesOrders(orlan::Variant("Q7")));
    EXPECT_TRUE(reconcile.pReconcileCustomerQuotesOrders(orlan::Variant("Q8")));
    // The codes' tax stays out of the totals, as the rules have it.
    EXPECT_DOUBLE_EQ(orlan::CDbl(QuoteHeaderRow("Q7").at("TaxAmount")), 505);
    // Two runs of one quote each leave 1, not 2, so the count starts afresh with each run.
    EXPECT_EQ(reconcile.pNumberOfRecordsReconciled(), 1);
    // Once for each quote and code, the quote's version included.
    const auto log = ErrorLog();
    // ASSERT rather than EXPECT, because the loop below indexes the three-entry array by the log's
    // size and mustn't go on with a longer log.
    ASSERT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL015-034", "COMCL015-034", "COMCL015-034"}));
    // The order counts too: Q7's codes come in item order, then Q8, whose VAT is reported again
    // because it is another quote.
    const std::pair<const char*, const char*> reported[] = {{"Q7", "'VAT'"}, {"Q7", "'ZZZ'"}, {"Q8", "'VAT'"}};
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_NE(log[i].description.find(std::string("Quote/Order: ") + reported[i].first), std::string::npos)
            << log[i].description;
        EXPECT_NE(log[i].description.find(reported[i].second), std::string::npos) << log[i].description;
    }
}

}  // namespace
}  // namespace SalesDesk::testing
