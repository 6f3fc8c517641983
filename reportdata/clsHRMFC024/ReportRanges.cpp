// The employee utilisation report's periods or weeks and its employees.
#include <map>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsHRMFC024.h"
#include "AnalyticsBuilder/messages.h"
#include "ColumnLayout.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/SqlText.h"
#include "orlan/value/Value.h"
#include "../utilisationwork/EmployeeWorkfile.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace work = utilisationwork;
using OrlanShared::Component;
using orlan::Variant;

// Works out what the employee utilisation report covers and whom it lists. Either the period
// loader or the week loader runs first: it checks the range given in the criteria, fills the
// report's columns from the first one on, and sets mdatReportStart and mdatReportEnd. The employee
// query then uses those two dates to pick employees whose availability overlaps the report, so it
// must be built after the range is loaded. The calendar and code lookups put their SQL in
// mStatement before running it, and most of them turn a failure into a report and a plain result,
// such as 0, false or empty text, so that the report can go on.
void clsHRMFC024::LoadReportPeriods(const work::EmployeeCriteria& criteria) {
    Component& component = ThisComponent();
    for (const Variant* value : {&criteria.fromYear, &criteria.fromPeriod, &criteria.toYear, &criteria.toPeriod})
        if (OrlanShared::modStringHandler::IsNullOrEmpty(*value)) orlan::Raise(5, messages::kRangeMissing);
    mstrFromFinancialYear = orlan::Trim(orlan::CStr(criteria.fromYear));
    mstrToFinancialYear = orlan::Trim(orlan::CStr(criteria.toYear));
    // The period must be two digits wide, because the keys built from it are later split by
    // cutting off their last two characters.
    const std::string fromPeriod = work::TwoDigitPeriod(orlan::CStr(criteria.fromPeriod));
    mstrToPeriod = work::TwoDigitPeriod(orlan::CStr(criteria.toPeriod));

    // Remembers each year's period count, so the calendar is read once for a year however often
    // the key builder asks. A 0 returned after a failed read is remembered as well, so the failure
    // is reported once for that year.
    std::map<std::string, int> periodsOfYear;
    const auto periodsInYear = [&](const std::string& year) {
        auto found = periodsOfYear.find(year);
        if (found == periodsOfYear.end()) found = periodsOfYear.emplace(year, GetPeriodsInYear(year)).first;
        return found->second;
    };
    const std::vector<std::string> keys = work::FinancialPeriodKeys(
        mstrFromFinancialYear, fromPeriod, mstrToFinancialYear, mstrToPeriod, periodsInYear, employeeutilisation::kPeriodColumns);
    // The keys go into the columns by position with no bounds check here, so the list returned
    // above has to fit the arrays.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        mstrPeriodKeys[i] = keys[i];
        // A key is the year followed by the two-digit period: "202403" gives year "2024" and
        // period "03". Cutting from the end works for any length of year.
        mstrPeriodTexts[i] = GetPeriodShortText(keys[i].substr(0, keys[i].size() - 2), keys[i].substr(keys[i].size() - 2));
    }
    // Each calendar call yields a start and an end. The report needs the start of the first period
    // and the end of the last, so the other date of each pair lands here.
    orlan::Date ignored;
    OrlanShared::modCalendarHandling::GetFinancialPeriodStartEndDates(component, mstrFromFinancialYear, fromPeriod,
                                                                      mdatReportStart, ignored);
    OrlanShared::modCalendarHandling::GetFinancialPeriodStartEndDates(component, mstrToFinancialYear, mstrToPeriod,
                                                                      ignored, mdatReportEnd);
}

// Fills one column for each week in the range and sets the report's outer dates. A week whose days
// cannot be found keeps its column and its date but is flagged as having no days, so the later
// weeks do not move up.
void clsHRMFC024::LoadReportWeeks(const work::EmployeeCriteria& criteria) {
    if (criteria.weekEndFrom.IsNull() || criteria.weekEndTo.IsNull()) orlan::Raise(5, messages::kRangeMissing);
    const orlan::Date from = orlan::CDate(criteria.weekEndFrom);
    const orlan::Date to = orlan::CDate(criteria.weekEndTo);
    std::vector<orlan::Date> weeks = work::WeekEndDates(from, to);
    // The loop below writes by position into fixed arrays, so weeks past the last column are
    // dropped first.
    if (weeks.size() > mdatWeekEndDates.size()) weeks.resize(mdatWeekEndDates.size());
    for (std::size_t i = 0; i < weeks.size(); ++i) {
        mdatWeekEndDates[i] = weeks[i];
        mbooWeekHasDays[i] = GetWeekEndDays(weeks[i], mdatWeekFirstDays[i], mdatWeekLastDays[i]);
        // Once set, the flag stays set: a good week after a bad one does not clear it.
        mbooWeekLeftOut = mbooWeekLeftOut || !mbooWeekHasDays[i];
    }
    // The employees must have worked from the first day of the first week to the last day of the last.
    orlan::Date ignored;
    OrlanShared::modCalendarHandling::GetWeekEndDateStartEndDates(ThisComponent(), from, mdatReportStart, ignored);
    OrlanShared::modCalendarHandling::GetWeekEndDateStartEndDates(ThisComponent(), to, ignored, mdatReportEnd);
    // A start still at the default date means the calendar gave none. The week is then taken as
    // seven days ending on its week end date: a week ending on the 14th starts on the 8th.
    if (mdatReportStart == orlan::Date()) mdatReportStart = orlan::Date(from.Serial() - 6);
    if (mdatReportEnd == orlan::Date()) mdatReportEnd = to;
}

// Catches its own failure and returns 0, so the caller's key building carries on after the report.
int clsHRMFC024::GetPeriodsInYear(const std::string& year) {
    try {
        return work::ReadPeriodsInYear(ThisComponent(), year, mStatement);
    } catch (...) {
        ReportFailure("-006", messages::kErrorDeterminingPeriodsInYear);
        return 0;
    }
}

// Gives empty text when the calendar has no such period. It has no handler of its own, so a
// failing query ends the loading of the periods.
std::string clsHRMFC024::GetPeriodShortText(const std::string& year, const std::string& period) {
    Component& component = ThisComponent();
    mStatement = {"SELECT FinancialCalendar.ShortCalendarText FROM FinancialCalendar WHERE "
                  "FinancialCalendar.FinancialYear = ? AND FinancialCalendar.FinancialPeriod = ? AND "
                  "FinancialCalendar.CalendarType = ?",
                  {year, period, OrlanShared::modCalendarHandling::GetDefaultFinancialCalendarType(component)}};
    support::ScopedRecordset rows(component);
    rows.OpenReadOnly(mStatement);
    return rows.Empty() ? std::string() : OrlanShared::modStringHandler::NzString(rows->Fields(0L).Value());
}

// Returns true only when the days were read. Missing days and a failed read are both reported
// here, so the caller needs only to mark the week.
bool clsHRMFC024::GetWeekEndDays(orlan::Date weekEndDate, orlan::Date& first, orlan::Date& last) {
    try {
        if (work::ReadWeekDays(ThisComponent(), weekEndDate, first, last, mStatement)) return true;
        // Another week's days would report that week's hours under this one.
        ReportCondition("-007", messages::kErrorGettingWeekEndDates,
                        messages::kWeekWithoutDays + orlan::Format(weekEndDate, "yyyy-mm-dd") + ".");
        return false;
    } catch (...) {
        ReportFailure("-007", messages::kErrorGettingWeekEndDates);
        return false;
    }
}

orlan::data::Statement clsHRMFC024::GetEmployeeSelectionSQL(const work::EmployeeCriteria& criteria) {
    Component& component = ThisComponent();
    // Cleared before the conditions are built, so that an exception there cannot leave an earlier
    // selection's company filter in place.
    mstrEmployeeCompanyFilter.clear();
    const work::EmployeeConditions conditions = work::BuildEmployeeConditions(component, mstrCallingObjectID, criteria);
    mstrEmployeeCompanyFilter = conditions.companyFilter;
    const std::string view = work::kAvailabilityView;
    // DISTINCT is needed because an employee with several availability rows would otherwise come
    // back once for each of them.
    std::string sql = "SELECT DISTINCT EMPLOYEE.\"Employee Number\", " +
                      orlan::data::SqlConcat({"EMPLOYEE.\"First Name\"", "' '", "EMPLOYEE.Surname"}) +
                      " AS EmployeeName, EMPLOYEE.ProfitCentre, \"PROFIT CENTRE\".\"Profit Centre Description\"";
    // GetEmployeeAnalysisCodeValue reads these columns by name, so the range 1 to 9 here and its
    // index check must change together.
    for (int code = 1; code <= 9; ++code) sql += ", EMPLOYEE.ConsolidatedAnalysisCode" + std::to_string(code);
    // The outer join keeps an employee whose profit centre has no description row, while the inner
    // join drops one with no availability row.
    sql += " FROM (EMPLOYEE LEFT JOIN \"PROFIT CENTRE\" ON EMPLOYEE.ProfitCentre = \"PROFIT CENTRE\".\"Profit Centre\") "
           "INNER JOIN (" + view + " INNER JOIN Company ON " + view + ".CompanyID = Company.CompanyID) ON "
           "EMPLOYEE.\"Employee Number\" = " + view + ".EmployeeNumber WHERE ";
    orlan::data::Statement statement{sql, {}};
    statement.Add(work::JoinConditions(
        {conditions.company, conditions.profitCentre, conditions.employee,
         mbooActiveOnly ? orlan::data::Statement{"(EMPLOYEE.Active = ?)", {true}} : orlan::data::Statement{},
         work::AvailabilityOverlap(mdatReportStart, mdatReportEnd)}));
    // In employee order, so that a report reads the same on every back end.
    return statement.Add(" ORDER BY EMPLOYEE.\"Employee Number\"");
}

// Works in two steps: it takes the code from the employee's row, then looks up that code's name.
// Empty text means either that no name was found or that the lookup failed and was reported.
std::string clsHRMFC024::GetEmployeeAnalysisCodeValue(orlan::data::Recordset& employee) {
    try {
        const int index = mintReferenceAnalysisCodeIDIndex;
        // There are columns for 1 to 9 only. Another index gives an empty code instead of asking
        // the row for a column it does not have.
        const std::string codeValue =
            index >= 1 && index <= 9
                ? OrlanShared::modStringHandler::NzString(
                      employee["ConsolidatedAnalysisCode" + std::to_string(index)].Value())
                : std::string();
        // The index serves twice: 3 reads the column ConsolidatedAnalysisCode3 above and is bound
        // here as the text "3" for AnalysisCodeID.
        mStatement = {"SELECT AnalysisCodes.CodeName FROM AnalysisCodeNames INNER JOIN AnalysisCodes ON "
                      "AnalysisCodeNames.AnalysisCodeID = AnalysisCodes.AnalysisCodeID AND "
                      "AnalysisCodeNames.AnalysisTableID = AnalysisCodes.AnalysisTableID "
                      "WHERE AnalysisCodeNames.CompanyID = 0 AND AnalysisCodeNames.AnalysisTableID = 'Employee' "
                      "AND AnalysisCodeNames.AnalysisCodeID = ? AND AnalysisCodes.CodeValue = ?",
                      {std::to_string(index), codeValue}};
        support::ScopedRecordset rows(ThisComponent());
        rows.OpenReadOnly(mStatement);
        return rows.Empty() ? std::string() : OrlanShared::modStringHandler::NzString(rows->Fields(0L).Value());
    } catch (...) {
        ReportFailure("-005", messages::kErrorGettingAnalysisCodeValue);
        return std::string();
    }
}

}  // namespace AnalyticsBuilder
