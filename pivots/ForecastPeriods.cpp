#include "CrossTabBuilder/ForecastPeriods.h"

#include <map>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {

constexpr long kForecastBoundNotANumber = 13;  // type mismatch

long ForecastBoundNumber(const std::string& text) {
    const std::string trimmed = orlan::Trim(text);
    if (trimmed.empty() || trimmed.find_first_not_of("0123456789") != std::string::npos || trimmed.size() > 6)
        orlan::Raise(kForecastBoundNotANumber, "Type mismatch");
    return std::stol(trimmed);
}

std::string TwoDigitPeriod(long period) { return (period < 10 ? "0" : "") + std::to_string(period); }

}  // namespace

std::vector<ForecastPeriod> BuildForecastPeriodList(Component& component, const std::string& fromYear,
                                                    const std::string& fromPeriod, const std::string& toYear,
                                                    const std::string& toPeriod) {
    long year = ForecastBoundNumber(fromYear);
    long period = ForecastBoundNumber(fromPeriod);
    const long lastYear = ForecastBoundNumber(toYear);
    const long bound = lastYear * 100 + ForecastBoundNumber(toPeriod);
    std::vector<ForecastPeriod> periods;
    if (year * 100 + period > bound) return periods;

    // The default calendar's periods of the years of the range, by year and period number.
    std::map<long, std::map<long, ForecastPeriod>> calendar;
    support::ScopedRecordset rows(component);
    rows.OpenReadOnly(
        "SELECT FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod, FinancialCalendar.StartDate, "
        "FinancialCalendar.EndDate FROM FinancialCalendarTypes INNER JOIN FinancialCalendar "
        "ON FinancialCalendarTypes.CalendarType = FinancialCalendar.CalendarType "
        "WHERE FinancialCalendarTypes.DefaultTypeFlag = 1 AND CAST(FinancialCalendar.FinancialYear AS INTEGER) >= ? "
        "AND CAST(FinancialCalendar.FinancialYear AS INTEGER) <= ?",
        {orlan::Variant(year), orlan::Variant(lastYear)});
    for (; !rows.Empty() && !rows->IsEOF(); rows->MoveNext()) {
        const orlan::Variant start = (*rows)["StartDate"].Value();
        const orlan::Variant end = (*rows)["EndDate"].Value();
        ForecastPeriod held;
        held.held = !start.IsNull() && !end.IsNull();
        if (held.held) {
            held.start = orlan::CDate(start);
            held.end = orlan::CDate(end);
        }
        calendar[orlan::CLng((*rows)["FinancialYear"].Value())][orlan::CLng((*rows)["FinancialPeriod"].Value())] = held;
    }

    // Every period of the range is listed, past 96 as well: a pivot cut at 96 would drop the rest without a word.
    while (year * 100 + period <= bound) {
        const auto yearRows = calendar.find(year);
        const long last = yearRows == calendar.end() ? 0 : yearRows->second.rbegin()->first;
        ForecastPeriod listed;
        if (yearRows != calendar.end()) {
            if (const auto found = yearRows->second.find(period); found != yearRows->second.end()) listed = found->second;
        }
        listed.year = std::to_string(year);
        listed.period = TwoDigitPeriod(period);
        periods.push_back(listed);
        if (period >= last) {
            ++year;
            period = 1;
        } else {
            ++period;
        }
    }
    return periods;
}

}  // namespace CrossTabBuilder
