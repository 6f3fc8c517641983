#include "SYSMD067DaylightSaving.h"

#include <cmath>

namespace orlan::procedures {
namespace {

constexpr double kSecondsPerDay = 86400.0;

// Instants as whole seconds, so that a change at 02:00:00 is not missed by a
// rounding of the day fraction.
long long Seconds(double serial) { return std::llround(serial * kSecondsPerDay); }

// The change as a UTC instant in seconds: its local time less the offset in force before it.
long long ChangeUtc(int year, const ChangeRule& rule, long offsetBeforeMinutes) {
    const double local = ChangeDay(year, rule).Serial() + rule.timeOfDay;
    return Seconds(local) + static_cast<long long>(offsetBeforeMinutes) * 60;
}

}  // namespace

bool ChangeRule::IsValid() const {
    return month >= 1 && month <= 12 && week >= 1 && week <= 5 && dayOfWeek >= vbSunday && dayOfWeek <= vbSaturday;
}

Date ChangeDay(int year, const ChangeRule& rule) {
    const Date first(static_cast<double>(DaysFromCivil(year, rule.month, 1)));
    const int daysInMonth = DaysInMonth(year, rule.month);
    int day = 1 + (rule.dayOfWeek - Weekday(first) + 7) % 7 + 7 * (rule.week - 1);
    while (day > daysInMonth) day -= 7;  // week 5: the last such day of the month
    return Date(first.Serial() + day - 1);
}

long OffsetAt(const TimeZoneRules& zone, bool allowForDaylightSaving, Date utc) {
    if (!allowForDaylightSaving || !zone.daylightStart || !zone.daylightEnd || !zone.daylightStart->IsValid() ||
        !zone.daylightEnd->IsValid())
        return zone.standardOffsetMinutes;
    const long long now = Seconds(utc.Serial());
    const int year = Year(Date(utc.Serial() - zone.standardOffsetMinutes / 1440.0));
    const long long start = ChangeUtc(year, *zone.daylightStart, zone.standardOffsetMinutes);
    const long long end = ChangeUtc(year, *zone.daylightEnd, zone.daylightOffsetMinutes);
    // In the southern hemisphere daylight saving spans the turn of the year.
    const bool daylight = start < end ? (now >= start && now < end) : (now >= start || now < end);
    return daylight ? zone.daylightOffsetMinutes : zone.standardOffsetMinutes;
}

}  // namespace orlan::procedures
