// Undoing a run: its lines or items leave it, then its invoices awaiting
// review go, each deleted and its number returned together. What accepted
// or posted invoices hold stays, and is named. A cancel that stops part way
// can be run again: it finds only what is left.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Operations.h"
#include "OrlanShared/modDocumentNumber.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace BillingEngine {

using namespace OrlanShared;

// Each step must succeed before the next starts, and the first one that fails ends the cancel with
// false. The claim object lives until the method returns, so the run stays claimed through both
// removals.
bool clsGenerateInvoices::pCancelInvoiceRun(std::int32_t lngInvoiceRunNumber, const std::string& strInvoiceRunType) {
    auto claim = support::ClaimRun(lngInvoiceRunNumber, messages::kClaimCancelling,
                                         support::Point(messages::kGenerateInvoicesCode, "-011"));
    if (!claim) return false;
    if (RunTypeRefused(lngInvoiceRunNumber, strInvoiceRunType)) return false;
    const bool timesheets = IsTimesheetRunType(strInvoiceRunType);
    if (mobjProgressBar) {
        // Two steps, matching the two increments below: one after the lines or items have gone,
        // one after the invoices. The bar is optional, so it is tested before each use.
        mobjProgressBar->pInitialiseProgressBar(nullptr, 2);
        ShowProgress(timesheets ? messages::kRollingBackTimesheetStage : messages::kRollingBackOrderItemsStage);
    }
    orlan::ui::DoEvents();
    if (timesheets) {
        if (!RemoveTimesheetLines(lngInvoiceRunNumber, "")) return false;
    } else {
        ClearCustomerServiceReportWorkfile();
        if (!RemoveItems(lngInvoiceRunNumber, strInvoiceRunType, 0, "", "")) return false;
        if (!ReconcileRevaluedQuotesOrders()) return false;
    }
    if (mobjProgressBar) {
        mobjProgressBar->pIncrementProgressBar();
        ShowProgress(messages::kRemovingInvoicesFromRun);
    }
    orlan::ui::DoEvents();
    // This call claims the same run again while the claim above is still held, so it depends on
    // ClaimRun granting a nested claim. Invoices left standing do not make it return false, so a
    // cancel can succeed with some still in the run.
    if (!pRemoveInvoicesFromInvoiceRun(lngInvoiceRunNumber)) return false;
    if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
    orlan::ui::DoEvents();
    return claim->Released();
}

// The list is read in full first, and the recordset's scope ends before the first delete. Each
// invoice then has its own transaction: if the third fails, the first two stay deleted and the
// loop stops.
bool clsGenerateInvoices::pRemoveInvoicesFromInvoiceRun(std::int32_t lngInvoiceRunNumber) {
    auto claim = support::ClaimRun(lngInvoiceRunNumber, messages::kClaimRemovingInvoices,
                                         support::Point(messages::kGenerateInvoicesCode, "-012"));
    if (!claim) return false;
    Component& component = ThisComponent();
    const std::string point = support::Point(messages::kGenerateInvoicesCode, "-001");
    struct RunInvoice {
        std::string number, status;
    };
    std::vector<RunInvoice> invoices;
    try {
        mstatement =
            "SELECT InvoiceHeader.InvoiceNumber, InvoiceHeader.Status FROM InvoiceHeader "
            "WHERE InvoiceHeader.InvoiceRunID = " +
            support::Bound(lngInvoiceRunNumber) + " AND " + support::CompanyCondition("InvoiceHeader.CompanyID") +
            " ORDER BY InvoiceHeader.InvoiceNumber";
        support::ScopedRecordset headers(component);
        headers.OpenReadOnly(mstatement);
        for (orlan::data::Recordset& header = *headers; !header.IsEOF(); header.MoveNext())
            invoices.push_back({modStringHandler::NzString(header["InvoiceNumber"].Value()),
                                modStringHandler::NzString(header["Status"].Value())});
    } catch (...) {
        ReportFailure(point, messages::kErrorRemovingInvoices);
        return false;
    }
    // Collects the invoices that are kept. With 1001 and 1003 both at status X it reads "1001
    // (status X), 1003 (status X)".
    std::string standing;
    for (const RunInvoice& invoice : invoices) {
        if (invoice.status != runops::kAwaitingReview) {
            standing += (standing.empty() ? "" : ", ") + invoice.number + " (status " + invoice.status + ")";
            continue;
        }
        try {
            component.connection->BeginTrans();
            // The number is given back only after the records are deleted, because || stops at the
            // first failure. If either part fails, both are rolled back, so a number is not
            // returned while its invoice still exists.
            if (!DeleteInvoiceRecords(invoice.number) ||
                !modDocumentNumber::UncommitDocumentNumber(component, orlan::CDbl(orlan::Variant(invoice.number)),
                                                           runops::kInvoiceDocumentType)) {
                RollBack();
                return false;
            }
            component.connection->CommitTrans();
        } catch (...) {
            RollBack();
            ReportFailure(point, messages::kErrorRemovingInvoices);
            return false;
        }
    }
    // Reported once, after the loop, so that one message names all the kept invoices. The return
    // value does not change.
    if (!standing.empty())
        ReportCondition(point, messages::kErrorInvoicesLeftStanding, messages::kInvoicesLeftStanding + standing + ".");
    return claim->Released();
}

}  // namespace BillingEngine
