// Invoice creation for a run: every pro forma of the logon becomes an
// invoice, whole or not at all, and the run is closed for review (or, with
// nothing to invoice, by the user's answer).
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Generation.h"
#include "OrlanShared/FailureWatch.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;
using support::Statement;

bool Generation::CreateInvoices() {
    // Held already by the generation that calls it.
    auto claim = support::ClaimRun(mlngInvoiceRunNumber, messages::kClaimCreatingInvoices,
                                         support::Point(messages::kGenerateProFormasCode, "-056"));
    if (!claim) return false;
    Component& component = ThisComponent();
    mlngNoOfInvoicesGenerated = 0;
    if (!CountRunsInvoices()) return false;
    mstatement =
        "SELECT wighSequenceNumber, wighGLCodeGroupID, wighIsACServiceRevenueSplit FROM "
        "wkInvoiceGenerateHeader WHERE " +
        support::LogonCondition("wigh") + " ORDER BY wighSequenceNumber";
    const Statement selection = mstatement;
    support::ScopedRecordset headers(component);
    bool headersFound = false;
    try {
        headers.OpenReadOnly(selection);
        headersFound = !headers.Empty();
    } catch (...) {
        ReportFailure("-054", messages::kErrorCreatingInvoiceHeader);
        return false;
    }
    if (headersFound && mobjProgressBar) {
        DisplayProgress(messages::kGeneratingInvoices);
        mobjProgressBar->pInitialiseProgressBar(headers.Ptr().get(), 0);
    }
    if (headersFound) {
        for (orlan::data::Recordset& header = *headers; !header.IsEOF(); header.MoveNext()) {
            orlan::ui::DoEvents();
            const std::int32_t sequenceNumber = orlan::CLng(header["wighSequenceNumber"].Value());
            const std::int32_t groupID = modStringHandler::NzLong(header["wighGLCodeGroupID"].Value());
            const bool split = !header["wighIsACServiceRevenueSplit"].Value().IsNull() &&
                               orlan::CBool(header["wighIsACServiceRevenueSplit"].Value());
            if (!CreateInvoice(sequenceNumber, groupID, split)) return false;
            ++mlngNoOfInvoicesGenerated;
            if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
        }
    }
    headers.Close();
    // Every invoice is committed by now: SalesDesk reads the items' new rates on its own connection.
    if (headersFound && IsAgreedChargeRun() && !ReconcileRevaluedQuotesOrders()) return false;
    mdteDateTimeCompleted = orlan::Now();
    return claim->Released(CompleteInvoiceRun(headersFound));
}

bool Generation::CreateInvoice(std::int32_t sequenceNumber, std::int32_t glCodeGroupID, bool isACServiceRevenueSplit) {
    orlan::data::Connection& connection = *ThisComponent().connection;
    // One transaction for the invoice's number and rows: a step that fails
    // takes the whole invoice back, its number included, and leaves no gap.
    long level = 0;
    try {
        level = connection.BeginTrans();
    } catch (...) {
        ReportFailure("-059", messages::kErrorCommittingInvoice);
        return false;
    }
    bool done = false;
    // A look-up of the invoice (its terms, settlement, delivery) that failed takes the invoice back.
    const FailureWatch lookUps(ThisComponent());
    try {
        double invoiceNumber = 0;
        done = CreateInvoiceHeader(sequenceNumber, invoiceNumber) && CreateInvoiceItems(sequenceNumber, invoiceNumber) &&
               CreateInvoiceRevenueAllocations(sequenceNumber, invoiceNumber) &&
               UpdateInvoiceGLCodes(invoiceNumber, glCodeGroupID, isACServiceRevenueSplit) &&
               (IsAgreedChargeRun() ? CreateOrderItemInvoiceHistory(sequenceNumber, invoiceNumber) &&
                                          UpdateOrderItemCurrencyLocks(sequenceNumber, invoiceNumber)
                                    : UpdateTimesheetInvoiceNumbers(sequenceNumber, invoiceNumber)) &&
               CreateInvoiceUserDefinedTexts(invoiceNumber) && GenerateInvoiceDeliveryOptions(sequenceNumber, invoiceNumber) &&
               !lookUps.Failed();
    } catch (...) {
        connection.RollbackTransFrom(level);
        throw;
    }
    if (!done) {
        connection.RollbackTransFrom(level);
        return false;
    }
    try {
        connection.CommitTrans();
    } catch (...) {
        ReportFailure("-059", messages::kErrorCommittingInvoice);
        return false;
    }
    return true;
}

bool Generation::CountRunsInvoices() {
    Component& component = ThisComponent();
    const Statement run = support::Bound(mlngInvoiceRunNumber);
    try {
        mstatement = "SELECT COUNT(*) FROM InvoiceHeader WHERE InvoiceRunID = " + run + " AND " +
                     support::CompanyCondition("CompanyID");
        support::ScopedRecordset invoices(component);
        invoices.OpenReadOnly(mstatement);
        mlngRunsEarlierInvoices = orlan::CLng(invoices->Fields(0L).Value());
        // The lines a generation counts are the work table's: a run's timesheet lines, or its order items.
        mstatement =
            IsAgreedChargeRun()
                ? "SELECT COUNT(*) FROM (SELECT DISTINCT qiihQuoteNumber, qiihQuoteLineItemType, qiihItemNumber "
                  "FROM QuoteItemInvoiceHistory WHERE qiihInvoiceRunID = " +
                      run + " AND " + support::CompanyCondition("CompanyID") + ") Invoiced"
                : "SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE InvoiceRunID = " + run + " AND " +
                      support::CompanyCondition("ProjectCompanyID") + " AND InvoiceNumber IS NOT NULL";
        support::ScopedRecordset lines(component);
        lines.OpenReadOnly(mstatement);
        mlngRunsEarlierRecords = orlan::CLng(lines->Fields(0L).Value());
        return true;
    } catch (...) {
        ReportFailure("-075", messages::kErrorCountingRunInvoices);
        return false;
    }
}

bool Generation::CompleteInvoiceRun(bool& booHeadersFound) {
    Component& component = ThisComponent();
    const double duration =
        static_cast<double>(orlan::DateDiff("s", mdteDateTimeStarted, mdteDateTimeCompleted));
    // The run's figures are the run's, whichever generation finished it.
    const std::int32_t invoices = mlngRunsEarlierInvoices + mlngNoOfInvoicesGenerated;
    const std::int32_t records = mlngRunsEarlierRecords + mlngNoOfTimesheetRecords;
    const auto closeAs = [&](RunStatus status) {
        return mobjInvoiceRunControls->pUpdate(mlngInvoiceRunNumber, status, std::nullopt, std::nullopt,
                                               component.vstrSystemUserID, orlan::Now(), mdteDateTimeStarted,
                                               mdteDateTimeCompleted, invoices, records, 100, duration);
    };
    if (booHeadersFound) return closeAs(RunStatus::Review);
    // Lines an earlier generation invoiced are not found again: while its
    // invoices await review the run stays under review, whatever the user
    // would answer, with that generation's figures (written now, should it
    // have failed before it could).
    bool awaitingReview = false, closedForReview = false;
    if (!InvoicesAwaitReview(awaitingReview, closedForReview)) return false;
    // A generation that failed as it closed the run is finished here: the run is closed as an unbroken one
    // closes it.
    if (awaitingReview && !closedForReview) return closeAs(RunStatus::Review);
    if (awaitingReview)
        return mobjInvoiceRunControls->pUpdate(mlngInvoiceRunNumber, RunStatus::Review, std::nullopt, std::nullopt,
                                               component.vstrSystemUserID, orlan::Now(), std::nullopt, std::nullopt,
                                               invoices, records);
    const std::string question =
        std::string(messages::kNoInvoicesGenerated) + "\r\n\r\n" + messages::kSetRunCompleted;
    if (orlan::ui::MsgBox(question, orlan::ui::vbYesNo + orlan::ui::vbInformation, messages::kTitle) ==
        orlan::ui::vbYes)
        return closeAs(RunStatus::Completed);
    return mobjInvoiceRunControls->pUpdate(mlngInvoiceRunNumber, RunStatus::Created, std::nullopt, std::nullopt,
                                           component.vstrSystemUserID, orlan::Now(), orlan::Date(), orlan::Date(), 0,
                                           mlngNoOfTimesheetRecords, 0, 0);
}

bool Generation::InvoicesAwaitReview(bool& awaitingReview, bool& closedForReview) {
    try {
        mstatement = "SELECT COUNT(*) AS Invoices FROM InvoiceHeader WHERE InvoiceRunID = " +
                     support::Bound(mlngInvoiceRunNumber) + " AND " + support::CompanyCondition("CompanyID") +
                     " AND Status = " + support::Bound(kInvoiceAwaitingReview);
        support::ScopedRecordset invoices(ThisComponent());
        invoices.OpenReadOnly(mstatement);
        awaitingReview = orlan::CLng(invoices->Fields("Invoices").Value()) > 0;
        invoices.Close();
        mstatement = "SELECT inrcStatus FROM InvoiceRunControl WHERE inrcInvoiceRunID = " +
                     support::Bound(mlngInvoiceRunNumber) + " AND " + support::CompanyCondition("CompanyID");
        invoices.OpenReadOnly(mstatement);
        closedForReview =
            !invoices.Empty() && modStringHandler::NzString(invoices->Fields("inrcStatus").Value()) == kRunUnderReview;
        return true;
    } catch (...) {
        ReportFailure("-057", messages::kErrorReadingRunInvoices);
        return false;
    }
}

}  // namespace BillingEngine::proforma
