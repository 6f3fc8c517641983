// The forecast entry's save needs its look-ups as the timesheet entry's
// does: one that fails (the company's details at the initialise, or one of
// the save's own) fails the save, which writes no day.
#include <gtest/gtest.h>

#include <algorithm>

#include "ForecastFixture.h"
#include "orlan/testkit/StatementFailure.h"

namespace HoursCapture::testing {
namespace {

// A forecast week whose three days need every look-up a save makes: day 1 on
// Q1, billed at the end of its financial period; day 2 on Q2, charged in NZD
// at 0.9 to the AUD; day 3 costed on company 2's purchase order PO1, in NZD.
class ForecastLookUpFailureTest : public ForecastTest {
protected:
    ForecastLookUpFailureTest() {
        AddNzdQuote();
        Insert("FinancialCalendarTypes", {{"CalendarType", "NORMAL"}, {"DefaultTypeFlag", true}});
        Insert("FinancialCalendar", {{"CalendarType", "NORMAL"},
                                     {"FinancialYear", "2024"},
                                     {"FinancialPeriod", "01"},
                                     {"StartDate", Jan(1)},
                                     {"EndDate", Jan(31)}});
        AddQuoteTerms({{"pbteBillingCycleCode", "Financial Period"}});
        Insert("PurchaseOrderHeader", {{"CompanyID", 2}, {"PurchaseOrderNumber", "PO1"}});
        AddForecastLine(1, {{1, 8}, {2, 8}, {3, 8}});
        SetForecastLine(1, "CustomerQuoteNumber2 = 'Q2', Costed3 = 1, SupplierPurchaseOrderNumber3 = 'PO1', "
                           "ServiceCostBasis3 = 'TM'");
    }
};

// Each look-up fails in turn: the save answers False and writes no day,
// where going on would have billed day 1 on its own date, charged day 2 at a
// rate of 0 or costed day 3 in AUD.
TEST_F(ForecastLookUpFailureTest, ALookUpTheSaveNeedsThatFailsFailsTheSaveAndWritesNoDay) {
    struct Case {
        const char* fragment;  // of the look-up's statement
        const char* point;     // the look-up's own report
        long occurrence = 0;   // the statement of that many that fails; 0: each
    };
    const Case cases[] = {
        {"FROM Company INNER JOIN CurrencyCodes", "COMMD027-COY1"},
        {"FROM CurrencyCodes WHERE", "COMMD027-CUR01"},
        {"FROM QuoteBillingTerms WHERE", "COMMD017-B03"},
        {"FROM FinancialCalendarTypes", "COMMD013-001"},
        {"SELECT FinancialYear, FinancialPeriod FROM FinancialCalendar", "COMMD013-003"},
        {"SELECT StartDate, EndDate, FinancialCalendarID FROM FinancialCalendar", "COMMD013-005"},
        {"FROM QuoteHeader WHERE QuoteHeader.QuoteNumber", "COMMD005-CQCC1"},
        // The first is the save's own; the cost procedure asks again. (The
        // exchange rate's failure fails the save already, its answer being no rate.)
        {"FROM PurchaseOrderHeader", "COMMD005-SOCC1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        Execute("DELETE FROM OrlanErrorLog");
        {
            const orlan::testkit::ScopedFailingStatements failing(db.Connection(), c.fragment, c.occurrence);
            forecast.pInitializeForecastEntry(context);
            EXPECT_FALSE(SaveForecast());
            EXPECT_GT(failing.Failed(), 0);
        }
        const std::vector<std::string> points = ErrorPoints();
        EXPECT_NE(std::find(points.begin(), points.end(), c.point), points.end()) << ErrorDescriptions();
        ASSERT_FALSE(points.empty());
        EXPECT_EQ(points.back(), "COMCL026S01");
        EXPECT_NE(ErrorLog().back().description.find(std::string("The look-up reported under ") + c.point),
                  std::string::npos)
            << ErrorDescriptions();
        EXPECT_EQ(ForecastDayCount(), 0);
        EXPECT_EQ(Count("ForecastTimesheetHeader"), 0);
        forecast.pInitializeForecastEntry(context);
    }
    ASSERT_TRUE(SaveForecast());
    EXPECT_EQ(CDate(ForecastDayRow(1, 1).at("BillingDateDefault")), Jan(31));
    EXPECT_DOUBLE_EQ(CDbl(ForecastDayRow(1, 2).at("ChargingCurrencyRate")), 0.9);
    EXPECT_EQ(CStr(ForecastDayRow(1, 3).at("SupplierPurchaseOrderCurrencyCode")), "NZD");
}

}  // namespace
}  // namespace HoursCapture::testing
