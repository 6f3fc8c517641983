#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace orlan {

// The day-number date: days since 30 December 1899 00:00, the fraction the
// time of day. For a negative number the whole part is the day and the
// fraction still counts forward from that day's midnight (-1.25 is
// 29 December 1899 06:00). The zero date is Date{}.
class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(double serial) : serial_(serial) {}

    constexpr double Serial() const { return serial_; }
    constexpr bool IsZero() const { return serial_ == 0.0; }

    // The whole day, with the time dropped (DateValue).
    Date DatePart() const;
    // The time of day on the zero date (TimeValue).
    Date TimePart() const;

    // Dates compare as their day numbers, as the classic form does.
    constexpr auto operator<=>(const Date&) const = default;

private:
    double serial_ = 0.0;
};

// The zero date: the date value 0, 30 December 1899, which is not Null. The
// rules write it where a date is not set.
inline constexpr Date kZeroDate{};

// Days since 30 December 1899 of a proleptic Gregorian day (no range check).
long DaysFromCivil(int year, int month, int day);
// The proleptic Gregorian day of a day number (no range check).
void CivilFromDays(long days, int& year, int& month, int& day);
// The number of days of a month (1 to 12) of a proleptic Gregorian year;
// another month raises error 5.
int DaysInMonth(int year, int month);

// The broken-down form of a date, seconds rounded to the whole second. This
// and every routine below that reads a date raise error 5 for a day number
// outside the valid dates (see IsValidSerial).
struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};
DateParts SplitDate(Date date);
// Builds a date from valid parts; raises error 5 when the day is out of range.
Date JoinDate(const DateParts& parts);
// The same, answering nothing where JoinDate raises.
std::optional<Date> TryJoinDate(const DateParts& parts);

// A date as one count of days that runs forward through the days before the
// zero date too, where the day number's fraction counts forward from its
// own midnight: -1.25 (29 December 1899 06:00) is -0.75. Spans of time are
// added to this count, never to the day number (no range check).
double ForwardDays(Date date);
Date FromForwardDays(double days);

// Years 0 to 29 mean 2000 to 2029, 30 to 99 mean 1930 to 1999. Months and days
// out of range roll over into the next or previous month or year.
Date DateSerial(int year, int month, int day);
// The time of day (or a span past it) as a date on the zero date; raises
// error 5 beyond the valid dates.
Date TimeSerial(int hour, int minute, int second);

int Year(Date d);
int Month(Date d);
int Day(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);

// Day-of-week constants; Weekday answers 1 for the first day of the week.
enum DayOfWeek { vbUseSystemDayOfWeek = 0, vbSunday = 1, vbMonday, vbTuesday, vbWednesday,
                 vbThursday, vbFriday, vbSaturday };
enum FirstWeekOfYear { vbUseSystem = 0, vbFirstJan1 = 1, vbFirstFourDays = 2, vbFirstFullWeek = 3 };

int Weekday(Date d, int firstDayOfWeek = vbSunday);

// Intervals: "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s" (any case).
// Month, quarter and year steps keep the day, clamped to the month's last day.
// The number is rounded to a whole number first; an unknown interval, a
// number that is no finite number, or a result outside 1 January 100 to
// 31 December 9999 raises error 5.
Date DateAdd(std::string_view interval, double number, Date date);
// Counts the interval boundaries crossed from date1 to date2.
long DateDiff(std::string_view interval, Date date1, Date date2,
              int firstDayOfWeek = vbSunday, int firstWeekOfYear = vbFirstJan1);
// "ww" counts weeks from week 1 of the year by the rule: the week of
// 1 January (the days of December in it keep the old year's last number),
// the first week with four days in the year (late-December days of that
// week are week 1), or the first full week.
int DatePart(std::string_view interval, Date date, int firstDayOfWeek = vbSunday,
             int firstWeekOfYear = vbFirstJan1);

// The last day of the month of a date (time dropped).
Date EndOfMonth(Date d);

// Valid dates run from 1 January 100 00:00 to 31 December 9999 23:59:59.
bool IsValidSerial(double serial);

}  // namespace orlan
