// The sample firm's administrator adds a time-and-materials run and fills it
// with the time awaiting invoicing, chooses every line as the front-end does,
// then adds an agreed-charge run and fills it with the firm's agreed charges.
#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingEngine/clsOrderItemsSelected.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "BillingFixture.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/sample/SampleInvoiceRuns.h"

namespace BillingEngine::testing {
namespace {

class SampleFirmInvoiceRunsTest : public BillingTest {
protected:
    SampleFirmInvoiceRunsTest() {
        orlan::sample::BuildSampleFirm(*db.Connection());
        context.vstrSystemUserID = orlan::sample::kSampleInvoicingUserID;
        context.vlngCompanyID = orlan::sample::kSampleCompanyID;
        context.vstrCurrencyCode = orlan::sample::kSampleCurrencyCode;
        runs.pInitializeInvoiceRunControls(context);
    }
    std::int32_t AddRun(RunType type, const std::string& title) {
        clsInvoiceRunControl record;
        record.RunTitle = title;
        EXPECT_TRUE(runs.pAddNew(record, type));
        return record.InvoiceRunID;
    }
    double Sum(const std::string& sql) const {
        const orlan::Variant sum = Scalar(sql);
        return sum.IsNull() ? 0 : orlan::CDbl(sum);
    }

    clsInvoiceRunControls runs;
    std::vector<std::string> saved{"Empty"};
};

TEST_F(SampleFirmInvoiceRunsTest, TheAdministratorFillsATimeRunAndAnAgreedChargeRun) {
    // The approved time: lines awaiting invoice generation that no run holds and no invoice bills.
    const std::string awaiting =
        "TimeApprovalChargeStageID = 150 AND InvoiceRunID IS NULL AND InvoiceNumber IS NULL";
    const long lines = Count("DAYSHEETDETAIL", awaiting);
    ASSERT_GT(lines, 0);
    // Each line names the currencies it is charged in, as timesheet entry writes them: an invoice takes its own from them.
    EXPECT_EQ(Count("DAYSHEETDETAIL", "ProjectCurrencyCode IS NULL OR CustomerQuoteCurrencyCode IS NULL"), 0);
    const double charge = Sum("SELECT SUM(DefaultBillableHours * TXCDefaultBillableRate) FROM DAYSHEETDETAIL WHERE " +
                              awaiting + " AND Billable <> 0 AND ServiceChargeBasis = 'TM' AND "
                                         "CustomerQuoteNumber IS NOT NULL");
    const double hours = Sum("SELECT SUM(Hours) FROM DAYSHEETDETAIL WHERE " + awaiting);

    // The firm's completed run is its first and its run still generating the
    // second; the new one follows them.
    const std::int32_t timeRun = AddRun(RunType::TMServiceInvoice, "Approved time");
    EXPECT_EQ(timeRun, 3);
    clsTimesheetsSelected timesheets;
    timesheets.pInitializeTimesheetsSelectedForInvoicing(context);
    ASSERT_TRUE(timesheets.pBuildTimesheetsSelectedForInvoicingWorkfile(
        true, timeRun, runs.pTMServiceInvoice(), orlan::sample::kSampleTimesheetRunFilterID, false, saved,
        "frmInvoiceRunMaintenance"));
    EXPECT_EQ(Count("DAYSHEETDETAIL", "InvoiceRunID = 3 AND TimeApprovalChargeStageID = 155 AND "
                                      "PreviousTimeApprovalChargeStageID = 150"),
              lines);
    EXPECT_EQ(Count("wkTimesheetApprovalDetail"), lines);
    EXPECT_NEAR(timesheets.pTotalChargeAmount(), charge, 1e-6);
    EXPECT_NEAR(timesheets.pTotalTotalHours(), hours, 1e-9);
    EXPECT_EQ(Count("wkTimesheetApproval", "wktaAccept = 0"), Count("wkTimesheetApproval"));

    // The user chooses every line; the rebuilt selection shows them chosen.
    Execute("UPDATE DAYSHEETDETAIL SET SelectedForInvoiceGeneration = 1 WHERE InvoiceRunID = 3");
    ASSERT_TRUE(timesheets.pBuildTimesheetsSelectedForInvoicingWorkfile(
        false, timeRun, runs.pTMServiceInvoice(), 0, false, saved, "frmInvoiceRunMaintenance"));
    EXPECT_EQ(Count("wkTimesheetApproval", "wktaAccept <> 0"), Count("wkTimesheetApproval"));

    // The agreed charges: each quote's order items or its billing schedule, as its terms say.
    auto billedBy = [](const std::string& terms) {
        return "CompanyID = 1 AND InvoiceRunID IS NULL AND QuoteNumber IN (SELECT pbteQuoteNumber FROM "
               "QuoteBillingTerms WHERE pbteUseCurrentQuoteSaleDate " + terms + ")";
    };
    const long items = Count("QuoteItemAC", billedBy("<> 0")) + Count("QuoteBillingScheduleAC", billedBy("= 0"));
    const double chargeAmount =
        Sum("SELECT SUM(TXCItemDiscountedAmount) FROM QuoteItemAC WHERE " + billedBy("<> 0")) +
        Sum("SELECT SUM(TXCItemDiscountedAmount) FROM QuoteBillingScheduleAC WHERE " + billedBy("= 0"));
    ASSERT_GT(items, 0);
    const std::int32_t chargeRun = AddRun(RunType::ACInvoice, "Agreed charges");
    EXPECT_EQ(chargeRun, 4);
    clsOrderItemsSelected orders;
    orders.pInitializeOrderItemsSelectedForInvoicing(context);
    ASSERT_TRUE(orders.pBuildOrdersSelectedForInvoicingWorkfile(true, chargeRun, runs.pACInvoice(),
                                                                orlan::sample::kSampleOrderRunFilterID, false, saved,
                                                                "frmInvoiceRunMaintenance"));
    EXPECT_EQ(Count("wkOrderItemsSelectedInvoicingDetail"), items);
    EXPECT_EQ(Count("QuoteItemAC", "InvoiceRunID = 4 AND QuoteItemStageSequence = 55") +
                  Count("QuoteBillingScheduleAC", "InvoiceRunID = 4 AND QuoteItemStageSequence = 55"),
              items);
    EXPECT_NEAR(orders.pTotalChargeAmount(), chargeAmount, 1e-6);
    // The run generating keeps its lock.
    EXPECT_FALSE(runs.AllInvoiceRunsFinished());
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace BillingEngine::testing
