// The sample firm's biller takes a time-and-materials run from selection to
// accepted invoices: the lines are selected, gated, moved on and invoiced;
// the invoice is wrong and rejected, its time going back to awaiting invoice
// generation; selected and invoiced again (under the returned number), it is
// accepted and the run completes.
#include "BillingEngine/clsGenerateInvoices.h"
#include "BillingEngine/clsGenerateProFormas.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "BillingFixture.h"
#include "SalesDesk/ReconcileHost.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/sample/SampleInvoiceRuns.h"
#include "orlan/value/Clock.h"

namespace BillingEngine::testing {
namespace {

// The fixture holds the sample firm's data and the run controls. The test adds its own timesheet
// selection, invoice operations and generator, all initialised from the same context.
class SampleFirmInvoiceReviewTest : public BillingTest {
protected:
    // The context is given the sample firm's user, company and currency before the run controls
    // are initialised with it.
    SampleFirmInvoiceReviewTest() {
        SalesDesk::host::ForgetThreadConnections();
        orlan::sample::BuildSampleFirm(*db.Connection());
        context.vstrSystemUserID = orlan::sample::kSampleInvoicingUserID;
        context.vlngCompanyID = orlan::sample::kSampleCompanyID;
        context.vstrCurrencyCode = orlan::sample::kSampleCurrencyCode;
        runs.pInitializeInvoiceRunControls(context);
    }
    clsInvoiceRunControls runs;
};

TEST_F(SampleFirmInvoiceReviewTest, ARunGoesFromSelectionToAcceptedInvoices) {
    clsInvoiceRunControl record;
    record.RunTitle = "Approved time";
    ASSERT_TRUE(runs.pAddNew(record, RunType::TMServiceInvoice));
    // The run's number is read back from the record that pAddNew was given, and every later step
    // names the run by it.
    const std::int32_t run = record.InvoiceRunID;
    // This condition is joined into the later queries. It follows the run, not a fixed set of
    // lines, so the same text counts all the lines after the selection and 0 after the rejection.
    const std::string inRun = "InvoiceRunID = " + std::to_string(run);
    std::vector<std::string> saved{"Empty"};
    clsTimesheetsSelected timesheets;
    timesheets.pInitializeTimesheetsSelectedForInvoicing(context);
    ASSERT_TRUE(timesheets.pBuildTimesheetsSelectedForInvoicingWorkfile(
        true, run, runs.pTMServiceInvoice(), orlan::sample::kSampleTimesheetRunFilterID, false, saved,
        "frmInvoiceRunMaintenance"));
    // The count taken here is the yardstick for every later check on the lines. It must be above
    // zero, or those checks would pass as 0 equals 0.
    const long lines = Count("DAYSHEETDETAIL", inRun);
    ASSERT_GT(lines, 0);

    // Nothing chosen yet: the gate stops the biller.
    clsGenerateInvoices operations;
    operations.pInitializeGenerateInvoices(context);
    EXPECT_FALSE(operations.pOkToProceedWithInvoiceGeneration(run, runs.pTMServiceInvoice()));
    // Setting the flag in the table stands in for the user choosing the lines. It is the only
    // change between the gate's refusal above and its consent below.
    Execute("UPDATE DAYSHEETDETAIL SET SelectedForInvoiceGeneration = 1 WHERE " + inRun);
    ASSERT_TRUE(operations.pOkToProceedWithInvoiceGeneration(run, runs.pTMServiceInvoice()));
    ASSERT_TRUE(operations.pUpdateTimesheetStatusForInvoiceGeneration(run));
    EXPECT_EQ(Count("DAYSHEETDETAIL", inRun + " AND TimeApprovalChargeStageID = 160"), lines);

    Execute("UPDATE InvoiceRunControl SET inrcGenerateInvoiceDate = '" +
            orlan::CStr(orlan::Year(orlan::Today())) + "-01-31', inrcGenerateInvoiceOnNew = 3, inrcInvoiceTemplateID = 1 "
            "WHERE inrcInvoiceRunID = " + std::to_string(run));
    clsGenerateProFormas generator;
    generator.pInitializeGenerateProFormaInvoices(context);
    // Used for both rounds, so that their results can be compared as lists. It returns the numbers
    // of the run's invoices at status '15', in number order. The check inside is an EXPECT because
    // a fatal assertion cannot be used in a function that returns a value.
    const auto generate = [&] {
        std::int32_t level = static_cast<std::int32_t>(ServiceDetailLevel::ByServiceDetailLevelID);
        EXPECT_TRUE(generator.pGenerateProFormaInvoice(level, run));
        std::vector<std::string> numbers;
        for (const Values& header : RowsOf("SELECT InvoiceNumber FROM InvoiceHeader WHERE " + inRun +
                                           " AND Status = '15' ORDER BY InvoiceNumber"))
            numbers.push_back(Shown(header.at("InvoiceNumber")));
        return numbers;
    };
    const std::vector<std::string> invoices = generate();
    // Exactly one invoice is needed: the rejection below takes the front of the list and then
    // expects no line to be left in the run.
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(runs.pItem(run)->RunStatus, "30");

    // The invoice is wrong: its lines go back to awaiting invoice generation, in no run, and its number to the pool.
    const std::string rejected = invoices.front();
    ASSERT_TRUE(operations.pRejectInvoiceFromInvoiceRun(run, runs.pTMServiceInvoice(), rejected));
    EXPECT_EQ(Count("InvoiceHeader", "InvoiceNumber = '" + rejected + "'"), 0);
    // The pool is searched by number, not by text. An invoice shown as 00000009 would become 9
    // through CDbl and be written as 9.000000, which compares equal to a stored 9.
    EXPECT_EQ(Count("DocumentNumbersAllocated", "dnuaUnallocatedFlag <> 0 AND dnuaDocumentNumber = " +
                                                    std::to_string(orlan::CDbl(orlan::Variant(rejected)))),
              1);
    EXPECT_EQ(Count("DAYSHEETDETAIL", inRun), 0);
    // This count covers the whole table, not one run, so it also shows that no other line is
    // waiting in the same state. The previous stage must be cleared along with the run and the
    // invoice number.
    EXPECT_EQ(Count("DAYSHEETDETAIL", "TimeApprovalChargeStageID = 150 AND InvoiceRunID IS NULL AND "
                                      "InvoiceNumber IS NULL AND PreviousTimeApprovalChargeStageID IS NULL"),
              lines);

    // Corrected, the time is selected into the run again and invoiced under the returned number, then accepted.
    ASSERT_TRUE(runs.pUpdate(run, RunStatus::Created));
    ASSERT_TRUE(timesheets.pBuildTimesheetsSelectedForInvoicingWorkfile(
        true, run, runs.pTMServiceInvoice(), orlan::sample::kSampleTimesheetRunFilterID, false, saved,
        "frmInvoiceRunMaintenance"));
    Execute("UPDATE DAYSHEETDETAIL SET SelectedForInvoiceGeneration = 1 WHERE " + inRun);
    ASSERT_TRUE(operations.pOkToProceedWithInvoiceGeneration(run, runs.pTMServiceInvoice()));
    ASSERT_TRUE(operations.pUpdateTimesheetStatusForInvoiceGeneration(run));
    const std::vector<std::string> again = generate();
    // Comparing the whole list proves two things at once: there is again a single invoice, and it
    // took the returned number instead of a fresh one.
    ASSERT_EQ(again, std::vector<std::string>({rejected}));
    for (const std::string& invoice : again)
        EXPECT_TRUE(operations.pAcceptInvoiceFromInvoiceRun(run, runs.pTMServiceInvoice(), invoice)) << invoice;
    EXPECT_EQ(Count("InvoiceHeader", inRun + " AND Status = '30'"), 1);
    // Acceptance leaves the lines in the run but clears their previous stage, which the selection
    // had set. Either of the two stages is accepted here, as long as no line is left behind at
    // another.
    EXPECT_EQ(Count("DAYSHEETDETAIL", inRun + " AND PreviousTimeApprovalChargeStageID IS NULL AND "
                                              "TimeApprovalChargeStageID IN (170, 199)"),
              lines);
    ASSERT_TRUE(runs.pUpdate(run, RunStatus::Completed));
    EXPECT_EQ(runs.pItem(run)->RunStatus, "99");
    // Read at the very end, so the gate's refusal at the start must not have been logged as an
    // error either.
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace BillingEngine::testing
