// The debtor posting run: the period's accepted invoices, each posted whole
// or not at all with its items, allocations and reversals, then the charge
// accruals of lines closed by runs that invoice nothing, and the period stamp.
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
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace CycleCloser {

using namespace periodend;
using OrlanShared::support::ScopedRecordset;

orlan::Variant clsPeriodEndProcessing::ItemField(const char* name) const {
    return (*mrstDebtorInvoiceItems)[name].Value();
}

void clsPeriodEndProcessing::LoadProjectIfChanged(const std::string& strProjectCode) {
    if (mstrCurrentProjectCode == strProjectCode) return;
    LoadProjectDetails(strProjectCode);
    mstrCurrentProjectCode = strProjectCode;
}

void clsPeriodEndProcessing::StartInvoicePostingRun(const std::string& strFinancialYear,
                                                    const std::string& strFinancialPeriod,
                                                    orlan::Date datPeriodStartDate, orlan::Date datPeriodEndDate) {
    mdteCurrentPeriodStartDate = datPeriodStartDate;
    mdteCurrentPeriodEndDate = datPeriodEndDate;
    mstrCurrentProjectCode.reset();
    mInvoicedLines.Forget();
    mInvoiceServiceDescriptions.clear();
    mInvoicePurchaseProductDescriptions.clear();
    mInvoiceProductDescriptions.clear();
    mInvoiceEmployeeDetails.clear();
    mdblInvoicesProcessed = 0;
    mstrPostingCalendarText = pGetPeriodLongDescription(strFinancialYear, strFinancialPeriod);
    mstrPostingShortCalendarText = pGetPeriodShortDescription(strFinancialYear, strFinancialPeriod);
}

bool clsPeriodEndProcessing::pPostDebtors(const std::string& strFinancialYear, const std::string& strFinancialPeriod,
                                          bool /*booPostDebtorAdjustments: accepted, no effect*/,
                                          double& rdblInvoicesProcessed, double& rdblProjectsProcessed) {
    auto claim =
        ClaimPeriodEnd(DoingOnPeriod(messages::kClaimPostingDebtors, strFinancialYear, strFinancialPeriod), "-162");
    if (!claim) return false;
    OrlanShared::Component& component = ThisComponent();
    pbooCancelProcessing(false);

    if (!SetUpPostingPeriod(strFinancialYear, strFinancialPeriod)) return false;

    bool booAllPosted = true;
    orlan::Date start, end;
    {
        PostingCommitGroup group(*component.connection, "posted invoices");
        try {
            // A period the calendar lacks has no dates: it is refused, never walked from 1899.
            if (!PeriodDates(strFinancialYear, strFinancialPeriod, start, end)) {
                ShowRefusal(messages::kUnableToDeterminePeriodDates);
                return false;
            }
            StartInvoicePostingRun(strFinancialYear, strFinancialPeriod, start, end);
            mStagesReached.clear();

            mstatement = "SELECT InvoiceHeader.InvoiceNumber, InvoiceHeader.Reference, "
                         "InvoiceHeader.ServiceChargeBasis, InvoiceHeader.Status, InvoiceHeader.InvoiceRunID "
                         "FROM InvoiceHeader "
                         "WHERE InvoiceHeader.CompanyID = " + BoundCompany() + " "
                         "AND InvoiceHeader.Status = " + Bound(messages::kStatusAccepted) + " "
                         "AND InvoiceHeader.InvoiceDate >= " + BoundDay(start) + " "
                         "AND InvoiceHeader.InvoiceDate <= " + BoundDay(end) + " "
                         "ORDER BY InvoiceHeader.InvoiceNumber";
            OrlanShared::modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql,
                                                                           mstatement.parameters, mrstDebtorInvoices);
            if (!mrstDebtorInvoices->IsEOF()) InitialiseProgress(mrstDebtorInvoices.get());
            for (; !mrstDebtorInvoices->IsEOF(); mrstDebtorInvoices->MoveNext()) {
                DisplayProgress(messages::kProcessingInvoice,
                                orlan::CStr((*mrstDebtorInvoices)["InvoiceNumber"].Value()));
                group.Enter();
                const InvoiceOutcome outcome = PostDebtorInvoice(strFinancialYear, strFinancialPeriod, start, end);
                group.Done();
                IncrementProgress();
                if (outcome == InvoiceOutcome::Failed) booAllPosted = false;
                // The invoice after which the cancel is seen stays posted but is not counted.
                if (mbooCancelProcessing) break;
                if (outcome == InvoiceOutcome::Posted) mdblInvoicesProcessed += 1;
            }
            OrlanShared::modDataAccessHandler::CloseRecordset(component, mrstDebtorInvoices);
            mInvoicedLines.Forget();
            group.Commit();
        } catch (...) {
            mInvoicedLines.Forget();
            OrlanShared::modErrorHandler::ReportCurrentError(component, Point("-070"), messages::kErrorProcessingDebtors,
                                                             orlan::data::ShownStatement(mstatement));
            if (mrstDebtorInvoices) OrlanShared::modDataAccessHandler::CloseRecordset(component, mrstDebtorInvoices);
            // The invoices posted so far are whole: they are kept.
            try {
                group.Commit();
            } catch (...) {
                OrlanShared::modErrorHandler::ReportCurrentError(component, Point("-085"),
                                                                 messages::kErrorProcessingDebtors,
                                                                 orlan::data::ShownStatement(mstatement));
            }
            return false;
        }
    }

    ClearAccrualValues();
    if (!ReverseNoInvoiceChargeAccruals(strFinancialYear, strFinancialPeriod, start, end)) booAllPosted = false;
    rdblInvoicesProcessed = mdblInvoicesProcessed;
    rdblProjectsProcessed = mdblProjectsProcessed;
    orlan::ui::DoEvents();
    // A cancelled run, or one that left an invoice or a line unposted, leaves the period open for the next.
    if (mbooCancelProcessing) return claim->Released();
    if (!booAllPosted) return false;
    return claim->Released(CloseDebtorsInvoicingPeriod(strFinancialYear, strFinancialPeriod));
}

clsPeriodEndProcessing::InvoiceOutcome clsPeriodEndProcessing::PostDebtorInvoice(
    const std::string& strFinancialYear, const std::string& strFinancialPeriod, orlan::Date datPeriodStartDate,
    orlan::Date datPeriodEndDate) {
    OrlanShared::Component& component = ThisComponent();
    const orlan::Variant reference = (*mrstDebtorInvoices)["Reference"].Value();
    const std::string strQuoteNumber = reference.IsNull() ? messages::kNoQuoteNumber : orlan::CStr(reference);
    ScopedRecordset allocations(component);

    const long level = component.connection->BeginTrans();
    try {
        const std::string strInvoiceNumber = orlan::CStr((*mrstDebtorInvoices)["InvoiceNumber"].Value());
        // The invoice is taken first: a second run posting the same period
        // meanwhile finds it taken and leaves it, rather than posting it twice.
        mstatement = {"UPDATE InvoiceHeader SET Status = ? WHERE CompanyID = ? AND InvoiceNumber = ? AND Status = ?",
                      {std::string(messages::kStatusPosted), component.vlngCompanyID, strInvoiceNumber,
                       std::string(messages::kStatusAccepted)}};
        if (component.connection->Execute(mstatement.sql, mstatement.parameters) == 0) {
            component.connection->CommitTrans();
            return InvoiceOutcome::TakenMeanwhile;
        }

        mstatement = "SELECT InvoiceItem.ItemType, InvoiceItem.ItemNumber, InvoiceItem.ProjectCode, "
                     "InvoiceItem.PurchaseProductCode, InvoiceItem.ItemDescription, InvoiceItem.ProductCode, "
                     "InvoiceItem.ItemQuantity, InvoiceItem.ItemDiscountedAmount, InvoiceItem.ItemDiscAmount, "
                     "InvoiceItem.ItemTaxAmount FROM InvoiceItem "
                     "WHERE InvoiceItem.CompanyID = " + BoundCompany() + " AND InvoiceItem.InvoiceNumber = " +
                     Bound(strInvoiceNumber) + " ORDER BY InvoiceItem.ProjectCode, InvoiceItem.ItemNumber";
        OrlanShared::modDataAccessHandler::OpenRecordsetForwardOnly(component, mstatement.sql, mstatement.parameters,
                                                                    mrstDebtorInvoiceItems);
        for (; !mrstDebtorInvoiceItems->IsEOF(); mrstDebtorInvoiceItems->MoveNext()) {
            const orlan::Variant itemType = ItemField("ItemType");
            if (itemType.IsNull() || orlan::CStr(itemType) == messages::kServiceItem) {
                // A service item reaches the sales files through its allocations.
                ReverseInvoicedChargeAccruals((*mrstDebtorInvoices)["InvoiceRunID"].Value(), strInvoiceNumber,
                                              orlan::CLng(ItemField("ItemNumber")), strFinancialYear,
                                              strFinancialPeriod, datPeriodStartDate, datPeriodEndDate);
                continue;
            }
            const std::string strItemType = orlan::CStr(itemType);
            const PostedItem item =
                PostItemToSalesFiles(kDebtorItems, strItemType, strFinancialYear, strFinancialPeriod);
            PostInvoiceOrderSales(item.projectCode, strQuoteNumber, strItemType, item.amount, strFinancialYear,
                                  strFinancialPeriod);
        }
        OrlanShared::modDataAccessHandler::CloseRecordset(component, mrstDebtorInvoiceItems);
        mstrCurrentProjectCode.reset();

        mstatement = "SELECT InvoiceProjectServiceRevAlloc.israProjectCode, "
                     "InvoiceProjectServiceRevAlloc.israServiceID, InvoiceProjectServiceRevAlloc.israEmployeeNumber, "
                     "InvoiceProjectServiceRevAlloc.israAmount FROM InvoiceProjectServiceRevAlloc "
                     "WHERE InvoiceProjectServiceRevAlloc.CompanyID = " + BoundCompany() +
                     " AND InvoiceProjectServiceRevAlloc.israInvoiceNumber = " + Bound(strInvoiceNumber) +
                     " ORDER BY InvoiceProjectServiceRevAlloc.israProjectCode, "
                     "InvoiceProjectServiceRevAlloc.israItemNumber";
        OrlanShared::modDataAccessHandler::OpenRecordsetForwardOnly(component, mstatement.sql, mstatement.parameters,
                                                                    allocations.Ptr());
        for (; !allocations->IsEOF(); allocations->MoveNext()) {
            const std::string strProjectCode = orlan::CStr((*allocations)["israProjectCode"].Value());
            const std::string strServiceID = orlan::CStr((*allocations)["israServiceID"].Value());
            const std::string strEmployeeNumber = orlan::CStr((*allocations)["israEmployeeNumber"].Value());
            const double dblAmount = orlan::CDbl((*allocations)["israAmount"].Value());
            const std::string strChargeBasis = orlan::CStr((*mrstDebtorInvoices)["ServiceChargeBasis"].Value());
            LoadProjectIfChanged(strProjectCode);
            PostInvoiceProjectPeriodSales(strProjectCode, 0, dblAmount, strFinancialYear, strFinancialPeriod);
            PostInvoiceEmployeeServiceSales(strProjectCode, strServiceID, strEmployeeNumber, 0, dblAmount,
                                            strFinancialYear, strFinancialPeriod);
            PostInvoiceEmployeeServiceSalesDetail(strProjectCode, strServiceID, strEmployeeNumber, 0, dblAmount,
                                                  strChargeBasis, strFinancialYear, strFinancialPeriod);
            PostInvoiceSalesAnalysis(strProjectCode, strServiceID, strEmployeeNumber, messages::kServiceItem, 0,
                                     dblAmount, " ", " ", " ", strFinancialYear, strFinancialPeriod);
            PostInvoiceOrderSales(strProjectCode, strQuoteNumber, messages::kServiceItem, dblAmount,
                                  strFinancialYear, strFinancialPeriod);
        }
        allocations.Close();
        component.connection->CommitTrans();
        return InvoiceOutcome::Posted;
    } catch (const StepFailed&) {
        // The step has reported itself.
    } catch (...) {
        OrlanShared::modErrorHandler::ReportCurrentError(component, Point("-086"), messages::kErrorProcessingDebtors,
                                                         orlan::data::ShownStatement(mstatement), {std::nullopt, true});
    }
    if (mrstDebtorInvoiceItems) OrlanShared::modDataAccessHandler::CloseRecordset(component, mrstDebtorInvoiceItems);
    allocations.Close();
    component.connection->RollbackTransFrom(level);
    // The caches may hold what the rolled-back invoice read.
    mstrCurrentProjectCode.reset();
    mInvoicedLines.Forget();
    return InvoiceOutcome::Failed;
}

bool clsPeriodEndProcessing::CloseDebtorsInvoicingPeriod(const std::string& strFinancialYear,
                                                         const std::string& strFinancialPeriod) {
    return StampPeriodPosted("Invoicing", strFinancialYear, strFinancialPeriod, "-083");
}

}  // namespace CycleCloser
