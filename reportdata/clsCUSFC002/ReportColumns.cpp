// The report's columns, the clearing of the logon's rows, progress, and the
// error reports and procedure calls every step shares.
#include <algorithm>
#include <cstdio>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsCUSFC002.h"
#include "AnalyticsBuilder/messages.h"
#include "BillingReportWork.h"
#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
using OrlanShared::Component;

// Prepares a billing report run and supplies the plumbing its steps share. BuildReportColumns
// fills either the period keys or the week end dates, depending on mbooReportingByFinancialPeriod,
// and raises when the calendar lacks a column. Database steps put their SQL in mStatement before
// running it, so that a catch block can show the statement that failed. Failures caught here end
// in ReportStepFailure or ExecProcedure, which set mbooStepFailed and let the run go on; nothing
// here resets that flag. ClearWorkfiles runs the three clearing procedures, and the progress
// methods need mobjProgressBar to be set, except DisplayProgress.
void clsCUSFC002::InitializeReconcileQuotesOrders() {
    Component& component = ThisComponent();
    // SalesDesk works on this component's connection, with its converted text.
    OrlanShared::CallerContext context = ComponentContext(true);
    context.vstrDatabaseConnection = component.storedConnectionText;
    auto reconcile = std::make_unique<SalesDesk::clsReconcileQuotesOrders>();
    reconcile->pInitializeReconcileQuotesOrders(context);
    // The member is replaced after initialization has succeeded. If that call throws, the previous
    // object, if there was one, stays in place.
    mobjReconcileQuotesOrders = std::move(reconcile);
}

void clsCUSFC002::BuildReportColumns() {
    // A run with fewer columns than the one before keeps none of its columns.
    mstrReportPeriods = {};
    mdatReportWeekEndDates = {};
    // Emptied with the columns, so no entry kept for an earlier run's columns can be read against
    // the new ones.
    mColumnDays.clear();
    if (mbooReportingByFinancialPeriod)
        BuildReportPeriods();
    else
        BuildReportWeekEndDates();
}

// Walks from the first period to the last, rolling into the next year after a year's highest
// period. From 2023/11 to 2024/02 with 12 periods in 2023, the keys are 202311, 202312, 202401 and
// 202402, as far as kReportColumns allows. Later columns stay empty. A raise leaves the columns
// already filled as they are and goes to the caller.
void clsCUSFC002::BuildReportPeriods() {
    namespace figures = OrlanShared::modQuoteOrderProcessing::figures;
    // The key carries the year above two period digits, so a key of 202400 divided by 100 gives
    // 2024.
    long long year = figures::PeriodKey(mstrFromFinancialYear, "00") / 100;
    int period = orlan::CInt(orlan::Variant(mstrFromFinancialPeriod));
    const long long bound = figures::PeriodKey(mstrToFinancialYear, mstrToFinancialPeriod);
    char yearText[24];
    std::snprintf(yearText, sizeof yearText, "%04lld", year);
    int last = GetPeriodsInYear(yearText);
    for (std::size_t i = 0; i < billingreport::kReportColumns; ++i) {
        char key[48];
        std::snprintf(key, sizeof key, "%s%02d", yearText, period);
        // The bound is tested before the calendar checks, so a year past the end of the range may
        // be missing from the calendar without stopping the run.
        if (figures::PeriodKey(yearText, std::to_string(period)) > bound) break;
        // A column the calendar does not hold would match nothing: the run stops.
        if (last <= 0) orlan::Raise(5, std::string(messages::kBillingYearNotInCalendar) + yearText + ".");
        if (period < 1 || period > last)
            orlan::Raise(5, std::string(messages::kBillingPeriodNotInYear) + yearText + "/" + std::to_string(period) + ".");
        // The period is padded to two digits, so period 3 of 2024 becomes 202403.
        mstrReportPeriods[i] = key;
        if (period == last) {
            ++year;
            std::snprintf(yearText, sizeof yearText, "%04lld", year);
            // Years can differ in their number of periods, so the limit is read again at each
            // rollover. A result of 0 matters only if the loop needs a column in that year.
            last = GetPeriodsInYear(yearText);
            period = 1;
        } else {
            ++period;
        }
    }
}

// Steps seven days at a time from the first week end date, both ends included: 5 January to 19
// January gives the 5th, 12th and 19th if there are columns enough. A from date later than the to
// date gives no column.
void clsCUSFC002::BuildReportWeekEndDates() {
    Component& component = ThisComponent();
    // An unset from date gives no column.
    if (mdatFromWeekendDate.IsZero()) return;
    orlan::Date date = mdatFromWeekendDate;
    for (std::size_t i = 0; i < billingreport::kReportColumns && date <= mdatToWeekendDate; ++i) {
        orlan::Date first, last;
        // The two dates serve only to prove that the calendar knows this week; the column stores
        // the week end date itself.
        OrlanShared::modCalendarHandling::GetWeekEndDateStartEndDates(component, date, first, last);
        if (first.IsZero() || last.IsZero())
            orlan::Raise(5, std::string(messages::kBillingWeekNotInCalendar) + orlan::IsoDate(date) + ".");
        mdatReportWeekEndDates[i] = date;
        date = orlan::DateAdd("ww", 1, date);
    }
}

// Returns the highest period number of the year in the default calendar type. Both a year without
// rows and a failed read give 0, but only the failure is reported and sets mbooStepFailed.
int clsCUSFC002::GetPeriodsInYear(const std::string& strFinancialYear) {
    Component& component = ThisComponent();
    try {
        mStatement = {"SELECT FinancialCalendar.FinancialPeriod FROM FinancialCalendar WHERE "
                      "FinancialCalendar.FinancialYear = ? AND FinancialCalendar.CalendarType = ?",
                      {strFinancialYear, OrlanShared::modCalendarHandling::GetDefaultFinancialCalendarType(component)}};
        support::ScopedRecordset periods(component);
        periods.OpenReadOnly(mStatement);
        int last = 0;
        // The rows come in no stated order, so the maximum is kept instead of the last row's
        // value.
        for (; !periods->IsEOF(); periods->MoveNext())
            last = std::max(last, static_cast<int>(OrlanShared::modStringHandler::NzLong(periods->Fields(0L).Value())));
        return last;
    } catch (...) {
        ReportStepFailure("-024", messages::kErrorDeterminingBillingPeriodsInYear, mStatement);
        return 0;
    }
}

// A procedure that fails is caught and reported inside ExecProcedure, so the clearing steps after
// it still run. The results are not looked at here; a failure shows in mbooStepFailed.
void clsCUSFC002::ClearWorkfiles() {
    try {
        ExecClearWorkfileForecastBillings();
        ClearGenericReportMapping();
        ExecClearWorkfileProjectCode();
    } catch (...) {
        ReportStepFailure("-025", messages::kErrorClearingBillingWorkfile, mStatement);
    }
}

void clsCUSFC002::ClearGenericReportMapping(const std::optional<std::string>& key) {
    ExecClearWorkfileGenericReportMapping(key.value_or(""));
}

bool clsCUSFC002::ExecClearWorkfileForecastBillings() {
    return ExecProcedure("-SPCW1", messages::kClearForecastBillingsProcedure, mStatement,
                         [](billingreport::ProcedureCall&) {}, true);
}

bool clsCUSFC002::ExecClearWorkfileGenericReportMapping(const std::string& strKeyField1) {
    return ExecProcedure("-SPCW2", messages::kClearGenericReportMappingProcedure, mStatement,
                         [&](billingreport::ProcedureCall& call) { call.Text("@KeyField1", 8, strKeyField1); }, true);
}

bool clsCUSFC002::ExecClearWorkfileProjectCode() {
    return ExecProcedure("-SPCW3", messages::kClearProjectCodeProcedure, mStatement,
                         [](billingreport::ProcedureCall&) {}, true);
}

void clsCUSFC002::InitialiseProgressFromSQL(const Statement& statement) {
    Component& component = ThisComponent();
    try {
        support::ScopedRecordset rows(component);
        rows.OpenReadOnly(statement);
        // With no rows no pass is started, and the progress bar keeps its earlier state.
        if (rows->IsEOF()) return;
        rows->MoveLast();
        // The count is taken on the last row, because a recordset may count only the rows it has
        // visited.
        const long records = rows->RecordCount();
        rows->MoveFirst();
        StartProgressPass(records);
    } catch (...) {
        ReportStepFailure("-PB1", messages::kErrorDeterminingProgressIncrements, mStatement);
    }
}

// Allows one step more than there are records and uses it at once, so the bar moves before the
// first row is handled. Ten records give a maximum of 11: one step here and ten from
// IncrementProgress.
void clsCUSFC002::StartProgressPass(long records) {
    mlngProgressCount = records + 1;
    ProgressBar().pInitialiseProgressBar(nullptr, static_cast<std::int32_t>(mlngProgressCount));
    ProgressBar().pIncrementProgressBar();
    orlan::ui::DoEvents();
}

void clsCUSFC002::IncrementProgress() { ProgressBar().pIncrementProgressBar(); }

void clsCUSFC002::DisplayProgress(const std::string& strMessage) {
    // Messages are optional, so a missing bar is passed over here, whereas ProgressBar raises
    // error 91.
    if (!mobjProgressBar) return;
    mobjProgressBar->pDisplayProgressKeyField(strMessage, strMessage);
    orlan::ui::DoEvents();
}

CommonKit::clsProgressBar& clsCUSFC002::ProgressBar() {
    if (!mobjProgressBar) orlan::Raise(91, messages::kBillingProgressBarMissing);
    return *mobjProgressBar;
}

// Must be called from within a catch block, since the error reported is the exception being
// handled.
void clsCUSFC002::ReportStepFailure(const char* step, const char* text, const Statement& detail) {
    mbooStepFailed = true;
    OrlanShared::modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kBillingReportCode, step),
                                                     text, orlan::data::ShownStatement(detail));
}

// Fills the parameters, executes, then hands the call to read if one was given, for picking up
// results. An exception from any of the three is reported and gives false, so a failure in read
// counts as a failed step even though the procedure has run.
bool clsCUSFC002::ExecProcedure(const char* step, const char* name, const Statement& detail,
                                const std::function<void(billingreport::ProcedureCall&)>& fill, bool extraLineBreak,
                                const std::function<void(billingreport::ProcedureCall&)>& read) {
    Component& component = ThisComponent();
    try {
        billingreport::ProcedureCall call(component, name);
        fill(call);
        call.Execute();
        if (read) read(call);
        return true;
    } catch (...) {
        mbooStepFailed = true;
        // Taken before the message is built, because the description goes into the text and the
        // same error object goes to the report.
        const OrlanShared::ErrObject err = OrlanShared::ErrFromCurrentException();
        const std::string point = support::Point(messages::kBillingReportCode, step);
        std::string message = point + ":- " + messages::kExecutingProcedure + name + messages::kExecutingProcedureEnd +
                              orlan::vbCrLf + orlan::vbCrLf + err.Description;
        if (extraLineBreak) message += orlan::vbCrLf;
        OrlanShared::modErrorHandler::ReportError(component, point, message, err, orlan::data::ShownStatement(detail));
        return false;
    }
}

// For wkProjectCode and wkpc the text is "wkProjectCode.wkpcSystemUserID = ? AND
// wkProjectCode.wkpcSystemPID = ?". User and process together keep two sessions of one user apart.
// The names are pasted into the SQL and only the two values are bound, so pass fixed names.
clsCUSFC002::Statement clsCUSFC002::LogonRows(const char* table, const char* prefix) const {
    return {std::string(table) + "." + prefix + "SystemUserID = ? AND " + table + "." + prefix + "SystemPID = ?",
            {ThisComponent().vstrSystemUserID, ThisComponent().vlngPID}};
}

}  // namespace AnalyticsBuilder
