// The class as a whole: its initialise and terminate steps, the week's
// dates, the day arrays, the clearing of its work rows, and what every step
// uses to report and to undo.
#include <algorithm>

#include <fmt/core.h>

#include "../shared/GridLookups.h"
#include "Entry.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/FailureWatch.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace entry;
using namespace OrlanShared;
using orlan::Variant;

namespace entry {


orlan::data::Statement LogonRows() { return grids::LogonRows(kTimesheetRows); }

}  // namespace entry

clsTimesheetEntry::clsTimesheetEntry() { ClearDayArrays(); }

clsTimesheetEntry::~clsTimesheetEntry() {
    for (RecordsetPtr* recordset : {&mrstWorkfile, &mrstDaysheet, &mrstProject, &mrstWorkTitle})
        CloseRecordset(*recordset);
    mobjApproval.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void clsTimesheetEntry::pInitializeTimesheetEntry(const CallerContext& context) {
    // Every day a save or a submission prices is rounded to the company currency: without it neither goes on.
    const FailureWatch companyLookUps(ThisComponent());
    const CurrencyDetails company = grids::InitializeGridComponent(context);
    mstrCompanyLookUpFailure = companyLookUps.StopText();
    mProjectCurrency = mQuoteCurrency = mOrderCurrency = company;
    mintCompanyCurrencyDigits = company.digits;
    mobjApproval = grids::ApprovalOfGrid(context);
    mSaveLookUps.clear();
}

void clsTimesheetEntry::pClearTimsheetEntryWorkfile() {
    mstatement = "DELETE FROM wkTimesheetEntry WHERE " + LogonRows();
    mGridWeeks.reset();
    modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement);
    mGridWeeks.emplace();
}

void clsTimesheetEntry::HoldGridWeek(const std::string& employeeNumber, orlan::Date weekEndDate) {
    if (!mGridWeeks) return;
    const std::pair<orlan::Date, std::string> week{weekEndDate.DatePart(), employeeNumber};
    if (std::find(mGridWeeks->begin(), mGridWeeks->end(), week) == mGridWeeks->end()) mGridWeeks->push_back(week);
}

std::vector<orlan::data::Statement> clsTimesheetEntry::GridClearStatements() const {
    const orlan::data::Statement logonRows = "DELETE FROM wkTimesheetEntry WHERE " + LogonRows();
    if (!mGridWeeks) return {logonRows};
    std::vector<orlan::data::Statement> clears;
    for (const auto& [week, employee] : *mGridWeeks)
        clears.push_back(logonRows + orlan::data::Statement{" AND wkTimesheetEntry.\"Week End Date\" = ?"
                                                            " AND wkTimesheetEntry.\"Employee Number\" = ?",
                                                            {week, employee}});
    return clears;
}

void clsTimesheetEntry::BuildDateArray(orlan::Date weekEndDate) {
    try {
        grids::ReadWeekDays(weekEndDate, mdteDateArray, mstatement);
    } catch (...) {
        ReportFailure(Point("-B02"), messages::kErrorBuildingDateArray);
    }
}

void clsTimesheetEntry::RequireWholeWeek(orlan::Date weekEndDate) const {
    grids::RequireWholeWeek(weekEndDate, mdteDateArray);
}

void clsTimesheetEntry::ClearDayArrays() {
    try {
        for (std::size_t f = 0; f < grid::kFamilyCount; ++f) {
            Variant empty = grids::EmptyDayValue(grid::kDayFamilies[f].kind);
            // The remaining work is held as text, empty for no figure.
            if (f == grid::kHoursRemaining) empty = std::string();
            mDay[f].fill(empty);
        }
    } catch (...) {
        ReportFailure(Point("-B03"), messages::kErrorClearingArrays);
    }
}

std::string clsTimesheetEntry::Point(const std::string& step) { return messages::kEntryCode + step; }

void clsTimesheetEntry::ReportFailure(const std::string& point, const char* text) {
    modErrorHandler::ReportCurrentError(ThisComponent(), point, text, orlan::data::ShownStatement(mstatement));
}

void clsTimesheetEntry::RollBack(const char* text) {
    Component& component = ThisComponent();
    try {
        if (component.connection && component.connection->TransactionLevel() > 0) component.connection->RollbackTrans();
    } catch (...) {
        ReportFailure(Point(mstrCurrentStep), text);
    }
}

void clsTimesheetEntry::FailTransaction(const char* text) {
    const ErrObject err = ErrFromCurrentException();
    CloseRecordset(mrstWorkfile);
    CloseRecordset(mrstDaysheet);
    RollBack(text);
    mstrHeldBackDays.clear();
    const std::string point = Point(mstrCurrentStep);
    modErrorHandler::ReportError(ThisComponent(), point, modErrorHandler::ErrorMessage(point, text, err), err,
                                 orlan::data::ShownStatement(mstatement));
}

void clsTimesheetEntry::RequireLookUps(const FailureWatch& lookUps, const char* step) {
    grids::RequireLookUps(mstrCompanyLookUpFailure, lookUps, mstrCurrentStep, step);
}

clsTimesheetApproval& clsTimesheetEntry::Approval() {
    if (!mobjApproval) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kNotInitialised);
    return *mobjApproval;
}

orlan::data::Connection& clsTimesheetEntry::Database() {
    const orlan::data::ConnectionPtr& connection = ThisComponent().connection;
    if (!connection) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kNotInitialised);
    return *connection;
}

void clsTimesheetEntry::CloseRecordset(RecordsetPtr& recordset) {
    if (recordset) modDataAccessHandler::CloseRecordset(ThisComponent(), recordset);
}

void clsTimesheetEntry::HoldBack(const std::string& employeeNumber, orlan::Date weekEndDate, long itemNumber,
                                 orlan::Date todaysDate, const std::string& reason) {
    mstrHeldBackDays.push_back(fmt::format(fmt::runtime(messages::kHeldBackDay), employeeNumber, WeekText(weekEndDate),
                                           itemNumber, orlan::IsoDate(todaysDate), reason));
}

void clsTimesheetEntry::ShowHeldBackDays() {
    if (mstrHeldBackDays.empty() || !ThisComponent().vbooDisplayErrorMessage) return;
    std::string prompt = messages::kHeldBackIntro;
    for (const std::string& day : mstrHeldBackDays) prompt += orlan::vbCrLf + day;
    orlan::ui::MsgBox(prompt, orlan::ui::vbOKOnly + orlan::ui::vbInformation, messages::kHeldBackTitle);
}

}  // namespace HoursCapture
