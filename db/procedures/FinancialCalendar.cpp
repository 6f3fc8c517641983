#include "FinancialCalendar.h"

#include "BoundQuery.h"
#include "FieldValues.h"

namespace orlan::procedures {

namespace {
constexpr const char* kNormalCalendarType = "NORMAL";
}

std::string DefaultCalendarType(data::Connection& connection) {
    const auto row = FirstRow(connection,
                              "SELECT CalendarType FROM FinancialCalendarTypes WHERE DefaultTypeFlag <> 0 "
                              "ORDER BY CalendarType",
                              {});
    return row && !(*row)[0].IsNull() ? CStr((*row)[0]) : kNormalCalendarType;
}

std::optional<DaySpan> FinancialPeriodDays(data::Connection& connection, const std::string& year,
                                           const std::string& period) {
    const auto row = FirstRow(connection,
                              "SELECT StartDate, EndDate FROM FinancialCalendar WHERE CalendarType = ? "
                              "AND FinancialYear = ? AND FinancialPeriod = ?",
                              {DefaultCalendarType(connection), year, period});
    if (!row || !IsSet((*row)[0]) || !IsSet((*row)[1])) return std::nullopt;
    return DaySpan{CDate((*row)[0]).DatePart(), CDate((*row)[1]).DatePart()};
}

std::optional<DaySpan> WeekDays(data::Connection& connection, Date weekEndDate) {
    const auto row = FirstRow(connection, "SELECT MIN(Days), MAX(Days) FROM WEEKENDDAYS WHERE \"Week End Date\" = ?",
                              {weekEndDate.DatePart()});
    if (!row || !IsSet((*row)[0]) || !IsSet((*row)[1])) return std::nullopt;
    return DaySpan{CDate((*row)[0]).DatePart(), CDate((*row)[1]).DatePart()};
}

}  // namespace orlan::procedures
