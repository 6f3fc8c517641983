// The sample firm's accounts team opens the period end: the current period is
// the first one of the firm's history, its texts and dates come from the
// calendar, and the debtor posting waits for the run still generating.
#include <gmock/gmock.h>

#include "PeriodEndFixture.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"

namespace CycleCloser::testing {
namespace {

class SampleFirmPeriodEndTest : public orlan::testkit::ComponentTest {
protected:
    SampleFirmPeriodEndTest() {
        orlan::sample::BuildSampleFirm(*db.Connection(), size);
        context.vadoDBConnection = db.Connection();
        context.vlngCompanyID = orlan::sample::kSampleCompanyID;
        periodEnd.pInitializePeriodEndProcessing(context);
    }
    orlan::sample::SampleFirmSize size;
    clsPeriodEndProcessing periodEnd;
};

TEST_F(SampleFirmPeriodEndTest, TheAccountsTeamFindsTheFirstPeriodOfTheHistoryWaitingForItsRun) {
    const orlan::Date historyStart = orlan::sample::SampleHistoryStart(size);
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    EXPECT_LE(periodEnd.pCurrentFinancialPeriodStartDate(), historyStart);
    EXPECT_GE(periodEnd.pCurrentFinancialPeriodEndDate(), historyStart);
    EXPECT_EQ(periodEnd.pCurrentFinancialPeriodDescription(),
              orlan::FormatDate(periodEnd.pCurrentFinancialPeriodStartDate(), "mmmm yyyy"));
    EXPECT_EQ(periodEnd.pNoPeriodsInCurrentFinancialYear(), 12);

    const std::string year = periodEnd.pCurrentFinancialYear();
    const std::string period = periodEnd.pCurrentFinancialPeriod();
    EXPECT_FALSE(periodEnd.pOkToPostDebtors(year, period, true));
    ASSERT_FALSE(host.Messages().empty());
    EXPECT_THAT(host.Messages().back().text, ::testing::StartsWith("Invoices are currently being generated."));
    EXPECT_FALSE(periodEnd.pOkToCloseFinancialPeriod(year, period, false));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(SampleFirmPeriodEndTest, TheSuppliersInvoicesOfThePeriodPostIntoTheProjectsCosts) {
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    const std::string year = periodEnd.pCurrentFinancialYear();
    const std::string period = periodEnd.pCurrentFinancialPeriod();
    double invoices = 0, projects = 0;
    ASSERT_TRUE(periodEnd.pPostCreditors(year, period, false, invoices, projects));
    EXPECT_TRUE(ErrorLog().empty());
    EXPECT_EQ(invoices, size.projects);
    const auto number = [&](const std::string& sql) {
        return orlan::CDbl(orlan::testkit::ReadScalar(db.Connection(), sql));
    };
    EXPECT_EQ(number("SELECT COUNT(*) FROM CreditorInvoiceHeader WHERE cinhStatus <> '99'"), 0);
    // Every item but the service lines, and every service cost allocation, is in the projects' costs.
    EXPECT_NEAR(number("SELECT SUM(CreditorsInvoiceAmount) FROM ProjectPeriodSales"),
                number("SELECT SUM(ciniItemDiscountedAmount) FROM CreditorInvoiceItem WHERE ciniItemType <> 'SE'") +
                    number("SELECT SUM(ciraAmount) FROM CreditorInvoiceProjectServiceCostAlloc"),
                1e-6);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ProjectPeriodSalesAnalysis WHERE CreditorsInvoiceAmount <> 0"),
              size.projects * 6.0);
}

// The accounts team's month end: timesheets, invoices and supplier invoices
// posted, both sides adjusted, the period closed and the next one current.
TEST_F(SampleFirmPeriodEndTest, TheAccountsTeamClosesTheFirstPeriodOfTheHistory) {
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    const std::string year = periodEnd.pCurrentFinancialYear();
    const std::string period = periodEnd.pCurrentFinancialPeriod();
    // The run generating when the period end opened has finished.
    db.Connection()->Execute("UPDATE InvoiceRunControl SET RecordLockedFlag = 0");
    double invoices = 0, projects = 0;
    ASSERT_TRUE(periodEnd.pPostTimesheets(year, period));
    ASSERT_TRUE(periodEnd.pPostDebtors(year, period, false, invoices, projects));
    ASSERT_TRUE(periodEnd.pPostCreditors(year, period, false, invoices, projects));
    ASSERT_TRUE(periodEnd.pPostDebtorAdjustments(""));
    ASSERT_TRUE(periodEnd.pPostCreditorAdjustments(""));
    EXPECT_TRUE(ErrorLog().empty());
    // The manual accrual of the period before is carried, and the cost accrual entered is reconciled.
    EXPECT_EQ(orlan::CLng(orlan::testkit::ReadScalar(
                  db.Connection(), "SELECT COUNT(*) FROM ProjectPeriodAccruals WHERE AccrualOrigin = 'MANUAL' AND "
                                   "FinancialYear = '" + year + "' AND FinancialPeriod = '" + period + "'")),
              std::min(size.projects, 3));
    EXPECT_EQ(orlan::CLng(orlan::testkit::ReadScalar(
                  db.Connection(), "SELECT COUNT(*) FROM ProjectPeriodCostAccruals WHERE AccrualOrigin = 'MANUAL' "
                                   "AND ClosingBalance <> 80")),
              0);
    // The team closes the period's flags; the postings closed their own.
    ASSERT_TRUE(periodEnd.pUpdatePeriodAdjustmentsClosedFlag(year, period, false));
    ASSERT_TRUE(periodEnd.pUpdateDebtorsInvoicingOpenFlag(year, period, false));
    ASSERT_TRUE(periodEnd.pUpdateCreditorsInvoicingOpenFlag(year, period, false));
    EXPECT_TRUE(periodEnd.pOkToCloseFinancialPeriod(year, period, true));
    for (const auto& message : host.Messages()) ADD_FAILURE() << message.text;
    ASSERT_TRUE(periodEnd.pCloseFinancialPeriod(year, period, projects));
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    EXPECT_NE(periodEnd.pCurrentFinancialYear() + periodEnd.pCurrentFinancialPeriod(), year + period);
}

}  // namespace
}  // namespace CycleCloser::testing
