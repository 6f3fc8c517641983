/*
 * Implements calendar arithmetic on dates held as a double, whose whole part is a day number and
 * whose fraction is the time of day. The fraction counts forward from midnight even when the day
 * is negative, so -1.25 is six in the morning of day -1 and serials cannot simply be added or
 * subtracted. Routines therefore split a date into a day and seconds, or into calendar parts, work
 * on those, and build a new serial. Dates that leave the valid range raise InvalidProcedureCall.
 */
#include "orlan/value/Date.h"

#include <cmath>

#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan {
namespace {

constexpr long kSecondsPerDay = 86400;

// The first day's times count forward from its midnight, down to -657434.99999999.
constexpr double kMinSerial = -657434.99999999;      // 1 January 100 23:59:59
constexpr double kMaxSerial = 2958465.99999999;      // 31 December 9999 23:59:59

// Civil-calendar conversions relative to 1970-01-01 (H. Hinnant's algorithms),
// shifted to the day-number epoch.
constexpr long kUnixEpochDay = 25569;  // 1970-01-01 as a day number

}  // namespace

// Works in years that begin in March, so that the leap day comes last, grouped in eras of 400
// years or 146097 days. Day 0 gives era 4, year 299 of it and day 304 of that year, which is 30
// December 1899.
void CivilFromDays(long days, int& year, int& month, int& day) {
    const long z = days - kUnixEpochDay + 719468;
    // Rounds the era down for negative counts too, which keeps the day within the era from 0 to
    // 146096.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0; from there every five months span 153 days, so the month
    // lengths need no table.
    const long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

namespace {

// A date as a day and the seconds since its midnight.
struct Instant {
    long day = 0;
    // From 0 to 86399, counted forward from midnight for negative days as well.
    long seconds = 0;
};

// Every routine that takes a date apart comes here first, so a day number
// outside the valid range raises before any arithmetic on it.
Instant ToInstant(Date date) {
    if (!IsValidSerial(date.Serial())) Raise(err::InvalidProcedureCall);
    const double serial = date.Serial();
    // Truncated rather than floored, because the fraction's sign only follows the day's: -1.25 is
    // day -1 and 21600 seconds.
    long day = static_cast<long>(std::trunc(serial));
    long seconds = std::lround(std::fabs(serial - static_cast<double>(day)) * kSecondsPerDay);
    // Rounding to the nearest second can reach a full day: 1.999999 gives 86400 seconds, which
    // becomes midnight of day 2.
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        ++day;
    }
    return {day, seconds};
}

// Accepts any count of seconds and carries whole days out of it. Day 0 with -3600 seconds borrows
// a day and becomes day -1 at 23:00; the fraction is then subtracted because the day is negative,
// giving about -1.9583.
Date FromInstant(long day, long seconds) {
    day += seconds / kSecondsPerDay;
    seconds %= kSecondsPerDay;
    if (seconds < 0) {
        seconds += kSecondsPerDay;
        --day;
    }
    const double fraction = static_cast<double>(seconds) / kSecondsPerDay;
    return Date(day >= 0 ? day + fraction : day - fraction);
}

// Gives a count that rises steadily with time across day 0, which the serial itself does not, so
// that differences can be taken.
long long InstantSeconds(Date date) {
    const Instant i = ToInstant(date);
    return static_cast<long long>(i.day) * kSecondsPerDay + i.seconds;
}

Date CheckedDate(Date date) {
    if (!IsValidSerial(date.Serial())) Raise(err::InvalidProcedureCall);
    return date;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

long FloorDiv(long long a, long long b) {
    long long q = a / b;
    // Division truncates toward zero; this moves an inexact negative quotient down, so -1 second
    // falls in hour -1 and not in hour 0.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return static_cast<long>(q);
}

// A count of months since year 0 as a year and a month (1 to 12). A year
// far outside the valid dates raises error 5 before it is narrowed; the
// caller checks the date it builds against the exact range.
void SplitMonthCount(long months, int& year, int& month) {
    constexpr long kFarthestYear = 1'000'000;
    const long whole = FloorDiv(months, 12);
    if (whole < -kFarthestYear || whole > kFarthestYear) Raise(err::InvalidProcedureCall);
    year = static_cast<int>(whole);
    // The floored year leaves a remainder from 0 to 11, even for negative counts. Month 0 of 2024
    // arrives as 24287 and becomes December 2023.
    month = static_cast<int>(months - whole * 12) + 1;
}

Date AddMonths(Date date, long months) {
    DateParts p = SplitDate(date);
    SplitMonthCount(static_cast<long>(p.year) * 12 + (p.month - 1) + months, p.year, p.month);
    // A day the target month lacks becomes its last day: 31 January plus one month is 28 or 29
    // February. The time of day is kept.
    p.day = std::min(p.day, DaysInMonth(p.year, p.month));
    return JoinDate(p);
}

// The whole number of steps DateAdd takes; beyond this no step count keeps
// a date in the valid range (it spans about 3.2E+11 seconds).
long StepCount(double number) {
    constexpr double kMostSteps = 1e12;
    if (!(std::fabs(number) <= kMostSteps)) Raise(err::InvalidProcedureCall);  // NaN fails too
    // Fractions round half to even, so 1.5 and 2.5 both give two steps. The limit above also keeps
    // the later multiplications by up to 3600 within a 64-bit long.
    return static_cast<long>(std::nearbyint(number));
}

// Day number of the first day of week 1 of a year.
long FirstDayOfWeekOne(int year, int firstDayOfWeek, int firstWeekOfYear) {
    const long jan1 = DaysFromCivil(year, 1, 1);
    const int jan1Weekday = Weekday(Date(static_cast<double>(jan1)), firstDayOfWeek);
    // The start of the week that holds 1 January, which may lie in the previous year.
    const long weekStart = jan1 - (jan1Weekday - 1);
    switch (firstWeekOfYear) {
    // With 1 January as weekday 4 or earlier, at least four days of its week fall in the new year;
    // as weekday 5 only three do, and week 1 starts seven days later.
    case vbFirstFourDays: return jan1Weekday <= 4 ? weekStart : weekStart + 7;
    case vbFirstFullWeek: return jan1Weekday == 1 ? weekStart : weekStart + 7;
    default: return weekStart;
    }
}

int NormalisedFirstDay(int firstDayOfWeek) {
    // The system setting is taken as Sunday, not looked up.
    if (firstDayOfWeek == vbUseSystemDayOfWeek) return vbSunday;
    if (firstDayOfWeek < vbSunday || firstDayOfWeek > vbSaturday) Raise(err::InvalidProcedureCall);
    return firstDayOfWeek;
}

int NormalisedFirstWeek(int firstWeekOfYear) {
    if (firstWeekOfYear == vbUseSystem) return vbFirstJan1;
    if (firstWeekOfYear < vbFirstJan1 || firstWeekOfYear > vbFirstFullWeek) Raise(err::InvalidProcedureCall);
    return firstWeekOfYear;
}

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// Case does not matter. Minutes are "n" because "m" is taken by months, and unknown text raises an
// error.
Interval ParseInterval(std::string_view text) {
    const std::string lower = LCase(text);
    if (lower == "yyyy") return Interval::Year;
    if (lower == "q") return Interval::Quarter;
    if (lower == "m") return Interval::Month;
    if (lower == "y") return Interval::DayOfYear;
    if (lower == "d") return Interval::Day;
    if (lower == "w") return Interval::Weekday;
    if (lower == "ww") return Interval::Week;
    if (lower == "h") return Interval::Hour;
    if (lower == "n") return Interval::Minute;
    if (lower == "s") return Interval::Second;
    Raise(err::InvalidProcedureCall);
}

}  // namespace

// The inverse of CivilFromDays, using the same March-based years; 1 January 1900 gives 2. The
// month must be 1 to 12, but the day is simply added and is not checked.
long DaysFromCivil(int year, int month, int day) {
    const long y = year - (month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long mp = month > 2 ? month - 3 : month + 9;
    const long doy = (153 * mp + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + kUnixEpochDay;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index below.
    if (month < 1 || month > 12) Raise(err::InvalidProcedureCall);
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool IsValidSerial(double serial) {
    return std::isfinite(serial) && serial >= kMinSerial && serial <= kMaxSerial;
}

Date Date::DatePart() const { return Date(std::trunc(serial_)); }

Date Date::TimePart() const { return Date(std::fabs(serial_ - std::trunc(serial_))); }

// The seconds were already rounded and carried by ToInstant, so the parts agree with each other
// and no second reads 60.
DateParts SplitDate(Date date) {
    const Instant i = ToInstant(date);
    DateParts p;
    CivilFromDays(i.day, p.year, p.month, p.day);
    p.hour = static_cast<int>(i.seconds / 3600);
    p.minute = static_cast<int>((i.seconds / 60) % 60);
    p.second = static_cast<int>(i.seconds % 60);
    return p;
}

std::optional<Date> TryJoinDate(const DateParts& p) {
    // The month is tested before DaysInMonth is called, since that raises on a bad month where
    // this function must return nothing.
    if (p.month < 1 || p.month > 12 || p.day < 1 || p.day > DaysInMonth(p.year, p.month) ||
        p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 || p.second < 0 || p.second > 59)
        return std::nullopt;
    const Date date = FromInstant(DaysFromCivil(p.year, p.month, p.day), p.hour * 3600L + p.minute * 60L + p.second);
    if (!IsValidSerial(date.Serial())) return std::nullopt;
    return date;
}

Date JoinDate(const DateParts& p) {
    const std::optional<Date> date = TryJoinDate(p);
    if (!date) Raise(err::InvalidProcedureCall);
    return *date;
}

// Puts a date on a scale where later is always larger: -1.25 becomes -0.75. FromForwardDays turns
// it back by flooring to day -1 and a fraction of 0.25. Adding elapsed time directly to a negative
// serial would move its time of day backwards.
double ForwardDays(Date date) {
    const double day = std::trunc(date.Serial());
    return day + std::fabs(date.Serial() - day);
}

Date FromForwardDays(double days) {
    const double day = std::floor(days);
    const double fraction = days - day;
    return Date(day >= 0 ? day + fraction : day - fraction);
}

Date DateSerial(int year, int month, int day) {
    // Two-digit years up to 29 fall in the 2000s, and 30 to 99 in the 1900s.
    if (year >= 0 && year <= 29) year += 2000;
    else if (year >= 30 && year <= 99) year += 1900;
    int y = 0, m = 0;
    SplitMonthCount(static_cast<long>(year) * 12 + (month - 1), y, m);
    // Counting from the first of the month lets days outside it run over: day 0 of March 2024 is
    // 29 February 2024.
    return CheckedDate(Date(static_cast<double>(DaysFromCivil(y, m, 1) + (day - 1))));
}

Date TimeSerial(int hour, int minute, int second) {
    // Parts outside their usual range carry over, so 90 minutes make 1:30 and 25 hours make day 1
    // at 1:00.
    const long total = hour * 3600L + minute * 60L + second;
    return CheckedDate(FromInstant(0, total));
}

int Year(Date d) { return SplitDate(d).year; }
int Month(Date d) { return SplitDate(d).month; }
int Day(Date d) { return SplitDate(d).day; }
int Hour(Date d) { return SplitDate(d).hour; }
int Minute(Date d) { return SplitDate(d).minute; }
int Second(Date d) { return SplitDate(d).second; }

int Weekday(Date d, int firstDayOfWeek) {
    firstDayOfWeek = NormalisedFirstDay(firstDayOfWeek);
    // Day 0 (30 December 1899) was a Saturday: Sunday-based index 6.
    const long sundayIndex = ((ToInstant(d).day + 6) % 7 + 7) % 7;
    // Rebases the index so that the chosen first day becomes 1. 1 January 1900, a Monday, has
    // index 1 and gives 2 in weeks from Sunday but 1 in weeks from Monday.
    return static_cast<int>((sundayIndex - (firstDayOfWeek - 1) + 7) % 7) + 1;
}

Date DateAdd(std::string_view interval, double number, Date date) {
    const long n = StepCount(number);
    const Instant i = ToInstant(date);
    switch (ParseInterval(interval)) {
    // Years, quarters and months vary in length, so they go through the calendar; the units below
    // are fixed and are added to the day or the seconds.
    case Interval::Year: return AddMonths(date, n * 12);
    case Interval::Quarter: return AddMonths(date, n * 3);
    case Interval::Month: return AddMonths(date, n);
    case Interval::DayOfYear:
    case Interval::Day:
    // Weekday steps are plain days here, and weekends are not skipped.
    case Interval::Weekday: return CheckedDate(FromInstant(i.day + n, i.seconds));
    case Interval::Week: return CheckedDate(FromInstant(i.day + n * 7, i.seconds));
    case Interval::Hour: return CheckedDate(FromInstant(i.day, i.seconds + n * 3600));
    case Interval::Minute: return CheckedDate(FromInstant(i.day, i.seconds + n * 60));
    case Interval::Second: return CheckedDate(FromInstant(i.day, i.seconds + n));
    }
    Raise(err::InvalidProcedureCall);
}

// Mostly counts the boundaries crossed, not the time elapsed: 31 December to 1 January is one
// year. The result is negative when date2 is the earlier.
long DateDiff(std::string_view interval, Date date1, Date date2, int firstDayOfWeek,
              int firstWeekOfYear) {
    (void)firstWeekOfYear;
    const DateParts a = SplitDate(date1);
    const DateParts b = SplitDate(date2);
    const long dayA = ToInstant(date1).day;
    const long dayB = ToInstant(date2).day;
    switch (ParseInterval(interval)) {
    case Interval::Year: return b.year - a.year;
    case Interval::Quarter:
        return (b.year * 4L + (b.month - 1) / 3) - (a.year * 4L + (a.month - 1) / 3);
    case Interval::Month: return (b.year * 12L + b.month) - (a.year * 12L + a.month);
    case Interval::DayOfYear:
    case Interval::Day: return dayB - dayA;
    // Whole spans of seven days, so six days give 0 even where the week case below would count a
    // boundary.
    case Interval::Weekday: return (dayB - dayA) / 7;
    case Interval::Week: {
        // Weeks are counted by the boundaries of the first day of the week.
        const long startA = dayA - (Weekday(date1, firstDayOfWeek) - 1);
        const long startB = dayB - (Weekday(date2, firstDayOfWeek) - 1);
        return (startB - startA) / 7;
    }
    // Flooring each side first makes 10:59:59 to 11:00:00 one hour, on days before day 0 too.
    case Interval::Hour: return FloorDiv(InstantSeconds(date2), 3600) - FloorDiv(InstantSeconds(date1), 3600);
    case Interval::Minute: return FloorDiv(InstantSeconds(date2), 60) - FloorDiv(InstantSeconds(date1), 60);
    case Interval::Second: return static_cast<long>(InstantSeconds(date2) - InstantSeconds(date1));
    }
    Raise(err::InvalidProcedureCall);
}

int DatePart(std::string_view interval, Date date, int firstDayOfWeek, int firstWeekOfYear) {
    const DateParts p = SplitDate(date);
    switch (ParseInterval(interval)) {
    case Interval::Year: return p.year;
    case Interval::Quarter: return (p.month - 1) / 3 + 1;
    case Interval::Month: return p.month;
    case Interval::DayOfYear: return static_cast<int>(ToInstant(date).day - DaysFromCivil(p.year, 1, 1)) + 1;
    case Interval::Day: return p.day;
    case Interval::Weekday: return Weekday(date, firstDayOfWeek);
    case Interval::Week: {
        const int first = NormalisedFirstDay(firstDayOfWeek);
        const int rule = NormalisedFirstWeek(firstWeekOfYear);
        const long day = ToInstant(date).day;
        // Under the four-day rule the last days of December may begin week 1
        // of the next year; they take its number, so a week has only one.
        if (rule == vbFirstFourDays && day >= FirstDayOfWeekOne(p.year + 1, first, rule)) return 1;
        long start = FirstDayOfWeekOne(p.year, first, rule);
        // Days ahead of week 1 belong to the last week of the previous year. With full weeks from
        // Sunday, week 1 of 1900 starts on 7 January, so 1 January 1900 is counted from 1 January
        // 1899: 365 / 7 + 1 is week 53.
        if (day < start) start = FirstDayOfWeekOne(p.year - 1, first, rule);
        return static_cast<int>((day - start) / 7) + 1;
    }
    case Interval::Hour: return p.hour;
    case Interval::Minute: return p.minute;
    case Interval::Second: return p.second;
    }
    Raise(err::InvalidProcedureCall);
}

Date EndOfMonth(Date d) {
    const DateParts p = SplitDate(d);
    // Built from the day number alone, so the result is midnight and the time of day is dropped.
    return Date(static_cast<double>(DaysFromCivil(p.year, p.month, DaysInMonth(p.year, p.month))));
}

}  // namespace orlan
