/*
 * Checks the conversion functions, which turn a Variant into an integer, float, currency, date,
 * Boolean or text, through tables of inputs and single calls. The expectations share a few rules:
 * halves round to the even digit, the range is judged on the rounded value, and Null, unreadable
 * text and out-of-range numbers each raise their own error. The tests that write dates as text set
 * the date settings for their own scope, so they don't rely on those in force before.
 */
#include <gtest/gtest.h>

#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/value/Value.h"

namespace orlan {
namespace {

// One expected value serves both CLng and CInt, so the values in this table have to fit 16 bits.
struct IntegerCase {
    Variant input;
    long expected;
};

TEST(IntegerConversions, RoundHalfToEven) {
    // An exact half goes to the even neighbour: 2.5 gives 2 but 3.5 gives 4, while 2.5001 is past
    // the half and gives 3. True counts as -1, Empty as 0, and a date by its day number.
    const IntegerCase cases[] = {
        {2.5, 2},   {3.5, 4},   {-2.5, -2},  {-3.5, -4}, {0.5, 0},       {1.5, 2},
        {2.4999, 2}, {2.5001, 3}, {Variant("2.5"), 2}, {Variant(" 7 "), 7}, {true, -1},
        {Variant(), 0}, {Currency::FromDouble(2.5), 2}, {Currency::FromDouble(3.5), 4}, {Date(2.5), 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CLng(c.input), c.expected) << CStr(c.input);
        EXPECT_EQ(CInt(c.input), c.expected) << CStr(c.input);
    }
}

TEST(IntegerConversions, RaiseOverflowOutsideTheirRange) {
    // The range applies after rounding. 32767.5 lies between 32767 and 32768, goes to the even
    // 32768 and overflows, while 32766.5 goes down to 32766 and fits. Likewise -32768.4 rounds
    // back into range and -32768.6 does not.
    EXPECT_RAISES(CInt(32767.5), err::Overflow);
    EXPECT_EQ(CInt(32766.5), 32766);
    EXPECT_EQ(CInt(-32768.4), -32768);
    EXPECT_RAISES(CInt(-32768.6), err::Overflow);
    EXPECT_RAISES(CLng(2147483647.5), err::Overflow);
    EXPECT_EQ(CLng(-2147483648.0), INT32_MIN);
    EXPECT_RAISES(CLng(1e20), err::Overflow);
    EXPECT_RAISES(CInt(Variant(100000)), err::Overflow);
}

TEST(Conversions, NullIsInvalidUseOfNullAndNonNumbersAreTypeMismatch) {
    const Variant null = Variant::Null();
    EXPECT_RAISES(CLng(null), err::InvalidUseOfNull);
    EXPECT_RAISES(CInt(null), err::InvalidUseOfNull);
    EXPECT_RAISES(CDbl(null), err::InvalidUseOfNull);
    EXPECT_RAISES(CStr(null), err::InvalidUseOfNull);
    EXPECT_RAISES(CDate(null), err::InvalidUseOfNull);
    EXPECT_RAISES(CBool(null), err::InvalidUseOfNull);
    EXPECT_RAISES(CCur(null), err::InvalidUseOfNull);

    EXPECT_RAISES(CLng("abc"), err::TypeMismatch);
    // Empty text is a type mismatch, unlike an Empty variant, which converts to 0.
    EXPECT_RAISES(CDbl(""), err::TypeMismatch);
    EXPECT_RAISES(CDbl("12abc"), err::TypeMismatch);
    EXPECT_RAISES(CDate("not a date"), err::TypeMismatch);
    EXPECT_RAISES(CBool("maybe"), err::TypeMismatch);
    EXPECT_RAISES(CLng(Variant::Missing()), err::TypeMismatch);
}

TEST(Conversions, NumbersReadFromText) {
    EXPECT_DOUBLE_EQ(CDbl("1,234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(CDbl(" -0.25 "), -0.25);
    EXPECT_DOUBLE_EQ(CDbl("1E3"), 1000);
    EXPECT_DOUBLE_EQ(CDbl("&H10"), 16);
    EXPECT_EQ(CLng("True"), -1);
    EXPECT_FLOAT_EQ(CSng("0.5"), 0.5f);
}

struct TextCase {
    Variant input;
    const char* expected;
};

TEST(CStr, GeneralTextFormOfValues) {
    // Doubles show at most fifteen significant digits and Singles seven. 123456789012345 still
    // prints in full, but 1e15 would need sixteen digits and takes the exponent form. Negative
    // zero loses its sign.
    const TextCase cases[] = {
        {0.1, "0.1"},
        {1e16, "1E+16"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {-0.0, "0"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-12.5, "-12.5"},
        {1234567.0, "1234567"},
        {1.0f / 3.0f, "0.3333333"},
        {std::int16_t{-7}, "-7"},
        {Currency::FromDouble(1.5), "1.5"},
        {Currency::FromDouble(-0.0001), "-0.0001"},
        {true, "True"},
        {false, "False"},
        {Variant(), ""},
        {Variant("text"), "text"},
    };
    for (const auto& c : cases) EXPECT_EQ(CStr(c.input), c.expected) << TypeName(c.input);
}

TEST(CStr, DatesShowDateOnlyTimeOnlyOrBoth) {
    ScopedValueSettings dayFirst({DateOrder::DayMonthYear, '/', ':'});
    EXPECT_EQ(CStr(DateSerial(2019, 7, 1)), "01/07/2019");
    // A serial is days plus a fraction of a day, so adding a date's and a time's serials gives the
    // moment with both.
    EXPECT_EQ(CStr(Date(DateSerial(2019, 7, 1).Serial() + TimeSerial(14, 5, 9).Serial())), "01/07/2019 14:05:09");
    EXPECT_EQ(CStr(TimeSerial(6, 0, 0)), "06:00:00");
    // Serial 0 has neither a day nor a time to show and prints as midnight.
    EXPECT_EQ(CStr(Date()), "00:00:00");
    // This scope nests inside the first. The destructors run in reverse order, so the day-first
    // settings come back before the ones the test started with.
    ScopedValueSettings monthFirst({DateOrder::MonthDayYear, '/', ':'});
    EXPECT_EQ(CStr(DateSerial(2019, 7, 1)), "07/01/2019");
}

TEST(CBool, NumbersTextsAndBooleans) {
    EXPECT_TRUE(CBool(5));
    EXPECT_FALSE(CBool(0.0));
    EXPECT_TRUE(CBool("true"));
    EXPECT_FALSE(CBool(" False "));
    EXPECT_TRUE(CBool("-1"));
    EXPECT_FALSE(CBool(Variant()));
}

TEST(CDate, FromNumbersAndTexts) {
    EXPECT_EQ(CDate(43647.5), Date(43647.5));
    EXPECT_EQ(CDate("2019-07-01"), DateSerial(2019, 7, 1));
    EXPECT_RAISES(CDate(1e10), err::Overflow);
}

TEST(CCur, RoundsHalfToEvenAtFourPlaces) {
    // In ten-thousandths 0.12345 is 1234.5, which goes to the even 1234, and 0.12355 is 1235.5,
    // which goes to 1236.
    EXPECT_EQ(CCur(0.12345).Scaled(), 1234);
    EXPECT_EQ(CCur(0.12355).Scaled(), 1236);
    EXPECT_EQ(CCur("19.99").Scaled(), 199900);
    EXPECT_RAISES(CCur(1e16), err::Overflow);
}


// Text becomes Currency by exact decimal reading, in every form CDbl reads.
TEST(CCur, ReadsTextExactlyOverTheWholeRange) {
    // 0.00025 is exactly 2.5 units and gives 2, but one more digit far to the right puts it past
    // the half and gives 3, so no digit may be dropped before rounding. A zero stays zero under a
    // huge exponent, where 1e999999 overflows.
    const struct {
        Variant text;
        std::int64_t scaled;
    } cases[] = {
        {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5808", INT64_MIN},
        {"1234567890123.4567", 12345678901234567},
        {"1,234,567,890,123.4567", 12345678901234567},
        {" 19.99 ", 199900},
        {"0.00015", 2},
        {"0.00025", 2},
        {"0.000250000000000000000001", 3},
        {"1E3", 10000000},
        {"1.5d-2", 150},
        {"12345678901234567e-4", 12345678901234567},
        {"0e999999", 0},
        {"&H10", 160000},
        {"True", -10000},
        {"false", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CCur(c.text).Scaled(), c.scaled) << c.text.AsString();
    for (const char* text : {"922337203685477.5808", "-922337203685477.5809", "1e999999", "1e16"})
        EXPECT_RAISES(CCur(text), err::Overflow) << text;
    for (const char* text : {"", "abc", "1e", "&H", "1 000"}) EXPECT_RAISES(CCur(text), err::TypeMismatch) << text;
}

TEST(CCur, NumbersBecomeCurrencyExactly) {
    EXPECT_EQ(CCur(922337203685477.0).Scaled(), 9223372036854770000);
    EXPECT_EQ(CCur(0.1).Scaled(), 1000);
    // The widening comes before the multiplication because the product does not fit 32 bits.
    EXPECT_EQ(CCur(INT32_MAX).Scaled(), std::int64_t{INT32_MAX} * 10000);
    EXPECT_EQ(CCur(std::int16_t{-7}).Scaled(), -70000);
    EXPECT_EQ(CCur(true).Scaled(), -10000);
    EXPECT_EQ(CCur(Variant()).Scaled(), 0);
    // These seventeen digits are more than a Double's text form shows, so the amount must reach
    // its text without passing through that form.
    EXPECT_EQ(CStr(CCur("1234567890123.4567")), "1234567890123.4567");
}

}  // namespace
}  // namespace orlan
