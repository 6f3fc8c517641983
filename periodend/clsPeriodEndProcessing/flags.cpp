// The period's close, and its adjustments and invoicing open flags.
#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CycleCloser/messages.h"
#include "OrlanShared/FailureWatch.h"
#include "OrlanShared/ModuleSupport.h"
#include "Support.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace CycleCloser {

using namespace periodend;
using OrlanShared::support::ScopedRecordset;

Statement clsPeriodEndProcessing::PeriodRowCondition(const std::string& year, const std::string& period) {
    // The period's row is the default type's: "NORMAL" read in its place would name another type's row.
    const OrlanShared::FailureWatch typeRead(ThisComponent());
    const std::string calendarType = pGetDefaultFinancialCalendarType();
    typeRead.RaiseIfFailed();
    return "FinancialPeriodProcessing.CompanyID = " + BoundCompany() + " "
           "AND FinancialPeriodProcessing.CalendarType = " + Bound(calendarType) + " "
           "AND FinancialPeriodProcessing.FinancialYear = " + Bound(year) + " "
           "AND FinancialPeriodProcessing.FinancialPeriod = " + Bound(period);
}

bool clsPeriodEndProcessing::StampPeriodPosted(const std::string& kind, const std::string& strFinancialYear,
                                               const std::string& strFinancialPeriod, const char* errorPoint) {
    ScopedRecordset row(ThisComponent());
    try {
        const std::string open = kind + "Open", date = kind + "PostedDate", time = kind + "PostedTime",
                          user = kind + "SystemUserID";
        mstatement = "SELECT FinancialPeriodProcessing." + open + ", FinancialPeriodProcessing." + date +
                     ", FinancialPeriodProcessing." + time + ", FinancialPeriodProcessing." + user +
                     " FROM FinancialPeriodProcessing WHERE " +
                     PeriodRowCondition(strFinancialYear, strFinancialPeriod);
        row.OpenDynamic(mstatement);
        if (!row.Empty()) {
            const orlan::Date now = orlan::Now();
            (*row)[open] = false;
            (*row)[date] = now.DatePart();
            (*row)[time] = now.TimePart();
            (*row)[user] = ThisComponent().vstrSystemUserID;
            row->Update();
        }
        return true;
    } catch (...) {
        ReportFailure(errorPoint, messages::kErrorUpdatingProcessingFlags);
        return false;
    }
}

bool clsPeriodEndProcessing::pCloseFinancialPeriod(const std::string& strFinancialYear,
                                                   const std::string& strFinancialPeriod,
                                                   double& rdblProjectsProcessed) {
    auto claim =
        ClaimPeriodEnd(DoingOnPeriod(messages::kClaimClosing, strFinancialYear, strFinancialPeriod), "-168");
    if (!claim) return false;
    mdblProjectsProcessed = 0;
    rdblProjectsProcessed = 0;
    try {
        OrlanShared::Component& component = ThisComponent();
        const Statement condition = PeriodRowCondition(strFinancialYear, strFinancialPeriod);
        const orlan::Date now = orlan::Now();
        // One statement: a second logon closing the same period at the same
        // moment finds it closed and leaves the first stamp as it is.
        mstatement = Statement{"UPDATE FinancialPeriodProcessing SET PeriodClosedDate = ?, PeriodClosedTime = ?, "
                               "PeriodClosedSystemUserID = ?, AdjustmentsOpen = 0 WHERE ",
                               {now.DatePart(), now.TimePart(), component.vstrSystemUserID}} +
                     condition + " AND FinancialPeriodProcessing.PeriodClosedDate IS NULL";
        if (component.connection->Execute(mstatement.sql, mstatement.parameters) > 0)
            return claim->Released();
        ScopedRecordset row(component);
        mstatement =
            "SELECT FinancialPeriodProcessing.PeriodClosedDate FROM FinancialPeriodProcessing WHERE " + condition;
        row.OpenReadOnly(mstatement);
        return claim->Released(!row.Empty() && !(*row)["PeriodClosedDate"].Value().IsNull());
    } catch (...) {
        ReportFailure("-110", messages::kErrorClosingPeriod);
        return false;
    }
}

bool clsPeriodEndProcessing::SetPeriodFlag(const char* column, bool value, const char* step, const char* text,
                                           const std::string& year, const std::string& period) {
    ScopedRecordset row(ThisComponent());
    try {
        mstatement = std::string("SELECT FinancialPeriodProcessing.") + column +
                     " FROM FinancialPeriodProcessing WHERE " + PeriodRowCondition(year, period);
        row.OpenDynamic(mstatement);
        if (!row.Empty()) {
            (*row)[column] = value;
            row->Update();
        }
        return true;
    } catch (...) {
        ReportFailure(step, text);
        return false;
    }
}

bool clsPeriodEndProcessing::pUpdatePeriodAdjustmentsClosedFlag(const std::string& strFinancialYear,
                                                                const std::string& strFinancialPeriod,
                                                                bool booAdjustmentsOpen) {
    auto claim = ClaimPeriodFlag(booAdjustmentsOpen, messages::kClaimAdjustments, strFinancialYear,
                                 strFinancialPeriod, "-169");
    if (!claim) return false;
    const bool set = SetPeriodFlag("AdjustmentsOpen", booAdjustmentsOpen, "-112",
                                   messages::kErrorUpdatingAdjustmentsFlag, strFinancialYear, strFinancialPeriod);
    return claim->Released(set);
}

bool clsPeriodEndProcessing::pUpdateDebtorsInvoicingOpenFlag(const std::string& strFinancialYear,
                                                             const std::string& strFinancialPeriod,
                                                             bool booInvoicingOpen) {
    auto claim = ClaimPeriodFlag(booInvoicingOpen, messages::kClaimDebtorInvoicing, strFinancialYear,
                                 strFinancialPeriod, "-163");
    if (!claim) return false;
    const bool set = SetPeriodFlag("InvoicingOpen", booInvoicingOpen, "-084", messages::kErrorUpdatingProcessingFlags,
                                   strFinancialYear, strFinancialPeriod);
    return claim->Released(set);
}

bool clsPeriodEndProcessing::pUpdateCreditorsInvoicingOpenFlag(const std::string& strFinancialYear,
                                                               const std::string& strFinancialPeriod,
                                                               bool booCreditorsInvoicingOpen) {
    auto claim = ClaimPeriodFlag(booCreditorsInvoicingOpen, messages::kClaimCreditorInvoicing,
                                 strFinancialYear, strFinancialPeriod, "-166");
    if (!claim) return false;
    const bool set =
        SetPeriodFlag("CreditorInvoicingOpen", booCreditorsInvoicingOpen, "-099",
                      messages::kErrorUpdatingCreditorsProcessingFlags, strFinancialYear, strFinancialPeriod);
    return claim->Released(set);
}

}  // namespace CycleCloser
