// Utilisation against capacity by financial period or by week.
#include "AnalyticsBuilder/clsHRMFC030.h"

#include <map>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/RowInserts.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/SqlText.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"
#include "../utilisationwork/EmployeeWorkfile.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace work = utilisationwork;
using OrlanShared::Component;
using orlan::Variant;

namespace {

// The error number of a condition the class reports itself.
constexpr long kUtilisationConditionError = -2147221504;

// The step suffix tells the reported failures apart, for example "-008" for period utilisation and
// "-012" for period capacity.
std::string UtilisationPoint(const char* step) { return support::Point(messages::kUtilisationCode, step); }

// An empty filter goes to the capacity service as an argument left out, not as an empty string, so
// that no filter is not taken for a filter on blank text.
Variant UtilisationCompanyFilter(const std::string& filter) {
    return filter.empty() ? Variant::Missing() : Variant(filter);
}

}  // namespace

// The range one generation reports on and the span its employees must have worked in.
struct clsHRMFC030::GenerationRange {
    // In range order. A week without days is not in the list, so it can be shorter than the range
    // asked for.
    std::vector<ReportEntry> entries;
    // The outer dates of the whole range, used only to select employees. The figures use each
    // entry's own period or days.
    orlan::Date spanStart, spanEnd;
};

// The progress bar and the capacity service are dropped first, so neither is still held when the
// component's data access is released.
clsHRMFC030::~clsHRMFC030() {
    mobjProgressBar.reset();
    mobjUtilisation.reset();
    OrlanShared::modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

// Has to run before a workfile is generated, because GenerateRows raises an error when there is no
// capacity service. The component is initialised first, as clearing the workfile works through it.
void clsHRMFC030::pInitializeHRMFC030(const OrlanShared::CallerContext& context) {
    Component& component = ThisComponent();
    component.Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
    // The old service goes first and the new one is stored only after its own initialisation
    // succeeds. If that throws, the member stays null and a later generation stops instead of
    // using a half-prepared service.
    mobjUtilisation.reset();
    auto utilisation = std::make_unique<CapacityPlanner::clsUtilisation>();
    utilisation->pInitializeUtilisation(work::CapacityServiceContext(true));
    mobjUtilisation = std::move(utilisation);
    // A failed clearing does not stop the initialisation. The result is kept, and GenerateRows
    // refuses to add rows while it is false.
    mbooWorkfileCleared = work::ClearLogonRows(component, messages::kUtilisationObjectID);
}

// The bar is optional: each use tests for null, so a run without one works the same.
void clsHRMFC030::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    mobjProgressBar = std::move(progressBar);
}
// Chooses the whole route of a run: how the range is built, which service calls give the figures
// and which date columns are filled. Set it before generating.
void clsHRMFC030::pReportingByFinancialPeriod(bool value) { mbooReportingByFinancialPeriod = value; }
// The text is held as given. GenerateRows rebuilds it before any of it reaches the SQL, and blank
// text means no restriction by this list.
void clsHRMFC030::pEmployeeProfitCentreINClause(const std::string& value) { mstrEmployeeProfitCentreINClause = value; }
// Copied unchanged into wkugReportCriteria on every row written.
void clsHRMFC030::pReportData(const std::string& value) { mstrReportData = value; }
// Only sets the flag, which the employee loop reads after each employee. The flag stays set until
// the caller passes false.
void clsHRMFC030::pbooCancelProcessing(bool value) {
    mbooCancelProcessing = value;
    orlan::ui::DoEvents();
}

// Lets no failure of the run out as an exception: whatever GenerateRows throws is reported and
// becomes false.
bool clsHRMFC030::pGenerateUtilisationWorkfile() {
    try {
        return GenerateRows();
    } catch (...) {
        ReportFailure("-004", messages::kErrorGeneratingWorkfile);
        return false;
    }
}

// Returns true only when every figure was obtained and no week was left out. False does not mean
// an empty workfile: after a cancel, a failed figure or a skipped week, the rows already committed
// remain.
bool clsHRMFC030::GenerateRows() {
    Component& component = ThisComponent();
    if (!mobjUtilisation) orlan::Raise(91, "The report was not initialised.");
    // Rows added to the earlier ones would be counted twice by the report.
    if (!mbooWorkfileCleared) {
        ReportCondition("-004", messages::kErrorGeneratingWorkfile, messages::kWorkfileNotCleared);
        return false;
    }
    // Both flags only ever gather failures during a run, so they must start false or an earlier
    // run's trouble would make this one return false.
    mbooFiguresFailed = false;
    mbooWeekLeftOut = false;
    support::ScopedRecordset criteriaRow(component);
    // The criteria are read into a structure of their own, so this recordset can be closed before
    // the other queries run.
    criteriaRow.Ptr() = ReportCriteriaRow(mstrCallingObjectID);
    const work::EmployeeCriteria criteria = work::ReadEmployeeCriteria(*criteriaRow);
    criteriaRow.Close();

    orlan::data::Statement profitCentreList;
    // For a blank list profitCentreList keeps its empty SQL, which BuildEmployeeSelectionSQL takes
    // as no condition.
    if (!orlan::Trim(mstrEmployeeProfitCentreINClause).empty()) {
        const auto rebuilt = work::RebuildProfitCentreList(mstrEmployeeProfitCentreINClause);
        // A list that cannot be rebuilt ends the run. Going on without it would report on
        // employees the caller meant to leave out.
        if (!rebuilt) {
            ReportCondition("-004", messages::kErrorGeneratingWorkfile,
                            messages::kProfitCentreListRefused + mstrEmployeeProfitCentreINClause);
            return false;
        }
        profitCentreList = *rebuilt;
    }

    // The range comes before the employee query, which needs its span. Building the weeks may also
    // set mbooWeekLeftOut.
    const GenerationRange range = mbooReportingByFinancialPeriod ? BuildReportPeriods(criteria) : BuildReportWeeks(criteria);
    const work::EmployeeConditions conditions = work::BuildEmployeeConditions(component, mstrCallingObjectID, criteria);
    // Kept in a member because the four figure methods pass the same filter to the capacity
    // service.
    mstrCompanyFilter = conditions.companyFilter;
    mStatement = BuildEmployeeSelectionSQL(conditions, profitCentreList, range);
    support::ScopedRecordset employees(component);
    employees.OpenReadOnly(mStatement);
    if (!employees.Ptr()) orlan::Raise(91, "The employees could not be selected.");
    // Finding no employees is not a failure, so the result depends only on whether a week was left
    // out. This test comes before the one for an empty range, which therefore raises an error only
    // when there are employees to report on.
    if (employees.Empty()) return !mbooWeekLeftOut;
    if (range.entries.empty()) orlan::Raise(5, messages::kRangeMissing);

    // Going to the last row first lets RecordCount cover the whole selection. The cursor must then
    // be moved back before the loop.
    employees->MoveLast();
    const long count = employees->RecordCount();
    // One step more than there are employees, for the selection itself: 20 employees give 21
    // steps, one taken just below and 20 in the loop.
    if (mobjProgressBar) mobjProgressBar->pInitialiseProgressBar(nullptr, static_cast<std::int32_t>(count + 1));
    employees->MoveFirst();
    IncrementProgress();

    const CapacityPlanner::clsUtilisation::LookUpsKeptForRun lookUps(*mobjUtilisation);
    for (; !employees->IsEOF(); employees->MoveNext()) {
        WriteEmployeeRows(*employees, range);
        IncrementProgress();
        // Tested after an employee's rows are committed, so a cancel never leaves an employee half
        // written.
        if (mbooCancelProcessing) return false;
    }
    orlan::ui::DoEvents();
    return !mbooFiguresFailed && !mbooWeekLeftOut;
}

// Gathers the employee's figures for the whole range, then writes the rows in one transaction. An
// exception while writing undoes this employee and ends the run, but employees committed earlier
// stay.
void clsHRMFC030::WriteEmployeeRows(orlan::data::Recordset& employee, const GenerationRange& range) {
    Component& component = ThisComponent();
    const std::string number = orlan::CStr(employee["Employee Number"].Value());
    // The figures first: the capacity service reads on the same connection,
    // and the employee's rows are written together or not at all.
    struct Figures {
        double utilisation, capacity;
    };
    // Holds one item for each range entry, in the same order and including zeros, because the
    // writing loop pairs the two lists by index.
    std::vector<Figures> figures;
    figures.reserve(range.entries.size());
    for (const ReportEntry& entry : range.entries) {
        Figures f{};
        if (mbooReportingByFinancialPeriod) {
            f.utilisation = GetEmployeePeriodUtilisation(number, entry);
            f.capacity = GetEmployeePeriodCapacity(number, entry);
        } else {
            f.utilisation = GetEmployeeWeekEndUtilisation(number, entry);
            f.capacity = GetEmployeeWeekEndCapacity(number, entry);
        }
        figures.push_back(f);
    }
    orlan::data::Connection& connection = *component.connection;
    // The rows go many to a statement; any failure undoes the employee's rows whole.
    connection.BeginTrans(orlan::data::StatementFailures::UndoneWithTheTransaction);
    try {
        support::RowInserts rows(connection, work::kWorkTable);
        // Ties the insert to mStatement, the statement that ReportFailure shows.
        rows.KeepStatementIn(mStatement);
        for (std::size_t i = 0; i < range.entries.size(); ++i) {
            const ReportEntry& entry = range.entries[i];
            // Only an entry with both figures at zero is skipped: 0 capacity with 5 hours worked
            // still gets a row. A figure that failed also arrives as 0, so its row may be missing,
            // and mbooFiguresFailed then makes the run return false.
            if (figures[i].capacity == 0 && figures[i].utilisation == 0) continue;
            support::NamedRow row;
            row["wkugSystemUserID"] = Variant(component.vstrSystemUserID);
            row["wkugSystemPID"] = Variant(static_cast<std::int32_t>(component.vlngPID));
            row["wkugObjectID"] = Variant(messages::kUtilisationObjectID);
            // A row carries either the year and period or the week end date. The other columns are
            // not named in the insert.
            if (mbooReportingByFinancialPeriod) {
                row["wkugFinancialYear"] = Variant(entry.financialYear);
                row["wkugFinancialPeriod"] = Variant(entry.financialPeriod);
            } else {
                row["wkugWeekEndDate"] = Variant(entry.weekEndDate);
            }
            row["wkugEmployeeNumber"] = Variant(number);
            row["wkugEmployeeName"] = employee["EmployeeName"].Value();
            row["wkugEmployeeProfitCentre"] = employee["ProfitCentre"].Value();
            // The outer join yields a null description when the profit centre has no row, so it is
            // turned into plain text first.
            row["wkugEmployeeProfitCentreDescription"] =
                Variant(OrlanShared::modStringHandler::NzString(employee["Profit Centre Description"].Value()));
            row["wkugUtilisation"] = Variant(figures[i].utilisation);
            row["wkugCapacity"] = Variant(figures[i].capacity);
            row["wkugUtilisationPercent"] =
                Variant(mobjUtilisation->pCalculateUtilisationPercent(figures[i].utilisation, figures[i].capacity));
            row["wkugReportCriteria"] = Variant(mstrReportData);
            rows.Add(row);
        }
        // Added rows may still be waiting to fill a statement, so they have to be written out
        // before the commit.
        rows.Write();
        connection.CommitTrans();
    } catch (...) {
        // The transaction may already have ended when the exception arrives, and a rollback is
        // only tried while one is open. The exception then goes on to
        // pGenerateUtilisationWorkfile, which reports it.
        if (connection.TransactionLevel() > 0) connection.RollbackTrans();
        throw;
    }
}

// Turns the criteria's first and last period into one entry per period. All four values must be
// present, as a range with a missing end cannot be walked.
clsHRMFC030::GenerationRange clsHRMFC030::BuildReportPeriods(const work::EmployeeCriteria& criteria) {
    Component& component = ThisComponent();
    for (const Variant* value : {&criteria.fromYear, &criteria.fromPeriod, &criteria.toYear, &criteria.toPeriod})
        if (OrlanShared::modStringHandler::IsNullOrEmpty(*value)) orlan::Raise(5, messages::kRangeMissing);
    const std::string fromYear = orlan::Trim(orlan::CStr(criteria.fromYear));
    const std::string toYear = orlan::Trim(orlan::CStr(criteria.toYear));
    const std::string fromPeriod = work::TwoDigitPeriod(orlan::CStr(criteria.fromPeriod));
    const std::string toPeriod = work::TwoDigitPeriod(orlan::CStr(criteria.toPeriod));
    const int count = DetermineNoOfPeriodsToReportOn(fromYear + fromPeriod, toYear + toPeriod);
    // Each year's period count is read once and reused, including the 0 that follows a reported
    // failure.
    std::map<std::string, int> periodsOfYear;
    const auto periodsInYear = [&](const std::string& year) {
        auto found = periodsOfYear.find(year);
        if (found == periodsOfYear.end()) found = periodsOfYear.emplace(year, DeterminePeriodsInYear(year)).first;
        return found->second;
    };
    GenerationRange range;
    // When the count is 0, because the calendar has no match or the query failed, the last
    // argument is still 1.
    for (const std::string& key : work::FinancialPeriodKeys(fromYear, fromPeriod, toYear, toPeriod, periodsInYear, count + 1)) {
        ReportEntry entry;
        // The last two characters are the period and the rest is the year: "202411" gives "2024"
        // and "11".
        entry.financialYear = key.substr(0, key.size() - 2);
        entry.financialPeriod = key.substr(key.size() - 2);
        range.entries.push_back(entry);
    }
    orlan::Date ignored;
    OrlanShared::modCalendarHandling::GetFinancialPeriodStartEndDates(component, fromYear, fromPeriod, range.spanStart, ignored);
    OrlanShared::modCalendarHandling::GetFinancialPeriodStartEndDates(component, toYear, toPeriod, ignored, range.spanEnd);
    return range;
}

// Turns the range into one entry for each week whose days are known. Both ends are required, and
// the span is worked out from the criteria's own weeks even when one of them was skipped.
clsHRMFC030::GenerationRange clsHRMFC030::BuildReportWeeks(const work::EmployeeCriteria& criteria) {
    if (criteria.weekEndFrom.IsNull() || criteria.weekEndTo.IsNull()) orlan::Raise(5, messages::kRangeMissing);
    const orlan::Date from = orlan::CDate(criteria.weekEndFrom);
    const orlan::Date to = orlan::CDate(criteria.weekEndTo);
    GenerationRange range;
    for (const orlan::Date week : work::WeekEndDates(from, to)) {
        ReportEntry entry;
        entry.weekEndDate = week;
        // A week without days is skipped and the rest go on. The flag later makes the run return
        // false, although the other weeks are written.
        if (!GetWeekEndDates(week, entry.firstDay, entry.lastDay)) {
            mbooWeekLeftOut = true;
            continue;
        }
        range.entries.push_back(entry);
    }
    // The span runs from the first day of the first week to the last day of the last.
    orlan::Date ignored;
    OrlanShared::modCalendarHandling::GetWeekEndDateStartEndDates(ThisComponent(), from, range.spanStart, ignored);
    OrlanShared::modCalendarHandling::GetWeekEndDateStartEndDates(ThisComponent(), to, ignored, range.spanEnd);
    // When the calendar gave no start, the week is taken as the seven days ending on its week end
    // date: one ending on the 14th starts on the 8th.
    if (range.spanStart == orlan::Date()) range.spanStart = orlan::Date(from.Serial() - 6);
    // In the same way, a last week without an end in the calendar ends on its week end date.
    if (range.spanEnd == orlan::Date()) range.spanEnd = to;
    return range;
}

// Compares year and period joined into one number, both ends included. From 202411 to 202502, with
// twelve periods a year and one calendar row for each, the rows 202411, 202412, 202501 and 202502
// give 4. A key that is not a number makes the conversion throw inside the try, so it is reported
// and gives 0.
int clsHRMFC030::DetermineNoOfPeriodsToReportOn(const std::string& fromKey, const std::string& toKey) {
    Component& component = ThisComponent();
    try {
        mStatement = {"SELECT COUNT(*) FROM FinancialCalendar WHERE CAST(" +
                          orlan::data::SqlConcat({"FinancialCalendar.FinancialYear", "FinancialCalendar.FinancialPeriod"}) +
                          " AS INTEGER) BETWEEN ? AND ?",
                      {std::stoll(fromKey), std::stoll(toKey)}};
        support::ScopedRecordset rows(component);
        rows.OpenReadOnly(mStatement);
        return rows.Empty() ? 0 : static_cast<int>(OrlanShared::modStringHandler::NzLong(rows->Fields(0L).Value()));
    } catch (...) {
        ReportFailure("-006", messages::kErrorDeterminingPeriodsToReport);
        return 0;
    }
}

// A failure is reported under its own step and gives 0, so building the keys goes on.
int clsHRMFC030::DeterminePeriodsInYear(const std::string& year) {
    try {
        return work::ReadPeriodsInYear(ThisComponent(), year, mStatement);
    } catch (...) {
        ReportFailure("-015", messages::kErrorDeterminingPeriodsInYear);
        return 0;
    }
}

// Fills both days and returns true, or reports and returns false. The caller must not use the days
// after false.
bool clsHRMFC030::GetWeekEndDates(orlan::Date weekEndDate, orlan::Date& firstDay, orlan::Date& lastDay) {
    try {
        if (work::ReadWeekDays(ThisComponent(), weekEndDate, firstDay, lastDay, mStatement)) return true;
        // Another week's days would report that week's hours under this one.
        ReportCondition("-007", messages::kErrorGettingWeekEndDates,
                        messages::kWeekWithoutDays + orlan::Format(weekEndDate, "yyyy-mm-dd") + ".");
        return false;
    } catch (...) {
        ReportFailure("-007", messages::kErrorGettingWeekEndDates);
        return false;
    }
}

// Joins the conditions with their values as parameters, so the order in which the pieces are added
// is also the order of the values.
orlan::data::Statement clsHRMFC030::BuildEmployeeSelectionSQL(const work::EmployeeConditions& conditions,
                                                              const orlan::data::Statement& profitCentreList,
                                                              const GenerationRange& range) {
    const std::string view = work::kAvailabilityView;
    orlan::data::Statement statement;
    // The outer joins by themselves keep employees without a profit centre row or an availability
    // row, so the narrowing is left to the WHERE conditions. DISTINCT folds the several
    // availability rows of one employee into one.
    statement.sql =
        "SELECT DISTINCT EMPLOYEE.\"Employee Number\", " +
        orlan::data::SqlConcat({"EMPLOYEE.\"First Name\"", "' '", "EMPLOYEE.Surname"}) +
        " AS EmployeeName, EMPLOYEE.ProfitCentre, \"PROFIT CENTRE\".\"Profit Centre Description\" "
        "FROM (EMPLOYEE LEFT JOIN \"PROFIT CENTRE\" ON EMPLOYEE.ProfitCentre = \"PROFIT CENTRE\".\"Profit Centre\") "
        "LEFT JOIN (" + view + " LEFT JOIN Company ON " + view + ".CompanyID = Company.CompanyID) ON "
        "EMPLOYEE.\"Employee Number\" = " + view + ".EmployeeNumber WHERE ";
    orlan::data::Statement inList;
    // Added only when there is a list, because an IN with nothing to follow it would not be valid
    // SQL.
    if (!profitCentreList.sql.empty()) inList.Add("(EMPLOYEE.ProfitCentre IN ").Add(profitCentreList).Add(")");
    statement.Add(work::JoinConditions({conditions.company, conditions.profitCentre, inList, conditions.employee,
                                        work::AvailabilityOverlap(range.spanStart, range.spanEnd)}));
    return statement.Add(" ORDER BY EMPLOYEE.\"Employee Number\"");
}

// Returns whatever hours the service filled in, even when it answers false. The failure is
// remembered in mbooFiguresFailed, not in the result, so a 0 alone does not tell a failure from no
// hours.
double clsHRMFC030::GetEmployeePeriodUtilisation(const std::string& employee, const ReportEntry& entry) {
    double hours = 0;
    try {
        // The |= keeps an earlier failure and still makes the call each time, since it does not
        // short-circuit as || would.
        mbooFiguresFailed |= !mobjUtilisation->pGetPeriodUtilisationHoursForEmployeeByPeriod(
            employee, entry.financialYear, entry.financialPeriod, hours, UtilisationCompanyFilter(mstrCompanyFilter));
        return hours;
    } catch (...) {
        mbooFiguresFailed = true;
        ReportFailure("-008", messages::kErrorGettingPeriodUtilisation);
        return 0;
    }
}

// The week's counterpart: it asks by the entry's first and last day, which GetWeekEndDates filled
// in.
double clsHRMFC030::GetEmployeeWeekEndUtilisation(const std::string& employee, const ReportEntry& entry) {
    double hours = 0;
    try {
        mbooFiguresFailed |= !mobjUtilisation->pGetDSDUtilisationHoursForEmployee(
            employee, entry.firstDay, entry.lastDay, hours, UtilisationCompanyFilter(mstrCompanyFilter));
        return hours;
    } catch (...) {
        mbooFiguresFailed = true;
        ReportFailure("-010", messages::kErrorGettingWeekUtilisation);
        return 0;
    }
}

// The service fills four figures in one call and only the capacity is used here. The other three
// variables exist to receive the rest.
double clsHRMFC030::GetEmployeePeriodCapacity(const std::string& employee, const ReportEntry& entry) {
    double capacity = 0, available = 0, actual = 0, excluded = 0;
    try {
        mbooFiguresFailed |= !mobjUtilisation->pGetCapacityHoursForEmployeeByPeriod(
            CapacityPlanner::ByEmployeeDailyPerformanceHours, employee, entry.financialYear, entry.financialPeriod,
            capacity, available, actual, excluded, UtilisationCompanyFilter(mstrCompanyFilter));
        return capacity;
    } catch (...) {
        mbooFiguresFailed = true;
        ReportFailure("-012", messages::kErrorGettingPeriodCapacity);
        return 0;
    }
}

// Differs from the period's capacity in its basis, ByDAYSHEETDETAIL, as well as in asking by days.
double clsHRMFC030::GetEmployeeWeekEndCapacity(const std::string& employee, const ReportEntry& entry) {
    double capacity = 0, available = 0, actual = 0, excluded = 0;
    try {
        mbooFiguresFailed |= !mobjUtilisation->pGetCapacityHoursForEmployeeByDate(
            CapacityPlanner::ByDAYSHEETDETAIL, employee, entry.firstDay, entry.lastDay, capacity, available, actual,
            excluded, UtilisationCompanyFilter(mstrCompanyFilter));
        return capacity;
    } catch (...) {
        mbooFiguresFailed = true;
        ReportFailure("-014", messages::kErrorGettingWeekCapacity);
        return 0;
    }
}

// Takes no exception as an argument because it reports the one being handled, so call it only from
// inside a catch block.
void clsHRMFC030::ReportFailure(const char* step, const char* text) {
    OrlanShared::modErrorHandler::ReportCurrentError(ThisComponent(), UtilisationPoint(step), text,
                                                     orlan::data::ShownStatement(mStatement));
}

// For trouble found by a test and not by an exception: it builds the error object itself, then
// reports it with the last statement. It does not throw, so the caller decides whether to go on.
void clsHRMFC030::ReportCondition(const char* step, const char* text, const std::string& description) {
    const std::string point = UtilisationPoint(step);
    const OrlanShared::ErrObject err{kUtilisationConditionError, "AnalyticsBuilder", description};
    OrlanShared::modErrorHandler::ReportError(ThisComponent(), point,
                                              OrlanShared::modErrorHandler::ErrorMessage(point, text, err), err,
                                              orlan::data::ShownStatement(mStatement));
}

// Besides moving the bar, it lets waiting events run, which gives a cancel request the chance to
// set its flag between two employees.
void clsHRMFC030::IncrementProgress() {
    if (!mobjProgressBar) return;
    mobjProgressBar->pIncrementProgressBar();
    orlan::ui::DoEvents();
}

}  // namespace AnalyticsBuilder
