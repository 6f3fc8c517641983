// The financial calendar's days, looked up as a run keeps them (orlan/data/KeptAnswers.h).
#include "FinancialCalendar.h"

#include "BoundQuery.h"
#include "FieldValues.h"

namespace orlan::procedures {

namespace {
constexpr const char* kNormalCalendarType = "NORMAL";

std::optional<DaySpan> SpanOf(const Variant& first, const Variant& last) {
    if (!IsSet(first) || !IsSet(last)) return std::nullopt;
    return DaySpan{CDate(first).DatePart(), CDate(last).DatePart()};
}
}  // namespace

std::string DefaultCalendarType(data::Connection& connection) {
    const auto row = FirstLookUpRow(connection,
                                    "SELECT CalendarType FROM FinancialCalendarTypes WHERE DefaultTypeFlag <> 0 "
                                    "ORDER BY CalendarType",
                                    {});
    return row && !(*row)[0].IsNull() ? CStr((*row)[0]) : kNormalCalendarType;
}

std::optional<DaySpan> FinancialPeriodDays(data::Connection& connection, const std::string& year,
                                           const std::string& period) {
    const auto row = FirstLookUpRow(connection,
                                    "SELECT StartDate, EndDate FROM FinancialCalendar WHERE CalendarType = ? "
                                    "AND FinancialYear = ? AND FinancialPeriod = ?",
                                    {DefaultCalendarType(connection), year, period});
    if (!row) return std::nullopt;
    return SpanOf((*row)[0], (*row)[1]);
}

std::optional<DaySpan> WeekDays(data::Connection& connection, Date weekEndDate) {
    const auto row = FirstLookUpRow(connection,
                                    "SELECT MIN(Days), MAX(Days) FROM WEEKENDDAYS WHERE \"Week End Date\" = ?",
                                    {weekEndDate.DatePart()});
    if (!row) return std::nullopt;
    return SpanOf((*row)[0], (*row)[1]);
}

std::vector<std::optional<DaySpan>> FinancialPeriodsDays(data::Connection& connection,
                                                         const std::vector<YearPeriod>& periods) {
    std::vector<std::optional<DaySpan>> days(periods.size());
    if (periods.empty()) return days;
    std::string sql = "SELECT FinancialYear, FinancialPeriod, StartDate, EndDate FROM FinancialCalendar "
                      "WHERE CalendarType = ? AND (";
    std::vector<Variant> values{DefaultCalendarType(connection)};
    for (std::size_t i = 0; i < periods.size(); ++i) {
        sql += std::string(i == 0 ? "" : " OR ") + "(FinancialYear = ? AND FinancialPeriod = ?)";
        values.insert(values.end(), {Variant(periods[i].first), Variant(periods[i].second)});
    }
    const std::vector<Row> rows = LookUpRows(connection, sql + ")", values);
    for (std::size_t i = 0; i < periods.size(); ++i)
        for (const Row& row : rows)
            if (EqualsNoCase(TextOrEmpty(row[0]), periods[i].first) && EqualsNoCase(TextOrEmpty(row[1]), periods[i].second)) {
                // The first row of the period answers, as a look-up of it alone would.
                days[i] = SpanOf(row[2], row[3]);
                break;
            }
    return days;
}

std::vector<std::optional<DaySpan>> WeeksDays(data::Connection& connection, const std::vector<Date>& weekEndDates) {
    std::vector<std::optional<DaySpan>> days(weekEndDates.size());
    if (weekEndDates.empty()) return days;
    std::string sql = "SELECT \"Week End Date\", MIN(Days), MAX(Days) FROM WEEKENDDAYS WHERE \"Week End Date\" IN (";
    std::vector<Variant> values;
    for (std::size_t i = 0; i < weekEndDates.size(); ++i) {
        sql += i == 0 ? "?" : ", ?";
        values.emplace_back(weekEndDates[i].DatePart());
    }
    const std::vector<Row> rows = LookUpRows(connection, sql + ") GROUP BY \"Week End Date\"", values);
    for (std::size_t i = 0; i < weekEndDates.size(); ++i)
        for (const Row& row : rows)
            if (IsSet(row[0]) && CDate(row[0]).Serial() == weekEndDates[i].DatePart().Serial()) days[i] = SpanOf(row[1], row[2]);
    return days;
}

}  // namespace orlan::procedures
