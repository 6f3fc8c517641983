// Quotes that charge time and materials on each of the three bases,
// reconciled end to end: value tables, header totals and tax.
#include <gtest/gtest.h>

#include "ReconcileFixture.h"
#include "SalesDesk/SalesDesk.h"
#include "orlan/data/StatementWatcher.h"

namespace SalesDesk::testing {
namespace {

using orlan::Variant;

// The prefix picks the table kind's columns: "qpcr" gives qpcrTMServiceAmountExTax and its two
// companions for the cross reference, "qppv" serves the periods and "qpwv" the weeks.
Figures TM(const std::string& prefix, double exTax, double incTax, double hours) {
    return {{prefix + "TMServiceAmountExTax", exTax}, {prefix + "TMServiceAmountIncTax", incTax},
            {prefix + "TMServiceHours", hours}};
}

class TimeAndMaterialsQuoteTest : public ReconcileTest {
protected:
    // Both table sets hold the same figures.
    void ExpectBothSets(const std::string& quote, const std::map<std::string, Figures>& crossReference,
                        const std::map<std::string, Figures>& periods, const std::map<std::string, Figures>& billingPeriods,
                        const std::map<std::string, Figures>& weeks, const std::map<std::string, Figures>& billingWeeks) {
        // The set's name goes into the middle of the table name: the empty one gives
        // QuoteProjectPeriodBDValues, the other QuoteProjectPeriodBillingScheduleBDValues. Keys
        // are the project alone, or the project with its year and period or its week end date.
        for (const std::string set : {"", "BillingSchedule"}) {
            ExpectValueRows(ValueRows("QuoteProject" + set + "CrossReference", quote), crossReference, set + " cross reference");
            ExpectValueRows(ValueRows("QuoteProjectPeriod" + set + "Values", quote), periods, set + " periods");
            ExpectValueRows(ValueRows("QuoteProjectPeriod" + set + "BDValues", quote), billingPeriods, set + " BD periods");
            ExpectValueRows(ValueRows("QuoteProjectWeek" + set + "Values", quote), weeks, set + " weeks");
            ExpectValueRows(ValueRows("QuoteProjectWeek" + set + "BDValues", quote), billingWeeks, set + " BD weeks");
        }
    }

    // Looks at the named columns alone; a header column that a test does not list is not checked.
    void ExpectHeader(const std::string& quote, const std::map<std::string, double>& expected) {
        const Values header = QuoteHeaderRow(quote);
        for (const auto& [column, value] : expected) {
            // A null would have no number to compare, so the helper stops here and names the
            // column.
            ASSERT_FALSE(header.at(column).IsNull()) << column;
            EXPECT_NEAR(orlan::CDbl(header.at(column)), value, 1e-9) << column;
        }
    }

    // An actual-basis quote: three days of time (one on project P2), an
    // accepted invoice, a posted credit note and an invoice still being entered.
    void AddActualQuote(const std::string& quote) {
        AddQuote(quote, {{"TMServiceBasedOnLineItems", false}, {"TMServiceBasedOnActual", true}});
        AddActualTimeAndBills(quote);
        // Status 10 must give nothing: the totals expected of this quote hold no amount from I2.
        AddInvoice(quote, "I2", "10", D(2019, 8, 1));
    }
};

TEST_F(TimeAndMaterialsQuoteTest, AnEstimateGoesUnderTheQuotesProjectOnItsQuoteAndSaleDates) {
    // The tax comes from this rate, not from the lines: 1000 at 12.5 percent gives 1125, and the
    // TXC amount of 2000 gives 2250.
    AddQuote("QE", {{"TMServiceBasedOnEstimate", true}, {"TMServiceBasedOnLineItems", false},
                    {"EstimatedChargeAmount", 1000.0}, {"EstimatedChargeHours", 40.0}, {"DefaultTaxRate", 12.5},
                    {"TXCEstimatedChargeAmount", 2000.0}});
    // Lines of an estimate-based quote are counted but add nothing to its values.
    AddTMItem("QE", 1, {{"ProjectCode", "P9"}});
    Reconcile("QE");
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
    // The plain tables file the estimate in the week ending 7 July, the BD tables by sale date in
    // the week ending 18 August. July 2019 is period 2020/01 here and August 2020/02. No row for
    // P9 may appear.
    ExpectBothSets("QE", {{"P1", TM("qpcr", 1000, 1125, 40)}}, {{"P1 2020/01", TM("qppv", 1000, 1125, 40)}},
                   {{"P1 2020/02", TM("qppv", 1000, 1125, 40)}}, {{"P1 2019-07-07", TM("qpwv", 1000, 1125, 40)}},
                   {{"P1 2019-08-18", TM("qpwv", 1000, 1125, 40)}});
    ExpectHeader("QE", {{"TMServiceAmountExTax", 1000}, {"TMServiceAmountIncTax", 1125},
                        {"TXCTMServiceAmountExTax", 2000}, {"TXCTMServiceAmountIncTax", 2250},
                        {"QuoteAmount", 1000}, {"TXCQuoteAmount", 2000}, {"TaxAmount", 125}, {"TXCTaxAmount", 250},
                        {"ChargeAmount", 1125}, {"NoOfLineItems", 1}});
}

TEST_F(TimeAndMaterialsQuoteTest, LineItemsGoUnderTheirProjectsWithTheMinimumQuantityAndRoundedHours) {
    // Worked through for the first line: 3 x 80 = 240, tax 3 x 8 = 24, so 264 with tax, and 3 half
    // hours are 1.5 hours.
    AddQuote("QL");
    // The minimum of 3 half hours wins over the 2.5 estimated.
    AddTMItem("QL", 1, {{"Rate", 80.0}, {"TaxAmount", 8.0}, {"EstimatedCharge", 2.5}, {"DefaultMinimumCharge", 3.0},
                        {"ServiceUnit", "HALF"}, {"TXCRate", 160.0}, {"TXCTaxAmount", 16.0}});
    // Half a quarter hour at 0.25: 0.125 rounds to 0.12, amounts and hours alike.
    AddTMItem("QL", 2, {{"ProjectCode", Variant::Null()}, {"Rate", 0.25}, {"TaxAmount", 0.0}, {"EstimatedCharge", 0.5},
                        {"DefaultMinimumCharge", Variant::Null()}, {"ServiceUnit", "QTR"}, {"TXCRate", 0.5},
                        {"TXCTaxAmount", 0.0}});
    Reconcile("QL");
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
    // The line with a null project is kept under eight tildes, so it has a key of its own and does
    // not fall in with P1.
    ExpectBothSets("QL", {{"P1", TM("qpcr", 240, 264, 1.5)}, {"~~~~~~~~", TM("qpcr", 0.12, 0.12, 0.12)}},
                   {{"P1 2020/01", TM("qppv", 240, 264, 1.5)}, {"~~~~~~~~ 2020/01", TM("qppv", 0.12, 0.12, 0.12)}},
                   {{"P1 2020/02", TM("qppv", 240, 264, 1.5)}, {"~~~~~~~~ 2020/02", TM("qppv", 0.12, 0.12, 0.12)}},
                   {{"P1 2019-07-07", TM("qpwv", 240, 264, 1.5)}, {"~~~~~~~~ 2019-07-07", TM("qpwv", 0.12, 0.12, 0.12)}},
                   {{"P1 2019-08-18", TM("qpwv", 240, 264, 1.5)}, {"~~~~~~~~ 2019-08-18", TM("qpwv", 0.12, 0.12, 0.12)}});
    // Rates without tax: the tax by tax code is the unit tax times the quantity, as in the line totals.
    ExpectHeader("QL", {{"TMServiceAmountExTax", 240.12}, {"TMServiceAmountIncTax", 264.12},
                        {"TXCTMServiceAmountExTax", 480.25}, {"QuoteAmount", 240.12}, {"TXCQuoteAmount", 480.25},
                        {"TaxAmount", 24}, {"TXCTaxAmount", 48}, {"ChargeAmount", 264.12}, {"NoOfLineItems", 2}});
}

TEST_F(TimeAndMaterialsQuoteTest, ActualTimeAndInvoicesGoUnderTheirOwnDates) {
    AddActualQuote("QA");
    Reconcile("QA");
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
    // P1 holds two days of time, the invoice and the credit note: 800 + 250 + 100 - 20 = 1130,
    // with 8 + 2.5 + 5 - 1 = 14.5 hours. P2's day was worked on 9 July but is billed on 31 August,
    // so it changes period between the plain and the BD tables.
    ExpectBothSets("QA", {{"P1", TM("qpcr", 1130, 1243, 14.5)}, {"P2", TM("qpcr", 400, 440, 4)}},
                   {{"P1 2020/01", TM("qppv", 900, 990, 13)}, {"P1 2020/02", TM("qppv", 230, 253, 1.5)},
                    {"P2 2020/01", TM("qppv", 400, 440, 4)}},
                   {{"P1 2020/01", TM("qppv", 900, 990, 13)}, {"P1 2020/02", TM("qppv", 230, 253, 1.5)},
                    {"P2 2020/02", TM("qppv", 400, 440, 4)}},
                   {{"P1 2019-07-07", TM("qpwv", 800, 880, 8)}, {"P1 2019-08-04", TM("qpwv", 100, 110, 5)},
                    {"P1 2019-08-11", TM("qpwv", 250, 275, 2.5)}, {"P1 2019-08-25", TM("qpwv", -20, -22, -1)},
                    {"P2 2019-07-14", TM("qpwv", 400, 440, 4)}},
                   {{"P1 2019-08-04", TM("qpwv", 900, 990, 13)}, {"P1 2019-08-25", TM("qpwv", -20, -22, -1)},
                    {"P1 2019-09-01", TM("qpwv", 250, 275, 2.5)}, {"P2 2019-09-01", TM("qpwv", 400, 440, 4)}});
    // The quote amount is the actual amount without tax, so that the charge holds the tax once.
    ExpectHeader("QA", {{"TMServiceAmountExTax", 1530}, {"TMServiceAmountIncTax", 1683},
                        {"TMActualServiceAmountExTax", 1530}, {"TMActualServiceAmountIncTax", 1683},
                        {"TMActualServiceHours", 18.5}, {"TXCTMActualServiceAmountIncTax", 1683},
                        {"QuoteAmount", 1530}, {"TaxAmount", 153}, {"ChargeAmount", 1683}});
}

TEST_F(TimeAndMaterialsQuoteTest, TheActualsProcedureWritesWhatTheRebuildWrites) {
    AddActualQuote("QA");
    // An agreed-charge service puts figures beside the time-and-materials ones, and the procedure
    // must leave those as they are.
    AddItem("QA", 1, "SE");
    Reconcile("QA");
    std::map<std::string, std::vector<std::string>> rebuilt;
    // A sample that covers each column prefix, both table sets and tables with and without billing
    // dates.
    const char* tables[] = {"QuoteProjectCrossReference", "QuoteProjectPeriodBDValues", "QuoteProjectWeekValues",
                            "QuoteProjectWeekBillingScheduleBDValues"};
    for (const char* table : tables) rebuilt[table] = AsText(ValueRows(table, "QA"));
    for (const char* table : tables) {
        // The column prefix follows from the table's name; a name with neither Week nor Period is
        // the cross reference.
        const std::string prefix = std::string(table).find("Week") != std::string::npos ? "qpwv"
                                   : std::string(table).find("Period") != std::string::npos ? "qppv" : "qpcr";
        // One figure is made wrong and one null, so the procedure has to replace a value as well
        // as fill an empty column.
        Execute(std::string("UPDATE ") + table + " SET " + prefix + "TMServiceAmountExTax = 999, " + prefix +
                "TMServiceHours = NULL");
    }
    // The second run shows that figures are set and not added: a procedure that added its amounts
    // would double them here.
    for (int run = 0; run < 2; ++run)
        EXPECT_TRUE(reconcile.pReconcile_TM_Services_ACTUAL_CrossReference("QA", false, 10, D(2019, 7, 1),
                                                                           D(2019, 8, 15)));
    for (const char* table : tables) EXPECT_EQ(AsText(ValueRows(table, "QA")), rebuilt[table]) << table;
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
}

TEST_F(TimeAndMaterialsQuoteTest, TheActualsProcedureFollowsTimeMovedToAnotherProject) {
    AddActualQuote("QA");
    Reconcile("QA");
    // The time changes without a rebuild, so the value tables still hold P2 when the procedure
    // starts.
    Execute("UPDATE DAYSHEETDETAIL SET \"Project Code\" = 'P3' WHERE \"Project Code\" = 'P2'");
    EXPECT_TRUE(reconcile.pReconcile_TM_Services_ACTUAL_CrossReference("QA", false, 10, D(2019, 7, 1), D(2019, 8, 15)));
    const char* tables[] = {"QuoteProjectCrossReference", "QuoteProjectPeriodValues", "QuoteProjectWeekBDValues",
                            "QuoteProjectWeekBillingScheduleValues"};
    std::map<std::string, std::vector<std::string>> moved;
    // Taken before the rebuild below overwrites the tables; the rebuild then serves as the measure
    // for what the procedure wrote.
    for (const char* table : tables) moved[table] = AsText(ValueRows(table, "QA"));
    // P2's rows are gone, as a full rebuild has them.
    EXPECT_EQ(Count("QuoteProjectCrossReference", "qpcrProjectCode = 'P2'"), 0);
    Reconcile("QA");
    for (const char* table : tables) EXPECT_EQ(AsText(ValueRows(table, "QA")), moved[table]) << table;
}

// Works on its own copy, so the caller's rows keep their spelling. The lines are folded, the table
// names used as keys are not.
std::map<std::string, std::vector<std::string>> Folded(std::map<std::string, std::vector<std::string>> rows) {
    for (auto& [table, lines] : rows)
        for (std::string& line : lines) line = orlan::FoldCase(line);
    return rows;
}

// The changes a connection sends to the value tables.
class ValueTableChanges : public orlan::data::StatementWatcher {
public:
    // Answers true for each statement, so it records and holds nothing back.
    bool Allow(std::string_view sql) override {
        // rfind from position 0 matches at the start of the statement alone, so a read that
        // mentions a QuoteProject table is not taken for a change.
        for (const char* change : {"UPDATE QuoteProject", "INSERT INTO QuoteProject", "DELETE FROM QuoteProject"})
            if (sql.rfind(change, 0) == 0) sent.emplace_back(sql);
        return true;
    }
    // Holds copies, because the string_view handed to Allow need not outlive the call.
    std::vector<std::string> sent;
};

TEST_F(TimeAndMaterialsQuoteTest, TheActualsProcedureMatchesProjectsWithoutCaseAndWritesOnlyWhatChanged) {
    AddActualQuote("QA");
    AddItem("QA", 1, "SE");
    Reconcile("QA");
    // P2's time moves to P1, spelt otherwise: P1's rows take it, P2's rows go.
    Execute("UPDATE DAYSHEETDETAIL SET \"Project Code\" = 'p1' WHERE \"Project Code\" = 'P2'");
    // An ASSERT, since the comparisons below mean nothing if the procedure did not run.
    ASSERT_TRUE(reconcile.pReconcile_TM_Services_ACTUAL_CrossReference("QA", false, 10, D(2019, 7, 1), D(2019, 8, 15)));
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
    const std::map<std::string, std::vector<std::string>> moved = AllValueRows("QA");
    // Merging into P1 is half of the work; the row P2 leaves behind has to be deleted, or its
    // hours would be counted twice.
    EXPECT_EQ(Count("QuoteProjectWeekValues", "qpwvProjectCode = 'P2'"), 0);
    Reconcile("QA");
    const std::map<std::string, std::vector<std::string>> rebuilt = AllValueRows("QA");
    // A rebuild spells a project as the first row it meets does.
    EXPECT_EQ(Folded(rebuilt), Folded(moved));

    // A second run finds every figure as it should be and writes nothing.
    auto changes = std::make_shared<ValueTableChanges>();
    // Set after the rebuild, whose own writes would otherwise be recorded, and taken off again
    // right after the one call under test.
    SalesDesk::ThisComponent().connection->SetStatementWatcher(changes);
    EXPECT_TRUE(reconcile.pReconcile_TM_Services_ACTUAL_CrossReference("QA", false, 10, D(2019, 7, 1), D(2019, 8, 15)));
    SalesDesk::ThisComponent().connection->SetStatementWatcher(nullptr);
    EXPECT_EQ(changes->sent, std::vector<std::string>{});
    // Writing nothing is right only if the tables were right already, so the content is compared
    // as well.
    EXPECT_EQ(AllValueRows("QA"), rebuilt);
}

TEST_F(TimeAndMaterialsQuoteTest, TheActualsProcedureLeavesAQuoteOnAnotherBasisAlone) {
    // Both flags are set, and the estimate decides what the value tables hold. The schedule's
    // totals choose the other way: there the actual basis wins when both are asked for.
    AddQuote("QE", {{"TMServiceBasedOnEstimate", true}, {"TMServiceBasedOnActual", true},
                    {"EstimatedChargeAmount", 500.0}});
    AddTimesheet("QE", 1, D(2019, 7, 2), 8, D(2019, 7, 31));
    Reconcile("QE");
    const std::vector<std::string> before = AsText(ValueRows("QuoteProjectCrossReference", "QE"));
    // Makes sure there is a row to protect; two empty lists would compare equal and prove nothing.
    ASSERT_EQ(before.size(), 1u);
    reconcile.pReconcile_TM_Services_ACTUAL_CrossReference("QE", false, 10, D(2019, 7, 1), D(2019, 8, 15));
    EXPECT_EQ(AsText(ValueRows("QuoteProjectCrossReference", "QE")), before);
}

TEST_F(TimeAndMaterialsQuoteTest, AVersionIsTotalledFromItsOwnItemsUnderTheQuotesDefaultTaxCode) {
    // The quote itself comes to 200, its estimate of 100 and one product of 100, with 10 of tax on
    // each.
    AddQuote("QV", {{"TMServiceBasedOnEstimate", true}, {"TMServiceBasedOnLineItems", false},
                    {"EstimatedChargeAmount", 100.0}, {"TXCEstimatedChargeAmount", 100.0}});
    AddItem("QV", 1, "PP");
    // The version: a larger estimate with its own default tax, two products and a line.
    AddVersion("QV", 1, {{"TMServiceBasedOnEstimate", true}, {"TMServiceBasedOnLineItems", false},
                         {"EstimatedChargeAmount", 300.0}, {"TXCEstimatedChargeAmount", 300.0},
                         {"DefaultTaxCode", "FRE"}, {"DefaultTaxRate", 0.0}});
    AddVersionItem("QV", 1, 1, "PP");
    // Ordered a day after the first product, so it counts as a variation and not as part of the
    // original sale.
    AddVersionItem("QV", 1, 2, "PP", {{"QuoteOrderDate", D(2019, 7, 2)}});
    AddVersionTMItem("QV", 1, 1);
    Reconcile("QV");
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
    const std::vector<Values> versions = RowsOf("SELECT * FROM QuoteVersionHeader WHERE QuoteNumber = 'QV'");
    ASSERT_EQ(versions.size(), 1u);
    const Values& version = versions.front();
    // The version adds up to 300 + 2 x 100 = 500 with 10 of tax on each product, hence 520. Its
    // three items are the two products and the time line, which is counted but adds no amount
    // because the version is on an estimate.
    const std::map<std::string, double> expected = {
        {"NoOfLineItems", 3}, {"QuoteAmount", 500}, {"TMServiceAmountExTax", 300},
        // The version's own rate of 0: no tax on its estimate, but under the quote's code GST.
        {"TMServiceAmountIncTax", 300}, {"TaxAmount", 20}, {"ChargeAmount", 520},
        {"ProductAmountIncTax", 220}, {"ProductOriginalSaleAmountIncTax", 110},
        {"ProductVariationSaleAmountIncTax", 110}};
    for (const auto& [column, value] : expected) EXPECT_DOUBLE_EQ(orlan::CDbl(version.at(column)), value) << column;
    // The quote keeps its own totals.
    EXPECT_DOUBLE_EQ(orlan::CDbl(QuoteHeaderRow("QV").at("QuoteAmount")), 200);
    // Had the version's items leaked into the quote, or its zero rate been used for the quote's
    // estimate, this would not be 20.
    EXPECT_DOUBLE_EQ(orlan::CDbl(QuoteHeaderRow("QV").at("TaxAmount")), 20);
}

}  // namespace
}  // namespace SalesDesk::testing
