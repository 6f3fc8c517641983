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

std::string clsPeriodEndProcessing::PeriodRowCondition(const std::string& year, const std::string& period) {
    // The period's row is the default type's: "NORMAL" read in its place would name another type's row.
    const OrlanShared::FailureWatch typeRead(ThisComponent());
    const std::string calendarType = pGetDefaultFinancialCalendarType();
    typeRead.RaiseIfFailed();
    return "FinancialPeriodProcessing.CompanyID = " + Company() + " "
           "AND FinancialPeriodProcessing.CalendarType = " + Text(calendarType) + " "
           "AND FinancialPeriodProcessing.FinancialYear = " + Text(year) + " "
           "AND FinancialPeriodProcessing.FinancialPeriod = " + Text(period);
}

bool clsPeriodEndProcessing::StampPeriodPosted(const std::string& kind, const std::string& strFinancialYear,
                                               const std::string& strFinancialPeriod, const char* errorPoint) {
    ScopedRecordset row(ThisComponent());
    try {
        const std::string open = kind + "Open", date = kind + "PostedDate", time = kind + "PostedTime",
                          user = kind + "SystemUserID";
        mstrSQL = "SELECT FinancialPeriodProcessing." + open + ", FinancialPeriodProcessing." + date +
                  ", FinancialPeriodProcessing." + time + ", FinancialPeriodProcessing." + user +
                  " FROM FinancialPeriodProcessing WHERE " + PeriodRowCondition(strFinancialYear, strFinancialPeriod);
        row.OpenDynamic(mstrSQL);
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
        const std::string condition = PeriodRowCondition(strFinancialYear, strFinancialPeriod);
        const orlan::Date now = orlan::Now();
        // One statement: a second logon closing the same period at the same
        // moment finds it closed and leaves the first stamp as it is.
        mstrSQL = "UPDATE FinancialPeriodProcessing SET PeriodClosedDate = ?, PeriodClosedTime = ?, "
                  "PeriodClosedSystemUserID = ?, AdjustmentsOpen = " + Flag(false) + " "
                  "WHERE " + condition + " AND FinancialPeriodProcessing.PeriodClosedDate IS NULL";
        if (component.connection->Execute(mstrSQL, {now.DatePart(), now.TimePart(), component.vstrSystemUserID}) > 0)
            return claim->Released();
        ScopedRecordset row(component);
        mstrSQL = "SELECT FinancialPeriodProcessing.PeriodClosedDate FROM FinancialPeriodProcessing WHERE " + condition;
        row.OpenReadOnly(mstrSQL);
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
        mstrSQL = std::string("SELECT FinancialPeriodProcessing.") + column +
                  " FROM FinancialPeriodProcessing WHERE " + PeriodRowCondition(year, period);
        row.OpenDynamic(mstrSQL);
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
