// The class as a whole: its initialise and terminate steps, the week's
// dates, the day slots, the clearing of its forecast rows, and what every
// step uses to report.
#include "Forecast.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/FailureWatch.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace forecast;
using namespace OrlanShared;
using orlan::Variant;

// Keeps the state that loading, copying and saving share: the day slots, the open recordsets, the
// last statement and the approval object. The slots start out empty, and pInitializeForecastEntry
// has to run before work that needs the approval object. Loading and copying run through
// WriteRowsTogether, which reports failures and answers false instead of throwing. Saving runs its
// own transaction and uses RollBack and ReportFailure from here.
clsForecastEntry::clsForecastEntry() { ClearArrays(); }

clsForecastEntry::~clsForecastEntry() {
    for (RecordsetPtr* recordset : {&mrstWorkfile, &mrstSource, &mrstProject, &mrstWorkTitle})
        CloseRecordset(*recordset);
    mobjApproval.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void clsForecastEntry::pInitializeForecastEntry(const CallerContext& context) {
    // Every day a save prices is rounded to the company currency: without it the save does not go on.
    const FailureWatch companyLookUps(ThisComponent());
    const CurrencyDetails company = grids::InitializeGridComponent(context);
    // The text is kept rather than raised, so initialising goes on. The save hands it to
    // RequireLookUps before its first write and again before the commit.
    mstrCompanyLookUpFailure = companyLookUps.StopText();
    // All three start as the company currency.
    mProjectCurrency = mQuoteCurrency = mOrderCurrency = company;
    mintCompanyCurrencyDigits = company.digits;
    mobjApproval = grids::ApprovalOfGrid(context);
}

void clsForecastEntry::pClearForecastEntryWorkfile() {
    mstatement = "DELETE FROM wkTimesheetEntry WHERE " + LogonForecastRows();
    modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement);
}

// A failure is reported but not thrown, so callers go on with whatever the array holds. The save
// therefore checks the array with RequireWholeWeek before it writes.
void clsForecastEntry::BuildDateArray(orlan::Date weekEndDate) {
    try {
        grids::ReadWeekDays(weekEndDate, mdteDateArray, mstatement);
    } catch (...) {
        ReportFailure(Point("-B02"), messages::kErrorBuildingDateArray);
    }
}

void clsForecastEntry::ClearArrays() {
    try {
        for (std::size_t f = 0; f < grid::kFamilyCount; ++f) {
            // The empty value depends on the family's kind, so a day without a row still has a
            // value of the right kind to write.
            Variant empty = grids::EmptyDayValue(grid::kDayFamilies[f].kind);
            mDay[f].fill(empty);
        }
    } catch (...) {
        ReportFailure(Point("-B03"), messages::kErrorClearingArrays);
    }
}

// Runs the body in one transaction for the load and the copy. A body that answers false is still
// committed: loading a week without forecast rows leaves the work table cleared of the old ones.
bool clsForecastEntry::WriteRowsTogether(const std::string& point, const char* text,
                                         const std::function<bool()>& body) {
    bool result = false;
    // The rows go in together, and the rows written before a failure stay.
    bool inTransaction = false;
    try {
        Database().BeginTrans();
        inTransaction = true;
        result = body();
    } catch (...) {
        ReportFailure(point, text);
        result = false;
    }
    // Both recordsets are closed before the commit, whether the body succeeded or threw.
    CloseRecordset(mrstSource);
    CloseRecordset(mrstWorkfile);
    // If BeginTrans itself failed there is nothing to commit, and the result is already false.
    if (!inTransaction) return result;
    try {
        Database().CommitTrans();
    } catch (...) {
        ReportFailure(point, text);
        RollBack(point, text);
        result = false;
    }
    return result;
}

void clsForecastEntry::RollBack(const std::string& point, const char* text) {
    try {
        // A save can fail before its transaction begins, for instance on an incomplete week, so
        // the level is tested before rolling back.
        if (Database().TransactionLevel() > 0) Database().RollbackTrans();
    } catch (...) {
        ReportFailure(point, text);
    }
}

std::string clsForecastEntry::Point(const std::string& step) { return messages::kForecastCode + step; }

// Call this only from inside a catch block, since it reports the exception being handled. The
// statement shown is whatever mstatement holds then, so set that before running the SQL.
void clsForecastEntry::ReportFailure(const std::string& point, const char* text) {
    modErrorHandler::ReportCurrentError(ThisComponent(), point, text, orlan::data::ShownStatement(mstatement));
}

// Raises a named error instead of following an empty pointer when pInitializeForecastEntry has not
// run.
clsTimesheetApproval& clsForecastEntry::Approval() {
    if (!mobjApproval) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kForecastNotInitialised);
    return *mobjApproval;
}

orlan::data::Connection& clsForecastEntry::Database() {
    const orlan::data::ConnectionPtr& connection = ThisComponent().connection;
    if (!connection) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kForecastNotInitialised);
    return *connection;
}

void clsForecastEntry::CloseRecordset(RecordsetPtr& recordset) {
    if (recordset) modDataAccessHandler::CloseRecordset(ThisComponent(), recordset);
}

}  // namespace HoursCapture
