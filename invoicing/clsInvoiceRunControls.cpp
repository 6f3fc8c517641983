// The invoice run records of the caller's company: adding, reading and
// changing a run, and whether every run is idle.
#include "BillingEngine/clsInvoiceRunControls.h"

#include <cmath>

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace BillingEngine {

using namespace OrlanShared;
using modStringHandler::NzLong;
using modStringHandler::NzString;
using orlan::Variant;

namespace {

// Draws of a run number before the class gives up on users who keep taking it first.
constexpr int kNumberDraws = 20;
constexpr double kSecondsPerHour = 3600;
constexpr double kSecondsPerMinute = 60;
constexpr double kMostHours = 32767;

// Gives the stored text of a status, such as "30" for Review. No status and a value outside the
// enumeration both give nothing, which pUpdate takes as "leave the column alone".
std::optional<std::string> StatusText(std::optional<RunStatus> status) {
    if (!status) return std::nullopt;
    switch (*status) {
        case RunStatus::Created: return "10";
        case RunStatus::GeneratingInvoices: return "20";
        case RunStatus::Review: return "30";
        case RunStatus::Cancelled: return "90";
        case RunStatus::Completed: return "99";
    }
    return std::nullopt;
}

// A run's type is stored as the title the class gives it, not as the enumerator's number. A value
// without a title gives nothing, and pAddNew then leaves the type column unset.
std::optional<std::string> TypeTitle(const clsInvoiceRunControls& runs, RunType type) {
    switch (type) {
        case RunType::TMServiceInvoice: return runs.pTMServiceInvoice();
        case RunType::TMServiceNoInvoice: return runs.pTMServiceNoInvoice();
        case RunType::ACInvoice: return runs.pACInvoice();
        case RunType::ACNoInvoice: return runs.pACNoInvoice();
        case RunType::ACCreditInvoice: return runs.pACCreditInvoice();
    }
    return std::nullopt;
}

// Looks through every error the connection holds, as the violation need not be the first one
// listed. The test does not tell which constraint was broken.
bool IsIntegrityViolation(const orlan::data::Connection& connection) {
    for (const orlan::data::Error& error : connection.Errors())
        if (error.SQLState == orlan::data::kIntegrityViolationState) return true;
    return false;
}

// Run numbers are counted within each company, so the number alone could match another company's
// run; the company condition makes it point to one of the caller's own.
support::Statement RunCondition(std::int32_t run) {
    return "InvoiceRunControl.inrcInvoiceRunID = " + support::Bound(run) + " AND " +
           support::CompanyCondition("InvoiceRunControl.CompanyID");
}

// A Null date is read as a default Date, so LoadInvoiceRunControl can fill its date fields for a
// run that has not started or completed yet.
orlan::Date DateOrZero(const Variant& value) { return value.IsNull() ? orlan::Date() : orlan::CDate(value); }

// Lets a caller of pUpdate clear a date: passing a date whose serial is 0 writes Null, while
// passing no date at all leaves the column as it is.
Variant NullWhenZeroDate(orlan::Date date) { return date.Serial() == 0 ? Variant::Null() : Variant(date); }

}  // namespace

clsInvoiceRunControls::~clsInvoiceRunControls() { modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent()); }

void clsInvoiceRunControls::pInitializeInvoiceRunControls(const CallerContext& context) {
    ThisComponent().Initialize(context);
}

// Draws the next number, tries to save the row under it, and depends on the database refusing a
// duplicate. Of the record passed in, only RunTitle is read, and only InvoiceRunID is written,
// once the row is saved. Failures are reported here and come back as false.
bool clsInvoiceRunControls::pAddNew(clsInvoiceRunControl& InvoiceRunControl, RunType plngRunType) {
    Component& component = ThisComponent();
    support::ScopedRecordset run(component);
    try {
        // Taken once, so that the created and last updated times of the new run are equal,
        // whichever draw succeeds.
        const orlan::Date now = orlan::Now();
        // The condition matches no row: the recordset opens with the table's columns, ready for
        // AddNew, without reading any run.
        mstatement = {"SELECT InvoiceRunControl.* FROM InvoiceRunControl WHERE 1 = 0", {}};
        run.OpenDynamic(mstatement);
        for (int draw = 0; draw < kNumberDraws; ++draw) {
            // A number that could not be drawn is reported; a run numbered 0 would stand apart from every other.
            const std::int32_t number = GetNextInvoiceRunID();
            // GetNextInvoiceRunID has already reported its failure, so nothing more is reported
            // here.
            if (number == 0) return false;
            run->AddNew();
            (*run)["CompanyID"] = static_cast<std::int32_t>(component.vlngCompanyID);
            (*run)["inrcInvoiceRunID"] = number;
            (*run)["inrcStatus"] = pCreatedStatus();
            (*run)["inrcTitle"] = modStringHandler::StringToVariant(InvoiceRunControl.RunTitle);
            if (const auto title = TypeTitle(*this, plngRunType)) (*run)["inrcType"] = *title;
            (*run)["inrcCreatedBySystemUserID"] = component.vstrSystemUserID;
            (*run)["inrcLastUpdatedBySystemUserID"] = component.vstrSystemUserID;
            (*run)["inrcCreatedCreatedDateTime"] = now;
            (*run)["inrcLastUpdatedDateTime"] = now;
            // Only the save sits in the inner try. An error while drawing the number or filling
            // the columns goes straight to the outer handler and never leads to another draw.
            try {
                run->Update();
            } catch (const orlan::RuntimeError&) {
                // Another user added a run with the number meanwhile: draw again.
                if (!component.connection || !IsIntegrityViolation(*component.connection)) throw;
                // The refused row is still pending in the recordset and has to be dropped before
                // the next pass adds another.
                run->CancelUpdate();
                // The next draw reads the highest number afresh. If two users both saw 41 and
                // tried 42, the one refused now sees 42 and tries 43.
                continue;
            }
            InvoiceRunControl.InvoiceRunID = number;
            return true;
        }
        // Reached when every draw was refused. It is raised inside the try, so the handler below
        // reports it like any other failure.
        orlan::Raise(messages::kErrRunNumberTaken, messages::kRunNumberTaken);
    } catch (...) {
        ReportFailure("-001", messages::kErrorAddingRun);
        return false;
    }
}

// Gives the company's highest run number plus one, and 0 on failure, which no successful draw from
// positive numbers can give. The number is not reserved: two callers can be given the same one,
// and pAddNew settles that when it saves.
std::int32_t clsInvoiceRunControls::GetNextInvoiceRunID() {
    support::ScopedRecordset highest(ThisComponent());
    try {
        mstatement = "SELECT Max(InvoiceRunControl.inrcInvoiceRunID) AS MaxRunID FROM InvoiceRunControl WHERE " +
                     support::CompanyCondition("InvoiceRunControl.CompanyID");
        highest.OpenReadOnly(mstatement);
        if (highest.Empty()) return 1;
        // Max over no rows still returns one row, holding Null. NzLong reads that as 0, so a
        // company's first run is numbered 1.
        return NzLong((*highest)["MaxRunID"].Value()) + 1;
    } catch (...) {
        ReportFailure("-002", messages::kErrorGettingNextRunID);
        return 0;
    }
}

// Gives nothing when the company has no run of that number. Unlike pAddNew and pUpdate it catches
// no errors, so a failed read reaches the caller as an exception.
std::optional<clsInvoiceRunControl> clsInvoiceRunControls::pItem(std::int32_t lngInvoiceRunNumber) {
    support::ScopedRecordset run(ThisComponent());
    mstatement = "SELECT InvoiceRunControl.* FROM InvoiceRunControl WHERE " + RunCondition(lngInvoiceRunNumber);
    run.OpenReadOnly(mstatement);
    if (run.Empty()) return std::nullopt;
    return LoadInvoiceRunControl(*run);
}

// Copies the current row into a plain record. Nulls are replaced on the way, by the Nz functions
// for numbers and texts and by DateOrZero for dates, so a reader of the record cannot tell a Null
// count from a stored 0.
clsInvoiceRunControl clsInvoiceRunControls::LoadInvoiceRunControl(orlan::data::Recordset& row) {
    // Hands out a reference to the field's own value, so each result is converted at once, while
    // the row is still the current one.
    auto value = [&](const char* column) -> const Variant& { return row[column].Value(); };
    clsInvoiceRunControl run;
    run.InvoiceRunID = NzLong(value("inrcInvoiceRunID"));
    run.RunStatus = NzString(value("inrcStatus"));
    run.RunTitle = NzString(value("inrcTitle"));
    run.RunType = NzString(value("inrcType"));
    run.CreatedBySystemUserID = NzString(value("inrcCreatedBySystemUserID"));
    run.CreatedCreatedDateTime = DateOrZero(value("inrcCreatedCreatedDateTime"));
    run.LastUpdatedBySystemUserID = NzString(value("inrcLastUpdatedBySystemUserID"));
    run.LastUpdatedDateTime = DateOrZero(value("inrcLastUpdatedDateTime"));
    run.DateTimeStarted = DateOrZero(value("inrcDateTimeStarted"));
    run.DateTimeCompleted = DateOrZero(value("inrcDateTimeCompleted"));
    // The counts and the duration come back as whole numbers.
    run.NoOfProFormaInvoiceRecords = NzLong(value("inrcNoOfProFormaInvoiceRecords"));
    run.NoOfTimesheetRecords = NzLong(value("inrcNoOfTimesheetRecords"));
    run.PercentComplete = NzLong(value("inrcPercentComplete"));
    run.InvoiceGenerateDuration = NzLong(value("inrcInvoiceGenerateDuration"));
    run.GenerateInvoiceOnNew = NzLong(value("inrcGenerateInvoiceOnNew"));
    run.InvoiceTemplateID = NzLong(value("inrcInvoiceTemplateID"));
    run.GenerateInvoiceDate = DateOrZero(value("inrcGenerateInvoiceDate"));
    // Any number other than 0 counts as true, so a flag stored as 1 and one stored as -1 read the
    // same.
    run.PricesIncludeTax = NzLong(value("inrcPricesIncludeTax")) != 0;
    run.InvoiceGenerateDurationText = NzString(value("inrcInvoiceGenerateDurationText"));
    return run;
}

// Changes only the columns whose arguments hold a value, and saves them together. Nothing is
// stamped on its own: the last updating user and time change only if the caller passes them. A
// missing run is raised, reported and returned as false, like any other failure.
bool clsInvoiceRunControls::pUpdate(
    std::int32_t lngInvoiceRunNumber, std::optional<RunStatus> lngInvoiceRunStatus,
    const std::optional<std::string>& strTitle, const std::optional<std::string>& strType,
    const std::optional<std::string>& strLastUpdatedBySystemUserID, std::optional<orlan::Date> datLastUpdatedDateTime,
    std::optional<orlan::Date> datDateTimeStarted, std::optional<orlan::Date> datDateTimeCompleted,
    std::optional<double> dblNoOfProFormaInvoiceRecords, std::optional<double> dblNoOfTimesheetRecords,
    std::optional<std::int32_t> lngPercentComplete, std::optional<double> dblInvoiceGenerateDuration,
    std::optional<std::int32_t> lngGenerateInvoiceOnNew, std::optional<std::int32_t> lngInvoiceTemplateID,
    std::optional<orlan::Date> datGenerateInvoiceDate, std::optional<bool> booPricesIncludeTax) {
    support::ScopedRecordset run(ThisComponent());
    try {
        const std::optional<std::string> status = StatusText(lngInvoiceRunStatus);
        mstatement = "SELECT InvoiceRunControl.* FROM InvoiceRunControl WHERE " + RunCondition(lngInvoiceRunNumber);
        run.OpenDynamic(mstatement);
        if (run.Empty())
            orlan::Raise(messages::kErrRunNotFound,
                         messages::kRunNotFound + std::to_string(lngInvoiceRunNumber) + ".");
        orlan::data::Recordset& row = *run;
        // Tests the translated text rather than the argument, so a status without a stored code is
        // passed over.
        if (status) row["inrcStatus"] = *status;
        if (strTitle) row["inrcTitle"] = *strTitle;
        if (strType) row["inrcType"] = *strType;
        if (strLastUpdatedBySystemUserID) row["inrcLastUpdatedBySystemUserID"] = *strLastUpdatedBySystemUserID;
        if (datLastUpdatedDateTime) row["inrcLastUpdatedDateTime"] = *datLastUpdatedDateTime;
        if (datDateTimeStarted) row["inrcDateTimeStarted"] = NullWhenZeroDate(*datDateTimeStarted);
        if (datDateTimeCompleted) row["inrcDateTimeCompleted"] = NullWhenZeroDate(*datDateTimeCompleted);
        if (dblNoOfProFormaInvoiceRecords) row["inrcNoOfProFormaInvoiceRecords"] = *dblNoOfProFormaInvoiceRecords;
        if (dblNoOfTimesheetRecords) row["inrcNoOfTimesheetRecords"] = *dblNoOfTimesheetRecords;
        if (lngPercentComplete) row["inrcPercentComplete"] = *lngPercentComplete;
        // The seconds and their text are written together so that they cannot disagree. A duration
        // of 0 stores 0 with a Null text; 3725 stores 3725 with "1hrs 2mins 5secs".
        if (dblInvoiceGenerateDuration) {
            const double seconds = *dblInvoiceGenerateDuration;
            row["inrcInvoiceGenerateDuration"] = seconds;
            row["inrcInvoiceGenerateDurationText"] =
                seconds == 0 ? Variant::Null() : Variant(FormatDurationText(seconds));
        }
        if (lngGenerateInvoiceOnNew) row["inrcGenerateInvoiceOnNew"] = *lngGenerateInvoiceOnNew;
        if (lngInvoiceTemplateID) row["inrcInvoiceTemplateID"] = *lngInvoiceTemplateID;
        // Written just as given; only the start and completion dates turn a zero date into Null.
        if (datGenerateInvoiceDate) row["inrcGenerateInvoiceDate"] = *datGenerateInvoiceDate;
        if (booPricesIncludeTax) row["inrcPricesIncludeTax"] = *booPricesIncludeTax;
        row.Update();
        return true;
    } catch (...) {
        ReportFailure("-003", messages::kErrorUpdatingRun);
        return false;
    }
}

// Takes off whole hours, then whole minutes, and leaves the rest as seconds. 3725 gives 1 hour
// with 125 left, then 2 minutes with 5 left: "1hrs 2mins 5secs". Zero or a negative duration gives
// an empty text.
std::string clsInvoiceRunControls::FormatDurationText(double seconds) {
    std::string text;
    double hours = 0;
    // The comparison is strict, here and for the minutes. Exactly 3600 seconds is not over one
    // hour, so it passes on whole to the minutes and gives "60mins ".
    if (seconds / kSecondsPerHour > 1) {
        hours = std::trunc(seconds / kSecondsPerHour);
        // The hours are counted in 16 bits.
        if (hours > kMostHours) orlan::Raise(orlan::err::Overflow);
        text += orlan::CStr(hours) + "hrs ";
    }
    const double rest = seconds - hours * kSecondsPerHour;
    double minutes = 0;
    if (rest / kSecondsPerMinute > 1) {
        minutes = std::trunc(rest / kSecondsPerMinute);
        text += orlan::CStr(minutes) + "mins ";
    }
    const double remainder = rest - minutes * kSecondsPerMinute;
    // A fraction of a second is kept, since only hours and minutes are truncated. With nothing
    // left over the part is omitted and the text ends in the space after the minutes: 7320 gives
    // "2hrs 2mins ".
    if (remainder > 0) text += orlan::CStr(remainder) + "secs";
    return text;
}

// A run is idle when it is unlocked and its status is Null, created, cancelled or completed. The
// first run that is not ends the search with false, so one under review is enough. A company
// without runs gives true. Errors are not caught here.
bool clsInvoiceRunControls::AllInvoiceRunsFinished() {
    support::ScopedRecordset runs(ThisComponent());
    mstatement =
        "SELECT InvoiceRunControl.inrcStatus, InvoiceRunControl.RecordLockedFlag FROM InvoiceRunControl "
        "WHERE " +
        support::CompanyCondition("InvoiceRunControl.CompanyID");
    runs.OpenReadOnly(mstatement);
    for (; !runs->IsEOF(); runs->MoveNext()) {
        const Variant status = (*runs)["inrcStatus"].Value();
        // A Null status does not hold the answer back, but the run's lock is still tested below.
        if (!status.IsNull()) {
            const std::string code = orlan::CStr(status);
            if (code != pCreatedStatus() && code != pCancelledStatus() && code != pCompletedStatus()) return false;
        }
        if (modStringHandler::VariantToBoolean((*runs)["RecordLockedFlag"].Value())) return false;
    }
    return true;
}

// Must be called from a catch block, as it reports the error being handled. It shows mstatement,
// which is why the methods put their SQL there before running it.
void clsInvoiceRunControls::ReportFailure(const char* step, const char* text) {
    modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kRunControlsCode, step), text,
                                        orlan::data::ShownStatement(mstatement));
}

}  // namespace BillingEngine
