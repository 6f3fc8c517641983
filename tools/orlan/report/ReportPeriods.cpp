#include "ReportPeriods.h"

#include <fmt/core.h>

#include <stdexcept>
#include <tuple>
#include <vector>

#include "../ExitCodes.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

constexpr const char* kDefaultCalendar =
    " FROM FinancialCalendar INNER JOIN FinancialCalendarTypes ON FinancialCalendarTypes.CalendarType = "
    "FinancialCalendar.CalendarType WHERE FinancialCalendarTypes.DefaultTypeFlag <> 0";

std::vector<std::string> Texts(const ReportLogon& logon, const std::string& sql, const std::vector<Variant>& values = {}) {
    data::Recordset rows;
    rows.Open(sql, values, logon.Connection());
    std::vector<std::string> texts;
    for (; !rows.IsEOF(); rows.MoveNext())
        if (!rows.Fields(0L).Value().IsNull()) texts.push_back(CStr(rows.Fields(0L).Value()));
    return texts;
}

std::string Named(const char* option, const ReportPeriod& period) {
    return std::string(option) + " " + period.year + "/" + period.period;
}

// A period of the calendar, or the reason it is none.
void RequirePeriod(const ReportLogon& logon, const char* option, const ReportPeriod& period) {
    const std::vector<std::string> periods =
        Texts(logon,
              std::string("SELECT FinancialCalendar.FinancialPeriod") + kDefaultCalendar +
                  " AND FinancialCalendar.FinancialYear = ? ORDER BY FinancialCalendar.FinancialPeriod",
              {Variant(period.year)});
    if (periods.empty()) {
        const std::vector<std::string> years =
            Texts(logon, std::string("SELECT DISTINCT FinancialCalendar.FinancialYear") + kDefaultCalendar +
                             " ORDER BY FinancialCalendar.FinancialYear");
        if (years.empty())
            throw UsageError(Named(option, period) + ": the financial calendar holds no year at all");
        throw UsageError(fmt::format("{}: the financial calendar has no year {} (it holds {} to {})",
                                     Named(option, period), period.year, years.front(), years.back()));
    }
    for (const std::string& known : periods)
        if (known == period.period) return;
    throw UsageError(fmt::format("{}: financial year {} has periods {} to {}", Named(option, period), period.year,
                                 periods.front(), periods.back()));
}

void RequireDayInCalendar(const ReportLogon& logon, const char* option, Date date) {
    const Variant day = date.DatePart();
    const std::vector<std::string> holding =
        Texts(logon,
              std::string("SELECT FinancialCalendar.FinancialYear") + kDefaultCalendar +
                  " AND FinancialCalendar.StartDate <= ? AND FinancialCalendar.EndDate >= ?",
              {day, day});
    if (holding.empty())
        throw UsageError(fmt::format("{} {}: no period of the financial calendar holds that day", option, IsoDate(date)));
}

long Count(const ReportLogon& logon, const std::string& sql, const std::vector<Variant>& values) {
    data::Recordset rows;
    rows.Open(sql, values, logon.Connection());
    return rows.IsEOF() ? 0 : CLng(rows.Fields(0L).Value());
}

// A week is named by its end date and reported when any of its days lies in
// a period: a calendar may end in the middle of its last week, which then
// ends after the calendar's last day.
void RequireWeekInCalendar(const ReportLogon& logon, const char* option, Date week) {
    const Variant day = week.DatePart();
    if (Count(logon, "SELECT COUNT(*) FROM WEEKENDDAYS WHERE WEEKENDDAYS.\"Week End Date\" = ?", {day}) > 0) {
        if (Count(logon,
                  "SELECT COUNT(*) FROM WEEKENDDAYS INNER JOIN FinancialCalendar ON FinancialCalendar.StartDate <= "
                  "WEEKENDDAYS.Days AND FinancialCalendar.EndDate >= WEEKENDDAYS.Days INNER JOIN FinancialCalendarTypes "
                  "ON FinancialCalendarTypes.CalendarType = FinancialCalendar.CalendarType WHERE "
                  "FinancialCalendarTypes.DefaultTypeFlag <> 0 AND WEEKENDDAYS.\"Week End Date\" = ?",
                  {day}) == 0)
            throw UsageError(fmt::format("{} {}: no period of the financial calendar holds a day of that week", option,
                                         IsoDate(week)));
        return;
    }
    RequireDayInCalendar(logon, option, week);
    // Another day of a week is refused, naming the week's end, rather than taken as its week.
    const std::vector<std::string> weekEnds =
        Texts(logon, "SELECT WEEKENDDAYS.\"Week End Date\" FROM WEEKENDDAYS WHERE WEEKENDDAYS.Days = ?", {day});
    if (weekEnds.empty())
        throw UsageError(fmt::format("{} {}: the calendar's weeks do not hold that day", option, IsoDate(week)));
    throw UsageError(fmt::format("{} {}: that day is no week end date; the week that holds it ends on {}", option,
                                 IsoDate(week), IsoDate(CDate(Variant(weekEnds.front())))));
}

}  // namespace

namespace {

template <typename Value>
Value OptionValue(const std::optional<Value>& parsed, const std::string& option, const std::string& text,
                  const char* form) {
    if (parsed) return *parsed;
    throw UsageError(text.empty() ? fmt::format("{} takes {}, and none was given", option, form)
                                  : fmt::format("{} takes {}, not \"{}\"", option, form, text));
}

}  // namespace

ReportPeriod PeriodOption(const std::string& option, const std::string& text) {
    return OptionValue(ParseReportPeriod(text), option, text, "a financial year and period as YYYY/PP");
}

Date DateOption(const std::string& option, const std::string& text) {
    return OptionValue(ParseWeekEnd(text), option, text, "a date as YYYY-MM-DD");
}

void RequirePeriodRange(const ReportLogon& logon, const ReportPeriod& from, const ReportPeriod& to) {
    RequirePeriod(logon, "--from", from);
    RequirePeriod(logon, "--to", to);
    if (std::tie(to.year, to.period) < std::tie(from.year, from.period))
        throw UsageError(Named("--to", to) + " comes before " + Named("--from", from));
}

namespace {

void RequireInOrder(Date from, Date to, const char* fromOption, const char* toOption) {
    if (to < from)
        throw UsageError(fmt::format("{} {} comes before {} {}", toOption, IsoDate(to), fromOption, IsoDate(from)));
}

}  // namespace

void RequireWeekRange(const ReportLogon& logon, Date fromWeek, Date toWeek, const char* fromOption,
                      const char* toOption) {
    RequireInOrder(fromWeek, toWeek, fromOption, toOption);
    RequireWeekInCalendar(logon, fromOption, fromWeek);
    RequireWeekInCalendar(logon, toOption, toWeek);
}

void RequireDayRange(const ReportLogon& logon, Date fromDay, Date toDay, const char* fromOption, const char* toOption) {
    RequireInOrder(fromDay, toDay, fromOption, toOption);
    RequireDayInCalendar(logon, fromOption, fromDay);
    RequireDayInCalendar(logon, toOption, toDay);
}

std::vector<std::string> PeriodsInRange(const ReportLogon& logon, const ReportPeriod& from, const ReportPeriod& to) {
    data::Recordset rows;
    rows.Open(std::string("SELECT FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod") + kDefaultCalendar +
                  " ORDER BY FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod",
              logon.Connection());
    std::vector<std::string> periods;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const ReportPeriod period{CStr(rows.Fields(0L).Value()), CStr(rows.Fields(1L).Value())};
        if (std::tie(period.year, period.period) < std::tie(from.year, from.period) ||
            std::tie(to.year, to.period) < std::tie(period.year, period.period))
            continue;
        periods.push_back(period.year + "/" + period.period);
    }
    return periods;
}

std::vector<Date> WeeksInRange(const ReportLogon& logon, Date fromWeek, Date toWeek) {
    std::vector<Date> weeks;
    for (const std::string& week :
         Texts(logon,
               "SELECT DISTINCT WEEKENDDAYS.\"Week End Date\" FROM WEEKENDDAYS WHERE WEEKENDDAYS.\"Week End Date\" >= ? "
               "AND WEEKENDDAYS.\"Week End Date\" <= ? ORDER BY WEEKENDDAYS.\"Week End Date\"",
               {Variant(fromWeek.DatePart()), Variant(toWeek.DatePart())}))
        weeks.push_back(CDate(Variant(week)));
    return weeks;
}

void WeeksOfPeriods(const ReportLogon& logon, const ReportPeriod& from, const ReportPeriod& to, Date& firstWeek,
                    Date& lastWeek) {
    auto weekOf = [&](const ReportPeriod& period, const char* dateColumn, Date& week) {
        data::Recordset rows;
        rows.Open(std::string("SELECT WEEKENDDAYS.\"Week End Date\" FROM FinancialCalendar INNER JOIN WEEKENDDAYS ON "
                              "WEEKENDDAYS.Days = FinancialCalendar.") + dateColumn +
                      " INNER JOIN FinancialCalendarTypes ON FinancialCalendarTypes.CalendarType = "
                      "FinancialCalendar.CalendarType WHERE FinancialCalendarTypes.DefaultTypeFlag = 1 AND "
                      "FinancialCalendar.FinancialYear = ? AND FinancialCalendar.FinancialPeriod = ?",
                  {Variant(period.year), Variant(period.period)}, logon.Connection());
        const bool found = !rows.IsEOF() && !rows.Fields(0L).Value().IsNull();
        if (found) week = CDate(rows.Fields(0L).Value());
        rows.Close();
        return found;
    };
    if (!weekOf(from, "StartDate", firstWeek) || !weekOf(to, "EndDate", lastWeek))
        throw std::runtime_error(fmt::format("the financial calendar does not know the weeks of {}/{} to {}/{}",
                                             from.year, from.period, to.year, to.period));
}

std::string PeriodRangeText(const ReportPeriod& from, const ReportPeriod& to) {
    return from.year + "/" + from.period + " to " + to.year + "/" + to.period;
}

std::string WeekRangeText(Date fromWeek, Date toWeek) {
    return "weeks ending " + IsoDate(fromWeek) + " to " + IsoDate(toWeek);
}

ShownRange RangeShown(const std::vector<std::string>& asked, std::size_t columns, const char* unit) {
    if (asked.empty()) return {};
    if (asked.size() <= columns) return {asked.front(), asked.back(), std::nullopt};
    return {asked.front(), asked[columns - 1],
            fmt::format("The report shows {} of the {} {}s asked for, {} to {}: it has {} columns of {}s.", columns,
                        asked.size(), unit, asked.front(), asked[columns - 1], columns, unit)};
}

}  // namespace orlan::host
