#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/value/Value.h"

// Every public routine of the value layer answers, or raises a RuntimeError
// with a classic number, on any input: nothing else leaves it.
namespace orlan {
namespace {

std::vector<std::string> MalformedTexts() {
    std::vector<std::string> texts = {
        "", " ", "-", "+", ".", ",", "-.", "+-", "--1", "1-", "e", "1e", "1e+", "1e999999", "-1e999999",
        "1e-999999", "1d99999999999999999999", "&", "&H", "&O", "&HFFFFFFFFFFFFFFFFFFFF",
        "&O7777777777777777777777777", "&H-1", "&Hxyz", "&H0x10", "NaN", "inf", "-inf", "Infinity", "0x1p3",
        "1_000", "\xD9\xA1\xD9\xA2" /* Arabic-Indic digits */, "\xEF\xBC\x91\xEF\xBC\x92" /* full-width digits */,
        "922337203685477.5808", "-922337203685477.5809", "2147483648", "-32769", "3.5e38", "99999999999-01-01",
        "99999999999:00", "2019-02-30", "0000-00-00", "31/13/2020 25:61:61", "2019-07-01 99999999999:00:00",
        "12:99999999999999999999", "99999999999 PM", "1 Jul 99999999999", "July 99999999999, 2019",
        "99999999999/99999999999/99999999999", "00:00:00.99999999999999999999", "9999-12-31 23:59:60",
        "10000-01-01", "0099-12-31", "//", "::", "-/:.", "T", "AM", "PM 12", "12 AM PM", "Sept", "Monday",
        "\xED\xA0\x80" /* an encoded lone surrogate */, "\xFF\xFE", "\xC3", "2019\xFF-07-01", "True\xC3",
        std::string("12\0 34", 6), std::string(1, '\0'), std::string("2019-07-01\0", 11), std::string("&H1\0", 4),
        "\"", "\\", "E+", "0.00E+", "0.0%E-", ";;;", "\"unclosed", "0;", "dddddddddddd", "yyyyyyyyy", "am/pm",
        "a/p", "hh:mm AM/PM", "#,##0.00;(#,##0.00);\"zero\";extra",
    };
    const std::string longTexts[] = {
        std::string(10000, '9'),
        "1" + std::string(9990, '0') + "e-9990",
        "0." + std::string(9990, '0') + "1",
        std::string(10000, '-'),
        std::string(10000, ' '),
        std::string(5000, '1') + ":" + std::string(4999, '2'),
        std::string(10000, '\xFF'),
        "&H" + std::string(9998, 'F'),
        std::string(10000, '0'),
        std::string(10000, 'y'),
        std::string(10000, '%'),
        "0." + std::string(9998, '0'),
        "0.0E+" + std::string(9995, '0'),
    };
    texts.insert(texts.end(), std::begin(longTexts), std::end(longTexts));
    std::string dateLike;
    for (int i = 0; i < 2500; ++i) dateLike += "1/2-";
    texts.push_back(dateLike);
    return texts;
}

// The text as a test message shows it: escapes for bytes that do not print,
// cut short.
std::string Shown(const std::string& text) {
    std::string out;
    for (const char c : text.substr(0, 40)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return text.size() > 40 ? out + "... (" + std::to_string(text.size()) + " bytes)" : out;
}

void ExpectAnswerOrRuntimeError(const std::string& call, const std::function<void()>& action) {
    try {
        action();
    } catch (const RuntimeError& e) {
        EXPECT_TRUE(e.Number() == err::InvalidProcedureCall || e.Number() == err::Overflow ||
                    e.Number() == err::TypeMismatch)
            << call << " raised " << e.Number() << " " << e.Description();
    } catch (const std::exception& e) {
        ADD_FAILURE() << call << " threw " << typeid(e).name() << ": " << e.what();
    } catch (...) {
        ADD_FAILURE() << call << " threw something that is no std::exception";
    }
}

struct TextRoutine {
    const char* name;
    std::function<void(const std::string&)> call;
};

TEST(MalformedText, EveryParserAnswersOrRaisesARuntimeError) {
    const Date day(43647.5);
    const TextRoutine routines[] = {
        {"CDate", [](const std::string& t) { CDate(t); }},
        {"IsDate", [](const std::string& t) { IsDate(t); }},
        {"IsNumeric", [](const std::string& t) { IsNumeric(t); }},
        {"CCur", [](const std::string& t) { CCur(t); }},
        {"CDbl", [](const std::string& t) { CDbl(t); }},
        {"CLng", [](const std::string& t) { CLng(t); }},
        {"CInt", [](const std::string& t) { CInt(t); }},
        {"CSng", [](const std::string& t) { CSng(t); }},
        {"CBool", [](const std::string& t) { CBool(t); }},
        {"Val", [](const std::string& t) { Val(t); }},
        {"TryParseDate", [](const std::string& t) { Date ignored; TryParseDate(t, ignored); }},
        {"TryParseNumber", [](const std::string& t) { double ignored = 0; TryParseNumber(t, ignored); }},
        {"Currency::Parse", [](const std::string& t) { Currency::Parse(t); }},
        {"Format(number, pattern)", [](const std::string& t) { Format(-1234.5678, t); }},
        {"Format(large number, pattern)", [](const std::string& t) { Format(1.7e308, t); }},
        {"Format(tiny number, pattern)", [](const std::string& t) { Format(5e-324, t); }},
        {"Format(date, pattern)", [&](const std::string& t) { Format(day, t); }},
        {"Format(text, number pattern)", [](const std::string& t) { Format(t, "#,##0.00"); }},
        {"Format(text, date pattern)", [](const std::string& t) { Format(t, "dd/mm/yyyy"); }},
        {"FormatDate", [&](const std::string& t) { FormatDate(day, t); }},
        {"DateAdd", [&](const std::string& t) { DateAdd(t, 1, day); }},
        {"DatePart", [&](const std::string& t) { DatePart(t, day); }},
        {"DateDiff", [&](const std::string& t) { DateDiff(t, day, Date(43700)); }},
        {"UCase", [](const std::string& t) { UCase(t); }},
        {"LCase", [](const std::string& t) { LCase(t); }},
        {"FoldCase", [](const std::string& t) { FoldCase(t); }},
        {"CompareTextNoCase", [](const std::string& t) { CompareTextNoCase(t, "\xC3\xA9"); }},
        {"InStr", [](const std::string& t) { InStr(t, "\xC3\x89", vbTextCompare); }},
        {"InStrRev", [](const std::string& t) { InStrRev(t, "1", -1, vbTextCompare); }},
        {"Replace", [](const std::string& t) { Replace(t, "e", "\xC3\xA9", 1, -1, vbTextCompare); }},
        {"Split", [](const std::string& t) { Split(t, "\xFF", -1, vbTextCompare); }},
        {"Mid", [](const std::string& t) { Mid(t, 2, 3); }},
        {"Asc", [](const std::string& t) { Asc(t); }},
    };
    for (const std::string& text : MalformedTexts())
        for (const TextRoutine& routine : routines)
            ExpectAnswerOrRuntimeError(std::string(routine.name) + "(\"" + Shown(text) + "\")",
                                       [&] { routine.call(text); });
}

// The texts a tester found, with the answers they now get.
TEST(MalformedText, HugeDigitRunsAreNoDatesAndNoOverflowingNumbers) {
    EXPECT_RAISES(CDate("99999999999-01-01"), err::TypeMismatch);
    EXPECT_FALSE(IsDate("99999999999:00"));
    EXPECT_FALSE(IsDate("2019-02-30"));
    EXPECT_RAISES(CDate("0000-00-00"), err::TypeMismatch);
    EXPECT_RAISES(CDate("31/13/2020 25:61:61"), err::TypeMismatch);
    EXPECT_RAISES(CDbl("1e999999"), err::Overflow);
    EXPECT_FALSE(IsNumeric("1e999999"));
    EXPECT_RAISES(CCur("1e999999"), err::Overflow);
    EXPECT_RAISES(Val("1e999999"), err::Overflow);
    EXPECT_DOUBLE_EQ(Val("1e-999999"), 0);
    EXPECT_RAISES(CLng("&HFFFFFFFFFFFFFFFFFFFF"), err::TypeMismatch);
    EXPECT_RAISES(Val("&HFFFFFFFFFFFFFFFFFFFF"), err::Overflow);
    EXPECT_DOUBLE_EQ(CDbl("&HFFFFFFFFFFFFFFFF"), 18446744073709551615.0);
    EXPECT_RAISES(CDbl(std::string("&H1\0", 4)), err::TypeMismatch);
    EXPECT_RAISES(CLng(std::string(10000, '9')), err::Overflow);
}

// Numbers and dates out of every range raise instead of wrapping round or
// reading outside a table.
TEST(MalformedText, ArgumentsOutOfRangeRaise) {
    const double huge = std::numeric_limits<double>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Date day(43647.5);
    for (const Date bad : {Date(1e300), Date(-1e300), Date(nan), Date(3e6), Date(-7e5)}) {
        EXPECT_RAISES(SplitDate(bad), err::InvalidProcedureCall) << bad.Serial();
        EXPECT_RAISES(Year(bad), err::InvalidProcedureCall);
        EXPECT_RAISES(Weekday(bad), err::InvalidProcedureCall);
        EXPECT_RAISES(IsoDateTime(bad), err::InvalidProcedureCall);
        EXPECT_RAISES(FormatDate(bad, "yyyy"), err::InvalidProcedureCall);
        EXPECT_RAISES(DateToText(bad), err::InvalidProcedureCall);
        EXPECT_RAISES(DateAdd("d", 1, bad), err::InvalidProcedureCall);
        EXPECT_RAISES(DatePart("ww", bad), err::InvalidProcedureCall);
        EXPECT_RAISES(DateDiff("d", bad, day), err::InvalidProcedureCall);
        EXPECT_RAISES(EndOfMonth(bad), err::InvalidProcedureCall);
        EXPECT_RAISES(Format(bad, "Long Date"), err::InvalidProcedureCall);
    }
    for (const double number : {huge, -huge, nan, 1e13, -1e13})
        for (const char* interval : {"yyyy", "q", "m", "d", "ww", "h", "n", "s"})
            EXPECT_RAISES(DateAdd(interval, number, day), err::InvalidProcedureCall) << interval << " " << number;
    // Years that wrap round a 32-bit integer back into the valid range.
    EXPECT_RAISES(DateAdd("m", 4294967296.0 * 12, day), err::InvalidProcedureCall);
    EXPECT_RAISES(DateAdd("yyyy", 4294967296.0, day), err::InvalidProcedureCall);
    EXPECT_RAISES(DaysInMonth(2019, 13), err::InvalidProcedureCall);
    EXPECT_RAISES(DaysInMonth(2019, 0), err::InvalidProcedureCall);
    EXPECT_RAISES(WeekdayName(1, false, 99), err::InvalidProcedureCall);
    EXPECT_RAISES(WeekdayName(1, false, -5), err::InvalidProcedureCall);
    EXPECT_RAISES(DateSerial(INT_MAX, INT_MAX, INT_MAX), err::InvalidProcedureCall);
    EXPECT_RAISES(TimeSerial(INT_MAX, INT_MAX, INT_MAX), err::InvalidProcedureCall);
    EXPECT_RAISES(JoinDate({INT_MAX, 1, 1, 0, 0, 0}), err::InvalidProcedureCall);
    EXPECT_DOUBLE_EQ(Round(1.25, INT_MAX), 1.25);
    EXPECT_DOUBLE_EQ(Round(huge, 2), huge);
    EXPECT_RAISES(Split("a,b", ",", -2), err::InvalidProcedureCall);
    EXPECT_RAISES(Space(LONG_MAX), err::OutOfMemory);
    EXPECT_RAISES(StringOf(LONG_MAX, 'x'), err::OutOfMemory);
    EXPECT_RAISES(Format(huge, "0%"), err::Overflow);
    EXPECT_RAISES(Format(nan, "0.00"), err::Overflow);
    EXPECT_RAISES(FormatNumberPattern(huge, "0.00E+00%"), err::Overflow);
    EXPECT_EQ(Format(5e-324, "0.00E+00"), "5.00E-324");
    EXPECT_RAISES(CLng(nan), err::Overflow);
    EXPECT_RAISES(CCur(huge), err::Overflow);
    EXPECT_RAISES(CSng(huge), err::Overflow);
    EXPECT_RAISES(CDate(nan), err::Overflow);
}

}  // namespace
}  // namespace orlan
