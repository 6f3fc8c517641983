// The close readiness check: every step of the period finished, its
// timesheets approved and posted, its weeks closed for approval, its
// invoices and creditor invoices posted, no invoice run generating, and for
// the last period of a year, the next year's calendar in place.
#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CycleCloser/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "Support.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/Value.h"

namespace CycleCloser {

using namespace periodend;
using OrlanShared::support::ScopedRecordset;

bool clsPeriodEndProcessing::pOkToCloseFinancialPeriod(const std::string& strFinancialYear,
                                                       const std::string& strFinancialPeriod, bool booDisplayMessage) {
    const std::string& year = strFinancialYear;
    const std::string& period = strFinancialPeriod;
    const auto refuse = [&](const char* text) {
        Tell(booDisplayMessage, text, orlan::ui::vbCritical);
        return false;
    };
    if (!PeriodInYear(year, period)) return refuse(messages::kAllPeriodsClosed);
    if (!AdjustmentPeriodClosed(year, period, booDisplayMessage)) return false;
    orlan::Date start;
    orlan::Date end;
    if (!PeriodDates(year, period, start, end)) return refuse(messages::kPeriodDatesUnknown);
    if (!AllTimesheetsInSystemControlledStage(year, period)) return refuse(messages::kStagesNotSystemControlled);
    if (!AllTimesheetsPosted(year, period)) return refuse(messages::kTimesheetsNotPosted);
    if (!AllEmployeeTimeControlRecordsClosedForApproval(year, period)) return refuse(messages::kWeeksOpenForApproval);
    switch (AllInvoicesPosted(year, period)) {
        case Answer::Failed: return false;
        case Answer::No: return refuse(messages::kInvoicesNotPosted);
        case Answer::Yes: break;
    }
    switch (InvoicesBeingGenerated(year, period)) {
        case Answer::Failed: return false;
        case Answer::Yes: return refuse(messages::kInvoicesBeingGenerated);
        case Answer::No: break;
    }
    switch (AllCreditorInvoicesPosted(year, period)) {
        case Answer::Failed: return false;
        case Answer::No: return refuse(messages::kCreditorInvoicesNotPosted);
        case Answer::Yes: break;
    }
    if (pGetPeriodsInYear(year) == orlan::CInt(orlan::Variant(period)) && !NextYearHasCalendar(year)) {
        // Shown whatever the caller asked: the year cannot be closed without it.
        orlan::ui::MsgBox(messages::kSetupNextYearsCalendar, orlan::ui::vbOKOnly + orlan::ui::vbCritical,
                          messages::kTitle);
        return false;
    }
    return true;
}

bool clsPeriodEndProcessing::AdjustmentPeriodClosed(const std::string& year, const std::string& period,
                                                    bool displayMessage) {
    ScopedRecordset row(ThisComponent());
    try {
        const Statement condition = PeriodRowCondition(year, period);
        mstatement = "SELECT FinancialPeriodProcessing.TimesheetOpen, FinancialPeriodProcessing.TimesheetPostedDate, "
                     "FinancialPeriodProcessing.InvoicingOpen, FinancialPeriodProcessing.InvoicingPostedDate, "
                     "FinancialPeriodProcessing.CreditorInvoicingOpen, "
                     "FinancialPeriodProcessing.CreditorInvoicingPostedDate, FinancialPeriodProcessing.AdjustmentsOpen "
                     "FROM FinancialPeriodProcessing WHERE " + condition;
        row.OpenReadOnly(mstatement);
        if (row.Empty()) return true;
        const auto isOpen = [&](const char* column) {
            const orlan::Variant flag = (*row)[column].Value();
            return !flag.IsNull() && orlan::CBool(flag);
        };
        const auto isMissing = [&](const char* column) { return (*row)[column].Value().IsNull(); };
        const std::pair<bool, const char*> tests[] = {
            {isOpen("TimesheetOpen"), messages::kTimesheetsStillOpen},
            {isMissing("TimesheetPostedDate"), messages::kTimesheetsNotPostedFlag},
            {isOpen("InvoicingOpen"), messages::kInvoicingStillOpen},
            {isMissing("InvoicingPostedDate"), messages::kInvoicesNotPostedFlag},
            {isOpen("CreditorInvoicingOpen"), messages::kCreditorInvoicingStillOpen},
            {isMissing("CreditorInvoicingPostedDate"), messages::kCreditorInvoicesNotPostedFlag},
            {isOpen("AdjustmentsOpen"), messages::kAdjustmentsStillOpen}};
        for (const auto& [fails, text] : tests) {
            if (!fails) continue;
            Tell(displayMessage, text, orlan::ui::vbCritical);
            return false;
        }
        return true;
    } catch (...) {
        ReportFailure("-150", messages::kErrorCheckingAdjustmentPeriodClosed);
        return false;
    }
}

bool clsPeriodEndProcessing::AllTimesheetsPosted(const std::string& year, const std::string& period) {
    orlan::Date start;
    orlan::Date end;
    if (!PeriodDates(year, period, start, end)) return false;
    const Statement unposted = "AND DAYSHEETDETAIL.HoursPostedToSales = 0 "
                               "AND DAYSHEETDETAIL.\"Todays Date\" >= " + BoundDay(start) + " "
                               "AND DAYSHEETDETAIL.\"Todays Date\" <= " + BoundDay(end) + ") ";
    mstatement = "SELECT Count(DAYSHEETDETAIL.\"Week End Date\") AS CountOfWeekEndDate "
                 "FROM DAYSHEETDETAIL "
                 "WHERE (DAYSHEETDETAIL.EmployeeCompanyID = " + BoundCompany() + " " + unposted +
                 "OR (DAYSHEETDETAIL.ProjectCompanyID = " + BoundCompany() + " " + unposted;
    OrlanShared::Component& component = ThisComponent();
    OrlanShared::modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters,
                                                                   mrstDaysheetDetail);
    const bool none = mrstDaysheetDetail->IsEOF() || orlan::CLng((*mrstDaysheetDetail)["CountOfWeekEndDate"].Value()) == 0;
    OrlanShared::modDataAccessHandler::CloseRecordset(component, mrstDaysheetDetail);
    return none;
}

clsPeriodEndProcessing::Answer clsPeriodEndProcessing::AllStatusesPosted(const char* table, const char* dateColumn, const char* statusColumn,
                                                 const char* step, const char* errorText, const std::string& year,
                                                 const std::string& period) {
    ScopedRecordset invoices(ThisComponent());
    try {
        orlan::Date start;
        orlan::Date end;
        if (!PeriodDates(year, period, start, end)) return Answer::No;
        const std::string prefix = std::string(table) + ".";
        mstatement = "SELECT " + prefix + statusColumn + " "
                     "FROM " + table + " "
                     "WHERE " + prefix + "CompanyID = " + BoundCompany() + " "
                     "AND " + prefix + dateColumn + " >= " + BoundDay(start) + " "
                     "AND " + prefix + dateColumn + " <= " + BoundDay(end) + ";";
        invoices.OpenReadOnly(mstatement);
        for (; !invoices->IsEOF(); invoices->MoveNext()) {
            const orlan::Variant value = (*invoices)[statusColumn].Value();
            if (value.IsNull()) continue;
            const std::string status = orlan::CStr(value);
            if (status != messages::kStatusDone && status != messages::kStatusPosted) return Answer::No;
        }
        return Answer::Yes;
    } catch (...) {
        ReportFailure(step, errorText);
        return Answer::Failed;
    }
}

clsPeriodEndProcessing::Answer clsPeriodEndProcessing::AllInvoicesPosted(const std::string& year, const std::string& period) {
    return AllStatusesPosted("InvoiceHeader", "InvoiceDate", "Status", "-151", messages::kErrorCheckingInvoicesPosted,
                             year, period);
}

clsPeriodEndProcessing::Answer clsPeriodEndProcessing::AllCreditorInvoicesPosted(const std::string& year, const std::string& period) {
    return AllStatusesPosted("CreditorInvoiceHeader", "cinhInvoiceDate", "cinhStatus", "-152",
                             messages::kErrorCheckingCreditorInvoicesPosted, year, period);
}

bool clsPeriodEndProcessing::NextYearHasCalendar(const std::string& year) {
    const std::string nextYear = std::to_string(orlan::CInt(orlan::Variant(year)) + 1);
    ScopedRecordset periods(ThisComponent());
    mstatement = "SELECT FinancialCalendar.FinancialPeriod "
                 "FROM FinancialCalendar "
                 "WHERE FinancialCalendar.FinancialYear = " + Bound(nextYear);
    periods.OpenReadOnly(mstatement);
    return !periods.Empty();
}

}  // namespace CycleCloser
