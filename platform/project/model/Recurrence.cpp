#include "model/Recurrence.h"

#include <algorithm>

#include "orlan/value/Date.h"

namespace orlan::project::model {
namespace {

// No plan's calendar runs longer than this; a pattern stops there.
constexpr long kLongestPeriod = 366L * 200;

int WeekdayIndexOf(long day) { return static_cast<int>(((day % 7) + 7 + 6) % 7); }  // 0 Sunday .. 6 Saturday

bool Matches(int monthItem, long day) {
    const int weekday = WeekdayIndexOf(day);
    switch (monthItem) {
        case 0: return true;
        case 1: return weekday >= 1 && weekday <= 5;
        case 2: return weekday == 0 || weekday == 6;
        default: return weekday == monthItem - 3;
    }
}

// The day of a month that a position and item name (the third Thursday, the last weekday), or -1.
long PositionalDay(int year, int month, int position, int item) {
    const long first = DaysFromCivil(year, month, 1);
    const long last = first + DaysInMonth(year, month) - 1;
    if (position >= 4) {
        for (long day = last; day >= first; --day)
            if (Matches(item, day)) return day;
        return -1;
    }
    int seen = 0;
    for (long day = first; day <= last; ++day)
        if (Matches(item, day) && seen++ == position) return day;
    return -1;
}

}  // namespace

std::vector<std::pair<long, long>> DaysOfException(const ExceptionPattern& pattern) {
    ExceptionPattern p = pattern;
    if (p.byOccurrences && p.occurrences <= 0) return {};
    p.period = std::max(1, p.period);
    p.last = std::min(p.last, p.first + kLongestPeriod);
    if (p.last < p.first) return {};
    if (p.type != 2 && p.type != 3 && p.type != 4 && p.type != 5 && p.type != 6 && p.type != 8 && p.period == 1 &&
        !p.byOccurrences)
        return {{p.first, p.last}};

    std::vector<long> days;
    long left = p.byOccurrences ? p.occurrences : -1;
    // Takes a day of the pattern; false once the occurrences are used up.
    const auto take = [&](long day) {
        if (day < p.first || day > p.last) return true;
        days.push_back(day);
        return --left != 0;
    };
    const int firstYear = SplitDate(Date(static_cast<double>(p.first))).year;
    const int lastYear = SplitDate(Date(static_cast<double>(p.last))).year;
    const auto dayOfMonth = [&](int year, int month) {
        return p.type == 2 || p.type == 4 ? DaysFromCivil(year, month, std::clamp(p.monthDay, 1, DaysInMonth(year, month)))
                                          : PositionalDay(year, month, p.monthPosition, p.monthItem);
    };
    switch (p.type) {
        case 6:
        case 8: {
            const int mask = p.daysOfWeek == 0 ? (1 << WeekdayIndexOf(p.first)) : p.daysOfWeek;
            bool more = true;
            for (long week = p.first - WeekdayIndexOf(p.first); more && week <= p.last; week += 7L * p.period)
                for (int d = 0; more && d < 7; ++d)
                    if ((mask & (1 << d)) != 0) more = take(week + d);
            break;
        }
        case 2:
        case 3:
            if (p.month < 0 || p.month > 11) break;
            for (int year = firstYear; year <= lastYear; ++year) {
                const long day = dayOfMonth(year, p.month + 1);
                if (day >= 0 && !take(day)) break;
            }
            break;
        case 4:
        case 5: {
            int year = firstYear;
            int month = SplitDate(Date(static_cast<double>(p.first))).month;
            while (year <= lastYear) {
                const long day = dayOfMonth(year, month);
                if (day >= 0 && !take(day)) break;
                month += p.period;
                while (month > 12) {
                    month -= 12;
                    ++year;
                }
            }
            break;
        }
        default:
            for (long day = p.first; day <= p.last; day += p.period)
                if (!take(day)) break;
            break;
    }
    std::sort(days.begin(), days.end());
    std::vector<std::pair<long, long>> ranges;
    for (long day : days) {
        if (!ranges.empty() && ranges.back().second + 1 >= day) ranges.back().second = std::max(ranges.back().second, day);
        else ranges.emplace_back(day, day);
    }
    return ranges;
}

}  // namespace orlan::project::model
