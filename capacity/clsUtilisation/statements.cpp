// The statement pieces the members share: the company filter and its joins,
// the day list, the period's dates, and the sums of a statement.
#include <algorithm>

#include "CapacityPlanner/CapacityPlanner.h"
#include "CapacityPlanner/clsUtilisation.h"
#include "CapacityPlanner/messages.h"
#include "OrlanShared/LineWeeks.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modStringHandler.h"
#include "UtilisationSupport.h"
#include "orlan/data/SqlCondition.h"
#include "orlan/value/Value.h"

namespace CapacityPlanner {
namespace utilisation {

std::string UtilisationPoint(const char* step) {
    return OrlanShared::support::Point(messages::kUtilisationCode, step);
}

bool PlainAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; });
}

const char* const kPerformanceToCompany =
    "FROM ((EmployeeDailyPerformanceHours "
    "INNER JOIN WEEKENDDAYS "
    "ON EmployeeDailyPerformanceHours.TodaysDate = WEEKENDDAYS.Days) "
    "INNER JOIN WeekEndTimeControl "
    "ON (EmployeeDailyPerformanceHours.EmployeeNumber = WeekEndTimeControl.wetcEmployeeNumber) "
    "AND (WEEKENDDAYS.\"Week End Date\" = WeekEndTimeControl.wetcWeekEndDate)) "
    "INNER JOIN Company "
    "ON WeekEndTimeControl.wetcCompanyID = Company.CompanyID ";

std::string PerformanceSumHead(const std::string& column, const std::string& alias,
                               const std::optional<std::string>& filter) {
    return "SELECT Sum(EmployeeDailyPerformanceHours." + column + ") AS " + alias + " " +
           (filter ? std::string(kPerformanceToCompany) + "WHERE " + *filter + " AND "
                   : std::string("FROM EmployeeDailyPerformanceHours WHERE "));
}

const char* const kPerformancePeriodGroup =
    "EmployeeDailyPerformanceHours.EmployeeNumber = ? "
    "AND EmployeeDailyPerformanceHours.FinancialYear = ? "
    "AND EmployeeDailyPerformanceHours.FinancialPeriod = ? "
    "GROUP BY EmployeeDailyPerformanceHours.EmployeeNumber, "
    "EmployeeDailyPerformanceHours.FinancialYear, EmployeeDailyPerformanceHours.FinancialPeriod";

const char* const kTimesheetLineStages =
    "INNER JOIN (TimesheetAppPro "
    "INNER JOIN TimesheetAppProStages "
    "ON (TimesheetAppPro.tiapProcessID = TimesheetAppProStages.tiasProcessID) "
    "AND (TimesheetAppPro.tiapProcessType = TimesheetAppProStages.tiasProcessType)) "
    "ON (DAYSHEETDETAIL.TimeApprovalChargeStageID = TimesheetAppProStages.tiasProcessStageID) "
    "AND (DAYSHEETDETAIL.TimeApprovalChargeProcessID = TimesheetAppProStages.tiasProcessID) ";

orlan::data::Statement TimesheetWeeksOf(orlan::Date start, orlan::Date end) {
    return OrlanShared::support::WeeksOfDays("DAYSHEETDETAIL.", start, end);
}

}  // namespace utilisation

using namespace utilisation;

std::optional<std::string> clsUtilisation::FilterOf(const orlan::Variant& filter) const {
    if (filter.IsMissing() || OrlanShared::modStringHandler::IsNullOrEmpty(filter)) return std::nullopt;
    const std::string text = orlan::CStr(filter);
    const std::string refusal = orlan::data::RefusalOfCondition(text, messages::kCompanyFilterTable);
    if (!refusal.empty())
        orlan::Raise(messages::kErrCompanyFilterRefused,
                     std::string(messages::kCompanyFilterRefused) + refusal + ": " + text);
    // Parenthesised, so that an OR of the caller's stays inside it.
    return "(" + text + ")";
}

orlan::data::Statement clsUtilisation::DayListStatement(const std::string& employee, orlan::Date start,
                                                        orlan::Date end, const std::optional<std::string>& filter) {
    if (!filter)
        return {"SELECT DAYS.Day FROM DAYS WHERE DAYS.Day >= ? AND DAYS.Day <= ?", {start.DatePart(), end.DatePart()}};
    return {"SELECT DISTINCT DAYS.Day "
            "FROM ((DAYS "
            "INNER JOIN WEEKENDDAYS ON DAYS.Day = WEEKENDDAYS.Days) "
            "INNER JOIN WeekEndTimeControl ON WEEKENDDAYS.\"Week End Date\" = WeekEndTimeControl.wetcWeekEndDate) "
            "INNER JOIN Company ON WeekEndTimeControl.wetcCompanyID = Company.CompanyID "
            "WHERE DAYS.Day >= ? AND DAYS.Day <= ? AND WeekEndTimeControl.wetcEmployeeNumber = ? AND " +
                *filter,
            {start.DatePart(), end.DatePart(), employee}};
}

void clsUtilisation::PeriodDates(const std::string& year, const std::string& period, orlan::Date& start,
                                 orlan::Date& end) {
    start = orlan::Date();
    end = orlan::Date();
    // A period the calendar lacks leaves the zero date; a failed look-up has
    // reported itself, and counts as this member's failure.
    if (!OrlanShared::modCalendarHandling::GetFinancialPeriodStartEndDates(ThisComponent(), year, period, start, end))
        ++mlngFailuresReported;
}

void clsUtilisation::AddSums(const orlan::data::Statement& statement, const char* column, double& total) {
    SetSQL(statement);
    OrlanShared::support::ScopedRecordset rows(ThisComponent());
    rows.OpenReadOnly(mstrSQL, mvarSQLValues);
    if (!rows.Ptr()) return;
    for (; !rows->IsEOF(); rows->MoveNext()) total += OrlanShared::modStringHandler::NzDouble((*rows)[column].Value());
}

long clsUtilisation::FailuresSoFar() const {
    return mlngFailuresReported + (mobjAvailability ? mobjAvailability->FailuresReported() : 0);
}

}  // namespace CapacityPlanner
