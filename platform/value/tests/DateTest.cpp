/*
 * Checks dates held as a day number whose fraction is the time of day, counted from 30 December
 * 1899. Tables cover splitting and joining, stepping, counting between dates, and reading and
 * writing text. Week numbers are also compared with the C library over decades and against the
 * week rules around many year ends. Results with times are mostly compared as ISO text, that is to
 * the second, because serials reached by different sums can differ in their last bits.
 */
#include <gtest/gtest.h>

#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/value/Value.h"

namespace orlan {
namespace {

// The parts left out are zero, so a bare date is its midnight.
Date At(int y, int m, int d, int h = 0, int n = 0, int s = 0) { return JoinDate({y, m, d, h, n, s}); }

struct SerialCase {
    double serial;
    DateParts parts;
};

TEST(DayNumber, RoundTripsAroundTheZeroDate) {
    // Before the zero date the fraction still counts forward from that day's midnight: -1.25 is
    // day -1 plus a quarter of a day, 29 December at 6:00, and not a quarter of a day before the
    // 29th.
    const SerialCase cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0}},
        {1.0, {1899, 12, 31, 0, 0, 0}},
        {-1.0, {1899, 12, 29, 0, 0, 0}},
        {-1.25, {1899, 12, 29, 6, 0, 0}},
        {0.5, {1899, 12, 30, 12, 0, 0}},
        {2.75, {1900, 1, 1, 18, 0, 0}},
        {43647.0, {2019, 7, 1, 0, 0, 0}},
        {-657434.0, {100, 1, 1, 0, 0, 0}},
        {-657434.5, {100, 1, 1, 12, 0, 0}},  // the first day's times count forward too
        {2958465.0, {9999, 12, 31, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const DateParts p = SplitDate(Date(c.serial));
        // Tying the fields compares all six parts at once.
        EXPECT_EQ(std::tie(p.year, p.month, p.day, p.hour, p.minute, p.second),
                  std::tie(c.parts.year, c.parts.month, c.parts.day, c.parts.hour, c.parts.minute, c.parts.second))
            << c.serial;
        EXPECT_DOUBLE_EQ(JoinDate(c.parts).Serial(), c.serial);
    }
    // -0.5 and 0.5 are the same noon, and JoinDate gives 0.5 for it, so -0.5 can't stand in the
    // round-trip table.
    EXPECT_EQ(Hour(Date(-0.5)), 12);  // day 0 counted forward
    EXPECT_EQ(Weekday(Date()), vbSaturday);
    EXPECT_EQ(Weekday(At(2019, 7, 1)), vbMonday);
    // The number counts from the given first day, so Monday is 1 here. Without it Sunday is 1 and
    // Monday 2.
    EXPECT_EQ(Weekday(At(2019, 7, 1), vbMonday), 1);
}

TEST(DateSerial, RollsMonthsAndDaysOver) {
    EXPECT_EQ(DateSerial(2019, 13, 1), At(2020, 1, 1));
    // Day 0 is the day before the first, so it gives the last day of the month before, leap years
    // included.
    EXPECT_EQ(DateSerial(2019, 3, 0), At(2019, 2, 28));
    EXPECT_EQ(DateSerial(2020, 3, 0), At(2020, 2, 29));
    EXPECT_EQ(DateSerial(2019, 0, 1), At(2018, 12, 1));
    // Two-digit years are placed in a century: 19 becomes 2019 and 45 becomes 1945.
    EXPECT_EQ(DateSerial(19, 7, 1), At(2019, 7, 1));
    EXPECT_EQ(DateSerial(45, 7, 1), At(1945, 7, 1));
    EXPECT_EQ(TimeSerial(14, 5, 9), Date(14 / 24.0 + 5 / 1440.0 + 9 / 86400.0));
    EXPECT_EQ(Hour(TimeSerial(25, 0, 0)), 1);
    EXPECT_RAISES(DateSerial(10000, 1, 1), err::InvalidProcedureCall);
}

struct AddCase {
    const char* interval;
    // The count is a double because a fractional one is accepted and rounded, halves to even,
    // before the step.
    double number;
    Date from;
    Date expected;
};

TEST(DateAdd, StepsClampToTheMonthEnd) {
    // Month, quarter and year steps keep the day where the target month has it and else take its
    // last day: 31 January plus a month is 29 February in 2020 and 28 February in 2019. The time
    // of day stays as it was. Interval letters may be in either case.
    const AddCase cases[] = {
        {"m", 1, At(2020, 1, 31), At(2020, 2, 29)},
        {"m", 1, At(2019, 1, 31), At(2019, 2, 28)},
        {"m", -1, At(2019, 3, 31), At(2019, 2, 28)},
        {"m", 13, At(2019, 1, 15, 10), At(2020, 2, 15, 10)},
        {"q", 1, At(2019, 11, 30), At(2020, 2, 29)},
        {"yyyy", 1, At(2020, 2, 29), At(2021, 2, 28)},
        {"d", 1, At(2019, 12, 31, 23, 0), At(2020, 1, 1, 23, 0)},
        {"ww", -1, At(2019, 7, 1), At(2019, 6, 24)},
        {"h", 2, At(2019, 7, 1, 23), At(2019, 7, 2, 1)},
        {"n", -30, At(2019, 7, 1, 0, 15), At(2019, 6, 30, 23, 45)},
        {"s", 61, At(2019, 7, 1), At(2019, 7, 1, 0, 1, 1)},
        {"D", 2.5, At(2019, 7, 1), At(2019, 7, 3)},  // 2.5 rounds to 2
        {"d", 1, Date(-1.25), At(1899, 12, 30, 6)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsoDateTime(DateAdd(c.interval, c.number, c.from)), IsoDateTime(c.expected))
            << c.interval << " " << c.number << " " << IsoDateTime(c.from);
    EXPECT_RAISES(DateAdd("x", 1, Date()), err::InvalidProcedureCall);
    // The step leads to the year 11019, past the last valid year 9999.
    EXPECT_RAISES(DateAdd("yyyy", 9000, At(2019, 1, 1)), err::InvalidProcedureCall);
}

struct DiffCase {
    const char* interval;
    Date a, b;
    long expected;
};

TEST(DateDiff, CountsBoundariesCrossed) {
    // What counts is the boundaries passed, not the time elapsed: two hours across midnight are
    // one day, and one day across New Year is one year. "w" differs and counts whole weeks, so 13
    // days give 1, while "ww" counts the week starts passed. The result is negative when the
    // second date is earlier.
    const DiffCase cases[] = {
        {"yyyy", At(2019, 12, 31), At(2020, 1, 1), 1},
        {"m", At(2019, 1, 31), At(2019, 2, 1), 1},
        {"m", At(2019, 2, 1), At(2019, 1, 31), -1},
        {"q", At(2019, 3, 31), At(2019, 4, 1), 1},
        {"d", At(2019, 7, 1, 23), At(2019, 7, 2, 1), 1},
        {"d", At(2019, 7, 2), At(2019, 7, 1), -1},
        {"w", At(2019, 7, 1), At(2019, 7, 14), 1},
        {"ww", At(2019, 7, 6), At(2019, 7, 7), 1},  // Saturday to Sunday
        {"ww", At(2019, 7, 7), At(2019, 7, 13), 0},
        {"h", At(2019, 7, 1, 10, 59), At(2019, 7, 1, 11, 0), 1},
        {"n", At(2019, 7, 1, 10, 0, 59), At(2019, 7, 1, 10, 1, 0), 1},
        {"s", At(2019, 7, 1), At(2019, 7, 2), 86400},
        {"d", Date(-1.25), Date(0.5), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(DateDiff(c.interval, c.a, c.b), c.expected) << c.interval;
    // 7 July 2019 is a Sunday. With Monday as first day a new week begins on the 8th, where by
    // default it began on the 7th.
    EXPECT_EQ(DateDiff("ww", At(2019, 7, 7), At(2019, 7, 8), vbMonday), 1);
}

TEST(DatePart, PartsOfADate) {
    const Date d = At(2019, 7, 1, 14, 5, 9);
    EXPECT_EQ(DatePart("yyyy", d), 2019);
    EXPECT_EQ(DatePart("q", d), 3);
    EXPECT_EQ(DatePart("m", d), 7);
    // The first six months of 2019 have 181 days, so 1 July is day 182.
    EXPECT_EQ(DatePart("y", d), 182);
    EXPECT_EQ(DatePart("d", d), 1);
    EXPECT_EQ(DatePart("w", d), 2);
    EXPECT_EQ(DatePart("ww", d), 27);
    EXPECT_EQ(DatePart("ww", At(2019, 1, 1)), 1);
    // 1 January 2021 is a Friday, so its Monday week has three days in the new year and still
    // belongs to 2020 as week 53.
    EXPECT_EQ(DatePart("ww", At(2021, 1, 1), vbMonday, vbFirstFourDays), 53);
    EXPECT_EQ(DatePart("h", d), 14);
    EXPECT_EQ(DatePart("n", d), 5);
    EXPECT_EQ(DatePart("s", d), 9);
    // The result is the last day at midnight, without the 8:00 of the input.
    EXPECT_EQ(EndOfMonth(At(2020, 2, 10, 8)), At(2020, 2, 29));
}

// Under the four-day rule the week that holds 4 January is week 1 of that
// year, its late-December days included, as ISO 8601 numbers weeks.
TEST(DatePart, FourDayRuleGivesLateDecemberDaysOfWeekOneTheNumberOne) {
    // With Saturday first this week runs from 29 December to 4 January, so its very first day is
    // already in week 1.
    EXPECT_EQ(DatePart("ww", At(2018, 12, 29), vbSaturday, vbFirstFourDays), 1);
    EXPECT_EQ(DatePart("ww", At(2018, 12, 31), vbMonday, vbFirstFourDays), 1);
    EXPECT_EQ(DatePart("ww", At(2020, 12, 31), vbMonday, vbFirstFourDays), 53);
    EXPECT_EQ(DatePart("ww", At(2021, 1, 3), vbMonday, vbFirstFourDays), 53);
    EXPECT_EQ(DatePart("ww", At(2024, 12, 30), vbMonday, vbFirstFourDays), 1);
    // This holds with Sunday as the system's first day. With Monday first, the 29th would end the
    // week before.
    EXPECT_EQ(DatePart("ww", At(2019, 12, 29), vbUseSystemDayOfWeek, vbFirstFourDays), 1);
    EXPECT_RAISES(DatePart("ww", At(2019, 1, 1), vbSunday, 4), err::InvalidProcedureCall);

    // With Monday first the rule is ISO 8601's, which the C library numbers too.
    for (long day = DaysFromCivil(1990, 1, 1); day <= DaysFromCivil(2040, 12, 31); ++day) {
        const DateParts p = SplitDate(Date(static_cast<double>(day)));
        std::tm tm{};
        // The C structure counts years from 1900 and months from 0.
        tm.tm_year = p.year - 1900;
        tm.tm_mon = p.month - 1;
        tm.tm_mday = p.day;
        timegm(&tm);  // fills in the day of the week and of the year
        char iso[8];
        std::strftime(iso, sizeof iso, "%V", &tm);
        // A wrong rule would fail on a great many of the more than eighteen thousand days, so the
        // first mismatch ends the test.
        ASSERT_EQ(DatePart("ww", Date(static_cast<double>(day)), vbMonday, vbFirstFourDays), std::atoi(iso))
            << IsoDate(Date(static_cast<double>(day)));
    }
}

// Around every year end, for every first day of the week, each week carries
// one number: 1 for the first week of the year by the rule, else one more
// than the week before.
TEST(DatePart, WeeksAroundTheYearEndCarryOneNumber) {
    for (const int rule : {vbFirstFourDays, vbFirstFullWeek}) {
        for (int first = vbUseSystemDayOfWeek; first <= vbSaturday; ++first) {
            for (int year = 1999; year <= 2031; ++year) {
                const long dec20 = DaysFromCivil(year, 12, 20);
                // Weekday is 1 on the first day of a week, so this steps back to the start of the
                // week that holds 20 December. For 2019 with Monday first, the 20th is a Friday,
                // number 5, and the week starts on the 16th.
                long start = dec20 - (Weekday(Date(static_cast<double>(dec20)), first) - 1);
                int previous = DatePart("ww", Date(static_cast<double>(start - 7)), first, rule);
                // Four weeks from there reach into January far enough to include week 1 under
                // either rule.
                for (int week = 0; week < 4; ++week, start += 7) {
                    const int number = DatePart("ww", Date(static_cast<double>(start)), first, rule);
                    for (long day = start + 1; day < start + 7; ++day)
                        EXPECT_EQ(DatePart("ww", Date(static_cast<double>(day)), first, rule), number)
                            << IsoDate(Date(static_cast<double>(day))) << " first day " << first << " rule " << rule;
                    const long jan1 = DaysFromCivil(year + 1, 1, 1);
                    // jan1 + 3 is 4 January, which week 1 must hold under the four-day rule. The
                    // first full week is the one starting from 1 to 7 January.
                    const bool weekOne = rule == vbFirstFourDays ? start <= jan1 + 3 && start + 6 >= jan1 + 3
                                                                 : start >= jan1 && start <= jan1 + 6;
                    // For 2019 with Monday first and the four-day rule, the weeks of 16, 23 and 30
                    // December and 6 January give 51, 52, 1 and 2.
                    EXPECT_EQ(number, weekOne ? 1 : previous + 1)
                        << IsoDate(Date(static_cast<double>(start))) << " first day " << first << " rule " << rule;
                    previous = number;
                }
            }
        }
    }
}

struct ParseCase {
    const char* text;
    Date expected;
};

TEST(DateText, ParsesIsoUsualAndNamedForms) {
    ScopedValueSettings dayFirst({DateOrder::DayMonthYear, '/', ':'});
    // ISO texts and month names read the same under any date order. A fraction of a second rounds,
    // so 9.600 seconds become 10, and a time alone falls on the zero date.
    const ParseCase cases[] = {
        {"2019-07-01", At(2019, 7, 1)},
        {"2019-07-01 14:05:09", At(2019, 7, 1, 14, 5, 9)},
        {"2019-07-01T14:05:09", At(2019, 7, 1, 14, 5, 9)},
        {"2019-07-01 14:05:09.600", At(2019, 7, 1, 14, 5, 10)},
        {"01/07/2019", At(2019, 7, 1)},
        {"1/7/19", At(2019, 7, 1)},
        {"13/01/2019", At(2019, 1, 13)},
        {"01/13/2019", At(2019, 1, 13)},  // impossible month swaps with the day
        {"1 Jul 2019", At(2019, 7, 1)},
        {"July 1, 2019", At(2019, 7, 1)},
        {"01-Jul-19", At(2019, 7, 1)},
        {"14:05", TimeSerial(14, 5, 0)},
        {"2:05:09 PM", TimeSerial(14, 5, 9)},
        {"12:00 AM", Date()},
        {"01/07/2019 2:05 pm", At(2019, 7, 1, 14, 5)},
    };
    for (const auto& c : cases) {
        Date parsed;
        // A failed parse ends the test, so the next line never compares a date that was not read.
        ASSERT_TRUE(TryParseDate(c.text, parsed)) << c.text;
        EXPECT_EQ(IsoDateTime(parsed), IsoDateTime(c.expected)) << c.text;
    }
    for (const char* bad : {"", "abc", "31/02/2019", "25:00", "2019-13-45", "1/2/3/4", "13 PM"}) {
        Date parsed;
        EXPECT_FALSE(TryParseDate(bad, parsed)) << bad;
    }
    // The same kind of text now has its month first: 07/01/2019 is 1 July here, where the
    // day-first settings needed 01/07/2019.
    ScopedValueSettings monthFirst({DateOrder::MonthDayYear, '/', ':'});
    Date parsed;
    ASSERT_TRUE(TryParseDate("07/01/2019", parsed));
    EXPECT_EQ(parsed, At(2019, 7, 1));
}

TEST(DateText, AMomentIsReadOnlyInItsThreeIsoFormsOfARealDayAndTime) {
    // The three forms are a date alone, a date with minutes and a date with seconds. The years
    // 0100 and 9999 stand at the two ends of the valid range.
    const ParseCase cases[] = {
        {"2027-02-28", At(2027, 2, 28)},
        {"2028-02-29 23:30", At(2028, 2, 29, 23, 30)},
        {"2026-12-31 00:30:15", At(2026, 12, 31, 0, 30, 15)},
        {"0100-01-01 10:00", At(100, 1, 1, 10)},
        {"1850-06-15 10:00", At(1850, 6, 15, 10)},
        {"9999-12-31 23:59:59", At(9999, 12, 31, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        Date parsed;
        ASSERT_TRUE(TryParseIsoMoment(c.text, parsed)) << c.text;
        EXPECT_EQ(IsoDateTime(parsed), IsoDateTime(c.expected)) << c.text;
    }
    // Refused here are some texts TryParseDate takes, such as the form with a T and fractions of a
    // second. Digits must be padded, nothing may stand before the date, and years below 100 are
    // out.
    for (const char* bad : {"", "2027-2-28", "2027-02-29", "2027-02-28T10:00", "2027-02-28 24:00", "2027-02-28 10:60",
                            "28/02/2027", " 2027-02-28", "2027-02-28 10:00:00.5", "0099-01-01", "+027-02-28"}) {
        Date parsed;
        EXPECT_FALSE(TryParseIsoMoment(bad, parsed)) << bad;
    }
}

TEST(DateText, FormatsByPattern) {
    const Date d = At(2019, 7, 1, 14, 5, 9);
    // "mm" is the month here but the minutes after "hh", as in "hh:mm" below, while "nn" is the
    // minutes by itself.
    EXPECT_EQ(FormatDate(d, "yyyy-mm-dd"), "2019-07-01");
    EXPECT_EQ(FormatDate(d, "dd/mm/yyyy hh:nn:ss"), "01/07/2019 14:05:09");
    EXPECT_EQ(FormatDate(d, "hh:mm"), "14:05");
    EXPECT_EQ(FormatDate(d, "d mmm yy"), "1 Jul 19");
    EXPECT_EQ(FormatDate(d, "dddd, mmmm d"), "Monday, July 1");
    EXPECT_EQ(FormatDate(d, "h:nn AM/PM"), "2:05 PM");
    // Quoted text is copied as it stands, so its letters are not read as date codes.
    EXPECT_EQ(FormatDate(d, "\"Week \"ww"), "Week 27");
    EXPECT_EQ(FormatDate(d, "yyyymmdd"), "20190701");
    EXPECT_EQ(IsoDate(d), "2019-07-01");
    EXPECT_EQ(IsoDateTime(d), "2019-07-01 14:05:09");
}

}  // namespace
}  // namespace orlan
