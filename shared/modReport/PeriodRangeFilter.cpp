// The financial period range of a report's criteria as a condition over a
// table's year and period columns.
#include <string>

#include "ModuleSupport.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modReport.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modReport {
namespace {

constexpr long kNoCriteriaRow = 91;

// Only the year is a parameter; aggregate and alias become part of the text, and the alias must be
// the one later given to PeriodOfYear. Grouping by year yields no row for an unknown year, while
// an ungrouped aggregate would yield one row holding Null.
orlan::data::Statement PeriodOfYearStatement(const std::string& year, const char* aggregate, const char* alias) {
    return {std::string("SELECT ") + aggregate + "(FinancialCalendar.FinancialPeriod) AS " + alias +
                " FROM FinancialCalendarTypes INNER JOIN FinancialCalendar "
                "ON FinancialCalendarTypes.CalendarType = FinancialCalendar.CalendarType "
                "WHERE FinancialCalendarTypes.DefaultTypeFlag = 1 GROUP BY FinancialCalendar.FinancialYear "
                "HAVING FinancialCalendar.FinancialYear = ?;",
            {year}};
}

// The year's first or last period as a number; raises when the default calendar lacks the year.
long PeriodOfYear(Component& component, const orlan::data::Statement& statement, const char* alias) {
    support::ScopedRecordset periods(component);
    periods.OpenReadOnly(statement);
    return orlan::CInt((*periods)[alias].Value());
}

// The rows of one year whose period lies from one to another, both included.
std::string YearGroup(const std::string& table, const std::string& yearColumn, const std::string& periodColumn,
                      long year, long fromPeriod, long toPeriod) {
    // The cast makes the comparison numeric, so period 10 sorts after 9 even in a text column.
    // This piece opens a parenthesis that is closed after each number below.
    const std::string periodCast = "(CAST((" + table + "." + periodColumn + ") As Integer) ";
    // The outer parentheses keep the group whole when several are joined with OR.
    return "((CAST((" + table + "." + yearColumn + ") As Integer) = " + std::to_string(year) + ") AND " +
           periodCast + ">= " + std::to_string(fromPeriod) + ") AND " + periodCast + "<= " +
           std::to_string(toPeriod) + "))";
}

}  // namespace

orlan::data::Statement SelectLastFinancialPeriodOfYear(const std::string& vstrFinancialYear) {
    return PeriodOfYearStatement(vstrFinancialYear, "Max", "MaxOfFinancialPeriod");
}

orlan::data::Statement SelectFirstFinancialPeriodOfYear(const std::string& vstrFinancialYear) {
    return PeriodOfYearStatement(vstrFinancialYear, "Min", "MinOfFinancialPeriod");
}

// Splits the range by year, because the stored periods bound only the first and last year. From
// 2021 period 10 to 2023 period 3 gives 2021 from 10 to its last period, all of 2022, and 2023
// from its first period to 3. Several groups come back joined with OR and without parentheses
// around the whole, so a caller adding AND must supply them. Errors reach the caller.
std::string GetFinancialPeriodRangeFilter(Component& component, const std::string& vstrObjectID,
                                          const std::string& vstrTableName, const std::string& vstrYearColumn,
                                          const std::string& vstrPeriodColumn) {
    orlan::data::RecordsetPtr criteria = modMainMenu::GetMainMenu(component, vstrObjectID);
    // Closes the recordset on every way out, including a raised error. It holds references, so it
    // must be declared after criteria in order to be destroyed before it.
    struct CloseCriteria {
        Component& component;
        orlan::data::RecordsetPtr& criteria;
        ~CloseCriteria() { modDataAccessHandler::CloseRecordset(component, criteria); }
    } closeCriteria{component, criteria};
    if (!criteria) orlan::Raise(kNoCriteriaRow, "Object variable or With block variable not set");
    // Kept as Variants because the years are needed twice: as text for the comparison and the
    // calendar query, and as numbers for counting.
    const orlan::Variant storedFromYear = (*criteria)["FromFinancialYear"].Value();
    const orlan::Variant storedToYear = (*criteria)["ToFinancialYear"].Value();
    const long fromYear = orlan::CInt(storedFromYear);
    const long fromPeriod = orlan::CInt((*criteria)["FromPeriod"].Value());
    const long toYear = orlan::CInt(storedToYear);
    const long toPeriod = orlan::CInt((*criteria)["ToPeriod"].Value());

    // Within one year both bounds are stored, so the calendar is not queried.
    if (orlan::CStr(storedFromYear) == orlan::CStr(storedToYear))
        return YearGroup(vstrTableName, vstrYearColumn, vstrPeriodColumn, toYear, fromPeriod, toPeriod);
    const long lastOfFromYear = PeriodOfYear(
        component, SelectLastFinancialPeriodOfYear(orlan::CStr(storedFromYear)), "MaxOfFinancialPeriod");
    std::string filter = YearGroup(vstrTableName, vstrYearColumn, vstrPeriodColumn, fromYear, fromPeriod, lastOfFromYear);
    // Each year counted here needs an entry in the default calendar, or PeriodOfYear raises and no
    // filter is returned.
    for (long year = fromYear + 1; year <= toYear; ++year) {
        const std::string yearText = std::to_string(year);
        const long first =
            PeriodOfYear(component, SelectFirstFinancialPeriodOfYear(yearText), "MinOfFinancialPeriod");
        // Only the final year ends at the stored period; years in between run to their last one.
        const long last = year == toYear ? toPeriod
                                         : PeriodOfYear(component, SelectLastFinancialPeriodOfYear(yearText),
                                                        "MaxOfFinancialPeriod");
        filter += " OR " + YearGroup(vstrTableName, vstrYearColumn, vstrPeriodColumn, year, first, last);
    }
    return filter;
}

}  // namespace OrlanShared::modReport
