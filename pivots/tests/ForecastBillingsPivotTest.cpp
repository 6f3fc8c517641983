/*
 * Checks which quote and order amounts the PRJFR020 pivot writes for two neighbouring financial
 * periods, and which statements it sends on the way. The fixture stores a calendar, a customer,
 * two projects and the criteria; each test then adds quotes with their period values, items or
 * order lines and generates. Rows and Errors turn the outcome into plain text for comparing and
 * for failure messages. SentStatements listens on the connection during one run, so that repeated
 * reads and refreshes can be counted, which the resulting rows would not reveal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "CrossTabBuilder/clsPRJFR020.h"
#include "PivotFixture.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/data/StatementWatcher.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::DateSerial;
using orlan::Variant;
using orlan::testkit::InsertTestRow;

// Every statement the component's connection sends, in order: its text,
// then the text with its values in their places.
class SentStatements : public orlan::data::StatementWatcher {
public:
    // Passes a statement without values on to the overload below, so both kinds end up in the same
    // list.
    bool Allow(std::string_view sql) override { return AllowStatement(sql, {}); }
    bool AllowStatement(std::string_view sql, const std::vector<Variant>& values) override {
        // Both forms are kept in one string, so a search can match the text with its ? marks or
        // the text with its values. Returning true lets the statement run, so watching does not
        // alter the outcome.
        sent.push_back(std::string(sql) + '\n' + orlan::data::ShownStatement(sql, values));
        return true;
    }
    // Counts statements rather than occurrences: one that holds the part in both of its forms
    // still counts once.
    long Containing(const std::string& part) const {
        return static_cast<long>(std::count_if(sent.begin(), sent.end(), [&](const std::string& sql) {
            return sql.find(part) != std::string::npos;
        }));
    }
    std::vector<std::string> sent;
};

class ForecastBillingsPivotTest : public PivotTest {
protected:
    void SetUp() override {
        PivotTest::SetUp();
        auto& connection = *db.Connection();
        AddCalendarTypes();
        // The financial year runs ahead of the calendar year: June 2024 is 2024/12 and July 2024
        // is 2025/01. The criteria below span exactly these two periods, which puts a year change
        // in the middle of the range.
        AddCalendarPeriod("NORMAL", "2024", "12", DateSerial(2024, 6, 1), DateSerial(2024, 6, 30));
        AddCalendarPeriod("NORMAL", "2025", "01", DateSerial(2024, 7, 1), DateSerial(2024, 7, 31));
        InsertTestRow(connection, "CUSTOMER", {{"CompanyID", Variant(1L)}, {"Customer Code", Variant("C1")}, {"Customer Name", Variant("Acme")}});
        for (const char* project : {"P1", "P2"})
            InsertTestRow(connection, "PROJECT", {{"CompanyID", Variant(1L)}, {"Project Code", Variant(project)}});
        // The expected rows label the hours of type 1 as For Quote and those of type 2 as For
        // Order. Both types get status 1, the one Quote gives to its headers.
        for (long type : {1L, 2L}) {
            InsertTestRow(connection, "QuoteOrderTypes", {{"QuoteOrderTypeID", Variant(type)}});
            InsertTestRow(connection, "QuoteOrderTypesStatus", {{"QuoteOrderTypeID", Variant(type)}, {"QuoteOrderTypeStatusID", Variant(1L)}});
        }
        SaveCriteria("PRJFR020", {{"FromFinancialYear", Variant("2024")}, {"FromPeriod", Variant("12")},
                                  {"ToFinancialYear", Variant("2025")}, {"ToPeriod", Variant("01")},
                                  {"PricesIncludeTax", Variant(false)}});
    }
    // A quote or order with its billing terms: current sale date true, false or Null.
    void Quote(const char* number, long type, const Variant& currentSaleDate) {
        auto& connection = *db.Connection();
        InsertTestRow(connection, "QuoteHeader", {{"QuoteNumber", Variant(number)}, {"CompanyID", Variant(1L)},
                                                  {"CustomerCode", Variant("C1")}, {"QuoteOrderTypeID", Variant(type)},
                                                  {"QuoteOrderTypeStatusID", Variant(1L)}});
        // The third state, Null, is a case of its own for the choice of views, so the value is
        // passed as a Variant and not as a bool.
        InsertTestRow(connection, "QuoteBillingTerms", {{"pbteQuoteNumber", Variant(number)}, {"pbteUseCurrentQuoteSaleDate", currentSaleDate}});
    }
    void Values(const char* table, const char* quote, const char* project, const char* year, const char* period, double incTax, double exTax) {
        InsertTestRow(*db.Connection(), table,
                      {{"qppvQuoteNumber", Variant(quote)}, {"qppvProjectCode", Variant(project)}, {"qppvFinancialYear", Variant(year)},
                       {"qppvFinancialPeriod", Variant(period)}, {"CompanyID", Variant(1L)},
                       {"qppvTMServiceAmountIncTax", Variant(incTax)}, {"qppvTMServiceAmountExTax", Variant(exTax)}});
    }
    void Item(const char* table, const char* quote, long number, double nett, double tax, orlan::Date revenueFrom) {
        // The nett amount given here includes the tax: 115 with 15 tax is expected as 100.00
        // without tax and as 115.00 with it.
        InsertTestRow(*db.Connection(), table,
                      {{"QuoteNumber", Variant(quote)}, {"ItemNumber", Variant(number)}, {"ItemType", Variant("MI")},
                       {"ProjectCode", Variant("P1")}, {"ItemNettAmount", Variant(orlan::Currency::FromDouble(nett))},
                       {"ItemTaxAmount", Variant(orlan::Currency::FromDouble(tax))}, {"RevenueDateFrom", Variant(revenueFrom)},
                       {"CompanyID", Variant(1L)}});
    }
    void OrderLine(long item, double hours, double rate, double overrideRate, orlan::Date billingDate) {
        // The line is worked in June but billed on billingDate, so a test can tell which date
        // picks the period. Hours is set to 99 so that it stands out from DefaultBillableHours,
        // the figure the amounts are expected to use.
        InsertTestRow(*db.Connection(), "ForecastTimesheetDetail",
                      {{"Week End Date", Variant(DateSerial(2024, 6, 9))}, {"Employee Number", Variant("E1")},
                       {"Item Number", Variant(item)}, {"Todays Date", Variant(DateSerial(2024, 6, 3))},
                       {"Project Code", Variant("P1")}, {"ProjectCompanyID", Variant(1L)}, {"CustomerQuoteNumber", Variant("Q5")},
                       {"Hours", Variant(99.0)}, {"DefaultBillableHours", Variant(hours)}, {"DefaultBillableRate", Variant(rate)},
                       {"OverrideRate", Variant(overrideRate)}, {"BillingDateOverride", Variant(billingDate)}});
    }
    // "period quote project billing-type charge-basis amount" of each row, in the order written.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const auto& row : PivotRows("PRJFR020")) {
            char amount[32];
            // Two fixed decimals give the amounts one spelling, so the rows can be compared as
            // strings.
            std::snprintf(amount, sizeof amount, "%.2f", orlan::CDbl(row.at("wkgpMoneyField1")));
            rows.push_back(row.at("wkgpTextField1").AsString() + "/" + row.at("wkgpTextField2").AsString() + " " +
                           row.at("wkgpTextField21").AsString() + " " + row.at("wkgpTextField5").AsString() + " " +
                           row.at("wkgpTextField25").AsString() + " " + row.at("wkgpTextField23").AsString() + " " + amount);
        }
        return rows;
    }
    std::string Errors() const {
        std::string errors;
        // Joins point, description and detail of each logged error, so a failed assertion prints
        // the reason along with it.
        for (const auto& row : ErrorLog()) errors += row.point + ": " + row.description + "\n" + row.detail + "\n";
        return errors;
    }
    std::shared_ptr<orlan::ManualClock> clock = std::make_shared<orlan::ManualClock>(DateSerial(2024, 1, 1));
    // Built from clock, so it has to be declared after it: members are initialised in the order of
    // their declaration. The time is set to 1 January 2024, before both periods.
    orlan::ScopedClock scopedClock{clock};
};

TEST_F(ForecastBillingsPivotTest, TheBillingTermsChooseTheViewsAndEachProjectReadsItsOwnRows) {
    // Current sale date: the order's items by revenue date, on the period's edges.
    Quote("Q1", 2, Variant(true));
    // These values of 1 put Q1 in both periods but appear in no expected row; its amounts come
    // from the items below. Those of 1 and 30 June test both edges of 2024/12, and that of 1 July
    // the first day of 2025/01.
    Values("QuoteProjectPeriodBDValues", "Q1", "P1", "2024", "12", 1, 1);
    Values("QuoteProjectPeriodBDValues", "Q1", "P1", "2025", "01", 1, 1);
    Item("QuoteItemAC", "Q1", 1, 115, 15, DateSerial(2024, 6, 1));
    Item("QuoteItemAC", "Q1", 2, 50, 0, DateSerial(2024, 6, 30));
    Item("QuoteItemAC", "Q1", 3, -25, 0, DateSerial(2024, 7, 1));
    Item("QuoteBillingScheduleAC", "Q1", 1, 999, 0, DateSerial(2024, 6, 10));  // not this quote's view
    // The billing schedule.
    Quote("Q2", 1, Variant(false));
    // The expected amount is 100, the figure without tax, because the criteria leave tax out.
    Values("QuoteProjectPeriodBillingScheduleBDValues", "Q2", "P1", "2024", "12", 110, 100);
    Item("QuoteBillingScheduleAC", "Q2", 1, 30, 0, DateSerial(2024, 6, 15));
    // Null terms: listed by its period values only, read from the billing schedule.
    Quote("Q3", 1, Variant::Null());
    // This row, with 0 before tax, only gets Q3 listed. The expected 40.00 comes from the billing
    // schedule row below, which shows that listing and amount use different tables.
    Values("QuoteProjectPeriodValues", "Q3", "P1", "2024", "12", 44, 0);
    Values("QuoteProjectPeriodBillingScheduleBDValues", "Q3", "P1", "2024", "12", 44, 40);
    // Two projects, each its own values.
    Quote("Q4", 1, Variant(true));
    // Expected are one row of 10 and one of 20. A read that ignored the project would give each
    // project both amounts or their sum.
    Values("QuoteProjectPeriodBDValues", "Q4", "P1", "2024", "12", 11, 10);
    Values("QuoteProjectPeriodBDValues", "Q4", "P2", "2024", "12", 22, 20);

    clsPRJFR020 pivot;
    pivot.pInitializePRJFR020(ContextFor("PRJFR020"));
    ASSERT_TRUE(pivot.pGeneratePRJFR020()) << Errors();
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "2024/12 Q1 P1 AC AC 100.00", "2024/12 Q1 P1 AC AC 50.00", "2024/12 Q2 P1 AC AC 30.00",
                          "2024/12 Q2 P1 TM For Quote TM 100.00", "2024/12 Q3 P1 TM For Quote TM 40.00",
                          "2024/12 Q4 P1 TM For Quote TM 10.00", "2024/12 Q4 P2 TM For Quote TM 20.00",
                          "2025/01 Q1 P1 AC AC -25.00"}));
    // The pivot is not initialised again, so the second run must read the criteria afresh to pick
    // up the change. The first row then grows from 100.00 to 115.00.
    db.Connection()->Execute("UPDATE \"Main Menu\" SET PricesIncludeTax = 1");
    ASSERT_TRUE(pivot.pGeneratePRJFR020());
    EXPECT_EQ(Rows().at(0), "2024/12 Q1 P1 AC AC 115.00") << "with tax";
    EXPECT_TRUE(ErrorLog().empty()) << Errors();
}

TEST_F(ForecastBillingsPivotTest, OrderLinesCountInThePeriodOfTheirBillingDateAtTheChosenRate) {
    Quote("Q5", 2, Variant(true));
    OrderLine(1, 8, 100, 0, DateSerial(2024, 7, 2));
    OrderLine(2, 8, 100, 90, DateSerial(2024, 7, 31));
    OrderLine(3, 8, 100, 0, DateSerial(2024, 8, 1));  // after the range
    clsPRJFR020 pivot;
    pivot.pInitializePRJFR020(ContextFor("PRJFR020"));
    ASSERT_TRUE(pivot.pGeneratePRJFR020()) << Errors();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"2025/01 Q5 P1 TM For Order TM 800.00",
                                                "2025/01 Q5 P1 TM For Order TM 720.00"}))
        << "the hours forecast in June bill in July";
    EXPECT_TRUE(ErrorLog().empty()) << Errors();
}

TEST_F(ForecastBillingsPivotTest, AQuoteListedAgainAtOnceIsRefreshedOnceAPeriod) {
    // On actual time, listed with two projects in each of the two periods.
    Quote("Q6", 1, Variant(true));
    db.Connection()->Execute("UPDATE QuoteHeader SET TMServiceBasedOnActual = 1, PricesIncludeGST = 0, QuoteDate = ?, "
                             "SaleDate = ? WHERE QuoteNumber = 'Q6'",
                             {Variant(DateSerial(2024, 6, 1)), Variant(DateSerial(2024, 6, 1))});
    // Gives four rows, two projects in each of 2024/12 and 2025/01; the first digit of the period
    // picks the year. A refresh for each project would therefore run four times, where two are
    // expected.
    for (const char* period : {"12", "01"})
        for (const char* project : {"P1", "P2"})
            Values("QuoteProjectPeriodBDValues", "Q6", project, period[0] == '1' ? "2024" : "2025", period, 0, 0);
    // An agreed-charge value keeps the rows through the refresh.
    db.Connection()->Execute("UPDATE QuoteProjectPeriodBDValues SET qppvServiceAmountIncTax = 1, "
                             "qppvServiceAmountExTax = 1 WHERE qppvQuoteNumber = 'Q6'");
    clsPRJFR020 pivot;
    pivot.pInitializePRJFR020(ContextFor("PRJFR020"));
    auto statements = std::make_shared<SentStatements>();
    // Set just before the run and removed right after it, so the statements of the setup and of
    // the checks are not recorded. The result is kept in a variable because an assertion on the
    // call itself could leave the test with the watcher still in place.
    db.Connection()->SetStatementWatcher(statements);
    const bool generated = pivot.pGeneratePRJFR020();
    db.Connection()->SetStatementWatcher(nullptr);
    ASSERT_TRUE(generated) << Errors();
    // The reconciliation starts by reading the quote's actual values.
    const std::string refresh = "SELECT * FROM QuoteProjectCrossReference WHERE qpcrQuoteNumber = ?";
    EXPECT_EQ(statements->Containing(refresh), 2) << "once in each period, not once for each project";
    // The refreshed quote's values are read on their own after its refresh, once for both projects.
    long readsAfterRefresh = 0;
    // True from a refresh until the next read of the view. Each read uses it up, so a second read
    // without a refresh in between, such as one for the second project, fails the check in the
    // loop.
    bool refreshed = false;
    for (const std::string& sql : statements->sent) {
        if (sql.find(refresh) != std::string::npos) refreshed = true;
        // Other statements are passed over. A read that counts must name Q6 in its condition, so
        // reading the refreshed quote together with others fails as well.
        if (sql.find("FROM vwORLANPRJFC015_ForecastTM_Quote WHERE") == std::string::npos) continue;
        EXPECT_TRUE(refreshed && sql.find("\"Quote Number\" = 'Q6'") != std::string::npos) << sql;
        readsAfterRefresh += refreshed ? 1 : 0;
        refreshed = false;
    }
    EXPECT_EQ(readsAfterRefresh, 2) << "once in each period";
    EXPECT_TRUE(ErrorLog().empty()) << Errors();
}

}  // namespace
}  // namespace CrossTabBuilder::testing
