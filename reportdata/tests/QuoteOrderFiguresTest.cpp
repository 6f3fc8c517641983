#include <gtest/gtest.h>

#include "AnalyticsBuilder/QuoteOrderFigures.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {
namespace {

using orlan::Currency;

class QuoteOrderFiguresTest : public orlan::testkit::ComponentTest {
protected:
    QuoteOrderFiguresTest() {
        context.vadoDBConnection = db.Connection();
        context.vstrCallingObjectID = "SRVFC011";
        Execute("INSERT INTO FinancialCalendarTypes (CalendarType, DefaultTypeFlag) VALUES ('NORMAL', 1)");
        Execute("INSERT INTO FinancialCalendar (CalendarType, FinancialYear, FinancialPeriod, StartDate, EndDate) "
                "VALUES ('NORMAL', '2023', '12', '2023-12-01', '2023-12-31')");
        Execute("INSERT INTO FinancialCalendar (CalendarType, FinancialYear, FinancialPeriod, StartDate, EndDate) "
                "VALUES ('NORMAL', '2024', '01', '2024-01-01', '2024-01-31')");
        for (const char* day : {"2023-12-31", "2024-01-01", "2024-01-07"})
            Execute(std::string("INSERT INTO WEEKENDDAYS (Days, \"Week End Date\") VALUES ('") + day + "', '" +
                    (std::string(day) == "2023-12-31" ? "2023-12-31" : "2024-01-07") + "')");
        Execute("INSERT INTO QuoteHeader (QuoteNumber, CompanyID, QuoteOrderTypeID) VALUES ('Q1', 1, 1)");
        Execute("INSERT INTO QuoteBillingTerms (pbteQuoteNumber, pbteUseCurrentQuoteSaleDate) VALUES ('Q1', 1)");
        Execute("INSERT INTO QuoteProjectPeriodBDValues (qppvQuoteNumber, qppvProjectCode, qppvFinancialYear, "
                "qppvFinancialPeriod, qppvProductAmountExTax, qppvTMServiceAmountExTax) "
                "VALUES ('Q1', 'P1', '2024', '01', 100, 20)");
        Execute("INSERT INTO QuoteItemAC (QuoteNumber, ItemNumber, ItemType, RevenueDateFrom, QuoteOrderDate, "
                "QuoteItemStageSequence, ItemNettAmount, ItemTaxAmount) "
                "VALUES ('Q1', 1, 'PP', '2024-01-03', '2024-01-03', 99, 110, 10)");
        Execute("INSERT INTO ProjectPeriodOrderSales (ProjectCode, QuoteNumber, ItemType, FinancialYear, "
                "FinancialPeriod, AdjustedSalesAmount) VALUES ('P1', 'Q1', 'PP', '2023', '12', 55)");
        Execute("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, "
                "QuoteNumber, PricesIncludeTax, FromFinancialYear, FromPeriod, ToFinancialYear, ToPeriod) "
                "VALUES (1, 'tester', 4242, 'SRVFC011', 'Q1', 0, '2023', '12', '2024', '01')");
    }
    void Execute(const std::string& sql) { db.Connection()->Execute(sql); }
};

TEST_F(QuoteOrderFiguresTest, PeriodsAndWeeksOfTheCriteriaRange) {
    QuoteOrderFigures figures;
    figures.pInitialize(context);
    const auto periods = figures.pGenerate(false);
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[0].label, "2023/12");
    EXPECT_EQ(periods[0].actualRevenue, Currency::FromInteger(55));
    EXPECT_EQ(periods[0].billingStatus, "");
    EXPECT_EQ(periods[1].label, "2024/01");
    EXPECT_EQ(periods[1].billingValue, Currency::FromInteger(120));
    EXPECT_EQ(periods[1].billingStatus, "F");
    EXPECT_EQ(periods[1].forecastACRevenue, Currency::FromInteger(100));
    EXPECT_EQ(periods[1].forecastTMBilling, Currency::FromInteger(20));

    const auto weeks = figures.pGenerate(true);
    ASSERT_EQ(weeks.size(), 2u);
    EXPECT_EQ(weeks[0].label, "2023-12-31");
    EXPECT_EQ(weeks[1].label, "2024-01-07");
    EXPECT_EQ(weeks[1].billingStatus, "F");
    EXPECT_FALSE(weeks[1].actualRevenue.has_value());
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(QuoteOrderFiguresTest, NoCriteriaRowIsAFailureOfTheRun) {
    Execute("DELETE FROM \"Main Menu\"");
    QuoteOrderFigures figures;
    figures.pInitialize(context);
    EXPECT_THROW(figures.pGenerate(false), orlan::RuntimeError);
}

}  // namespace
}  // namespace AnalyticsBuilder
