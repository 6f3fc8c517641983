/*
 * Checks that the billing value service by period and the one by week end date add up the same
 * quote alike, and that they differ in what they do with a failure. The fixture fills one quote in
 * the test's own database, and each service is initialised with the context holding that
 * connection before it is asked for a value. The failure test overrides the inner calculation of
 * each service, so the public method runs its own handling around an exception known beforehand.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsSRVFC010.h"
#include "AnalyticsBuilder/clsSRVFC011.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {
namespace {

using orlan::Currency;
using orlan::Variant;

class BillingValueServicesTest : public orlan::testkit::ComponentTest {
protected:
    // Two rows with equal amounts in each table make the row count readable from the result: 30 is
    // one row, 60 is both. Leaving out the provisional 10 would give 20 or 40 instead. Only the
    // IncTax columns are filled, so a sum over the ExTax ones could not reach these figures.
    BillingValueServicesTest() {
        context.vadoDBConnection = db.Connection();
        Execute("INSERT INTO QuoteHeader (QuoteNumber, CompanyID, QuoteOrderTypeID) VALUES ('Q1', 1, 2)");
        Execute("INSERT INTO QuoteBillingTerms (pbteQuoteNumber, pbteUseCurrentQuoteSaleDate) VALUES ('Q1', 1)");
        // The no-project row holds a provisional product share the services always count.
        for (const char* project : {"~~~~~~~~", "P1"}) {
            Execute(std::string("INSERT INTO QuoteProjectPeriodBDValues (qppvQuoteNumber, qppvProjectCode, "
                                "qppvFinancialYear, qppvFinancialPeriod, qppvProductAmountIncTax, "
                                "qppvProductAmountProvOnlyIncTax) VALUES ('Q1', '") +
                    project + "', '2024', '01', 30, 10)");
            Execute(std::string("INSERT INTO QuoteProjectWeekBDValues (qpwvQuoteNumber, qpwvProjectCode, "
                                "qpwvWeekEndDate, qpwvProductAmountIncTax, qpwvProductAmountProvOnlyIncTax) "
                                "VALUES ('Q1', '") +
                    project + "', '2024-01-07', 30, 10)");
        }
    }
    void Execute(const std::string& sql) { db.Connection()->Execute(sql); }
};

// Provisional amounts always count; without a project code the restriction
// means the rows of no project; the cancel flag changes nothing.
TEST_F(BillingValueServicesTest, BothServicesCountProvisionalAmountsAndTheNoProjectRows) {
    clsSRVFC011 byPeriod;
    byPeriod.pInitializeSRVFC011(context);
    byPeriod.pbooCancelProcessing(true);
    // Starts as a text that no expectation names, so the empty string checked below must have been
    // written by the service.
    std::string status = "x";
    EXPECT_EQ(byPeriod.pGetQuoteOrderBillingValuesByPeriod("Q1", "2024", "01", true, false, false, false, false, true,
                                                           status, true),
              Currency::FromInteger(30));
    // The last argument alone changes from true to false, which lifts the restriction to the
    // no-project row and brings in P1's 30 as well.
    EXPECT_EQ(byPeriod.pGetQuoteOrderBillingValuesByPeriod("Q1", "2024", "01", true, false, false, false, false, true,
                                                           status, false),
              Currency::FromInteger(60));
    EXPECT_EQ(status, "");  // no agreed-charge item falls in the period

    clsSRVFC010 byWeek;
    byWeek.pInitializeSRVFC010(context);
    EXPECT_EQ(byWeek.pGetQuoteOrderBillingValuesByWeekEndDate("Q1", orlan::DateSerial(2024, 1, 7), true, false, false,
                                                              false, false, true, status, true),
              Currency::FromInteger(30));
    EXPECT_TRUE(ErrorLog().empty());
}

struct FailingWeekService : clsSRVFC010 {
    orlan::Currency WeekBillingValues(const std::string&, orlan::Date, const bool (&)[5], bool, std::string& status,
                                      bool, const std::string&) override {
        // Set before the raise, so that a P left in the caller's variable proves the failed call's
        // indicator is not passed on.
        status = "F";
        orlan::Raise(6, "Overflow");
    }
};
struct FailingPeriodService : clsSRVFC011 {
    orlan::Currency PeriodBillingValues(const std::string&, const std::string&, const std::string&,
                                        const bool (&)[5], bool, std::string&, bool, const std::string&) override {
        orlan::Raise(6, "Overflow");
    }
};

// The week service traps a failure of its own (0, the indicator as it
// stood); the period service lets it reach the caller.
TEST_F(BillingValueServicesTest, TheWeekServiceTrapsItsFailureThePeriodServiceRaisesIt) {
    FailingWeekService byWeek;
    byWeek.pInitializeSRVFC010(context);
    std::string status = "P";
    EXPECT_EQ(byWeek.pGetQuoteOrderBillingValuesByWeekEndDate("Q1", orlan::DateSerial(2024, 1, 7), true, true, true,
                                                              true, true, true, status, false),
              Currency());
    EXPECT_EQ(status, "P");
    const auto log = ErrorLog();
    // Stops the test if the count is wrong, since the lines below read the first entry.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].point, "COMCL055-W01");
    EXPECT_NE(log[0].description.find(":- Error Getting Quote/Order Billing status indicator by week."),
              std::string::npos);

    FailingPeriodService byPeriod;
    byPeriod.pInitializeSRVFC011(context);
    EXPECT_THROW(byPeriod.pGetQuoteOrderBillingValuesByPeriod("Q1", "2024", "01", true, true, true, true, true, true,
                                                              status, false),
                 orlan::RuntimeError);
    // Still the week service's single entry: the period service raises without adding one.
    EXPECT_EQ(ErrorLog().size(), 1u);
}

}  // namespace
}  // namespace AnalyticsBuilder
