#include <gtest/gtest.h>

#include "CrossTabBuilder/clsPRJFR019.h"
#include "PivotFixture.h"
#include "orlan/value/Clock.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::DateSerial;
using orlan::Variant;
using orlan::testkit::InsertTestRow;
using orlan::testkit::TestRow;

TEST(ForecastPeriodPercentage, IsTheShareOfTheItemsServiceDaysInThePeriod) {
    const orlan::Date june1 = DateSerial(2024, 6, 1), june30 = DateSerial(2024, 6, 30);
    const struct {
        const char* name;
        orlan::Date from, to;
        double share;
    } cases[] = {
        {"half in, half after", DateSerial(2024, 6, 16), DateSerial(2024, 7, 15), 0.5},
        {"from 12 days before to the 9th", DateSerial(2024, 5, 20), DateSerial(2024, 6, 9), 9.0 / 21},
        {"one day inside", DateSerial(2024, 6, 10), DateSerial(2024, 6, 10), 1},
        {"covering the period", DateSerial(2024, 5, 1), DateSerial(2024, 7, 30), 30.0 / 91},
        {"wholly before", DateSerial(2024, 5, 1), DateSerial(2024, 5, 31), 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(GetPeriodPercentage(june1, june30, c.from, c.to), c.share) << c.name;
    EXPECT_THROW(GetPeriodPercentage(june1, june30, DateSerial(2024, 6, 10), DateSerial(2024, 6, 9)), orlan::RuntimeError)
        << "an item ending the day before it starts has no days";
}

class ForecastRevenuePivotTest : public PivotTest {
protected:
    void SetUp() override {
        PivotTest::SetUp();
        auto& connection = *db.Connection();
        AddCalendarTypes();
        AddCalendarPeriod("NORMAL", "2024", "12", DateSerial(2024, 6, 1), DateSerial(2024, 6, 30));
        AddCalendarPeriod("NORMAL", "2025", "01", DateSerial(2024, 7, 1), DateSerial(2024, 7, 31));
        InsertTestRow(connection, "CUSTOMER", {{"CompanyID", Variant(1L)}, {"Customer Code", Variant("C1")}, {"Customer Name", Variant("O'Brien")}});
        InsertTestRow(connection, "PROJECT", {{"CompanyID", Variant(1L)}, {"Project Code", Variant("P1")}, {"Project Title", Variant("Rollout")}});
        for (long type : {1L, 2L}) {
            InsertTestRow(connection, "QuoteOrderTypes", {{"QuoteOrderTypeID", Variant(type)}, {"QuoteOrderTypeDescription", Variant(type == 1 ? "Quote" : "Order")}});
            InsertTestRow(connection, "QuoteOrderTypesStatus", {{"QuoteOrderTypeID", Variant(type)}, {"QuoteOrderTypeStatusID", Variant(1L)},
                                                               {"QuoteOrderTypeStatusDescription", Variant("Live")}, {"IsStageOpen", Variant(true)}});
        }
        Quote("Q1", 2);
        SaveCriteria("PRJFR019", {{"FromFinancialYear", Variant("2024")}, {"FromPeriod", Variant("12")},
                                  {"ToFinancialYear", Variant("2025")}, {"ToPeriod", Variant("01")},
                                  {"PricesIncludeTax", Variant(false)}});
    }
    void Quote(const char* number, long type) {
        InsertTestRow(*db.Connection(), "QuoteHeader", {{"QuoteNumber", Variant(number)}, {"CompanyID", Variant(1L)},
                                                        {"CustomerCode", Variant("C1")}, {"QuoteOrderTypeID", Variant(type)},
                                                        {"QuoteOrderTypeStatusID", Variant(1L)}, {"QuoteDescription", Variant("Ref 'A'")}});
    }
    void Item(long number, const char* type, double nett, double tax, const TestRow& more) {
        TestRow row = {{"QuoteNumber", Variant("Q1")}, {"ItemNumber", Variant(number)}, {"ItemType", Variant(type)},
                       {"ProjectCode", Variant("P1")}, {"ItemNettAmount", Variant(orlan::Currency::FromDouble(nett))},
                       {"ItemTaxAmount", Variant(orlan::Currency::FromDouble(tax))}, {"CompanyID", Variant(1L)}};
        InsertTestRow(*db.Connection(), "QuoteItemAC", orlan::testkit::WithChanges(row, more));
    }
    void ForecastLine(long item, double hours, double rate, double overrideRate) {
        InsertTestRow(*db.Connection(), "ForecastTimesheetDetail",
                      {{"Week End Date", Variant(DateSerial(2024, 6, 9))}, {"Employee Number", Variant("E1")},
                       {"Item Number", Variant(item)}, {"Todays Date", Variant(DateSerial(2024, 6, 3))},
                       {"Project Code", Variant("P1")}, {"ProjectCompanyID", Variant(1L)}, {"CustomerQuoteNumber", Variant("Q2")},
                       {"Hours", Variant(99.0)}, {"DefaultBillableHours", Variant(hours)}, {"DefaultBillableRate", Variant(rate)},
                       {"DefaultBillableRateIncludingTax", Variant(rate * 1.1)}, {"OverrideRate", Variant(overrideRate)},
                       {"OverrideRateIncludingTax", Variant(overrideRate * 1.1)}});
    }
    // "period type project item amount" of each row, in the order written.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const auto& row : PivotRows("PRJFR019")) {
            char amount[32];
            std::snprintf(amount, sizeof amount, "%.2f", orlan::CDbl(row.at("wkgpMoneyField1")));
            rows.push_back(row.at("wkgpTextField1").AsString() + "/" + row.at("wkgpTextField2").AsString() + " " +
                           row.at("wkgpTextField24").AsString() + " " + row.at("wkgpTextField5").AsString() + " " +
                           row.at("wkgpTextField16").AsString() + " " + amount);
        }
        return rows;
    }
    std::string Errors() const {
        std::string errors;
        for (const auto& row : ErrorLog()) errors += row.point + ": " + row.description + "\n";
        return errors;
    }
    std::shared_ptr<orlan::ManualClock> clock = std::make_shared<orlan::ManualClock>(DateSerial(2024, 1, 1));
    orlan::ScopedClock scopedClock{clock};
};

TEST_F(ForecastRevenuePivotTest, AgreedChargeItemsCountInTheirDatesPeriodOrByServiceDays) {
    Item(1, "SE", 600, 0, {{"ServiceDateFrom", Variant(DateSerial(2024, 6, 16))}, {"ServiceDateTo", Variant(DateSerial(2024, 7, 15))},
                           {"QuoteOrderDate", Variant(DateSerial(2024, 5, 2))}});
    Item(2, "MI", 110, 10, {{"QuoteOrderDate", Variant(DateSerial(2024, 6, 30))}});
    Item(3, "SE", 50, 0, {{"QuoteOrderDate", Variant(DateSerial(2024, 7, 1))}});  // no service dates
    Item(4, "SE", 80, 0, {{"ServiceDateFrom", Variant(orlan::Date(0))}, {"ServiceDateTo", Variant(DateSerial(2024, 6, 20))},
                          {"QuoteOrderDate", Variant(DateSerial(2024, 6, 5))}});  // the zero date
    Item(5, "XX", 70, 0, {{"QuoteOrderDate", Variant(DateSerial(2024, 6, 5))}});
    Item(6, "PP", -40, 0, {{"QuoteOrderDate", Variant(DateSerial(2024, 7, 31))}});
    Item(7, "SW", 25, 0, {{"QuoteOrderDate", Variant(DateSerial(2024, 6, 1))}, {"ProjectCode", Variant::Null()}});
    Item(8, "SE", 90, 0, {{"ServiceDateFrom", Variant(DateSerial(2024, 5, 1))}, {"ServiceDateTo", Variant(DateSerial(2024, 5, 31))},
                          {"QuoteOrderDate", Variant(DateSerial(2024, 6, 5))}});  // service wholly before

    clsPRJFR019 pivot;
    pivot.pInitializePRJFR019(ContextFor("PRJFR019"));
    ASSERT_TRUE(pivot.pGeneratePRJFR019()) << Errors();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"2024/12 AC P1 SE 300.00", "2024/12 AC P1 MI 100.00",
                                                "2024/12 AC ~~~~~~~~ SW 25.00", "2025/01 AC P1 SE 300.00",
                                                "2025/01 AC P1 SE 50.00", "2025/01 AC P1 PP -40.00"}));
    const auto first = PivotRows("PRJFR019").at(0);
    EXPECT_EQ(first.at("wkgpTextField4").AsString(), "O'Brien");
    EXPECT_EQ(first.at("wkgpTextField20").AsString(), "Ref 'A'");
    EXPECT_EQ(first.at("wkgpTextField19").AsString(), "Open");

    db.Connection()->Execute("UPDATE \"Main Menu\" SET PricesIncludeTax = 1");
    ASSERT_TRUE(pivot.pGeneratePRJFR019());
    EXPECT_EQ(Rows().at(1), "2024/12 AC P1 MI 110.00") << "the tax basis of the criteria";
    EXPECT_TRUE(ErrorLog().empty()) << Errors();
}

TEST_F(ForecastRevenuePivotTest, TimeAndMaterialsOrdersPriceTheirForecastAndQuotesTakeTheirPeriodValue) {
    Quote("Q2", 2);
    Quote("Q3", 1);
    Quote("Q4", 1);
    ForecastLine(1, 7.5, 100, 0);
    ForecastLine(2, 7.5, 100, 120);
    for (const auto& [quote, incTax, exTax] : {std::tuple{"Q3", 110.0, 0.0}, std::tuple{"Q4", 110.0, 100.0}})
        InsertTestRow(*db.Connection(), "QuoteProjectPeriodValues",
                      {{"qppvQuoteNumber", Variant(quote)}, {"qppvProjectCode", Variant("P1")},
                       {"qppvFinancialYear", Variant("2024")}, {"qppvFinancialPeriod", Variant("12")},
                       {"CompanyID", Variant(1L)}, {"qppvTMServiceAmountIncTax", Variant(incTax)},
                       {"qppvTMServiceAmountExTax", Variant(exTax)}});
    clsPRJFR019 pivot;
    pivot.pInitializePRJFR019(ContextFor("PRJFR019"));
    ASSERT_TRUE(pivot.pGeneratePRJFR019()) << Errors();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"2024/12 TM For Order P1 SE 750.00", "2024/12 TM For Order P1 SE 900.00",
                                                "2024/12 TM For Quote P1 SE 100.00"}))
        << "a quote of 0 on the tax basis writes nothing";
    EXPECT_TRUE(ErrorLog().empty()) << Errors();
}

TEST_F(ForecastRevenuePivotTest, AQuoteOnActualTimeIsRefreshedThroughTheReconciliationBeforeItsValuesAreRead) {
    for (const auto& [quote, actual] : {std::pair{"Q3", true}, std::pair{"Q4", false}}) {
        Quote(quote, 1);
        db.Connection()->Execute("UPDATE QuoteHeader SET TMServiceBasedOnActual = ?, QuoteDate = ?, SaleDate = ? "
                                 "WHERE QuoteNumber = ?",
                                 {Variant(actual), Variant(DateSerial(2024, 6, 1)), Variant(DateSerial(2024, 6, 1)),
                                  Variant(quote)});
        InsertTestRow(*db.Connection(), "QuoteProjectPeriodValues",
                      {{"qppvQuoteNumber", Variant(quote)}, {"qppvProjectCode", Variant("P1")},
                       {"qppvFinancialYear", Variant("2024")}, {"qppvFinancialPeriod", Variant("12")},
                       {"CompanyID", Variant(1L)}, {"qppvTMServiceAmountIncTax", Variant(110.0)},
                       {"qppvTMServiceAmountExTax", Variant(100.0)}});
    }
    clsPRJFR019 pivot;
    pivot.pInitializePRJFR019(ContextFor("PRJFR019"));
    ASSERT_TRUE(pivot.pGeneratePRJFR019()) << Errors();
    std::vector<std::string> quotes;
    for (const auto& row : PivotRows("PRJFR019")) quotes.push_back(row.at("wkgpTextField21").AsString());
    EXPECT_EQ(quotes, (std::vector<std::string>{"Q4"}))
        << "Q3 has no actual time: its refreshed values hold nothing for the period";
    EXPECT_TRUE(ErrorLog().empty()) << Errors();
}

TEST_F(ForecastRevenuePivotTest, AServiceSpanWithoutDaysIsReportedAndLeftOut) {
    Item(1, "SE", 600, 0, {{"ServiceDateFrom", Variant(DateSerial(2024, 6, 16))}, {"ServiceDateTo", Variant(DateSerial(2024, 6, 15))}});
    Item(2, "MI", 40, 0, {{"QuoteOrderDate", Variant(DateSerial(2024, 6, 30))}});
    clsPRJFR019 pivot;
    pivot.pInitializePRJFR019(ContextFor("PRJFR019"));
    EXPECT_TRUE(pivot.pGeneratePRJFR019()) << Errors();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"2024/12 AC P1 MI 40.00"}));
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u) << Errors();
    EXPECT_EQ(log[0].point, "COMCL071-FR2");
    EXPECT_EQ(log[0].detail, "Q1 item 1");
}

}  // namespace
}  // namespace CrossTabBuilder::testing
