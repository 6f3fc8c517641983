// The frame of the forecast-against-actual order reports: initialising,
// clearing, the criteria, the period and week lists, the column layout and
// the roll-ups.
#include "AnalyticsBuilder/ForecastActualFrame.h"

#include <cstdio>

#include "../clsCUSFC020/OrderReportWork.h"
#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/SqlText.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace dataaccess = OrlanShared::modDataAccessHandler;
using OrlanShared::Component;
using orlan::Variant;

namespace {
// The error number of a condition the reports report themselves.
constexpr long kForecastConditionError = -2147221504;
}  // namespace

// The points carry the error code, the step names and some of the texts that this frame reports
// failures under, so the shared steps below show the identity passed in here and not one of their
// own.
ForecastActualFrame::ForecastActualFrame(const ErrorPoints& points) : mPoints(points) {}

ForecastActualFrame::~ForecastActualFrame() {
    // Order matters here. The recordsets are closed and the helper objects dropped while the
    // component still has its data access, because closing a recordset goes through it and the
    // reconcile object works on its connection. Releasing the data access comes last.
    Component& component = ThisComponent();
    CloseMappingRows();
    CloseCriteria();
    mobjProgressBar.reset();
    mobjReconcileQuotesOrders.reset();
    dataaccess::ReleaseDataAccessViaSP(component);
}

void ForecastActualFrame::InitializeFrame(const OrlanShared::CallerContext& context) {
    Component& component = ThisComponent();
    // The component is initialised first because the context handed to the reconcile object below
    // is built from the component's own state, including its stored connection text.
    component.Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
    // SalesDesk works on this component's connection, with its converted text.
    OrlanShared::CallerContext reconcileContext = ComponentContext(true);
    reconcileContext.vstrDatabaseConnection = component.storedConnectionText;
    // The new object stays in a local pointer until its initialising has returned. If that throws,
    // the member keeps what it had before and never holds a half-initialised object.
    auto reconcile = std::make_unique<SalesDesk::clsReconcileQuotesOrders>();
    reconcile->pInitializeReconcileQuotesOrders(reconcileContext);
    mobjReconcileQuotesOrders = std::move(reconcile);
}

// Ownership is shared with the caller. A null pointer is accepted: DisplayProgressText then does
// nothing.
void ForecastActualFrame::SetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    mobjProgressBar = std::move(progressBar);
}

void ForecastActualFrame::SetCancel(bool value) {
    // The flag is set before pending events are handled, so code that runs from those events
    // already sees the new value.
    mbooCancelProcessing = value;
    orlan::ui::DoEvents();
}

// Call this before SetPeriodRange and the period or week loaders. They fill only the slots they
// need, so without the reset a run of three columns after one of six would keep the last three old
// headings. The chosen options, the criteria recordsets and mCriteria are left as they are.
void ForecastActualFrame::StartRun() {
    mstrPeriodKeys = {};
    mstrPeriodTexts = {};
    mdatWeekEndDates = {};
    mstrColumnKinds = {};
    mstrColumnCaptions = {};
    mintColumnLayout = 0;
    mintColumnPosition = 0;
    mstrReportDescription.clear();
    mstrReportCriteria.clear();
    // With an upper bound of zero, LoadReportPeriods stops at its first key and fills no column
    // until SetPeriodRange has run.
    mdblFromYearPeriod = mdblToYearPeriod = 0;
    mdatReportStartDate = mdatReportEndDate = orlan::Date();
    mForecastPairs.clear();
    mActualPairs.clear();
    // The pair lists are emptied and also marked as not known, which keeps "not yet read" apart
    // from "read and found empty".
    mbooForecastPairsKnown = mbooActualPairsKnown = false;
}

// Deletes only the rows of this user and process, so other sessions that share the two work tables
// keep theirs. Both a refused delete and an exception are reported here and come back as false;
// the caller must test the result before it fills the tables again.
bool ForecastActualFrame::ClearWorkfiles() {
    Component& component = ThisComponent();
    const dataaccess::Values logon{component.vstrSystemUserID, component.vlngPID};
    try {
        mStatement = {std::string("DELETE FROM ") + orderreport::kOrderRowsTable +
                          " WHERE wkfbSystemUserID = ? AND wkfbSystemPID = ?",
                      logon};
        // The result is held and not tested at once, so that the second table is cleared even when
        // the first delete is refused.
        const bool orders = dataaccess::ExecuteSQLViaSP(component, mStatement.sql, mStatement.parameters);
        mStatement = {std::string("DELETE FROM ") + orderreport::kProjectRowsTable +
                          " WHERE wkgrSystemUserID = ? AND wkgrSystemPID = ?",
                      logon};
        const bool projects = dataaccess::ExecuteSQLViaSP(component, mStatement.sql, mStatement.parameters);
        if (orders && projects) return true;
        ReportCondition(mPoints.clear, messages::kErrorClearingWorkfile, messages::kForecastClearingRefused);
    } catch (...) {
        ReportFailure(mPoints.clear, messages::kErrorClearingWorkfile);
    }
    return false;
}

// Must run before QuoteConditions and ProjectConditions, which dereference mCriteria without a
// test. Recordsets from an earlier call are closed first, so calling it again does not leave them
// open.
void ForecastActualFrame::OpenCriteria() {
    Component& component = ThisComponent();
    CloseCriteria();
    mrstMainMenu = ReportCriteriaRow(mstrCallingObjectID);
    mrstMainMenuExtended = OrlanShared::modMainMenu::GetMainMenuExtended(component, mstrCallingObjectID);
    mCriteria = std::make_unique<orderreport::OrderCriteria>(orderreport::ReadOrderCriteria(*mrstMainMenu));
}

// Can be called repeatedly, and before anything was opened: each pointer is tested and then reset.
// mCriteria is not touched.
void ForecastActualFrame::CloseCriteria() {
    Component& component = ThisComponent();
    if (mrstMainMenu) dataaccess::CloseRecordset(component, mrstMainMenu);
    if (mrstMainMenuExtended) dataaccess::CloseRecordset(component, mrstMainMenuExtended);
    mrstMainMenu.reset();
    mrstMainMenuExtended.reset();
}

void ForecastActualFrame::SetPeriodRange(const std::string& fromYear, const std::string& toYear,
                                         const std::string& fromPeriod, const std::string& toPeriod) {
    namespace keys = OrlanShared::modQuoteOrderProcessing::figures;
    Component& component = ThisComponent();
    // A period key is the year times 100 plus the period, so 2023 and period 4 give 202304. Keys
    // therefore compare in calendar order across years: 202312 is below 202401.
    mdblFromYearPeriod = keys::PeriodKey(orlan::Trim(fromYear), orlan::Trim(fromPeriod));
    mdblToYearPeriod = keys::PeriodKey(orlan::Trim(toYear), orlan::Trim(toPeriod));
    char period[16];
    // The period is taken back out of the key and padded to two digits for the calendar lookup:
    // 202304 % 100 is 4, written as "04". A caller may thus pass "4" or "04" with the same effect.
    std::snprintf(period, sizeof period, "%02d", static_cast<int>(mdblFromYearPeriod % 100));
    orlan::Date start, end;
    OrlanShared::modCalendarHandling::GetFinancialPeriodDates(component, orlan::Trim(fromYear), period, start, end);
    // Only the start of the first period is kept here, and only the end of the last period below.
    // Together they span the whole range in days.
    mdatReportStartDate = start;
    std::snprintf(period, sizeof period, "%02d", static_cast<int>(mdblToYearPeriod % 100));
    // Both dates are cleared before the second lookup, so that nothing of the first period can
    // pass for the end of the last one.
    start = end = orlan::Date();
    OrlanShared::modCalendarHandling::GetFinancialPeriodDates(component, orlan::Trim(toYear), period, start, end);
    mdatReportEndDate = end;
}

// Fills one column per period from the given start up to the upper bound set by SetPeriodRange,
// which must have run before. From 2023/11 to 2024/02, in a year of twelve periods, the keys are
// 202311, 202312, 202401 and 202402. A range longer than the columns is cut off at the last
// column, and unused slots keep what StartRun put there.
void ForecastActualFrame::LoadReportPeriods(const std::string& fromYear, const std::string& fromPeriod) {
    namespace keys = OrlanShared::modQuoteOrderProcessing::figures;
    const std::int64_t fromKey = keys::PeriodKey(orlan::Trim(fromYear), orlan::Trim(fromPeriod));
    std::int64_t year = fromKey / 100;
    std::int64_t period = fromKey % 100;
    for (std::size_t n = 0; n < kForecastActualColumns; ++n) {
        const std::int64_t key = year * 100 + period;
        if (key > mdblToYearPeriod) break;
        char yearText[24];
        std::snprintf(yearText, sizeof yearText, "%04lld", static_cast<long long>(year));
        // Each year runs to its own last period; a year or period the
        // calendar lacks would give columns that match nothing.
        const int lastPeriod = GetPeriodsInYear(yearText);
        // Zero means either that the calendar has no such year or that the lookup failed; in the
        // second case GetPeriodsInYear has already reported its own error before this one is
        // raised.
        if (lastPeriod <= 0) orlan::Raise(5, std::string(messages::kOrderYearNotInCalendar) + yearText + ".");
        if (period > lastPeriod)
            orlan::Raise(5, std::string(messages::kOrderPeriodNotInYear) + yearText + "/" + std::to_string(period) + ".");
        char periodText[16];
        std::snprintf(periodText, sizeof periodText, "%02d", static_cast<int>(period));
        // The key is kept as text with fixed widths, four digits and two, for example "202402".
        mstrPeriodKeys[n] = std::string(yearText) + periodText;
        mstrPeriodTexts[n] = GetPeriodShortText(yearText, periodText);
        // After the last period the count moves to period 1 of the next year. The key alone cannot
        // be counted up, since 202312 plus one would be 202313.
        if (period >= lastPeriod) {
            ++year;
            period = 1;
        } else {
            ++period;
        }
    }
}

// Steps in whole weeks from the first week end date, with the upper date included: from the 7th to
// the 28th gives the 7th, 14th, 21st and 28th. If the upper date is not a whole number of weeks
// away, the last column is the last week end before it. A start after the end fills nothing.
void ForecastActualFrame::LoadReportWeeks(orlan::Date fromWeekEndDate, orlan::Date toWeekEndDate) {
    orlan::Date date = fromWeekEndDate;
    for (std::size_t n = 0; n < kForecastActualColumns; ++n) {
        if (date > toWeekEndDate) break;
        mdatWeekEndDates[n] = date;
        date = orlan::Date(date.Serial() + 7);
    }
}

int ForecastActualFrame::GetPeriodsInYear(const std::string& year) {
    try {
        // The cast makes MAX compare numbers; as text, "9" would rank above "10". MAX without a
        // GROUP BY returns one row even for a year with no entries, and its value is then null,
        // which is why the field is read through NzLong.
        mStatement = {"SELECT MAX(CAST(FinancialCalendar.FinancialPeriod AS INTEGER)) FROM FinancialCalendar "
                      "WHERE FinancialCalendar.FinancialYear = ?",
                      {year}};
        support::ScopedRecordset rows(ThisComponent());
        rows.OpenReadOnly(mStatement);
        return rows.Empty() ? 0 : static_cast<int>(OrlanShared::modStringHandler::NzLong(rows->Fields(0L).Value()));
    } catch (...) {
        ReportFailure(mPoints.periodsInYear, messages::kErrorPeriodsInYear);
        return 0;
    }
}

// The same period can stand in the calendar under several calendar types, so the default type is
// part of the condition. A missing row gives an empty heading, and a failure is reported and also
// gives an empty one; neither stops the run.
std::string ForecastActualFrame::GetPeriodShortText(const std::string& year, const std::string& period) {
    Component& component = ThisComponent();
    try {
        mStatement = {"SELECT FinancialCalendar.ShortCalendarText FROM FinancialCalendar WHERE "
                      "FinancialCalendar.FinancialYear = ? AND FinancialCalendar.FinancialPeriod = ? AND "
                      "FinancialCalendar.CalendarType = ?",
                      {year, period, OrlanShared::modCalendarHandling::GetDefaultFinancialCalendarType(component)}};
        support::ScopedRecordset rows(component);
        rows.OpenReadOnly(mStatement);
        return rows.Empty() ? std::string() : OrlanShared::modStringHandler::NzString(rows->Fields(0L).Value());
    } catch (...) {
        ReportFailure(mPoints.periodText, mPoints.periodTextText);
        return {};
    }
}

// Joins the words of the chosen kinds in a fixed order, whatever order they were chosen in, and
// returns how many there are. Forecast and variance, for instance, give two words with a comma
// between them and a result of 2. SetColumnCaptions uses that number as the layout.
int ForecastActualFrame::BuildReportDescription() {
    mstrReportDescription.clear();
    int chosen = 0;
    for (const auto& [chosenKind, word] : {std::pair{mbooOptForecast, messages::kDescriptionForecast},
                                           std::pair{mbooOptActual, messages::kDescriptionActual},
                                           std::pair{mbooIncludeVariance, messages::kDescriptionVariance}}) {
        if (!chosenKind) continue;
        if (!mstrReportDescription.empty()) mstrReportDescription += ", ";
        mstrReportDescription += word;
        ++chosen;
    }
    return chosen;
}

// The options must be set before this call, as the layout is derived from them. It also rewrites
// the report description, through BuildReportDescription.
void ForecastActualFrame::SetColumnCaptions() {
    mintColumnLayout = BuildReportDescription();
    mstrColumnKinds = {};
    for (std::size_t n = 0; n < kForecastActualColumns; ++n) {
        switch (mintColumnLayout) {
        case 1: mstrColumnKinds[n] = mbooOptForecast ? messages::kCaptionForecast : messages::kCaptionActual; break;
        case 2:
            // Two kinds alternate in pairs: columns 0, 2, 4 and 6 are forecast and 1, 3, 5 and 7
            // actual. Columns from 8 on stay empty, so that no pair is left half filled.
            if (n < 8) mstrColumnKinds[n] = n % 2 == 0 ? messages::kCaptionForecast : messages::kCaptionActual;
            break;
        case 3: {
            static const char* const triple[] = {messages::kCaptionForecast, messages::kCaptionActual,
                                                 messages::kCaptionVariance};
            // Three kinds repeat in groups of three: column 4 gives 4 % 3 = 1, the actual of the
            // second group.
            mstrColumnKinds[n] = triple[n % 3];
            break;
        }
        default: break;
        }
    }
}

// Compares the text and not the pointer, so an equal word from elsewhere also matches. It answers
// from the layout last made by SetColumnCaptions; before that call every slot is empty and no real
// caption is found.
bool ForecastActualFrame::LayoutHas(const char* word) const {
    for (const std::string& kind : mstrColumnKinds)
        if (kind == word) return true;
    return false;
}

// Sums the project rows of this user and process into one order row per quote. Rows whose key has
// no QuoteHeader are dropped by the inner join, and the unallocated ones are excluded here and
// handled by RollUpUnallocatedWorkfile. The work rows must therefore be complete before this runs,
// and running it twice without ClearWorkfiles would insert the totals twice.
bool ForecastActualFrame::RollUpWorkfile() {
    Component& component = ThisComponent();
    try {
        std::string into, sums;
        for (std::size_t n = 1; n <= kForecastActualColumns; ++n) {
            // Both lists are built in one loop so that target column and sum stay in step: for n =
            // 3, wkfbFinancialPeriodValue03 takes the sum of wkgrDoubleField3. The fixed zero in
            // the name fits single digits only; a tenth column would be called 010.
            into += ", wkfbFinancialPeriodValue0" + std::to_string(n);
            sums += ", SUM(wkGenericReportMapping.wkgrDoubleField" + std::to_string(n) + ") AS SumOfwkgrDoubleField" +
                    std::to_string(n);
        }
        // Quotes that lack their customer, type or status row keep their
        // main row, with those texts empty: their figures stay in the totals.
        // The status words are values of the select list: typed, so that
        // every back end takes them as text.
        mStatement.sql =
            std::string("INSERT INTO ") + orderreport::kOrderRowsTable +
            " (wkfbSystemUserID, wkfbSystemPID, wkfbQuoteNumber, wkfbQuoteReference, wkfbQuoteDate, wkfbProjectTitle, "
            "wkfbCustomerCode, wkfbCustomerName, wkfbQuoteStatusDescription, wkfbQuoteOrderTypeID, "
            "wkfbQuoteTypeDescription" + into +
            ") SELECT wkGenericReportMapping.wkgrSystemUserID, wkGenericReportMapping.wkgrSystemPID, "
            "wkGenericReportMapping.wkgrKeyField1, QuoteHeader.Reference, QuoteHeader.QuoteDate, "
            "QuoteHeader.QuoteDescription, QuoteHeader.CustomerCode, COALESCE(CUSTOMER.\"Customer Name\", '') AS "
            "CustomerName, CASE WHEN COALESCE(QuoteOrderTypesStatus.IsStageOpen, 0) <> 0 THEN CAST(? AS VARCHAR(255)) "
            "ELSE CAST(? AS VARCHAR(255)) END AS OpenOrClosed, QuoteHeader.QuoteOrderTypeID, " +
            orlan::data::SqlRight(component.connection->Dialect(), "COALESCE(QuoteOrderTypes.QuoteOrderTypeDescription, '')", 5) +
            " AS TypeDescription" + sums +
            " FROM (((wkGenericReportMapping INNER JOIN QuoteHeader ON wkGenericReportMapping.wkgrKeyField1 = "
            "QuoteHeader.QuoteNumber) LEFT JOIN CUSTOMER ON QuoteHeader.CustomerCode = CUSTOMER.\"Customer Code\" "
            "AND QuoteHeader.CompanyID = CUSTOMER.CompanyID) LEFT JOIN QuoteOrderTypes ON "
            "QuoteHeader.QuoteOrderTypeID = QuoteOrderTypes.QuoteOrderTypeID) LEFT JOIN QuoteOrderTypesStatus ON "
            "QuoteHeader.QuoteOrderTypeID = QuoteOrderTypesStatus.QuoteOrderTypeID AND "
            "QuoteHeader.QuoteOrderTypeStatusID = QuoteOrderTypesStatus.QuoteOrderTypeStatusID "
            "WHERE wkGenericReportMapping.wkgrSystemUserID = ? AND wkGenericReportMapping.wkgrSystemPID = ? "
            "AND wkGenericReportMapping.wkgrKeyField1 <> ? GROUP BY wkGenericReportMapping.wkgrSystemUserID, wkGenericReportMapping.wkgrSystemPID, "
            "wkGenericReportMapping.wkgrKeyField1, QuoteHeader.Reference, QuoteHeader.QuoteDate, "
            "QuoteHeader.QuoteDescription, QuoteHeader.CustomerCode, CUSTOMER.\"Customer Name\", "
            "QuoteOrderTypesStatus.IsStageOpen, QuoteHeader.QuoteOrderTypeID, QuoteOrderTypes.QuoteOrderTypeDescription";
        // The values follow the question marks in text order: the two status words stand in the
        // select list, so they come before the user, the process and the excluded key.
        mStatement.parameters = {messages::kOrderStatusOpen, messages::kOrderStatusClosed, component.vstrSystemUserID,
                                 component.vlngPID, orderreport::kUnallocated};
        // A refusal comes back as false and not as an exception, so it needs its own report; the
        // catch below deals with the exceptions.
        if (dataaccess::ExecuteSQLViaSP(component, mStatement.sql, mStatement.parameters)) return true;
        ReportCondition(mPoints.rollUp, messages::kErrorRollingUpWorkfile, messages::kForecastRollUpRefused);
    } catch (...) {
        ReportFailure(mPoints.rollUp, messages::kErrorRollingUpWorkfile);
    }
    return false;
}

// The counterpart of RollUpWorkfile for amounts that belong to no quote. There is no QuoteHeader
// row to join, so the type number 2 and its text are written as constants, and the customer, title
// and status columns are not filled. When there are no unallocated rows the GROUP BY yields no
// group, and nothing is inserted.
bool ForecastActualFrame::RollUpUnallocatedWorkfile() {
    Component& component = ThisComponent();
    try {
        std::string into, sums;
        for (std::size_t n = 1; n <= kForecastActualColumns; ++n) {
            into += ", wkfbFinancialPeriodValue0" + std::to_string(n);
            sums += ", SUM(wkgrDoubleField" + std::to_string(n) + ") AS SumOfwkgrDoubleField" + std::to_string(n);
        }
        mStatement = {std::string("INSERT INTO ") + orderreport::kOrderRowsTable +
                          " (wkfbSystemUserID, wkfbSystemPID, wkfbQuoteNumber, wkfbQuoteOrderTypeID, "
                          "wkfbQuoteTypeDescription" + into +
                          ") SELECT wkgrSystemUserID, wkgrSystemPID, wkgrKeyField1, 2 AS Expr1, CAST(? AS VARCHAR(255)) "
                          "AS Expr2" + sums + " FROM " + orderreport::kProjectRowsTable +
                          " WHERE wkgrSystemUserID = ? AND wkgrSystemPID = ? AND wkgrKeyField1 = ?"
                          " GROUP BY wkgrSystemUserID, wkgrSystemPID, wkgrKeyField1",
                      {messages::kOrderTypeOrder, component.vstrSystemUserID, component.vlngPID,
                       orderreport::kUnallocated}};
        if (dataaccess::ExecuteSQLViaSP(component, mStatement.sql, mStatement.parameters)) return true;
        ReportCondition(mPoints.rollUpUnallocated, messages::kErrorRollingUpUnallocated,
                        messages::kForecastRollUpRefused);
    } catch (...) {
        ReportFailure(mPoints.rollUpUnallocated, messages::kErrorRollingUpUnallocated);
    }
    return false;
}

// ---- Criteria conditions

ForecastActualFrame::Statement ForecastActualFrame::CompanyCondition(const char* column) const {
    return {std::string(column) + " = ?", {ThisComponent().vlngCompanyID}};
}

// The inner joins leave out quotes without a matching customer, type or status row, unlike
// RollUpWorkfile, which keeps them. The text ends with the last join condition, so further joins
// or a WHERE can follow directly.
std::string ForecastActualFrame::QuoteTables() {
    return "QuoteHeader INNER JOIN CUSTOMER ON QuoteHeader.CustomerCode = CUSTOMER.\"Customer Code\" "
           "AND QuoteHeader.CompanyID = CUSTOMER.CompanyID "
           "INNER JOIN QuoteOrderTypes ON QuoteHeader.QuoteOrderTypeID = QuoteOrderTypes.QuoteOrderTypeID "
           "INNER JOIN QuoteOrderTypesStatus ON QuoteOrderTypes.QuoteOrderTypeID = QuoteOrderTypesStatus.QuoteOrderTypeID "
           "AND QuoteHeader.QuoteOrderTypeStatusID = QuoteOrderTypesStatus.QuoteOrderTypeStatusID";
}

// The left join keeps rows whose project code is unknown; their project title is then null. The
// leading space lets it be appended straight to a table list.
std::string ForecastActualFrame::ProjectJoin(const std::string& codeColumn) const {
    return " LEFT JOIN PROJECT ON " + codeColumn + " = PROJECT.\"Project Code\"";
}

// Needs OpenCriteria to have run, since mCriteria is dereferenced without a test.
ForecastActualFrame::Statement ForecastActualFrame::QuoteConditions() {
    return orderreport::QuoteConditions(ThisComponent(), *mCriteria, mstrCallingObjectID, mbooAllQuotesOrders,
                                        orderreport::TypeCondition::FromCriteria);
}

ForecastActualFrame::Statement ForecastActualFrame::ProjectConditions() {
    return orderreport::ProjectConditions(ThisComponent(), *mCriteria, mstrCallingObjectID, mbooAllProjects);
}

// Both ends are included. Year and period are compared as one key because separate tests would
// fail across a year end: in a range of 2023/11 to 2024/02, period 12 of 2023 is above the last
// period number and yet belongs to it.
ForecastActualFrame::Statement ForecastActualFrame::PeriodInRange(const std::string& yearColumn,
                                                                  const std::string& periodColumn) const {
    const std::string key =
        OrlanShared::modQuoteOrderProcessing::figures::PeriodKeyExpression(yearColumn, periodColumn);
    return {key + " >= ? AND " + key + " <= ?", {mdblFromYearPeriod, mdblToYearPeriod}};
}

ForecastActualFrame::Statement ForecastActualFrame::DateInRange(const std::string& column) const {
    // The range's dates are days, as the date literals wrote them.
    return {column + " >= ? AND " + column + " <= ?", {mdatReportStartDate.DatePart(), mdatReportEndDate.DatePart()}};
}

// Lists each pair of quote and project once, however many timesheet lines lie in the date range.
// The inner join on PROJECT leaves out lines whose project code is unknown. The dates must have
// been set by SetPeriodRange; LoadReportWeeks does not set them.
ForecastActualFrame::Statement ForecastActualFrame::ForecastTimeSource(const std::string& dateColumn,
                                                                       const Statement& criteria) const {
    Statement source{"SELECT DISTINCT ForecastTimesheetDetail.CustomerQuoteNumber AS QuoteNumber, "
                     "ForecastTimesheetDetail.\"Project Code\" AS ProjectCode, PROJECT.\"Project Title\" FROM " +
                         QuoteTables() +
                         " INNER JOIN ForecastTimesheetDetail ON ForecastTimesheetDetail.CustomerQuoteNumber = "
                         "QuoteHeader.QuoteNumber"
                         " INNER JOIN PROJECT ON ForecastTimesheetDetail.\"Project Code\" = PROJECT.\"Project Code\""
                         " WHERE QuoteOrderTypes.QuoteOrderTypeID = 2 AND ",
                     {}};
    // The text so far ends in AND, so the date condition has to come first. The criteria are added
    // with no joining word from here, so they must bring their own leading AND or be empty.
    return source.Add(DateInRange(dateColumn)).Add(criteria);
}

// Selects by period key and not by date, and only for quotes of type 1. The non-zero test keeps
// out projects that have a period row but no amount in it. As in ForecastTimeSource, the criteria
// must start with their own AND or be empty.
ForecastActualFrame::Statement ForecastActualFrame::QuoteTMValuesSource(const Statement& criteria) const {
    Statement source{"SELECT DISTINCT QuoteHeader.QuoteNumber, "
                     "QuoteProjectPeriodValues.qppvProjectCode AS ProjectCode, PROJECT.\"Project Title\" FROM " + QuoteTables() +
                         " INNER JOIN QuoteProjectPeriodValues ON QuoteHeader.QuoteNumber = "
                         "QuoteProjectPeriodValues.qppvQuoteNumber" +
                         ProjectJoin("QuoteProjectPeriodValues.qppvProjectCode") +
                         " WHERE QuoteOrderTypes.QuoteOrderTypeID = 1 AND ",
                     {}};
    return source
        .Add(PeriodInRange("QuoteProjectPeriodValues.qppvFinancialYear",
                           "QuoteProjectPeriodValues.qppvFinancialPeriod"))
        .Add(" AND QuoteProjectPeriodValues.qppvTMServiceAmountIncTax <> 0")
        .Add(criteria);
}

// Meant for catch blocks, as it reports the exception being handled. The statement shown is
// whatever mStatement holds, which is why the steps above store their SQL there before they run
// it.
void ForecastActualFrame::ReportFailure(const char* step, const char* text) {
    OrlanShared::modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(mPoints.code, step), text,
                                                     orlan::data::ShownStatement(mStatement));
}

// For failures that raise no exception, such as a refused statement: the error object is built
// here by hand, with the reports' own number, so that the message has the same form as that of a
// caught error.
void ForecastActualFrame::ReportCondition(const char* step, const char* text, const std::string& description) {
    const std::string point = support::Point(mPoints.code, step);
    const OrlanShared::ErrObject err{kForecastConditionError, "AnalyticsBuilder", description};
    OrlanShared::modErrorHandler::ReportError(ThisComponent(), point,
                                              OrlanShared::modErrorHandler::ErrorMessage(point, text, err), err,
                                              orlan::data::ShownStatement(mStatement));
}

void ForecastActualFrame::DisplayProgressText(const char* text) {
    // Without a progress bar this returns at once and handles no events either. With one, pending
    // events run inside this call, so the cancel flag can change during it and a long loop should
    // test the flag afterwards.
    if (!mobjProgressBar) return;
    mobjProgressBar->pDisplayProgressKeyField(text, text);
    orlan::ui::DoEvents();
}

}  // namespace AnalyticsBuilder
