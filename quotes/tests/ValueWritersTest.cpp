// How the writers of the value tables add an item: to the row of its quote,
// project and period or week when there is one, in a row of its own when
// there is none; the project key of an item without a project; hours from
// service units; and what each writer does when it cannot write.
#include <gtest/gtest.h>

#include "CommonKit/CommonKit.h"
#include "ReconcileFixture.h"
#include "SalesDesk/SalesDesk.h"

namespace SalesDesk::testing {
namespace {

using orlan::Variant;

Row Amount(double amount, double tax) { return {{"ItemNettAmount", amount}, {"ItemTaxAmount", tax}}; }

class ValueWritersTest : public ReconcileTest {};

TEST_F(ValueWritersTest, ItemsOfOneProjectAndPeriodOrWeekShareARowAndOthersGetTheirOwn) {
    AddQuote("Q1");
    AddItem("Q1", 1, "PP", Amount(55, 5));
    // The same week and period: added to the same row, as a variation.
    AddItem("Q1", 2, "PP", With(Amount(22, 2), {{"QuoteOrderDate", D(2019, 7, 3)}}));
    // Another kind in the same row; the quote date at noon is another date.
    AddItem("Q1", 3, "SW", With(Amount(33, 3), {{"QuoteOrderDate", orlan::Date(D(2019, 7, 1).Serial() + 0.5)}}));
    // Another period and week.
    AddItem("Q1", 4, "PP", With(Amount(11, 1), {{"QuoteOrderDate", D(2019, 8, 1)}}));
    // Another project; its tax is more than its amount.
    AddItem("Q1", 5, "PP", With(Amount(5, 10), {{"ProjectCode", "P2"}}));
    Reconcile("Q1");
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
    ExpectValueRows(ValueRows("QuoteProjectPeriodValues", "Q1"),
                    {{"P1 2020/01",
                      {{"qppvProductAmountIncTax", 77}, {"qppvProductAmountExTax", 70},
                       {"qppvProductOriginalSaleAmountIncTax", 55}, {"qppvProductOriginalSaleAmountExTax", 50},
                       {"qppvProductVariationSaleAmountIncTax", 22}, {"qppvProductVariationSaleAmountExTax", 20},
                       {"qppvSoftwareAmountIncTax", 33}, {"qppvSoftwareAmountExTax", 30},
                       {"qppvSoftwareVariationSaleAmountIncTax", 33}, {"qppvSoftwareVariationSaleAmountExTax", 30}}},
                     {"P1 2020/02",
                      {{"qppvProductAmountIncTax", 11}, {"qppvProductAmountExTax", 10},
                       {"qppvProductVariationSaleAmountIncTax", 11}, {"qppvProductVariationSaleAmountExTax", 10}}},
                     {"P2 2020/01",
                      {{"qppvProductAmountIncTax", 5}, {"qppvProductAmountExTax", -5},
                       {"qppvProductOriginalSaleAmountIncTax", 5}, {"qppvProductOriginalSaleAmountExTax", -5}}}},
                    "periods");
    // Billed on one day: one row per project, by billing date without the sale split.
    ExpectValueRows(ValueRows("QuoteProjectWeekBDValues", "Q1"),
                    {{"P1 2019-08-18",
                      {{"qpwvProductAmountIncTax", 88}, {"qpwvProductAmountExTax", 80},
                       {"qpwvSoftwareAmountIncTax", 33}, {"qpwvSoftwareAmountExTax", 30}}},
                     {"P2 2019-08-18", {{"qpwvProductAmountIncTax", 5}, {"qpwvProductAmountExTax", -5}}}},
                    "weeks by billing date");
    EXPECT_EQ(ValueRows("QuoteProjectWeekValues", "Q1").size(), 3u);
}

TEST_F(ValueWritersTest, EveryRowOfAQuoteWithMoreRowsOfATableThanOneStatementTakesIsWritten) {
    AddQuote("Q1");
    // A row of each project, one of them without a figure the others have.
    for (int item = 1; item <= 120; ++item)
        AddItem("Q1", item, item == 61 ? "SW" : "PP",
                With(Amount(item, 1), {{"ProjectCode", "P" + std::to_string(item)}}));
    Reconcile("Q1");
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
    const auto rows = KeyedValueRows(ValueRows("QuoteProjectCrossReference", "Q1"));
    ASSERT_EQ(rows.size(), 120u);
    // Every other figure column of a row is empty: the software row's product columns too.
    for (int item : {1, 50, 51, 100, 101, 120}) {
        const double amount = item;
        EXPECT_TRUE(HoldsFigures(rows.at("P" + std::to_string(item)),
                                 {{"qpcrProductAmountIncTax", amount}, {"qpcrProductAmountExTax", amount - 1},
                                  {"qpcrProductOriginalSaleAmountIncTax", amount},
                                  {"qpcrProductOriginalSaleAmountExTax", amount - 1}}))
            << item;
    }
    EXPECT_TRUE(HoldsFigures(rows.at("P61"), {{"qpcrSoftwareAmountIncTax", 61}, {"qpcrSoftwareAmountExTax", 60},
                                              {"qpcrSoftwareOriginalSaleAmountIncTax", 61},
                                              {"qpcrSoftwareOriginalSaleAmountExTax", 60}}));
}

TEST_F(ValueWritersTest, AnItemWithoutAProjectIsKeptUnderEightTildes) {
    AddQuote("Q1");
    AddItem("Q1", 1, "SE", {{"ProjectCode", Variant::Null()}});
    AddTMItem("Q1", 1, {{"ProjectCode", Variant::Null()}});
    // An empty project code is a project of its own.
    AddItem("Q1", 2, "SE", {{"ProjectCode", ""}});
    // An estimate-based quote without a project.
    AddQuote("Q2", {{"ProjectCode", Variant::Null()}, {"TMServiceBasedOnEstimate", true}, {"EstimatedChargeAmount", 10.0}});
    Reconcile("Q1");
    Reconcile("Q2");
    const auto q1 = KeyedValueRows(ValueRows("QuoteProjectCrossReference", "Q1"));
    ASSERT_EQ(q1.size(), 2u);
    ASSERT_EQ(q1.count("~~~~~~~~"), 1u);
    ASSERT_EQ(q1.count(""), 1u);
    // The agreed-charge service and the line share the row.
    EXPECT_TRUE(HoldsFigures(q1.at("~~~~~~~~"),
                             {{"qpcrServiceAmountIncTax", 110}, {"qpcrServiceAmountExTax", 100},
                              {"qpcrServiceOriginalSaleAmountIncTax", 110}, {"qpcrServiceOriginalSaleAmountExTax", 100},
                              {"qpcrServiceHours", 1}, {"qpcrTMServiceAmountExTax", 1000},
                              {"qpcrTMServiceAmountIncTax", 1100}, {"qpcrTMServiceHours", 10}}));
    EXPECT_EQ(KeyedValueRows(ValueRows("QuoteProjectWeekBillingScheduleValues", "Q2")).count("~~~~~~~~ 2019-07-07"), 1u);
}

TEST_F(ValueWritersTest, ServiceHoursComeFromTheServiceUnit) {
    struct Case {
        const char* name;
        const char* unit;
        double quantity;
        Variant crossReferenceHours;  // Null: the unit is unknown and the column stays empty
        double periodHours;
    };
    const Case cases[] = {
        {"three days of 480 minutes", "DAY", 3, 24.0, 24},
        {"three hours", "HR", 3, 3.0, 3},
        {"half a quarter hour, not rounded", "QTR", 0.5, 0.125, 0.125},
        {"a unit ServiceUnits does not hold", "XX", 3, Variant::Null(), 0},
    };
    int number = 0;
    for (const Case& c : cases) {
        const std::string quote = "Q" + std::to_string(++number);
        AddQuote(quote);
        AddItem(quote, 1, "SE", {{"ItemUnit", c.unit}, {"ItemQuantity", c.quantity}, {"ProvisionalAmount", true}});
        Reconcile(quote);
        const Values crossReference = ValueRows("QuoteProjectCrossReference", quote).at(0);
        const Values period = ValueRows("QuoteProjectPeriodValues", quote).at(0);
        EXPECT_TRUE(crossReference.at("qpcrServiceHours") == c.crossReferenceHours ||
                    (c.crossReferenceHours.IsNull() && crossReference.at("qpcrServiceHours").IsNull()))
            << c.name;
        EXPECT_DOUBLE_EQ(orlan::CDbl(period.at("qppvServiceHours")), c.periodHours) << c.name;
        EXPECT_DOUBLE_EQ(orlan::CDbl(period.at("qppvServiceHoursProvOnly")), c.periodHours) << c.name;
        EXPECT_DOUBLE_EQ(orlan::CDbl(crossReference.at("qpcrServiceAmountIncTax")), 110) << c.name;
    }
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
}

TEST_F(ValueWritersTest, AQuoteNumberWithAQuoteMarkFindsItsOwnRows) {
    AddQuote("Q'1");
    AddItem("Q'1", 1, "MI", {{"ProjectCode", "P'1"}});
    AddItem("Q'1", 2, "MI", {{"ProjectCode", "P'1"}});
    Reconcile("Q'1");
    Reconcile("Q'1");
    const std::vector<Values> rows = ValueRows("QuoteProjectCrossReference", "Q''1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("qpcrMiscAmountIncTax")), 220);
}

TEST_F(ValueWritersTest, AServiceUnitWithoutMinutesLosesTheItemAndNothingElse) {
    Insert("ServiceUnits", {{"ServiceUnit", "NIL"}, {"Minutes", Variant::Null()}});
    AddQuote("Q1");
    AddItem("Q1", 1, "SE", {{"ItemUnit", "NIL"}});
    AddItem("Q1", 2, "PP");
    AddTMItem("Q1", 1, {{"ServiceUnit", "NIL"}, {"ProjectCode", "P2"}});
    Reconcile("Q1");
    // The service item and the line, once for each table set.
    ASSERT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL015-023", "COMCL015-028", "COMCL015-028"}));
    EXPECT_EQ(ErrorLog().front().detail, "SELECT ServiceUnits.Minutes FROM ServiceUnits WHERE ServiceUnits.ServiceUnit = 'NIL'");
    ExpectValueRows(ValueRows("QuoteProjectCrossReference", "Q1"),
                    {{"P1", {{"qpcrProductAmountIncTax", 110}, {"qpcrProductAmountExTax", 100},
                             {"qpcrProductOriginalSaleAmountIncTax", 110}, {"qpcrProductOriginalSaleAmountExTax", 100}}}},
                    "cross reference");
    EXPECT_EQ(Count("QuoteProjectPeriodValues", "qppvServiceAmountIncTax IS NOT NULL OR qppvTMServiceHours IS NOT NULL"), 0);
    EXPECT_EQ(reconcile.pNumberOfRecordsReconciled(), 1);
}

TEST_F(ValueWritersTest, ADayWithoutAWeekGetsNoAgreedChargeWeekRow) {
    Execute("DELETE FROM WEEKENDDAYS WHERE Days = '2019-08-15'");
    AddQuote("Q1", {{"TMServiceBasedOnEstimate", true}, {"EstimatedChargeAmount", 100.0}});
    AddItem("Q1", 1, "PP");
    Reconcile("Q1");
    // An agreed-charge item is not filed under a week that does not exist: the writer says so.
    ASSERT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL015-027"});
    EXPECT_NE(ErrorLog().front().description.find("no week for the day 2019-08-15"), std::string::npos);
    EXPECT_EQ(Count("QuoteProjectWeekBDValues", "qpwvProductAmountIncTax IS NOT NULL"), 0);
    EXPECT_EQ(Count("QuoteProjectWeekValues", "qpwvProductAmountIncTax IS NOT NULL"), 1);
    EXPECT_EQ(Count("QuoteProjectPeriodBDValues", "qppvProductAmountIncTax IS NOT NULL"), 1);
    // The time-and-materials figures go under the zero date.
    const auto weeks = KeyedValueRows(ValueRows("QuoteProjectWeekBDValues", "Q1"));
    ASSERT_EQ(weeks.count("P1 1899-12-30"), 1u);
    EXPECT_DOUBLE_EQ(orlan::CDbl(weeks.at("P1 1899-12-30").at("qpwvTMServiceAmountExTax")), 100);
}

TEST_F(ValueWritersTest, TimeAndMaterialsFiguresOnDaysTheCalendarDoesNotPlace) {
    // October: a period of the default type without a year or period, and its days in weeks.
    Insert("FinancialCalendar", {{"CalendarType", "NORMAL"}, {"StartDate", D(2019, 10, 1)}, {"EndDate", D(2019, 10, 31)}});
    Insert("WEEKENDDAYS", {{"Days", D(2019, 10, 2)}, {"Week End Date", D(2019, 10, 6)}});
    struct Case {
        const char* name;
        orlan::Date saleDate;
        std::vector<std::string> billingPeriods;
        std::vector<std::string> billingWeeks;
    };
    const Case cases[] = {
        {"a period without a year: no period row", D(2019, 10, 2), {}, {"P1 2019-10-06"}},
        {"a day no calendar row covers: empty year and period, the zero date", D(2019, 11, 5), {"P1 /"},
         {"P1 1899-12-30"}},
    };
    int number = 0;
    for (const Case& c : cases) {
        const std::string quote = "Q" + std::to_string(++number);
        AddQuote(quote, {{"TMServiceBasedOnEstimate", true}, {"EstimatedChargeAmount", 100.0}, {"SaleDate", c.saleDate}});
        Reconcile(quote);
        std::vector<std::string> periods, weeks;
        for (const auto& [key, row] : KeyedValueRows(ValueRows("QuoteProjectPeriodBDValues", quote))) periods.push_back(key);
        for (const auto& [key, row] : KeyedValueRows(ValueRows("QuoteProjectWeekBDValues", quote))) weeks.push_back(key);
        EXPECT_EQ(periods, c.billingPeriods) << c.name;
        EXPECT_EQ(weeks, c.billingWeeks) << c.name;
        EXPECT_EQ(ValueRows("QuoteProjectPeriodValues", quote).size(), 1u) << c.name;
    }
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
}

TEST_F(ValueWritersTest, AQuoteWhoseWorkTablesCannotBeClearedKeepsItsValues) {
    AddQuote("Q1");
    AddItem("Q1", 1, "PP");
    Reconcile("Q1");
    const std::vector<std::string> before = AsText(ValueRows("QuoteProjectCrossReference", "Q1"));
    Execute("UPDATE QuoteItemAC SET ItemNettAmount = 220");

    // Statements sent through the statement executor can no longer reach the database.
    owner.reset();
    orlan::testkit::ForgetConnection(CommonKit::ThisComponent());
    OrlanShared::CallerContext broken = context;
    broken.vstrDatabaseConnection = "sqlite:/nonexistent-folder/orlan.db";
    broken.vadoDBConnection = db.Connection();
    owner = std::make_unique<clsReconcileQuotesOrders>();
    owner->pInitializeReconcileQuotesOrders(broken);
    EXPECT_FALSE(owner->pReconcileCustomerQuotesOrders(Variant("Q1")));

    // Work rows left in place would be counted again: the quote is left as it was.
    ASSERT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL015-003"});
    EXPECT_NE(ErrorLog().front().description.find("could not clear"), std::string::npos);
    EXPECT_EQ(AsText(ValueRows("QuoteProjectCrossReference", "Q1")), before);
    EXPECT_EQ(owner->pNumberOfRecordsReconciled(), 0);
    EXPECT_EQ(owner->pNumberOfRecordsNotReconciled(), 1);
    EXPECT_FALSE(host.Messages().empty());
}

}  // namespace
}  // namespace SalesDesk::testing
