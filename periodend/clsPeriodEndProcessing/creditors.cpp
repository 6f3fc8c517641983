// The creditor posting run: the period's supplier invoices awaiting posting,
// each posted whole or not at all with its items and service cost
// allocations, then the period's creditor invoicing stamp.
#include "CommitGroup.h"
#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CycleCloser/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "Support.h"
#include "orlan/data/Connection.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace CycleCloser {

using namespace periodend;
using OrlanShared::support::ScopedRecordset;

orlan::Variant clsPeriodEndProcessing::CreditorItemField(const char* name) const {
    return (*mrstCreditorInvoiceItems)[name].Value();
}

bool clsPeriodEndProcessing::pPostCreditors(const std::string& strFinancialYear,
                                            const std::string& strFinancialPeriod,
                                            bool /*booPostCreditorAdjustments: accepted, no effect*/,
                                            double& rdblInvoicesProcessed, double& rdblProjectsProcessed) {
    auto claim =
        ClaimPeriodEnd(DoingOnPeriod(messages::kClaimPostingCreditors, strFinancialYear, strFinancialPeriod), "-165");
    if (!claim) return false;
    OrlanShared::Component& component = ThisComponent();
    pbooCancelProcessing(false);

    if (!SetUpPostingPeriod(strFinancialYear, strFinancialPeriod)) return false;

    bool booAllPosted = true;
    {
        PostingCommitGroup group(*component.connection, "posted creditor invoices");
        try {
            orlan::Date start, end;
            // A period the calendar lacks has no dates: it is refused, never walked from 1899.
            if (!PeriodDates(strFinancialYear, strFinancialPeriod, start, end)) {
                ShowRefusal(messages::kUnableToDeterminePeriodDates);
                return false;
            }
            StartInvoicePostingRun(strFinancialYear, strFinancialPeriod, start, end);

            mstatement = "SELECT CreditorInvoiceHeader.cinhCreditorInvoiceNumber, CreditorInvoiceHeader.cinhStatus "
                         "FROM CreditorInvoiceHeader "
                         "WHERE CreditorInvoiceHeader.CompanyID = " + BoundCompany() + " "
                         "AND CreditorInvoiceHeader.cinhStatus = " + Bound(messages::kStatusAccepted) + " "
                         "AND CreditorInvoiceHeader.cinhInvoiceDate >= " + BoundDay(start) + " "
                         "AND CreditorInvoiceHeader.cinhInvoiceDate <= " + BoundDay(end) + " "
                         "ORDER BY CreditorInvoiceHeader.cinhCreditorInvoiceNumber";
            OrlanShared::modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql,
                                                                           mstatement.parameters, mrstCreditorInvoices);
            if (!mrstCreditorInvoices->IsEOF()) InitialiseProgress(mrstCreditorInvoices.get());
            for (; !mrstCreditorInvoices->IsEOF(); mrstCreditorInvoices->MoveNext()) {
                DisplayProgress(messages::kProcessingCreditorInvoice,
                                orlan::CStr((*mrstCreditorInvoices)["cinhCreditorInvoiceNumber"].Value()));
                group.Enter();
                const InvoiceOutcome outcome = PostCreditorInvoice(strFinancialYear, strFinancialPeriod);
                group.Done();
                IncrementProgress();
                if (outcome == InvoiceOutcome::Failed) booAllPosted = false;
                // The invoice after which the cancel is seen stays posted but is not counted.
                if (mbooCancelProcessing) break;
                if (outcome == InvoiceOutcome::Posted) mdblInvoicesProcessed += 1;
            }
            OrlanShared::modDataAccessHandler::CloseRecordset(component, mrstCreditorInvoices);
            group.Commit();
        } catch (...) {
            OrlanShared::modErrorHandler::ReportCurrentError(component, Point("-090"),
                                                             messages::kErrorProcessingCreditors,
                                                             orlan::data::ShownStatement(mstatement));
            if (mrstCreditorInvoices)
                OrlanShared::modDataAccessHandler::CloseRecordset(component, mrstCreditorInvoices);
            // The invoices posted so far are whole: they are kept.
            try {
                group.Commit();
            } catch (...) {
                OrlanShared::modErrorHandler::ReportCurrentError(component, Point("-100"),
                                                                 messages::kErrorProcessingCreditors,
                                                                 orlan::data::ShownStatement(mstatement));
            }
            return false;
        }
    }

    rdblInvoicesProcessed = mdblInvoicesProcessed;
    rdblProjectsProcessed = mdblProjectsProcessed;
    orlan::ui::DoEvents();
    // A cancelled run, or one that left an invoice unposted, leaves the period open for the next.
    if (mbooCancelProcessing) return claim->Released();
    if (!booAllPosted) return false;
    return claim->Released(CloseCreditorsInvoicingPeriod(strFinancialYear, strFinancialPeriod));
}

clsPeriodEndProcessing::InvoiceOutcome clsPeriodEndProcessing::PostCreditorInvoice(
    const std::string& strFinancialYear, const std::string& strFinancialPeriod) {
    OrlanShared::Component& component = ThisComponent();
    ScopedRecordset allocations(component);

    const long level = component.connection->BeginTrans();
    try {
        const std::string strInvoiceNumber =
            orlan::CStr((*mrstCreditorInvoices)["cinhCreditorInvoiceNumber"].Value());
        // The invoice is taken first: a second run posting the same period
        // meanwhile finds it taken and leaves it, rather than posting it twice.
        mstatement = {"UPDATE CreditorInvoiceHeader SET cinhStatus = ? "
                      "WHERE CompanyID = ? AND cinhCreditorInvoiceNumber = ? AND cinhStatus = ?",
                      {std::string(messages::kStatusPosted), component.vlngCompanyID, strInvoiceNumber,
                       std::string(messages::kStatusAccepted)}};
        if (component.connection->Execute(mstatement.sql, mstatement.parameters) == 0) {
            component.connection->CommitTrans();
            return InvoiceOutcome::TakenMeanwhile;
        }

        // Service lines (and items of no kind) reach the files through the cost allocations.
        mstatement = "SELECT CreditorInvoiceItem.ciniProjectCode, CreditorInvoiceItem.ciniItemType, "
                     "CreditorInvoiceItem.ciniPurchaseProductCode, CreditorInvoiceItem.ciniItemDescription, "
                     "CreditorInvoiceItem.ciniProductCode, CreditorInvoiceItem.ciniItemQuantity, "
                     "CreditorInvoiceItem.ciniItemDiscountedAmount, CreditorInvoiceItem.ciniItemDiscAmount, "
                     "CreditorInvoiceItem.ciniItemTaxAmount FROM CreditorInvoiceItem "
                     "WHERE CreditorInvoiceItem.CompanyID = " + BoundCompany() +
                     " AND CreditorInvoiceItem.ciniCreditorInvoiceNumber = " + Bound(strInvoiceNumber) +
                     " AND CreditorInvoiceItem.ciniItemType <> " + Bound(messages::kServiceItem) +
                     " ORDER BY CreditorInvoiceItem.ciniProjectCode, CreditorInvoiceItem.ciniItemNumber";
        OrlanShared::modDataAccessHandler::OpenRecordsetForwardOnly(component, mstatement.sql, mstatement.parameters,
                                                                    mrstCreditorInvoiceItems);
        for (; !mrstCreditorInvoiceItems->IsEOF(); mrstCreditorInvoiceItems->MoveNext())
            PostItemToSalesFiles(kCreditorItems, orlan::CStr(CreditorItemField("ciniItemType")), strFinancialYear,
                                 strFinancialPeriod);
        OrlanShared::modDataAccessHandler::CloseRecordset(component, mrstCreditorInvoiceItems);
        mstrCurrentProjectCode.reset();

        mstatement = "SELECT CreditorInvoiceProjectServiceCostAlloc.ciraProjectCode, "
                     "CreditorInvoiceProjectServiceCostAlloc.ciraServiceID, "
                     "CreditorInvoiceProjectServiceCostAlloc.ciraEmployeeNumber, "
                     "CreditorInvoiceProjectServiceCostAlloc.ciraAmount FROM CreditorInvoiceProjectServiceCostAlloc "
                     "WHERE CreditorInvoiceProjectServiceCostAlloc.CompanyID = " + BoundCompany() +
                     " AND CreditorInvoiceProjectServiceCostAlloc.ciraCreditorInvoiceNumber = " +
                     Bound(strInvoiceNumber) +
                     " ORDER BY CreditorInvoiceProjectServiceCostAlloc.ciraProjectCode, "
                     "CreditorInvoiceProjectServiceCostAlloc.ciraItemNumber";
        OrlanShared::modDataAccessHandler::OpenRecordsetForwardOnly(component, mstatement.sql, mstatement.parameters,
                                                                    allocations.Ptr());
        for (; !allocations->IsEOF(); allocations->MoveNext()) {
            const std::string strProjectCode = orlan::CStr((*allocations)["ciraProjectCode"].Value());
            const std::string strServiceID = orlan::CStr((*allocations)["ciraServiceID"].Value());
            const std::string strEmployeeNumber = orlan::CStr((*allocations)["ciraEmployeeNumber"].Value());
            const double dblAmount = orlan::CDbl((*allocations)["ciraAmount"].Value());
            LoadProjectIfChanged(strProjectCode);
            PostCreditorInvoiceProjectSales(strProjectCode, 0, dblAmount, strFinancialYear, strFinancialPeriod);
            PostCreditorInvoiceProjectEmployeeServiceSales(strProjectCode, strServiceID, strEmployeeNumber, 0,
                                                           dblAmount, strFinancialYear, strFinancialPeriod);
            PostCreditorInvoiceProjectEmployeeServiceSalesDetail(strProjectCode, strServiceID, strEmployeeNumber, 0,
                                                                 dblAmount, strFinancialYear, strFinancialPeriod);
            PostCreditorInvoiceSalesAnalysis(strProjectCode, strServiceID, strEmployeeNumber, messages::kServiceItem,
                                             0, dblAmount, " ", " ", " ", strFinancialYear, strFinancialPeriod);
        }
        allocations.Close();
        component.connection->CommitTrans();
        return InvoiceOutcome::Posted;
    } catch (const StepFailed&) {
        // The step has reported itself.
    } catch (...) {
        OrlanShared::modErrorHandler::ReportCurrentError(component, Point("-101"), messages::kErrorProcessingCreditors,
                                                         orlan::data::ShownStatement(mstatement), {std::nullopt, true});
    }
    if (mrstCreditorInvoiceItems)
        OrlanShared::modDataAccessHandler::CloseRecordset(component, mrstCreditorInvoiceItems);
    allocations.Close();
    component.connection->RollbackTransFrom(level);
    // The caches may hold what the rolled-back invoice read.
    mstrCurrentProjectCode.reset();
    return InvoiceOutcome::Failed;
}

bool clsPeriodEndProcessing::CloseCreditorsInvoicingPeriod(const std::string& strFinancialYear,
                                                           const std::string& strFinancialPeriod) {
    return StampPeriodPosted("CreditorInvoicing", strFinancialYear, strFinancialPeriod, "-098");
}

}  // namespace CycleCloser
