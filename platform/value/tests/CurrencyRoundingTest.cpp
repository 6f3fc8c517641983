/*
 * Checks Round and the Currency type, whose amounts are a 64-bit count of ten-thousandths, so 1.5
 * is held as 15000. Exact tables cover halves, the ends of the range and the texts Parse takes or
 * refuses. Two further tests draw many amounts and compare independent routes to the same value,
 * such as FromDouble against CCur of the shortest text. Their generators have fixed seeds, so a
 * failing amount comes up again on the next run.
 */
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/value/Value.h"

namespace orlan {
namespace {

struct RoundCase {
    double value;
    int places;
    double expected;
};

TEST(Round, ExactHalvesGoToTheEvenDigit) {
    // Halves are judged on the decimal form, not on the binary value. 2.675 is stored slightly
    // below the half, yet as 267.5 hundredths it goes to the even 268, and 1.005 as 100.5 goes to
    // 100.
    const RoundCase cases[] = {
        {0.125, 2, 0.12}, {0.375, 2, 0.38}, {-0.5, 0, 0.0}, {0.5, 0, 0.0},   {1.5, 0, 2.0},
        {2.5, 0, 2.0},    {-2.5, 0, -2.0},  {2.675, 2, 2.68}, {1.005, 2, 1.0}, {0.1251, 2, 0.13},
        {123.456, 1, 123.5}, {0.7, 0, 1.0}, {0.004, 0, 0.0}, {99.995, 2, 100.0}, {1e20, 2, 1e20},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Round(c.value, c.places), c.expected) << c.value << " at " << c.places;
    // EXPECT_DOUBLE_EQ takes 0.0 and -0.0 as equal, so the sign of a zero result needs its own
    // check.
    EXPECT_FALSE(std::signbit(Round(-0.4)));
    EXPECT_RAISES(Round(1.5, -1), err::InvalidProcedureCall);
}

TEST(Currency, KeepsFourPlacesExactly) {
    const Currency price = Currency::FromDouble(0.1);
    Currency total;
    // Ten steps of 1000 units make exactly 10000. The same sum in doubles ends just short of 1.
    for (int i = 0; i < 10; ++i) total += price;
    EXPECT_EQ(total, Currency::FromDouble(1.0));
    EXPECT_EQ(Currency::FromDouble(1.23456).Scaled(), 12346);
    EXPECT_EQ(Currency::FromDouble(-1.23456).Scaled(), -12346);
    EXPECT_EQ((Currency::FromDouble(2.5) * Currency::FromDouble(0.3333)).Scaled(), 8332);  // 0.83325 -> even
    EXPECT_EQ((Currency::FromDouble(1) / Currency::FromDouble(3)).Scaled(), 3333);
    EXPECT_EQ(Round(Currency::FromDouble(0.125), 2), Currency::FromDouble(0.12));
    EXPECT_EQ(Round(Currency::FromDouble(0.135), 2), Currency::FromDouble(0.14));
    EXPECT_EQ(Round(Currency::FromDouble(-2.5), 0), Currency::FromDouble(-2));
}

TEST(Currency, OverflowAndDivisionByZeroRaise) {
    const Currency largest = Currency::FromScaled(INT64_MAX);
    EXPECT_RAISES(largest + Currency::FromScaled(1), err::Overflow);
    // The lowest amount has no positive counterpart: the range ends at .5808 below zero but at
    // .5807 above.
    EXPECT_RAISES(-Currency::FromScaled(INT64_MIN), err::Overflow);
    EXPECT_RAISES(largest * Currency::FromDouble(2), err::Overflow);
    EXPECT_RAISES(Currency::FromDouble(1) / Currency(), err::DivisionByZero);
    EXPECT_RAISES(Currency::FromDouble(1e300), err::Overflow);
    EXPECT_EQ(largest.ToString(), "922337203685477.5807");
    EXPECT_EQ(Currency::FromScaled(INT64_MIN).ToString(), "-922337203685477.5808");
}

// A double becomes Currency through its shortest decimal form, rounded
// exactly, so large amounts keep their digits and 0.1 is exactly 0.1.
TEST(Currency, FromDoubleRoundsTheShortestDecimalFormExactly) {
    // 1.00015 is 10001.5 units and 1.00025 is 10002.5, so both end at the even 10002, one going up
    // and the other down.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {922337203685477.0, "922337203685477"},
        {-922337203685477.0, "-922337203685477"},
        {123456789012.3456, "123456789012.3456"},
        {99999999999.9999, "99999999999.9999"},
        {0.1, "0.1"},
        {1.00015, "1.0002"},  // an exact half of the decimal form goes to the even digit
        {1.00025, "1.0002"},
        {-1.00015, "-1.0002"},
        {0.00004999, "0"},
        {5e-324, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::FromDouble(c.value).ToString(), c.expected) << c.value;
    // The whole part fits, but .6 is above the .5807 where the range ends. NaN has no amount at
    // all and raises the same error.
    EXPECT_RAISES(Currency::FromDouble(922337203685477.6), err::Overflow);
    EXPECT_RAISES(Currency::FromDouble(std::nan("")), err::Overflow);
}

// Amounts of four places or fewer, as most are, and amounts of more places,
// of every size, give what their shortest decimal text gives.
TEST(Currency, FromDoubleAgreesWithItsShortestTextForAmountsOfEverySize) {
    std::mt19937_64 random(20261219);
    // 0.1 * 3 and 1.15 * 100 carry binary error, so their shortest texts are long, such as
    // 0.30000000000000004.
    std::vector<double> values = {0.0, -0.0, 1e-5, 0.00005, 0.00015, 1.15 * 100, 0.1 * 3, 2.675, 99999999999.9999,
                                  100000000000.0001, 1e11, -1e11, 1e11 - 0.0001, 123456789012.3456};
    for (int i = 0; i < 20000; ++i) {
        const double scale = std::pow(10.0, static_cast<double>(random() % 13));
        // The remainder is made signed before the subtraction, since an unsigned one would wrap
        // instead of going below zero. The result runs from -1e12 up to 1e12 - 1.
        const auto units = static_cast<std::int64_t>(random() % 2000000000000ULL) - 1000000000000LL;
        values.push_back(static_cast<double>(units) / scale);  // up to twelve places, up to 1e12
        // The remainder keeps the sign of units. Odd rounds give amounts of two places, even
        // rounds of four.
        values.push_back(static_cast<double>(units % 100000000) / (i % 2 ? 100.0 : 10000.0));  // entered amounts
    }
    for (const double value : values) {
        char text[64];
        // Without a precision to_chars writes the shortest text that reads back to the same
        // double. It adds no terminating zero, so the string is built from the two pointers.
        const auto written = std::to_chars(text, text + sizeof text, value);
        const Variant shortest(std::string(text, written.ptr));
        // The text may have an exponent, as 1e-05 does, which CCur reads and Currency::Parse
        // refuses.
        EXPECT_EQ(Currency::FromDouble(value), CCur(shortest)) << shortest.AsString();
    }
}

TEST(Currency, IntegersAreExact) {
    EXPECT_EQ(Currency::FromInteger(922337203685477).Scaled(), 9223372036854770000);
    EXPECT_EQ(Currency::FromInteger(-922337203685477).Scaled(), -9223372036854770000);
    // The largest whole amount is 922337203685477. One more, times 10000, no longer fits 64 bits.
    EXPECT_RAISES(Currency::FromInteger(922337203685478), err::Overflow);
    EXPECT_RAISES(Currency::FromInteger(INT64_MIN), err::Overflow);

    const Currency amount = Currency::FromScaled(123456789012345);  // 12345678901.2345
    EXPECT_EQ((amount * 3).Scaled(), 370370367037035);
    EXPECT_EQ((3 * amount).Scaled(), 370370367037035);
    EXPECT_EQ((amount / 2).Scaled(), 61728394506172);  // 6172839450.61725 to the even digit
    // An integer operand counts whole units of currency, so adding 1 adds 10000 to the scaled
    // value.
    EXPECT_EQ((amount + 1).Scaled(), 123456789022345);
    EXPECT_EQ((amount - std::int16_t{1}).Scaled(), 123456789002345);
    EXPECT_EQ((1 - amount).Scaled(), -123456789002345);
    EXPECT_TRUE(Currency::FromScaled(50000) == 5);
    EXPECT_TRUE(Currency::FromScaled(50001) > 5);
    EXPECT_TRUE(4 < Currency::FromScaled(40001));
    // The largest amount is .5807 above this integer, so a comparison that dropped the fraction
    // would wrongly find them equal.
    EXPECT_FALSE(Currency::FromScaled(INT64_MAX) == 922337203685477);
    EXPECT_TRUE(Currency::FromScaled(INT64_MAX) > 922337203685477);
    // The integer division truncates toward zero to -922337203685477, and the lowest amount lies
    // .5808 below that.
    EXPECT_TRUE(Currency::FromScaled(INT64_MIN) < INT64_MIN / 10000);
    EXPECT_RAISES(Currency::FromScaled(INT64_MAX) * 2, err::Overflow);
    EXPECT_RAISES(amount / 0, err::DivisionByZero);
}

// The exact reader for texts the database and parameters carry.
TEST(Currency, ParseReadsPlainDecimalTextsExactly) {
    // 1.23465 is 12346.5 units and goes to the even 12346, but a 1 many places later makes it
    // 12347. Leading zeros do not count toward the range, and digits past the fourth place may
    // still round down to the largest amount.
    const struct {
        const char* text;
        std::int64_t scaled;
    } cases[] = {
        {"-123.4567", -1234567},
        {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5808", INT64_MIN},
        {"1234567890123.4567", 12345678901234567},
        {"+5", 50000},
        {"12.", 120000},
        {".5", 5000},
        {"-0", 0},
        {"000000000000000000000000001.10", 11000},
        {"1.23455", 12346},
        {"1.23465", 12346},
        {"1.234650000000000000000000001", 12347},
        {"-0.00005", 0},
        {"922337203685477.58074999", INT64_MAX},
    };
    for (const auto& c : cases) {
        const std::optional<Currency> parsed = Currency::Parse(c.text);
        // The next check dereferences the optional, so an empty one has to end the test here.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->Scaled(), c.scaled) << c.text;
    }
    // Parse is stricter than CCur, which also takes outer spaces, grouping commas, exponents and
    // &H numbers. Text in the wrong form gives nullopt, while a well-formed number out of range
    // raises Overflow.
    for (const char* text : {"", "-", ".", "+.", "1e3", " 1", "1 ", "1,000", "1.2.3", "--1", "12a", "&H10", "0x10",
                             "NaN", "inf"})
        EXPECT_FALSE(Currency::Parse(text).has_value()) << text;
    // The explicit length keeps the zero character in the view. Built from the bare literal, the
    // view would stop after the 1 and parse.
    EXPECT_FALSE(Currency::Parse(std::string_view("1\0", 2)).has_value());
    // The third text is half a unit above the largest amount. Its last digit 7 is odd, so the half
    // rounds up and out of range.
    for (const char* text : {"922337203685477.5808", "-922337203685477.5809", "922337203685477.58075",
                             "99999999999999999999999999999"})
        EXPECT_RAISES(Currency::Parse(text), err::Overflow) << text;
}

TEST(Currency, TextFormReadsBackToTheSameAmount) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 10000; ++i) {
        // Shifting by 0 to 63 bits spreads the amounts over every size, where unshifted draws
        // would nearly all be huge. The shift keeps the sign.
        const auto scaled = static_cast<std::int64_t>(random()) >> (random() % 64);
        const Currency amount = Currency::FromScaled(scaled);
        // An empty optional never equals an amount, so a refused text fails here as well.
        EXPECT_EQ(Currency::Parse(amount.ToString()), amount) << scaled;
        EXPECT_EQ(CCur(amount.ToString()), amount) << scaled;
    }
    EXPECT_EQ(Currency::FromScaled(12345678901234567).ToDouble(), 1234567890123.4567);
    EXPECT_EQ(Currency::FromScaled(INT64_MAX).ToDouble(), 922337203685477.5807);
}

}  // namespace
}  // namespace orlan
